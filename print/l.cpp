// The drawing surfaces (a window's, a memory one, a printer's, a repaint's), each given
// back the way it was got; the driver library; and the line printer on the default
// printer with its page arithmetic.
#include "print/l.h"

#include <algorithm>
#include <cstring>

#include <cstdio>

#include "platform/win/kernel/profile.h"
#include "platform/win/kernel/sysname.h"
#include "platform/win/user/winprint.h"

DeviceContext::DeviceContext(HWND hwnd) : hwnd(hwnd), hdc(GetDC(hwnd)), tm{}, origin(Origin::Window) {
    ReadMetrics();
}

DeviceContext::DeviceContext(const DeviceContext* other)
    : hwnd(other ? other->hwnd : 0), hdc(CreateCompatibleDC(other ? other->hdc : 0)), tm{},
      origin(Origin::Created) {
    ReadMetrics();
}

DeviceContext::DeviceContext(HWND hwnd, const char* driver, const char* device, const char* port,
                             const void* devMode)
    : hwnd(hwnd), hdc(CreateDC(driver, device, port, devMode)), tm{}, origin(Origin::Created) {
    ReadMetrics();
}

DeviceContext::DeviceContext(HWND hwnd, HDC hdc, Origin origin) : hwnd(hwnd), hdc(hdc), tm{}, origin(origin) {
    ReadMetrics();
}

DeviceContext::~DeviceContext() {
    if (!hdc) {
        return;
    }
    if (origin == Origin::Window) {
        ReleaseDC(hwnd, hdc);
    } else if (origin == Origin::Created) {
        DeleteDC(hdc);
    }
}

// A surface that could not be made keeps zero metrics.
void DeviceContext::ReadMetrics() {
    if (hdc) {
        GetTextMetrics(hdc, &tm);
    }
}

PaintContext::PaintContext(HWND hwnd) : DeviceContext(hwnd, 0, Origin::Painted), ps{} {
    hdc = BeginPaint(hwnd, &ps);
    ReadMetrics();
}

PaintContext::~PaintContext() {
    EndPaint(hwnd, &ps);
}

DLL::DLL(HWND hwnd, const char* name) : hLib(LoadLibrary(name)), hwnd(hwnd), error(0) {
    if (hLib < HINSTANCE_ERROR) {
        error = 1;
    }
}

DLL::~DLL() {
    if (hLib >= HINSTANCE_ERROR) {
        FreeLibrary(hLib);
    }
}

FARPROC DLL::GetProcAddress(const char* entry) const {
    return hLib >= HINSTANCE_ERROR ? ::GetProcAddress(hLib, entry) : nullptr;
}

PrinterDLL::PrinterDLL(HWND hwnd, const char* driverFile, const char* device, const char* port)
    : DLL(hwnd, driverFile), DeviceMode(nullptr), device(device), port(port) {
    DeviceMode = reinterpret_cast<DeviceModeProc>(GetProcAddress("DEVICEMODE"));
    if (!error && !DeviceMode) {
        error = 2;
    }
}

void PrinterDLL::Setup() {
    if (DeviceMode) {
        DeviceMode(hwnd, hLib, device.data(), port.data());
    }
}

namespace {

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// The next non-empty, non-blank part of `entry` from `pos` up to a comma, or with `rest`
// everything to the end: a port may hold commas and is never cut into another name.
std::string NextPart(const std::string& entry, std::size_t& pos, bool rest) {
    while (pos < entry.size()) {
        const std::size_t end = rest ? entry.size() : std::min(entry.find(',', pos), entry.size());
        std::string part = Trimmed(entry.substr(pos, end - pos));
        pos = end + 1;
        if (rest) {
            const auto start = part.find_first_not_of(", \t");
            part = start == std::string::npos ? std::string() : Trimmed(part.substr(start));
        }
        if (!part.empty()) {
            return part;
        }
    }
    return std::string();
}

// A name as a message shows it: whole up to 100 characters, else its ends around "…".
std::string Shown(const std::string& name) {
    return name.size() <= 100 ? name : name.substr(0, 40) + "\x85" + name.substr(name.size() - 59);
}

}  // namespace

Printer::Printer(HWND hwnd, const char* name) : hwnd(hwnd) {
    std::snprintf(docName, sizeof docName, "%s", name ? name : "");
    error = static_cast<std::int16_t>(Open());
}

