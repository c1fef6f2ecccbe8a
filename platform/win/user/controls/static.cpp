// STATIC: texts, icons, filled rectangles and frames, painted by ourselves through GDI so
// that texts take the parent's WM_CTLCOLOR colours. A black rectangle one pixel high is
// the platform's way of drawing a line. Statics take no input.
#include <QPaintEvent>
#include <QWidget>

#include "platform/win/user/controls/controls_internal.h"

namespace platform::user::controls {
namespace {

// Paints a static control according to the kind in its window style: an icon, a filled or framed
// rectangle, or text in the parent's colours. StaticProc keeps the icon handle in the widget and
// asks for a repaint when icon or text changes; paintEvent reads style and text afresh from the
// window, so no copy of them can go stale. Mouse hits are passed on to what lies beneath, and keys
// and clicks that still arrive are swallowed.
class StaticWidget : public QWidget {
  public:
    StaticWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
        setFocusPolicy(Qt::NoFocus);
        // Qt paints what is behind first, so the inside of a frame and the area around an icon
        // show the parent's background.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    // Borrowed: the widget does not destroy it, neither when it is replaced nor at the end.
    HICON icon = 0;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void PaintText(HDC hdc, DWORD kind);
    HWND hwnd_;
};

// The system colour of a rectangle or frame kind.
int ShapeColor(DWORD kind) {
    switch (kind) {
        case SS_BLACKRECT:
        case SS_BLACKFRAME:
            return COLOR_WINDOWFRAME;
        case SS_GRAYRECT:
        case SS_GRAYFRAME:
            return COLOR_BACKGROUND;
        default:
            return COLOR_WINDOW;
    }
}

void StaticWidget::PaintText(HDC hdc, DWORD kind) {
    const ControlColors colors = AskColors(hwnd_, CTLCOLOR_STATIC);
    RECT r{0, 0, width(), height()};
    // The whole area is filled first, because the opaque text background covers just the cells of
    // the characters.
    FillRect(hdc, &r, colors.brush);
    // A disabled control ignores the parent's text colour and uses the system's grey.
    SetTextColor(hdc, IsWindowEnabled(hwnd_) ? RGB(colors.text.red(), colors.text.green(), colors.text.blue())
                                             : GetSysColor(COLOR_GRAYTEXT));
    SetBkColor(hdc, RGB(colors.background.red(), colors.background.green(), colors.background.blue()));
    SetBkMode(hdc, OPAQUE);
    const DWORD style = StyleOf(hwnd_);
    // Unless SS_NOPREFIX is set, DrawText takes & as the mark of an underlined letter: "&Name"
    // shows as Name with the N underlined.
    UINT format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    switch (kind) {
        case SS_CENTER:
            format |= DT_CENTER;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT;
            break;
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            // Line breaks do not start a new line for these two kinds.
            format |= DT_SINGLELINE;
            break;
        default:
            break;
    }
    char text[1024] = {};
    // Takes at most 1023 bytes and the terminator; a longer text is drawn cut off there.
    GetWindowText(hwnd_, text, sizeof text);
    DrawText(hdc, text, -1, &r, format);
}

void StaticWidget::paintEvent(QPaintEvent*) {
    if (!FindLive(hwnd_)) {
        return;
    }
    QPainter painter(this);
    PaintContext dc(hwnd_, painter);
    // The low five bits hold the kind as one number, not as separate flags, so it is compared as a
    // whole; SS_NOPREFIX and other flags lie above them.
    const DWORD kind = StyleOf(hwnd_) & 0x1F;
    RECT r{0, 0, width(), height()};
    switch (kind) {
        case SS_ICON:
            // Without an icon nothing is drawn and the background stays visible.
            if (icon) {
                DrawIcon(dc.hdc(), 0, 0, icon);
            }
            return;
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT:
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME: {
            const HBRUSH brush = CreateSolidBrush(GetSysColor(ShapeColor(kind)));
            // Relies on the platform's numbering, where the three frame kinds follow directly
            // after the three filled ones.
            if (kind >= SS_BLACKFRAME) {
                FrameRect(dc.hdc(), &r, brush);
            } else {
                FillRect(dc.hdc(), &r, brush);
            }
            DeleteObject(brush);
            return;
        }
        default:
            PaintText(dc.hdc(), kind);
            return;
    }
}

HICON IconNamed(HWND hwnd, const char* name) {
    // The order matters: a resource number travels in the pointer itself and must not be read
    // through, so IS_INTRESOURCE is asked before the first character. A null or empty name means
    // no icon.
    if (!name || (!IS_INTRESOURCE(name) && !*name)) {
        return 0;
    }
    return LoadIcon(static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE)), name);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // May be null, as when the window has no widget of this kind, so the cases below test it
    // before use.
    auto* widget = dynamic_cast<StaticWidget*>(ClientWidget(hwnd));
    switch (message) {
        case WM_CREATE:
            if (widget && (StyleOf(hwnd) & 0x1F) == SS_ICON) {
                const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
                // For an icon control the window's text at creation names the icon resource, not a
                // caption.
                widget->icon = IconNamed(hwnd, cs ? cs->lpszName : nullptr);
                if (widget->icon) {
                    // The size given at creation is replaced by the system's icon size, but only
                    // if an icon was found.
                    SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
            }
            return 0;
        case WM_SETTEXT: {
            // Stores the new text first; the repaint then fetches it with GetWindowText.
            const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            if (widget) {
                widget->update();
            }
            return r;
        }
        case STM_SETICON: {
            if (!widget) {
                return 0;
            }
            const HICON old = widget->icon;
            widget->icon = static_cast<HICON>(wParam);
            widget->update();
            // The earlier handle goes back to the caller, who may still need to destroy it.
            return old;
        }
        case STM_GETICON:
            return widget ? widget->icon : 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_NCHITTEST:
            // The platform then looks for another window under the pointer, so a label or frame
            // laid over other controls does not block their clicks.
            return HTTRANSPARENT;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_KEYDOWN:
        case WM_CHAR:
            return 0;
        default:
            return CommonControlProc(hwnd, message, wParam, lParam);
    }
}

QWidget* MakeStatic(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    return Prepared(new StaticWidget(hwnd, parent), cs);
}

}  // namespace

void RegisterStaticClass() {
    RegisterBuiltinClass("STATIC", StaticProc, MakeStatic, 0);
}

}  // namespace platform::user::controls
