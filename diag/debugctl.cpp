// DEBUG: the control panel (dialog "DEBUGCONTROL"), where the facility is switched on and
// off, and counting, the debug window, the filter by event number and the log file are set.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "diag/debug.h"
#include "diag/debug_state.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/windlg.h"

namespace {

enum : int {
    IDD_OFF = 700,
    IDD_ON = 701,
    IDD_COUNT = 702,
    IDD_DISPLAY = 703,
    IDD_FILTER = 704,
    IDD_FILTERTEXT = 705,
    IDD_LOG = 706,
    IDD_LOGFILE = 707,
    IDD_OK = 708,
    IDD_CANCEL = 709,
};

void Enable(HWND dialog, int id, bool enable) {
    EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) != 0;
}

// With the facility on, the options can be changed, and each field only while its box
// is checked; with it off, nothing but the switch.
void EnableOptions(HWND dialog, bool active) {
    for (int id : {IDD_COUNT, IDD_DISPLAY, IDD_FILTER, IDD_LOG}) {
        Enable(dialog, id, active);
    }
    Enable(dialog, IDD_FILTERTEXT, active && Checked(dialog, IDD_FILTER));
    Enable(dialog, IDD_LOGFILE, active && Checked(dialog, IDD_LOG));
}

void Toggle(HWND dialog, int id) {
    CheckDlgButton(dialog, id, Checked(dialog, id) ? 0 : 1);
}

void InitPanel(HWND dialog) {
    const DebugState& s = gDebug;
    platform::user::CenterWindow(dialog);
    CheckRadioButton(dialog, IDD_OFF, IDD_ON, s.bActive ? IDD_ON : IDD_OFF);
    CheckDlgButton(dialog, IDD_COUNT, s.bCount);
    CheckDlgButton(dialog, IDD_DISPLAY, s.bDisplay);
    CheckDlgButton(dialog, IDD_FILTER, s.bFilter);
    CheckDlgButton(dialog, IDD_LOG, s.bLog);
    char filter[160];
    DebugFilterText(filter, sizeof filter);
    SetDlgItemText(dialog, IDD_FILTERTEXT, filter);
    SetDlgItemText(dialog, IDD_LOGFILE, s.szLogFile);
    EnableOptions(dialog, s.bActive);
}

// The event numbers of the filter field: decimal numbers separated by blanks, commas or
// semicolons. A part that is not a number of an event (0 to 65535) is left out.
void ParseFilter(const char* text) {
    DebugState& s = gDebug;
    s.nFilter = 0;
    char copy[32];
    std::snprintf(copy, sizeof copy, "%s", text);
    char* rest = nullptr;
    for (char* part = strtok_r(copy, " ,;", &rest); part && s.nFilter < 32; part = strtok_r(nullptr, " ,;", &rest)) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(part, &end, 10);
        if (*end == '\0' && part[0] != '-' && part[0] != '+' && number <= 0xFFFF) {
            s.aFilter[s.nFilter++] = static_cast<WORD>(number);
        }
    }
}

void StoreSettings(HWND dialog) {
    DebugState& s = gDebug;
    s.bActive = Checked(dialog, IDD_ON);
    s.bCount = Checked(dialog, IDD_COUNT);
    s.bDisplay = Checked(dialog, IDD_DISPLAY);
    s.bFilter = Checked(dialog, IDD_FILTER);
    s.bLog = Checked(dialog, IDD_LOG);
    char filter[32];
    GetDlgItemText(dialog, IDD_FILTERTEXT, filter, sizeof filter);
    ParseFilter(filter);
    GetDlgItemText(dialog, IDD_LOGFILE, s.szLogFile, sizeof s.szLogFile);
    s.bLogFailureShown = false;  // a new chance for the file, and a new warning if it fails
    if (!s.bActive) {
        ShowWindow(s.hDebugWnd, SW_HIDE);
        return;
    }
    char title[64 + 160 + 8];
    if (s.bFilter && s.nFilter > 0) {
        char numbers[160];
        DebugFilterText(numbers, sizeof numbers);
        std::snprintf(title, sizeof title, "%s - (%s)", s.szLogFile, numbers);
    } else {
        std::snprintf(title, sizeof title, "%s - (ALL)", s.szLogFile);
    }
    SetWindowText(s.hDebugWnd, title);
    ShowWindow(s.hDebugWnd, SW_SHOWNORMAL);
}

BOOL Command(HWND dialog, int id) {
    switch (id) {
        case IDD_OFF:
            CheckRadioButton(dialog, IDD_OFF, IDD_ON, IDD_OFF);
            EnableOptions(dialog, false);
            return TRUE;
        case IDD_ON:
            CheckRadioButton(dialog, IDD_OFF, IDD_ON, IDD_ON);
            EnableOptions(dialog, true);
            return TRUE;
        case IDD_COUNT:
        case IDD_DISPLAY:
            Toggle(dialog, id);
            return TRUE;
        case IDD_FILTER:
            Toggle(dialog, id);
            Enable(dialog, IDD_FILTERTEXT, Checked(dialog, id));
            return TRUE;
        case IDD_LOG:
            Toggle(dialog, id);
            Enable(dialog, IDD_LOGFILE, Checked(dialog, id));
            return TRUE;
        case IDD_OK:
            StoreSettings(dialog);
            EndDialog(dialog, 1);
            return TRUE;
        case IDD_CANCEL:
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

BOOL DEBUGCONTROLDLGFN(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitPanel(dialog);
            return TRUE;
        case WM_COMMAND:
            // Only clicks (and commands without a control): an edit's notifications share its id.
            return HIWORD(lParam) == BN_CLICKED ? Command(dialog, static_cast<int>(wParam)) : FALSE;
        default:
            return FALSE;
    }
}

int DebugControl(TWindowsObject* parent) {
    const HWND owner = parent ? parent->HWindow : 0;
    const HINSTANCE instance = parent && parent->GetModule() ? parent->GetModule()->hInstance : PROGRAM_INSTANCE;
    const int result = DialogBox(instance, "DEBUGCONTROL", owner, DEBUGCONTROLDLGFN);
    // The owner takes the activation back as the panel closes, and would cover the debug
    // window it has just shown: the window goes on top again, the keyboard stays.
    if (result == 1 && gDebug.bActive) {
        SetWindowPos(gDebug.hDebugWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return result;
}
