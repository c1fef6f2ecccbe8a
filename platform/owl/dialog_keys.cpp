// Dialog keys for plain windows: focus moves in the order the children were created;
// arrows move it within a group.
#include "platform/owl/dialog_keys.h"

#include <vector>

namespace {

bool CanTakeFocus(HWND hwnd) {
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    return (style & WS_TABSTOP) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

// The next (or previous) tab stop among container's children after the one holding
// from, wrapping around; 0 when there is none.
HWND NextTabStop(HWND container, HWND from, bool backwards) {
    std::vector<HWND> kids;
    for (HWND h = GetWindow(container, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        kids.push_back(h);
    }
    const int n = static_cast<int>(kids.size());
    HWND holder = from;
    while (holder && GetParent(holder) != container) {
        holder = GetParent(holder);
    }
    int at = backwards ? n : -1;
    for (int i = 0; i < n; ++i) {
        if (kids[i] == holder) {
            at = i;
        }
    }
    for (int step = 1; step <= n; ++step) {
        const int j = backwards ? (at - step + 2 * n) % n : (at + step) % n;
        if (CanTakeFocus(kids[j])) {
            return kids[j];
        }
    }
    return 0;
}

void SendClick(HWND container, int id, HWND control) {
    if (control && !IsWindowEnabled(control)) {
        return;
    }
    SendMessage(container, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control, BN_CLICKED));
}

}  // namespace

BOOL HandleDialogKeys(HWND container, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !IsWindow(container)) {
        return FALSE;
    }
    const HWND focus = msg.hwnd;
    const LRESULT code = focus && focus != container
                             ? SendMessage(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg))
                             : 0;
    if (code & DLGC_WANTALLKEYS) {
        return FALSE;
    }
    switch (static_cast<int>(msg.wParam)) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB) {
                return FALSE;
            }
            if (const HWND next = NextTabStop(container, focus, GetKeyState(VK_SHIFT) < 0)) {
                SetFocus(next);
            }
            return TRUE;
        }
        case VK_RETURN:
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                SendClick(container, GetDlgCtrlID(focus), focus);
            } else {
                SendClick(container, IDOK, GetDlgItem(container, IDOK));
            }
            return TRUE;
        case VK_ESCAPE:
            SendClick(container, IDCANCEL, GetDlgItem(container, IDCANCEL));
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            // Arrows move within the group of the focused control (check boxes, buttons),
            // unless the control keeps them (an edit moves its caret).
            if ((code & DLGC_WANTARROWS) || !focus || focus == container) {
                return FALSE;
            }
            HWND holder = focus;
            while (holder && GetParent(holder) != container) {
                holder = GetParent(holder);
            }
            const bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
            if (const HWND next = holder ? GetNextDlgGroupItem(container, holder, back) : 0) {
                SetFocus(next);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}
