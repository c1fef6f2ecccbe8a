// DEBUG: the module's state, its installation on a window and the logging of an event
// (the debug window and the log file). The control panel is in debugctl.cpp.
#include "diag/debug.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "diag/debug_state.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/path.h"
#include "platform/win/user/controls.h"

DebugState gDebug;

namespace {

constexpr int kLineLength = 131;  // characters of a line, without its terminator
constexpr const char kCut[] = "...";

// The system's reason in French, for the one line that says the log cannot be written.
const char* WriteFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "disque plein";
        case EACCES:
        case EPERM:
            return "accès refusé";
        case EROFS:
            return "disque en lecture seule";
        case ENOENT:
        case ENOTDIR:
            return "dossier introuvable";
        case EISDIR:
            return "c'est un dossier";
        case ENAMETOOLONG:
            return "nom trop long";
        case ESPIPE:
            return "c'est un tube";
        default:
            return "erreur d'écriture";
    }
}

// A closing window only hides: the module keeps its window for the whole run.
WNDPROC listBoxProc = nullptr;

LRESULT CALLBACK DebugWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    }
    return CallWindowProc(listBoxProc, hwnd, message, wParam, lParam);
}

// Appends `line` to the debug window, dropping the oldest line beyond nMaxLines, and
// selects the newest.
void ShowLine(const char* line) {
    DebugState& s = gDebug;
    SendMessage(s.hDebugWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    if (s.nLines >= s.nMaxLines) {
        SendMessage(s.hDebugWnd, LB_DELETESTRING, 0, 0);
    } else {
        ++s.nLines;
    }
    SendMessage(s.hDebugWnd, LB_SETCURSEL, static_cast<WPARAM>(s.nLines - 1), 0);
}

// Writes all of `data`, or nothing: a write that fails half-way is taken back, so the log
// never holds half a line. 0, or the system's error number.
int WriteWhole(HFILE file, const char* data, std::size_t size) {
    const LONG start = _llseek(file, 0, 2);
    if (start == HFILE_ERROR) {
        return errno;
    }
    std::size_t done = 0;
    while (done < size) {
        const UINT n = _lwrite(file, data + done, static_cast<UINT>(size - done));
        if (n == static_cast<UINT>(HFILE_ERROR) || n == 0) {
            const int error = n == 0 ? ENOSPC : errno;
            // Takes the half line back; should even that fail, nothing more can be done.
            [[maybe_unused]] const int undone = ftruncate(file, start);
            return error;
        }
        done += n;
    }
    return 0;
}

// Appends the line and "\r\n" to the log file, opened and closed for this line alone.
// 0, or the system's error number.
int LogLine(const char* line) {
    HFILE file = _lopen(gDebug.szLogFile, OF_WRITE);
    if (file == HFILE_ERROR) {
        file = _lcreat(gDebug.szLogFile, 0);
        if (file == HFILE_ERROR) {
            return errno;
        }
    }
    struct stat st;
    if (fstat(file, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
        _lclose(file);  // a pipe would hold the program as soon as nobody reads it
        return ESPIPE;
    }
    char text[kLineLength + 3];
    const int length = std::snprintf(text, sizeof text, "%s\r\n", line);
    int error = WriteWhole(file, text, static_cast<std::size_t>(length));
    if (_lclose(file) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

void LogOrSayWhy(const char* line) {
    const int error = LogLine(line);
    if (error == 0 || gDebug.bLogFailureShown) {
        return;
    }
    gDebug.bLogFailureShown = true;
    char why[kLineLength + 1];
    std::snprintf(why, sizeof why, "Le journal %.60s ne peut pas être écrit (%s) : ses lignes manquent", gDebug.szLogFile,
                  WriteFailureReason(error));
    ShowLine(why);
}

}  // namespace

void DebugCutLine(char* line, std::size_t length) {
    // Every character is one byte (the program's texts are Windows ANSI), so any byte
    // boundary is a character boundary.
    if (length > kLineLength) {
        std::memcpy(line + kLineLength - (sizeof kCut - 1), kCut, sizeof kCut);
    }
}

void DebugFilterText(char* text, std::size_t size) {
    std::size_t used = 0;
    text[0] = '\0';
    for (WORD i = 0; i < gDebug.nFilter && used < size; ++i) {
        const int n = std::snprintf(text + used, size - used, i == 0 ? "%u" : ",%u", gDebug.aFilter[i]);
        used += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

int DebugSetup(HWND hwnd, WORD command, WORD maxLines) {
    DebugState& s = gDebug;
    if (s.bInstalled) {
        return 0;
    }
    const HINSTANCE instance = GetWindowWord(hwnd, GWW_HINSTANCE);
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu) {
        return 0;
    }
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, command, "&Debug ...");
    const HWND window = CreateWindow("LISTBOX", "", WS_BORDER | WS_VSCROLL, 20, 40, 460, 140, 0, 0, instance, nullptr);
    if (!window) {
        // Leaves the menu as it was: the item would open a panel with nothing to set.
        DeleteMenu(menu, command, MF_BYCOMMAND);
        DeleteMenu(menu, GetMenuItemCount(menu) - 1, MF_BYPOSITION);
        return 0;
    }
    listBoxProc = SubclassWindow(window, DebugWindowProc);
    s.hDebugWnd = window;
    s.bInstalled = true;
    s.nMaxLines = maxLines;
    char path[_MAX_PATH];
    char name[_MAX_FNAME];
    GetModuleFileName(instance, path, sizeof path);
    _splitpath(path, nullptr, nullptr, name, nullptr);
    // A name too long for the field is cut: the log file is then simply that shorter name.
    std::snprintf(s.szLogFile, sizeof s.szLogFile, "%.59s.LOG", name);
    return 1;
}

int Debug(WORD event, LPCSTR format, ...) {
    DebugState& s = gDebug;
    if (!s.bInstalled || !s.bActive) {
        return 0;
    }
    if (s.bFilter && std::find(s.aFilter, s.aFilter + s.nFilter, event) == s.aFilter + s.nFilter) {
        return 0;
    }
    s.lCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.lCounter) + 1);  // wraps, never traps
    // Room for the whole message, so that a longer one is known to be longer and cut.
    char line[512];
    int used = s.bCount ? std::snprintf(line, sizeof line, "%ld ", static_cast<long>(s.lCounter)) : 0;
    va_list args;
    va_start(args, format);
    const int message = std::vsnprintf(line + used, sizeof line - used, format ? format : "", args);
    va_end(args);
    const std::size_t length = used + (message > 0 ? static_cast<std::size_t>(message) : 0);
    DebugCutLine(line, length);
    line[kLineLength] = '\0';
    if (s.bDisplay) {
        ShowLine(line);
    }
    if (s.bLog) {
        LogOrSayWhy(line);
    }
    return 1;
}

HWND DebugWindow() {
    return gDebug.hDebugWnd;
}

void DebugReset() {
    if (gDebug.hDebugWnd) {
        DestroyWindow(gDebug.hDebugWnd);
    }
    gDebug = DebugState{};
}
