// CUPS.DRV: a printer that prints to the CUPS queue named by the device, through Qt's
// print support. Its set-up is Qt's print dialog for that queue; what the user chooses
// there (paper, orientation, copies) is kept in WIN.INI, section "CUPS,<queue>", for the
// next jobs. libcups says whether the queue takes jobs and what became of the one sent.
#include <cups/cups.h>

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <cstring>

#include "platform/printdrv/drivers_internal.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/kernel/sysname.h"
#include "platform/win/user/qtdialogs.h"

namespace platform::printdrv {
namespace {

std::string SettingsSection(const char* queue) {
    return std::string("CUPS,") + queue;
}

// The paper, orientation and copies the set-up kept for the queue.
void ApplySettings(QPrinter& printer, const char* queue) {
    const std::string section = SettingsSection(queue);
    char paper[64] = {};
    GetProfileString(section.c_str(), "Papier", "", paper, sizeof paper);
    for (int id = 0; id <= QPageSize::LastPageSize && *paper; ++id) {
        const auto pageId = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(pageId) == QLatin1String(paper)) {
            printer.setPageSize(QPageSize(pageId));
            break;
        }
    }
    char orientation[16] = {};
    GetProfileString(section.c_str(), "Orientation", "", orientation, sizeof orientation);
    if (std::strcmp(orientation, "Paysage") == 0) {
        printer.setPageOrientation(QPageLayout::Landscape);
    } else if (std::strcmp(orientation, "Portrait") == 0) {
        printer.setPageOrientation(QPageLayout::Portrait);
    }
    const int copies = static_cast<int>(GetProfileInt(section.c_str(), "Copies", 1));
    printer.setCopyCount(std::clamp(copies, 1, 999));
}

void SaveSettings(const QPrinter& printer, const char* queue) {
    const std::string section = SettingsSection(queue);
    WriteProfileString(section.c_str(), "Papier", printer.pageLayout().pageSize().key().toLatin1().constData());
    WriteProfileString(section.c_str(), "Orientation",
                       printer.pageLayout().orientation() == QPageLayout::Landscape ? "Paysage" : "Portrait");
    WriteProfileString(section.c_str(), "Copies", std::to_string(printer.copyCount()).c_str());
}

// The queue's state as the server reports it: whether it exists, takes jobs, is stopped.
struct QueueState {
    bool known = false;
    bool accepting = false;
    bool stopped = false;
};

QueueState StateOf(const QString& queue) {
    QueueState state;
    const QByteArray name = queue.toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) {
        return state;
    }
    state.known = true;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    state.accepting = !accepting || std::strcmp(accepting, "false") != 0;
    const char* printerState = cupsGetOption("printer-state", dest->num_options, dest->options);
    state.stopped = printerState && std::strcmp(printerState, "5") == 0;
    cupsFreeDests(1, dest);
    return state;
}

class CupsSurface : public user::PrintSurface {
  public:
    explicit CupsSurface(const char* queue) : queue_(PortPath(queue)), printer_(QPrinter::HighResolution) {
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(queue_);
        printer_.setResolution(user::kPrinterResolution);
        ApplySettings(printer_, queue);
    }

    QPagedPaintDevice* Device() override { return &printer_; }

    bool Start(const QString& docName, QString& why) override {
        const QueueState state = StateOf(queue_);
        if (!state.known || printer_.printerName() != queue_) {
            why =
                QStringLiteral("La file d'attente CUPS « %1 » n'existe pas ou le serveur CUPS ne répond pas.")
                    .arg(Shown(queue_));
            return false;
        }
        if (!state.accepting) {
            why = QStringLiteral("La file d'attente CUPS « %1 » refuse les travaux.").arg(Shown(queue_));
            return false;
        }
        if (state.stopped) {
            why = QStringLiteral("La file d'attente CUPS « %1 » est arrêtée.").arg(Shown(queue_));
            return false;
        }
        printer_.setDocName(docName);
        return true;
    }

    // Qt hands the document to CUPS as its painter ends; the last CUPS request of this
    // thread is that submission.
    bool Finish(QString& why) override {
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
            const QString said = QString::fromUtf8(cupsLastErrorString());
            why = StateOf(queue_).known
                      ? QStringLiteral("Le serveur CUPS n'a pas accepté le document : %1").arg(said)
                      : QStringLiteral("La file d'attente CUPS « %1 » n'existe plus : le document n'a pas été imprimé.")
                            .arg(Shown(queue_));
            return false;
        }
        if (printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted) {
            why = QStringLiteral("Le document n'a pas pu être remis à la file d'attente « %1 ».")
                      .arg(Shown(queue_));
            return false;
        }
        const QueueState state = StateOf(queue_);
        if (state.stopped) {
            why = QStringLiteral(
                      "La file d'attente CUPS « %1 » s'est arrêtée : le document y attend sans être imprimé.")
                      .arg(Shown(queue_));
            return false;
        }
        return true;
    }

    void Abort() override { printer_.abort(); }

  private:
    QString queue_;
    QPrinter printer_;
};

user::PrintSurface* CreateSurface(LPCSTR device, LPCSTR) {
    return device && *device ? new CupsSurface(device) : nullptr;
}

// Qt's print dialog for the queue; a queue chosen there becomes the default printer.
void DeviceMode(HWND hwnd, HINSTANCE, LPSTR device, LPSTR) {
    const char* queue = device ? device : "";
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(PortPath(queue));
    ApplySettings(printer, queue);
    // No parent widget: the run disables the owner's window, and a child dialog with it.
    // The run places the dialog above the owner.
    QPrintDialog dialog(&printer, nullptr);
    dialog.setWindowTitle(QStringLiteral("Configurer l'imprimante"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (user::RunQtDialog(dialog, hwnd, false) != QDialog::Accepted) {
        return;
    }
    std::string chosen;
    if (!platform::ProgramName(printer.printerName().toStdString(), &chosen) || chosen.empty()) {
        return;  // a queue CP1252 cannot spell cannot be named in WIN.INI
    }
    SaveSettings(printer, chosen.c_str());
    if (chosen != queue && chosen.find(',') == std::string::npos) {
        WriteProfileString("windows", "device", (chosen + ",CUPS," + chosen).c_str());
    }
}

const BuiltinExport kExports[] = {
    {"CREATESURFACE", reinterpret_cast<FARPROC>(&CreateSurface)},
    {"DEVICEMODE", reinterpret_cast<FARPROC>(&DeviceMode)},
};

}  // namespace

bool RegisterCupsDriver() {
    return RegisterBuiltinModule("CUPS.DRV", kExports, std::size(kExports));
}

// CUPS names queues in UTF-8, WIN.INI in CP1252: a name CP1252 cannot spell is no name.
std::string CupsDefaultDestinationName() {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) {
        return std::string();
    }
    std::string name;
    if (!dest->name || !platform::ProgramName(dest->name, &name)) {
        name.clear();
    }
    cupsFreeDests(1, dest);
    return name;
}

}  // namespace platform::printdrv
