// What every predefined control shares: parent notifications, WM_CTLCOLOR, device
// contexts on a control's own painter, fonts, the clipboard text helpers, and the one
// registration of all the classes.
#include <QApplication>
#include <QWidget>
#include <cstring>
#include <map>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/user/controls/controls_internal.h"

namespace platform::user::controls {
namespace {

// Holds the behaviour the predefined controls have in common: messages to the parent, colours,
// fonts, default message handling and clipboard text. The combo box and edit procedures pass what
// they do not handle to CommonControlProc, which stores fonts in one map keyed by window handle;
// PaintContext and WM_GETFONT read it back through ControlFont, and WM_NCDESTROY removes the
// entry. The clipboard helpers open, use and close the clipboard within one call.
// RegisterControlClasses does its work once, however often it is called.
std::map<HWND, HFONT>& Fonts() {
    static std::map<HWND, HFONT> fonts;
    return fonts;
}

QColor FromColorRef(COLORREF c) {
    // Red sits in the lowest byte of a COLORREF: 0x00FF8000 reads as red 0, green 128, blue 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

void Notify(HWND control, WORD code) {
    const HWND parent = GetParent(control);
    if (!parent) {
        return;
    }
    // Sent, not posted: the parent's handler has finished, and may have destroyed the control,
    // when this returns. The control's handle travels in the low word and the code in the high
    // word.
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELPARAM(control, code));
}

ControlColors AskColors(HWND control, WORD kind) {
    ControlColors colors;
    colors.text = FromColorRef(GetSysColor(COLOR_WINDOWTEXT));
    colors.background = FromColorRef(GetSysColor(COLOR_WINDOW));
    colors.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const HWND parent = GetParent(control);
    const HDC hdc = parent ? GetDC(0) : 0;  // a context that only holds the colours asked
    if (!hdc) {
        return colors;
    }
    // The defaults go in first so that a parent that changes nothing leaves them to be read back.
    // The two colours are taken whatever the parent answers; only the brush depends on a non-zero
    // answer.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    const auto brush = static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, hdc, MAKELPARAM(control, kind)));
    colors.text = FromColorRef(GetTextColor(hdc));
    colors.background = FromColorRef(GetBkColor(hdc));
    if (brush) {
        colors.brush = brush;
    }
    ReleaseDC(0, hdc);
    return colors;
}

PaintContext::PaintContext(HWND hwnd, QPainter& painter) : hdc_(BeginPainterDC(hwnd, &painter)) {
    if (HFONT font = ControlFont(hwnd)) {
        SelectObject(hdc_, font);
    }
}

PaintContext::~PaintContext() {
    EndPainterDC(hdc_);
}

LRESULT SetControlFont(HWND hwnd, HFONT font, bool redraw) {
    QWidget* widget = ClientWidget(hwnd);
    if (!widget) {
        return 0;
    }
    // A font of 0 is stored too: WM_GETFONT then answers 0 while the widget shows the
    // application's font.
    Fonts()[hwnd] = font;
    widget->setFont(font ? FontOf(font) : QApplication::font());
    if (redraw) {
        widget->update();
    }
    return 0;
}

HFONT ControlFont(HWND hwnd) {
    auto it = Fonts().find(hwnd);
    return it == Fonts().end() ? 0 : it->second;
}

QWidget* Prepared(QWidget* widget, const CREATESTRUCT& cs) {
    widget->setEnabled(!(static_cast<DWORD>(cs.style) & WS_DISABLED));
    return widget;
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

LRESULT CommonControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            return SetControlFont(hwnd, static_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        case WM_GETFONT:
            return ControlFont(hwnd);
        case WM_NCDESTROY:
            // Handles can be used again, and a later control must not inherit this one's font.
            Fonts().erase(hwnd);
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_ENABLE:
            if (QWidget* w = ClientWidget(hwnd)) {
                w->update();
            }
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

QString WithoutCarriageReturns(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string WithCarriageReturns(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        // A '\n' gets a '\r' even if it already has one, so the input must use plain '\n':
        // "a\r\nb" would come out as "a\r\r\nb".
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

bool CopyTextToClipboard(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    if (void* bytes = block ? GlobalLock(block) : nullptr) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        // On success the clipboard owns the block and it must not be freed here; on refusal it is
        // still ours.
        if (!SetClipboardData(CF_TEXT, block)) {
            GlobalFree(block);
        }
    }
    CloseClipboard();
    return true;
}

bool ClipboardText(HWND owner, std::string* text) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    // The block belongs to the clipboard and is freed by CloseClipboard, so the text is copied out
    // before closing, up to the first zero byte.
    const HANDLE data = GetClipboardData(CF_TEXT);
    const char* bytes = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (bytes) {
        *text = bytes;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes != nullptr;
}

}  // namespace platform::user::controls

namespace platform::user {

void RegisterControlClasses() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    controls::RegisterButtonClass();
    controls::RegisterStaticClass();
    controls::RegisterEditClass();
    controls::RegisterListBoxClass();
    controls::RegisterComboBoxClass();
    controls::RegisterScrollBarClass();
}

}  // namespace platform::user
