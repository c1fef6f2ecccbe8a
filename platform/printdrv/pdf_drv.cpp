// PDF.DRV: a printer that writes a PDF file, the port naming it (relative to the working
// directory when not absolute; CP1252, "\" or "/" between its parts). The document goes to
// a temporary file beside it, which replaces the file only once it is complete, on the
// disk, with the old file's permissions; a failed job leaves the old file as it was.
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/commdlg/commdlg.h"
#include "platform/printdrv/drivers_internal.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/kernel/sysname.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/windlg.h"

namespace platform::printdrv {
namespace {

// Whether a link may be followed, by the rule the system applies to links in shared
// folders: in a folder anyone may write to and only owners may delete from (/tmp), only a
// link of this user or of the folder's owner is followed.
bool TrustedLink(const QString& link) {
    struct stat own {}, folder {};
    if (::lstat(QFile::encodeName(link).constData(), &own) != 0 ||
        ::stat(QFile::encodeName(QFileInfo(link).absolutePath()).constData(), &folder) != 0) {
        return false;
    }
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || own.st_uid == ::geteuid() || own.st_uid == folder.st_uid;
}

// The file the port names: through a link, the file the link names (the link stays).
// *refused is set for a link that must not be followed.
QString TargetOf(const QString& path, bool* refused) {
    const QFileInfo info(path);
    *refused = info.isSymLink() && !TrustedLink(info.absoluteFilePath());
    const QString canonical = info.isSymLink() && !*refused ? info.canonicalFilePath() : QString();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The temporary neighbour of the file: hidden, named after it while the name leaves room.
QString TemporaryTemplate(const QString& target) {
    const QFileInfo info(target);
    const QString name =
        QFile::encodeName(info.fileName()).size() <= 200 ? info.fileName() : QStringLiteral("liste");
    return info.path() + "/." + name + ".XXXXXX";
}

class PdfSurface : public user::PrintSurface {
  public:
    explicit PdfSurface(const QString& path)
        : path_(TargetOf(path, &untrustedLink_)), temp_(TemporaryTemplate(path_)), writer_(&temp_) {
        // A4 with the quarter inch a laser printer cannot reach.
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
        writer_.setResolution(user::kPrinterResolution);
        writer_.setCreator(QStringLiteral("Bobinex"));
    }

    QPagedPaintDevice* Device() override { return &writer_; }

    // The file is not touched yet: its temporary neighbour is made, to learn whether the
    // folder takes it. A file there must be one the list may replace: an ordinary file
    // that is not read-only (a pipe or a device is never replaced by a file).
    bool Start(const QString& docName, QString& why) override {
        const QFileInfo target(path_);
        if (!target.dir().exists()) {
            why = QStringLiteral("Le dossier « %1 » n'existe pas.").arg(Shown(target.path()));
            return false;
        }
        const QByteArray encoded = QFile::encodeName(path_);
        const QByteArray file = QFile::encodeName(target.fileName());
        if (encoded.size() >= PATH_MAX || file.size() > NAME_MAX) {
            why = QStringLiteral("Le nom du fichier « %1 » est trop long.").arg(Shown(path_));
            return false;
        }
        if (untrustedLink_) {
            why = QStringLiteral("« %1 » est le lien d'un autre utilisateur dans un dossier partagé.").arg(Shown(path_));
            return false;
        }
        if (target.isDir()) {
            why = QStringLiteral("« %1 » est un dossier, pas un fichier.").arg(Shown(path_));
            return false;
        }
        struct stat st {};
        const QByteArray& name = encoded;
        if (::stat(name.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) {
                why = QStringLiteral("« %1 » n'est pas un fichier ordinaire.").arg(Shown(path_));
                return false;
            }
            if ((st.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0) {
                why = QStringLiteral("Le fichier « %1 » est en lecture seule.").arg(Shown(path_));
                return false;
            }
            mode_ = st.st_mode & 07777;
        } else {
            mode_ = 0666 & ~platform::CurrentUmask();
        }
        if (!temp_.open()) {
            why = QStringLiteral("Le fichier « %1 » ne peut pas être écrit : %2")
                      .arg(Shown(path_), temp_.errorString());
            return false;
        }
        writer_.setTitle(docName);
        return true;
    }

    // The whole document on the disk, with the permissions of the file it replaces (or
    // those of a new file), before it takes the file's name.
    bool Finish(QString& why) override {
        const bool written = temp_.isOpen()
                                 ? temp_.flush() && temp_.error() == QFileDevice::NoError &&
                                       ::fchmod(temp_.handle(), mode_) == 0 && ::fsync(temp_.handle()) == 0
                                 : temp_.error() == QFileDevice::NoError;
        if (!written) {
            why = QStringLiteral("Le fichier « %1 » n'a pas pu être écrit en entier : %2")
                      .arg(Shown(path_), temp_.error() != QFileDevice::NoError
                                             ? temp_.errorString()
                                             : QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        temp_.close();
        if (std::rename(QFile::encodeName(temp_.fileName()).constData(), QFile::encodeName(path_).constData()) != 0) {
            why = QStringLiteral("Le fichier « %1 » n'a pas pu être remplacé : %2")
                      .arg(Shown(path_), QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        temp_.setAutoRemove(false);
        return true;
    }

    void Abort() override {}  // the temporary file goes with the surface

    // A page that cannot begin, a document that cannot end: most often the disk is full.
    QString Trouble() override {
        return temp_.error() != QFileDevice::NoError
                   ? QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : %2")
                         .arg(Shown(path_), temp_.errorString())
                   : QString();
    }

  private:
    bool untrustedLink_ = false;  // before path_, which sets it
    QString path_;
    QTemporaryFile temp_;
    QPdfWriter writer_;
    mode_t mode_ = 0644;
};

user::PrintSurface* CreateSurface(LPCSTR, LPCSTR port) {
    if (!port || !*port) {
        return nullptr;
    }
    return new PdfSurface(QString::fromUtf8(platform::SystemName(port)));
}

// Asks for the PDF file with the save dialog and writes the new port into the entry.
void DeviceMode(HWND hwnd, HINSTANCE, LPSTR device, LPSTR port) {
    // Room for the port as it stands and for any name the system takes.
    const std::string current = port ? port : "";
    std::vector<char> buffer(std::max<std::size_t>(current.size() + 1, PATH_MAX + 1), '\0');
    std::copy(current.begin(), current.end(), buffer.begin());
    char* file = buffer.data();
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd;
    ofn.lpstrFilter = "Documents PDF (*.pdf)\0*.pdf\0Tous les fichiers (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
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
