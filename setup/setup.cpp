// The installer's globals, its error report and the small text helpers of its steps.
#include "setup/setup.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win/kernel/file.h"
#include "platform/win/kernel/fileinfo.h"
#include "platform/win/kernel/lstring.h"
#include "platform/win/kernel/profile.h"

// Holds the state that the installation steps share, with the helpers that fill and read it.
// SetSourceFromProgram has to succeed first, since IniFileExists and ReadApplicationName work from
// the szIniFile it builds. ReadApplicationName then gives the title by which BringSetupForward
// finds the window. Error passes through ReportMessage, which uses the installed reporter or else
// standard error. The other helpers check names, cut up the values of SETUP.INI and find the mount
// point of a directory.
char szFromDrive[_MAX_DRIVE];
char szFromDir[_MAX_DIR];
char szIniFile[_MAX_PATH];
char szToDrive[_MAX_DRIVE];
char szToDir[_MAX_DIR];
char szAppName[255];
char szWindowTitle[255];
char szCommand[2048];
WORD iSUCCESS = 0;
HCURSOR hcurSave = 0;

namespace {

MessageReporter gReporter = nullptr;

}  // namespace

BOOL SetSourceFromProgram(const char* programPath) {
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    if (_splitpath_s(programPath, drive, sizeof drive, dir, sizeof dir, nullptr, 0, nullptr, 0) != 0 ||
        dir[0] == '\0') {
        return FALSE;
    }
    if (_makepath_s(szIniFile, sizeof szIniFile, drive, dir, "SETUP", "INI") != 0) {
        return FALSE;
    }
    // Stored only once both calls above have succeeded, so a FALSE return leaves the source folder
    // unchanged. The copies fit because the locals have the same sizes as the globals.
    lstrcpy(szFromDrive, drive);
    lstrcpy(szFromDir, dir);
    return TRUE;
}

BOOL IniFileExists() {
    struct stat info;
    return szIniFile[0] != '\0' && platform::StatName(szIniFile, &info, true) && S_ISREG(info.st_mode);
}

void ReadApplicationName() {
    GetPrivateProfileString("Application", "Name", "", szAppName, 79, szIniFile);
    // At most 9 + 240 + 1 characters and the zero: 251 of the 255 bytes.
    std::snprintf(szWindowTitle, sizeof szWindowTitle, "Setup - [%.240s]", szAppName);
}

void SetMessageReporter(MessageReporter reporter) {
    gReporter = reporter;
}

void ReportMessage(const char* text, const char* title, UINT style) {
    if (gReporter) {
        gReporter(text, title, style);
        return;
    }
    std::fprintf(stderr, "%s%s%s\n", title ? title : "", title ? ": " : "", text);
}

void Error(const char* text) {
    MessageBeep(MB_ICONHAND);
    ReportMessage(text, nullptr, MB_ICONHAND | MB_OK);
}

void HourGlass(BOOL on) {
    if (on) {
        // Only one cursor is kept: a second TRUE before the FALSE would save the wait cursor over
        // the real one.
        hcurSave = SetCursor(LoadCursor(0, IDC_WAIT));
    } else {
        SetCursor(hcurSave);
    }
}

void BringSetupForward(const char* title) {
    const HWND window = FindWindow(nullptr, title);
    if (!window) {
        return;
    }
    const HWND popup = GetLastActivePopup(window);
    BringWindowToTop(popup);
    ShowWindow(popup, SW_RESTORE);
}

int lstrichr(const char* text, char letter) {
    const int wanted = std::tolower(static_cast<unsigned char>(letter));
    for (const char* p = text; *p; ++p) {
        // Without the cast, a CP1252 letter above 127 could reach tolower as a negative value,
        // which is undefined.
        if (std::tolower(static_cast<unsigned char>(*p)) == wanted) {
            return 1;
        }
    }
    return 0;
}

BOOL IsInstallName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return FALSE;
    }
    const std::string path = platform::NormalizePath(name);
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // A "/" at the start or the end leaves an empty part, so "/bobx" and "aide/" are refused.
        if (part.empty() || part == "." || part == "..") {
            return FALSE;
        }
        if (slash == std::string::npos) {
            return TRUE;
        }
        start = slash + 1;
    }
}

void GetField(const char* value, int index, char* part, int size) {
    const char* start = value;
    // For "Aide,Y,N" and index 1, start moves to "Y,N" and the next comma ends the part at "Y";
    // index 3 runs out of commas and gives an empty part.
    for (int i = 0; i < index && start; ++i) {
        start = std::strchr(start, ',');
        if (start) {
            ++start;
        }
    }
    if (!start) {
        part[0] = '\0';
        return;
    }
    const char* end = std::strchr(start, ',');
    const std::size_t length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
    // One byte is kept for the zero, so size must be at least 1; a size of 10 keeps up to 9
    // characters.
    const std::size_t kept =
        length < static_cast<std::size_t>(size - 1) ? length : static_cast<std::size_t>(size - 1);
    std::memcpy(part, start, kept);
    part[kept] = '\0';
}

std::uint64_t ParseByteCount(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    std::uint64_t value = 0;
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        // Eighteen digits stay below 2^64, so the sum cannot overflow. Leading zeros count as
        // digits too.
        if (++digits > 18) {
            return 0;
        }
        value = value * 10 + static_cast<std::uint64_t>(*text - '0');
    }
    return value;
}

BOOL GetMountPoint(const char* directory, char* buffer, int size) {
    std::string path = platform::NormalizePath(directory);
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    struct stat info;
    // The nearest existing parent stands for a directory that is not made yet.
    while (!platform::StatName(path.c_str(), &info, true)) {
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos) {
            return FALSE;
        }
        // Keeps the "/" itself when the parent is the root. With only "/opt" existing, "/opt/bobx"
        // becomes "/opt".
        path.resize(slash == 0 ? 1 : slash);
    }
    // Climb while the parent is on the same file system.
    while (path != "/") {
        const std::size_t slash = path.find_last_of('/');
        const std::string parent = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
        struct stat above;
        // The info compared here stays that of the starting directory. If "/home" is a file system
        // of its own, "/home/bobx" climbs to "/home" and stops there, because "/" has another
        // st_dev.
        if (!platform::StatName(parent.c_str(), &above, true) || above.st_dev != info.st_dev) {
            break;
        }
        path = parent;
    }
    lstrcpyn(buffer, path.c_str(), size);
    return TRUE;
}
