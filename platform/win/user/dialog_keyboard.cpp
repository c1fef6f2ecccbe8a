// The dialog keyboard: IsDialogMessage and the tab and group orders it moves the focus in.
// Orders are the creation order of the dialog's direct children, as templates list them.
#include <vector>

#include "platform/win/user/dialog_internal.h"

using namespace platform::user;

namespace {

constexpr WORD kBnClicked = 0;

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool CanTakeFocus(HWND hwnd) {
    const DWORD style = StyleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> kids;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        kids.push_back(h);
    }
    return kids;
}

// The dialog's direct child that holds `hwnd` (itself, or one of its ancestors).
HWND HolderIn(HWND dialog, HWND hwnd) {
    while (hwnd && GetParent(hwnd) != dialog) {
        // For a window that is no child, GetParent returns the owner. Stopping there keeps the
        // climb from leaving the dialog's window tree through a pop-up.
        hwnd = (StyleOf(hwnd) & WS_CHILD) ? GetParent(hwnd) : 0;
    }
    return hwnd;
}

int IndexOf(const std::vector<HWND>& kids, HWND hwnd) {
    for (int i = 0; i < static_cast<int>(kids.size()); ++i) {
        if (kids[i] == hwnd) {
            return i;
        }
    }
    return -1;
}

// The group of the control at `at`: from the last WS_GROUP control at or before it up to
// the next WS_GROUP control (excluded).
std::vector<HWND> GroupOf(const std::vector<HWND>& kids, int at) {
    // With WS_GROUP on controls 0 and 3 of five, position 2 goes back to 0 and the group is 0, 1,
    // 2. Without a WS_GROUP control before it, the group starts at the first control.
    int start = at;
    while (start > 0 && !(StyleOf(kids[start]) & WS_GROUP)) {
        --start;
    }
    std::vector<HWND> group{kids[start]};
    for (int i = start + 1; i < static_cast<int>(kids.size()) && !(StyleOf(kids[i]) & WS_GROUP); ++i) {
        group.push_back(kids[i]);
    }
    return group;
}

void Click(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    // A disabled button answers with a beep and no command. An id without a control still sends
    // the command with a zero handle, so Escape works in a dialog that has no Cancel button.
    if (control && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control, kBnClicked));
}

int DefaultButtonId(HWND dialog) {
    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // A dialog that names no default button gets IDOK for Enter.
    return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
}

void MoveFocus(HWND to) {
    // A control that has the focus already is left alone, which also keeps the text selection in
    // an edit as it is.
    if (to && to != GetFocus()) {
        FocusDialogControl(to);
    }
}

// A key press the dialog keyboard takes; false when the key belongs to the control.
bool HandleKey(HWND dialog, const MSG& msg) {
    const HWND focus = msg.hwnd;
    // The key and the message go along, so that a control can answer differently for each key. The
    // dialog window itself is not asked and counts as wanting nothing.
    const LRESULT code = focus && focus != dialog
                             ? SendMessage(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg))
                             : 0;
    if (code & DLGC_WANTALLKEYS) {
        return false;
    }
    switch (static_cast<int>(msg.wParam)) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) {
                return false;
            }
            // GetKeyState sets the top bit while the key is down, which makes the result negative:
            // Shift+Tab goes backwards.
            MoveFocus(GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            // Controls that use the arrows themselves, such as edits, keep them. With the focus on
            // the dialog window there is no group to move in.
            if ((code & DLGC_WANTARROWS) || focus == dialog) {
                return false;
            }
            const bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
            MoveFocus(GetNextDlgGroupItem(dialog, focus, back));
            return true;
        }
        case VK_RETURN:
            // Enter clicks the push button that has the focus; from other controls it clicks the
            // default button.
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                Click(dialog, GetDlgCtrlID(focus));
            } else {
                Click(dialog, DefaultButtonId(dialog));
            }
            return true;
        case VK_ESCAPE:
            Click(dialog, IDCANCEL);
            return true;
        default:
            return false;
    }
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> kids = Controls(dialog);
    const int n = static_cast<int>(kids.size());
    if (n == 0) {
        return 0;
    }
    int at = IndexOf(kids, HolderIn(dialog, control));
    if (at < 0) {
        at = previous ? 0 : n - 1;  // from outside: start at the first (last) control
    }
    for (int step = 1; step <= n; ++step) {
        // The added n * 2 keeps the left operand of the remainder positive: with n 4, at 0 and
        // step 1 going back, (0 - 1 + 8) % 4 is 3, the last control. The last step comes back to
        // the start, so a lone tab stop finds itself.
        const HWND h = kids[previous ? (at - step + n * 2) % n : (at + step) % n];
        if ((StyleOf(h) & WS_TABSTOP) && CanTakeFocus(h)) {
            return h;
        }
    }
    return 0;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> kids = Controls(dialog);
    const int at = IndexOf(kids, HolderIn(dialog, control));
    if (at < 0) {
        return 0;
    }
    const std::vector<HWND> group = GroupOf(kids, at);
    const int n = static_cast<int>(group.size());
    const int me = IndexOf(group, kids[at]);
    // Goes round within the group and, unlike the tab order, does not ask for WS_TABSTOP: usually
    // just one radio button of a group has it, yet the arrows must reach the others.
    for (int step = 1; step < n; ++step) {
        const HWND h = group[previous ? (me - step + n) % n : (me + step) % n];
        if (CanTakeFocus(h)) {
            return h;
        }
    }
    // No other control of the group can take the focus, so the move ends where it began.
    return kids[at];
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
        return FALSE;
    }
    // A key taken here is not translated, so no WM_CHAR follows it to the control.
    if (msg->message == WM_KEYDOWN && HandleKey(dialog, *msg)) {
        return TRUE;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    // TRUE means that the message has been dealt with, dispatching included. A caller that
    // dispatched it again would deliver it twice.
    return TRUE;
}
