// The registration of the built-in printer drivers, the default printer entry written on
// the first start, and the helpers both drivers share.
#include <QDir>
#include <cstring>
#include <vector>

#include "platform/printdrv/drivers_internal.h"
#include "platform/win/kernel/lstring.h"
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

namespace {

// Whether section "windows" of WIN.INI has the key, whatever its value.
bool HasWindowsKey(const char* key) {
    std::vector<char> names(1024);
    while (GetProfileString("windows", nullptr, "", names.data(), static_cast<int>(names.size())) ==
           static_cast<int>(names.size()) - 2) {
        names.resize(names.size() * 4);  // the list was cut
    }
    for (const char* name = names.data(); *name; name += std::strlen(name) + 1) {
        if (stricmp(name, key) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string EnsureDefaultPrinter() {
    if (HasWindowsKey("device")) {
        return platform::GetProfileValue("windows", "device", "");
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
