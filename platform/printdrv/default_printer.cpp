// The registration of the built-in printer drivers, the default printer entry written on
// the first start, and the helpers both drivers share.
#include <QDir>

#include "platform/printdrv/drivers_internal.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/qtbridge.h"

namespace platform {

bool RegisterPrinterDrivers() {
    static const bool registered = [] {
        const bool pdf = printdrv::RegisterPdfDriver();
        const bool cups = printdrv::RegisterCupsDriver();
        return pdf && cups;
    }();
    return registered;
}

std::string CupsDefaultDestination() {
    return printdrv::CupsDefaultDestinationName();
}

std::string EnsureDefaultPrinter() {
    char entry[2048] = {};
    const char* kMissing = "\x01";  // no profile value can be this
    GetProfileString("windows", "device", kMissing, entry, sizeof entry);
    if (std::string(entry) != kMissing) {
        return entry;
    }
    const std::string queue = CupsDefaultDestination();
    const std::string device =
        !queue.empty() && queue.find(',') == std::string::npos ? queue + ",CUPS," + queue : "PDF,PDF,liste.pdf";
    WriteProfileString("windows", "device", device.c_str());
    return device;
}

}  // namespace platform

namespace platform::printdrv {

QString PortPath(const char* port) {
    return QDir::fromNativeSeparators(user::ToQString(port ? port : ""));
}

QString Shown(const QString& name) {
    return name.size() <= 100 ? name : name.left(40) + QChar(0x2026) + name.right(59);
}

std::string ToCp1252(const char* utf8) {
    return user::FromQString(QString::fromUtf8(utf8));
}

}  // namespace platform::printdrv
