// PDF.DRV: a printer that writes a PDF file, the port naming it (relative to the working
// directory when not absolute). The document goes to a temporary file beside it, which
// replaces the file only once it is complete; a failed job leaves the old file as it was.
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/commdlg/commdlg.h"
#include "platform/printdrv/drivers_internal.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/windlg.h"
#include "platform/win/user/qtbridge.h"

namespace platform::printdrv {
namespace {

class PdfSurface : public user::PrintSurface {
  public:
    explicit PdfSurface(const QString& path)
        : path_(QFileInfo(path).absoluteFilePath()),
          temp_(QFileInfo(path_).path() + "/." + QFileInfo(path_).fileName() + ".XXXXXX"), writer_(&temp_) {
        // A4 with the quarter inch a laser printer cannot reach.
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
        writer_.setResolution(user::kPrinterResolution);
        writer_.setCreator(QStringLiteral("Bobinex"));
    }

    QPagedPaintDevice* Device() override { return &writer_; }

    // The file is not touched yet: its temporary neighbour is made, to learn whether the
    // folder takes it.
    bool Start(const QString& docName, QString& why) override {
        const QFileInfo target(path_);
        if (!target.dir().exists()) {
            why = QStringLiteral("Le dossier « %1 » n'existe pas.").arg(target.path());
            return false;
        }
        if (target.isDir()) {
            why = QStringLiteral("« %1 » est un dossier, pas un fichier.").arg(path_);
            return false;
        }
        if (!temp_.open()) {
            why = QStringLiteral("Le fichier « %1 » ne peut pas être écrit : %2").arg(path_, temp_.errorString());
            return false;
        }
        writer_.setTitle(docName);
        return true;
    }

    bool Finish(QString& why) override {
        const bool written = temp_.isOpen() ? temp_.flush() && temp_.error() == QFileDevice::NoError
                                            : temp_.error() == QFileDevice::NoError;
        if (!written) {
            why = QStringLiteral("Le fichier « %1 » n'a pas pu être écrit en entier : %2")
                      .arg(path_, temp_.errorString());
            return false;
        }
        temp_.close();
        if (std::rename(QFile::encodeName(temp_.fileName()).constData(), QFile::encodeName(path_).constData()) != 0) {
            why = QStringLiteral("Le fichier « %1 » n'a pas pu être remplacé.").arg(path_);
            return false;
        }
        temp_.setAutoRemove(false);
        return true;
    }

    void Abort() override {}  // the temporary file goes with the surface

  private:
    QString path_;
    QTemporaryFile temp_;
    QPdfWriter writer_;
};

user::PrintSurface* CreateSurface(LPCSTR, LPCSTR port) {
    if (!port || !*port) {
        return nullptr;
    }
    return new PdfSurface(PortPath(port));
}

// Asks for the PDF file with the save dialog and writes the new port into the entry.
void DeviceMode(HWND hwnd, HINSTANCE, LPSTR device, LPSTR port) {
    char file[1024] = {};
    std::snprintf(file, sizeof file, "%s", port ? port : "");
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd;
    ofn.lpstrFilter = "Documents PDF (*.pdf)\0*.pdf\0Tous les fichiers (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Imprimer dans le fichier PDF";
    ofn.lpstrDefExt = "pdf";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    while (GetSaveFileName(&ofn)) {
        if (!std::strchr(file, ',')) {
            const std::string entry = std::string(device ? device : "PDF") + ",PDF," + file;
            if (!WriteProfileString("windows", "device", entry.c_str())) {
                MessageBox(hwnd, ToCp1252("Le fichier WIN.INI n'a pas pu être écrit.").c_str(), "Erreur",
                           MB_OK | MB_ICONEXCLAMATION);
            }
            return;
        }
        MessageBox(hwnd, ToCp1252("Le nom du fichier ne peut pas contenir de virgule.").c_str(), "Erreur",
                   MB_OK | MB_ICONEXCLAMATION);
    }
}

const BuiltinExport kExports[] = {
    {"CREATESURFACE", reinterpret_cast<FARPROC>(&CreateSurface)},
    {"DEVICEMODE", reinterpret_cast<FARPROC>(&DeviceMode)},
};

}  // namespace

bool RegisterPdfDriver() {
    return RegisterBuiltinModule("PDF.DRV", kExports, std::size(kExports));
}

}  // namespace platform::printdrv