// Steps of the opening; the code of the first that fails.
int Printer::Open() {
    const std::string entry = platform::GetProfileValue("windows", "device", ",,,");
    if (entry.empty()) {
        return 1;
    }
    if (entry.find('\0') != std::string::npos) {
        nulInEntry = true;  // what follows the zero would be lost from a name
        return 2;
    }
    std::size_t pos = 0;
    deviceName = NextPart(entry, pos, false);
    driverName = NextPart(entry, pos, false);
    portName = NextPart(entry, pos, true);
    if (deviceName.empty() || driverName.empty() || portName.empty()) {
        return 2;
    }
    if (driverName.find_first_of("/\\") != std::string::npos) {
        return 3;  // a driver is a name: a path from the profile would run any library
    }
    dc = new DeviceContext(hwnd, driverName.c_str(), deviceName.c_str(), portName.c_str(), nullptr);
    driver = new PrinterDLL(hwnd, (driverName + ".DRV").c_str(), deviceName.c_str(), portName.c_str());
    if (!*driver || !dc->hdc || LineSpacing() <= 0 || CharSpacing() <= 0) {
        return 3;
    }
    POINT page{};
    Escape(GETPHYSPAGESIZE, 0, nullptr, &page);
    linesPerPage = static_cast<std::int16_t>(page.y / LineSpacing() - 5);
    charsPerLine = static_cast<std::int16_t>(page.x / CharSpacing() - 5);
    lineCount = 0;
    if (Escape(STARTDOC, static_cast<int>(std::strlen(docName)), docName, nullptr) <= 0) {
        jobError = platform::PrintJobError(dc->hdc);
        return 4;
    }
    return 0;
}

Printer::~Printer() {
    Close();
    delete driver;
    delete dc;
}

int Printer::Escape(int code, int count, const char* in, void* out) {
    return dc && dc->hdc ? ::Escape(dc->hdc, code, count, in, out) : 0;
}

void Printer::Fail(const std::string& why) {
    error = 4;
    jobFailed = true;
    jobError = why;
}

// The count is set back to 0, not 1, on a page break although the line that opens the new
// page is printed: page 1 holds linesPerPage + 1 lines, every later page linesPerPage + 2,
// all inside the five lines the page metrics keep free.
void Printer::TextOut(int atX, int atY, const char* text) {
    if (error) {
        return;
    }
    x = static_cast<std::int16_t>(atX);
    y = static_cast<std::int16_t>(atY);
    if (lineCount++ > linesPerPage) {
        lineCount = 0;
        if (Escape(NEWFRAME, 0, nullptr, nullptr) <= 0) {
            Fail(platform::PrintJobError(dc->hdc));
            return;
        }
        y = 0;
    }
    if (!::TextOut(dc->hdc, x, y, text, static_cast<int>(std::strlen(text)))) {
        Fail(platform::PrintJobError(dc->hdc));
        return;
    }
    pageHasText = 1;
}

Printer& Printer::operator<<(const char* text) {
    TextOut(x, y, text);
    y = static_cast<std::int16_t>(y + LineSpacing());
    return *this;
}

int Printer::Close() {
    if (closed) {
        return error;
    }
    closed = true;
    if (driver && dc && pageHasText && !error) {
        if (Escape(NEWFRAME, 0, nullptr, nullptr) <= 0 || Escape(ENDDOC, 0, nullptr, nullptr) <= 0) {
            Fail(platform::PrintJobError(dc->hdc));
        }
    }
    return error;
}

std::string Printer::Raison() const {
    // The message is CP1252 text; the profile's path is the system's UTF-8 spelling.
    std::string ini = platform::PlatformProfilePath();
    platform::ProgramName(platform::PlatformProfilePath(), &ini);
    const std::string where = " Indiquez l'imprimante dans l'entrée device=périphérique,pilote,port de la section "
                              "[windows] de " + ini + " (pilotes CUPS et PDF).";
    switch (error) {
        case 0:
            return std::string();
        case 1:
            return "Aucune imprimante n'est définie : l'entrée device de WIN.INI est vide." + where;
        case 2:
            if (nulInEntry) {
                return "L'entrée device de WIN.INI contient un caractère nul." + where;
            }
            return "Aucune imprimante n'est définie : l'entrée device de WIN.INI manque ou n'a pas ses trois "
                   "parties." + where;
        case 3:
            if (driverName.find_first_of("/\\") != std::string::npos) {
                return "Le pilote d'imprimante " + Shown(driverName) +
                       " n'est pas chargé : un pilote se nomme sans dossier (CUPS, PDF)." + where;
            }
            return "Le pilote d'imprimante " + Shown(driverName) + ".DRV n'a pas pu être chargé." + where;
        default:
            return std::string(jobFailed ? "L'impression a échoué en cours de route : "
                                         : "L'imprimante a refusé le travail : ") +
                   (jobError.empty() ? std::string("le système n'a pas dit pourquoi.") : jobError);
    }
}
