// The default window procedure: texts, closing, erasing, cursors, activation, system
// commands, and the hand-over of input to a class's own widget.
#include <QApplication>
#include <QKeyEvent>
#include <cstring>

#include "platform/win/user/host.h"

using namespace platform::user;

namespace {

// The parents are asked first, with the window under the pointer as wParam; the window
// under the pointer then sets its class cursor in its client area. A parent's default
// processing of a child's message sets nothing, so that the child's own cursor shows.
LRESULT DefSetCursor(HWND hwnd, WindowEntry& e, WPARAM wParam, LPARAM lParam) {
    // Send returns the parent's answer. A nonzero one means that a parent has set a cursor, and
    // the child must then leave it alone, so the class cursor below is skipped.
    if ((e.style & WS_CHILD) && e.parent && Send(e.parent, WM_SETCURSOR, wParam, lParam)) {
        return TRUE;
    }
    if (static_cast<HWND>(wParam) != hwnd) {
        return FALSE;
    }
    // The hit code is signed: HTERROR is -2, but LOWORD yields 65534. Without the SHORT cast the
    // comparison with HTERROR below would fail.
    const int hit = static_cast<SHORT>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (e.cls->wc.hCursor) {
            SetCursor(e.cls->wc.hCursor);
            return TRUE;
        }
        return FALSE;
    }
    // The high word holds the mouse message behind this request. The beep thus comes with a click
    // or a release on an HTERROR spot, not with plain movement over it.
    if (hit == HTERROR && HIWORD(lParam) != WM_MOUSEMOVE) {
        MessageBeep(0);
    }
    SetCursor(LoadCursor(0, IDC_ARROW));
    return FALSE;
}

LRESULT DefGetText(WindowEntry& e, WPARAM size, LPARAM lParam) {
    auto* out = reinterpret_cast<char*>(lParam);
    if (!out || size == 0) {
        return 0;
    }
    // One byte is kept for the terminator: with size 5 and the text "Hello!" this copies "Hell",
    // writes the zero at index 4 and returns 4. Size 0 has to leave earlier, since size - 1 would
    // wrap to a huge count.
    const size_t n = std::min<size_t>(size - 1, e.text.size());
    std::memcpy(out, e.text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT DefSetText(WindowEntry& e, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    // A null pointer clears the text. It has to be tested, as a std::string must not be assigned
    // from a null char pointer.
    e.text = text ? text : "";
    RefreshFrameTitle(e);
    if (e.mdiClient) {
        if (WindowEntry* client = FindLive(e.mdiClient)) {
            MdiRefreshWindowMenu(*client);
        }
    }
    return TRUE;
}

LRESULT DefSysCommand(HWND hwnd, WPARAM wParam) {
    // The low four bits of a system command are reserved for the system's own use, so they are
    // masked off: 0xF063 is still SC_CLOSE (0xF060).
    switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Goes through the window's own procedure, which may ask the user or refuse. The
            // window is destroyed only when WM_CLOSE gets as far as the default processing.
            Send(hwnd, WM_CLOSE);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        default:
            return 0;
    }
}

LRESULT DefCtlColor(WPARAM wParam) {
    SetTextColor(static_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(static_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
    // The result is the brush for the control's background. A stock object needs no deleting, so
    // nobody has to own it.
    return static_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    switch (message) {
        case WM_NCCREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // lpszName may carry a resource number in place of a pointer. Reading such a number as
            // a string would access an invalid address, so the text then stays as it was.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
                e->text = cs->lpszName;
            }
            // Must be nonzero: a zero answer to WM_NCCREATE makes the creation of the window fail.
            return TRUE;
        }
        case WM_NCACTIVATE:
            return TRUE;
        case WM_SETTEXT:
            return DefSetText(*e, lParam);
        case WM_GETTEXT:
            return DefGetText(*e, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(e->text.size());
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ERASEBKGND: {
            const HBRUSH brush = ClassBackground(*e);
            if (!brush) {
                // Zero tells the sender that the background has not been erased. This is the case
                // for a class without a background brush.
                return 0;
            }
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(static_cast<HDC>(wParam), &r, brush);
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The pair draws nothing, but BeginPaint validates the update region. Without it the
            // region would stay invalid and WM_PAINT would keep coming.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETCURSOR:
            return DefSetCursor(hwnd, *e, wParam, lParam);
        case WM_ACTIVATE:
            // The low word is the activation state. A minimized window gets no focus on
            // activation.
            if (LOWORD(wParam) != WA_INACTIVE && !e->minimized) {
                SetFocus(hwnd);
            }
            return 0;
        case WM_SYSCOMMAND:
            return DefSysCommand(hwnd, wParam);
        case WM_CTLCOLOR:
            return DefCtlColor(wParam);
        case WM_NCHITTEST:
            return HTCLIENT;
        case WM_CANCELMODE:
            // Ends what holds the mouse: an open pop-up menu, the capture.
            CancelMenus(0);
            // Releases the capture only if this window holds it, so that another window's mouse
            // tracking is not broken off.
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
            return 0;
        case WM_MOUSEACTIVATE:
            return 1;  // MA_ACTIVATE
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            return -1;  // the list box does its own handling of the key
        case WM_CHAR:
            if (!e->host && e->client) {
                // The widget types the message's character, which a handler may have changed.
                const char c = static_cast<char>(wParam);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ToQString(&c, 1));
                QWidget* focus = QApplication::focusWidget();
                // The character goes to the focused widget if that belongs to this window, else to
                // the window's client widget.
                SendToWidget(focus && WindowFromWidget(focus) == hwnd ? focus : e->client.data(), &press);
            }
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+Space opens the system menu of a window that is not a child. In a child the key
            // goes on to the widget like other system keys.
            if (wParam == VK_SPACE && !(e->style & WS_CHILD)) {
                ShowSystemMenu(hwnd);
                return 0;
            }
            DefaultToWidget(*e, message);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            // A widget's own reaction to these keys and mouse events starts here, so a window
            // procedure that handles the message without passing it on keeps the widget from
            // acting on it.
            DefaultToWidget(*e, message);
            return 0;
        default:
            return 0;
    }
}
