// The dialog keyboard interface: Tab, arrows, Enter and Escape among a window's children.
#include <algorithm>

#include "platform/win/user/user_internal.h"

namespace {

using platform::user::Find;
using platform::user::WindowEntry;

// Moves the focus among a dialog's children and turns Enter and Escape into button clicks.
// IsDialogMessage takes a key press, asks the target window which keys it wants for itself, then
// either handles the key or passes the message on for normal dispatch. Tab and the arrows both end
// in Step, which walks a list of children cyclically: Tab gives it the whole list, the arrows just
// the group around the focus.
bool CanTakeFocus(HWND hwnd) {
    return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

std::vector<HWND> Children(HWND dialog) {
    WindowEntry* e = Find(dialog);
    return e ? e->children : std::vector<HWND>{};
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// The direct child of the dialog that holds the focus, or 0.
HWND FocusChild(HWND dialog) {
    // Climbs from the focused window to the ancestor whose parent is the dialog, so a focus inside
    // a compound control counts as that control. A focus on the dialog itself or outside it gives
    // 0.
    HWND h = GetFocus();
    while (h && GetParent(h) != dialog) {
        if (!IsChild(dialog, h)) {
            return 0;
        }
        h = GetParent(h);
    }
    return h;
}

// Steps from `from` through `items` (cyclic), returning the first that passes `ok`.
template <typename Ok>
HWND Step(const std::vector<HWND>& items, HWND from, BOOL previous, Ok ok) {
    if (items.empty()) {
        return 0;
    }
    const int n = static_cast<int>(items.size());
    auto it = std::find(items.begin(), items.end(), from);
    // An unknown start is placed so that the first step lands on an end of the list: with four
    // items, forward starts at 3 and tries 0, backward starts at 0 and tries 3.
    int start = it == items.end() ? (previous ? 0 : n - 1) : static_cast<int>(it - items.begin());
    for (int k = 1; k <= n; ++k) {
        // The second + n is needed because % keeps the sign of its left side. At k == n the walk
        // is back at its start, so a lone eligible item returns itself.
        const int i = ((start + (previous ? -k : k)) % n + n) % n;
        if (ok(items[i])) {
            return items[i];
        }
    }
    return 0;
}

void Click(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(GetDlgItem(dialog, id), BN_CLICKED));
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return Step(Children(dialog), control, previous,
                [](HWND h) { return (StyleOf(h) & WS_TABSTOP) && CanTakeFocus(h); });
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> all = Children(dialog);
    auto at = std::find(all.begin(), all.end(), control);
    if (at == all.end()) {
        return 0;
    }
    // The group runs from the nearest WS_GROUP at or before the control to the next one.
    auto first = at;
    while (first != all.begin() && !(StyleOf(*first) & WS_GROUP)) {
        --first;
    }
    auto last = at + 1;
    while (last != all.end() && !(StyleOf(*last) & WS_GROUP)) {
        ++last;
    }
    return Step(std::vector<HWND>(first, last), control, previous, CanTakeFocus);
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN) {
        const LRESULT wants = SendMessage(msg->hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg));
        const HWND focus = FocusChild(dialog);
        switch (msg->wParam) {
            case VK_TAB:
                if (!(wants & (DLGC_WANTTAB | DLGC_WANTMESSAGE))) {
                    if (const HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0)) {
                        SetFocus(next);
                    }
                    return TRUE;
                }
                break;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN:
                // Without a focused child there is no group to move in, so the message is
                // dispatched as usual.
                if (!(wants & (DLGC_WANTARROWS | DLGC_WANTMESSAGE)) && focus) {
                    const BOOL back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    if (const HWND next = GetNextDlgGroupItem(dialog, focus, back)) {
                        SetFocus(next);
                    }
                    return TRUE;
                }
                break;
            case VK_RETURN:
                if (!(wants & DLGC_WANTMESSAGE)) {
                    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                    // DM_GETDEFID answers with the id in the low word and DC_HASDEFID in the high
                    // one; without that mark Enter presses IDOK.
                    Click(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
                    return TRUE;
                }
                break;
            case VK_ESCAPE:
                if (!(wants & DLGC_WANTMESSAGE)) {
                    Click(dialog, IDCANCEL);
                    return TRUE;
                }
                break;
            default:
                break;
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
