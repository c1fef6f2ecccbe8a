// BUTTON: push and default push buttons on QPushButton, check boxes on QCheckBox, radio
// buttons on QRadioButton, group boxes painted by us (open in the middle, so that the
// controls they frame show through in any order), and owner-drawn buttons on a widget
// of ours that the parent paints through WM_DRAWITEM. Check boxes, radio buttons and
// group boxes take their colours from the parent's WM_CTLCOLOR.
#include <QCheckBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/win/kernel/lstring.h"
#include "platform/win/user/controls/controls_internal.h"

namespace platform::user::controls {
namespace {

// The kind is a number in the low four bits, not a set of flags, so it must be compared whole: a
// style of 0x50010009 has kind 9.
DWORD Kind(DWORD style) {
    return style & 0x0F;
}

bool IsRadio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// The parent's colours behind a Qt-drawn control; the palette changes only when the
// answer does, so that asking does not cause another paint.
template <class Base>
class Colored : public Base {
  public:
    Colored(HWND hwnd, QWidget* parent) : Base(parent), hwnd_(hwnd) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (!FindLive(hwnd_)) {
            return;
        }
        const ControlColors colors = AskColors(hwnd_, CTLCOLOR_BTN);
        {
            // The inner block ends this painter before Base::paintEvent opens its own; Qt allows
            // one active painter on a widget at a time. The background has to be filled first, as
            // Base draws the indicator and text over it.
            QPainter painter(this);
            FillWithBrush(painter, this->rect(), colors.brush);
        }
        if (this->palette().color(QPalette::WindowText) != colors.text) {
            QPalette palette = this->palette();
            palette.setColor(QPalette::WindowText, colors.text);
            palette.setColor(QPalette::ButtonText, colors.text);
            this->setPalette(palette);
        }
        Base::paintEvent(event);
    }
    HWND hwnd_;
};

// A group box: its caption on the parent's colours and a frame, and nothing in between, so
// that the controls it frames show through whatever their order.
class GroupBox : public QWidget {
  public:
    GroupBox(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
        setFocusPolicy(Qt::NoFocus);
        // Clicks pass through to whatever lies below. Without this a group box stacked above the
        // controls it frames would swallow their mouse input.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!FindLive(hwnd_)) {
            return;
        }
        const ControlColors colors = AskColors(hwnd_, CTLCOLOR_BTN);
        QPainter painter(this);
        PaintContext dc(hwnd_, painter);
        char text[256] = {};
        GetWindowText(hwnd_, text, sizeof text);
        const QFontMetrics metrics(font());
        // The frame's top edge runs through the middle of the caption line. With a font height of
        // 16 and a widget height of 100 the rectangle starts at y = 8 and is 91 high; a one-pixel
        // pen then draws its bottom edge at y = 99, the last row.
        const int half = metrics.height() / 2;
        QPen pen(colors.text);
        pen.setWidth(1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(0, half, width() - 1, height() - half - 1));
        if (!*text) {
            return;
        }
        RECT r{6, 0, width() - 6, metrics.height()};
        const int textWidth = LOWORD(GetTextExtent(dc.hdc(), text, lstrlen(text)));
        // The strip that interrupts the frame is the text plus 2 pixels on each side: a text 40
        // wide gets a strip from 6 to 50 and is drawn from 8 to 48. It is cut at r.right for long
        // captions. The strip must be filled after the frame and before the text.
        RECT behind{r.left, 0, std::min(r.right, r.left + textWidth + 4), metrics.height()};
        FillRect(dc.hdc(), &behind, colors.brush);
        SetTextColor(dc.hdc(), RGB(colors.text.red(), colors.text.green(), colors.text.blue()));
        SetBkMode(dc.hdc(), TRANSPARENT);
        r.left += 2;
        DrawText(dc.hdc(), text, -1, &r, DT_SINGLELINE);
    }

  private:
    HWND hwnd_;
};

// A check box or radio button whose click changes the state only for the automatic kinds:
// the others leave it to the program, which answers BN_CLICKED with BM_SETCHECK.
template <class Base>
class CheckButton : public Colored<Base> {
  public:
    CheckButton(HWND hwnd, DWORD kind, QWidget* parent) : Colored<Base>(hwnd, parent), kind_(kind) {
        // Qt would otherwise treat all radio buttons of one parent as a single group, and would
        // refuse to uncheck the checked one. Groups here follow WS_GROUP, and CheckInGroup
        // unchecks the others before it checks the new one.
        this->setAutoExclusive(false);
    }

  protected:
    void nextCheckState() override;

  private:
    DWORD kind_;
};

// The automatic radio button checks itself and clears the others of its group (the
// siblings between the WS_GROUP marks).
void CheckInGroup(HWND hwnd) {
    HWND first = hwnd;
    // Walks back to the nearest window marked WS_GROUP, or to the first sibling if none is marked.
    // With siblings A (marked), B, C, D (marked) and a click on C, `first` becomes A; the loop
    // below then visits A, B and C and stops at D. A marked `hwnd` is its own start.
    for (HWND h = hwnd; h && !(StyleOf(h) & WS_GROUP);) {
        h = GetWindow(h, GW_HWNDPREV);
        if (h) {
            first = h;
        }
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        // The start is exempt because it normally carries the mark itself; without the exemption
        // the walk would end before its first window.
        if (h != first && (StyleOf(h) & WS_GROUP)) {
            break;
        }
        char name[16] = {};
        GetClassName(h, name, sizeof name);
        // The class is checked before the kind, since the low style bits have other meanings in
        // other window classes.
        if (h != hwnd && lstrcmpi(name, "BUTTON") == 0 && IsRadio(Kind(StyleOf(h)))) {
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

template <class Base>
void CheckButton<Base>::nextCheckState() {
    // Qt calls this on a click, before it emits clicked, so an automatic button already has its
    // new state when the parent gets BN_CLICKED. The kinds not named here keep their state.
    if (kind_ == BS_AUTORADIOBUTTON) {
        CheckInGroup(this->hwnd_);
    } else if (kind_ == BS_AUTOCHECKBOX || kind_ == BS_AUTO3STATE) {
        Base::nextCheckState();
    }
}

// BS_OWNERDRAW: every paint is a WM_DRAWITEM to the parent, with the action that caused it.
class OwnerDrawButton : public QWidget {
  public:
    OwnerDrawButton(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
        setFocusPolicy(Qt::StrongFocus);
    }
    // `action` is kept for the next paintEvent, which reports it to the parent. On a visible
    // widget repaint() paints at once, so a press and a release that follow each other each get
    // their own WM_DRAWITEM; update() could merge them into one and lose the first action.
    void Redraw(UINT action) {
        action_ = action;
        if (!FindLive(hwnd_)) {
            return;
        }
        if (isVisible()) {
            repaint();
        } else {
            update();
        }
    }
    bool pressed = false;  // shown pressed
    bool down = false;     // the left button went down on it
    bool focused = false;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!FindLive(hwnd_)) {
            return;  // a window being destroyed asks its parent nothing
        }
        QPainter painter(this);
        PaintContext dc(hwnd_, painter);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
        dis.itemAction = action_;
        dis.itemState = (pressed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) |
                        (IsWindowEnabled(hwnd_) ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd_;
        dis.hDC = dc.hdc();
        dis.rcItem = RECT{0, 0, width(), height()};
        // Reset before the message is sent: a Redraw made by the parent's handler then keeps its
        // own action, and a later paint caused by exposure asks for the entire button.
        action_ = ODA_DRAWENTIRE;
        SendMessage(GetParent(hwnd_), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }

  private:
    HWND hwnd_;
    UINT action_ = ODA_DRAWENTIRE;
};

QString Caption(const CREATESTRUCT& cs) {
    // The name may be a resource number instead of an address, such as MAKEINTRESOURCE(5); reading
    // that as text would access invalid memory. Both a number and null give an empty caption.
    return ToQString(cs.lpszName && !IS_INTRESOURCE(cs.lpszName) ? cs.lpszName : "");
}

QWidget* MakeButton(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    const DWORD kind = Kind(static_cast<DWORD>(cs.style));
    QAbstractButton* button = nullptr;
    // Owner-drawn buttons and group boxes return early because they are not QAbstractButtons; the
    // others share the caption, focus and click setup below the switch. A kind not listed becomes
    // a push button.
    switch (kind) {
        case BS_OWNERDRAW:
            return Prepared(new OwnerDrawButton(hwnd, parent), cs);
        case BS_GROUPBOX:
            return Prepared(new GroupBox(hwnd, parent), cs);
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: {
            auto* check = new CheckButton<QCheckBox>(hwnd, kind, parent);
            check->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
            button = check;
            break;
        }
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            button = new CheckButton<QRadioButton>(hwnd, kind, parent);
            break;
        default: {
            auto* push = new QPushButton(parent);
            push->setDefault(kind == BS_DEFPUSHBUTTON);
            // In a dialog Qt makes push buttons auto-default, which would move the default mark
            // with the focus. Here it follows the style only, at creation and in SetStyle.
            push->setAutoDefault(false);
            button = push;
            break;
        }
    }
    button->setText(Caption(cs));
    button->setFocusPolicy(Qt::StrongFocus);
    if (cs.style & BS_LEFTTEXT) {
        // Right-to-left layout puts the check box or radio indicator to the right of its text.
        button->setLayoutDirection(Qt::RightToLeft);
    }
    // The handle is captured and tested again because the group messages sent by nextCheckState
    // run before this signal and may have destroyed the window.
    QObject::connect(button, &QAbstractButton::clicked, [hwnd] {
        if (IsWindow(hwnd)) {
            Notify(hwnd, BN_CLICKED);
        }
    });
    return Prepared(button, cs);
}

LRESULT GetCheck(QWidget* widget) {
    // The check box comes first, being the only type with a third state. Push buttons are not
    // checkable and report BST_UNCHECKED, as does a missing or other widget.
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
               : check->isChecked()                        ? BST_CHECKED
                                                           : BST_UNCHECKED;
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// The third state needs a tristate box; on a two-state one BST_INDETERMINATE is simply non-zero
// and checks it. Neither setter emits clicked, so a program that answers BN_CLICKED with
// BM_SETCHECK is not notified again.
void SetCheck(QWidget* widget, WPARAM state) {
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setCheckState(state == BST_INDETERMINATE && check->isTristate() ? Qt::PartiallyChecked
                             : state                                           ? Qt::Checked
                                                                               : Qt::Unchecked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        radio->setChecked(state != 0);
    }
}

LRESULT DialogCode(DWORD style) {
    switch (Kind(style)) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

LRESULT SetStyle(HWND hwnd, QWidget* widget, WPARAM style, LPARAM redraw) {
    const DWORD old = StyleOf(hwnd);
    // Only the kind bits are replaced: 0x50010000 with style 1 becomes 0x50010001. Going through
    // SetWindowLong also keeps WS_VISIBLE as it was. The widget remains the one MakeButton chose;
    // a push button just gains or loses its default mark.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((old & ~0x0Fu) | (style & 0x0F)));
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        push->setDefault((style & 0x0F) == BS_DEFPUSHBUTTON);
    }
    if (LOWORD(redraw)) {
        widget->update();
    }
    return 0;
}

// The owner-drawn button follows the mouse itself: pressed while the button is down over it.
LRESULT OwnerDrawMouse(HWND hwnd, OwnerDrawButton& button, UINT message, LPARAM lParam) {
    const POINT p = MAKEPOINT(lParam);
    const bool inside = button.rect().contains(p.x, p.y);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            // With the capture, moves and the release still arrive when the pointer has left the
            // button. Otherwise a release outside would go unseen and `down` would stay set.
            SetCapture(hwnd);
            button.down = true;
            button.pressed = true;
            button.Redraw(ODA_SELECT);
            return 0;
        case WM_MOUSEMOVE:
            // Redraws only when the pointer crosses the edge with the button held, not on each
            // move.
            if (button.down && inside != button.pressed) {
                button.pressed = inside;
                button.Redraw(ODA_SELECT);
            }
            return 0;
        case WM_LBUTTONUP: {
            if (!button.down) {
                return 0;
            }
            button.down = false;
            // The capture may have passed to another window since the press, and that one must
            // keep it.
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
            // `pressed` holds the last state shown: dragging out clears it, so a release outside
            // sends no BN_CLICKED, while dragging back in sets it again.
            const bool clicked = button.pressed;
            button.pressed = false;
            if (clicked) {
                button.Redraw(ODA_SELECT);
                // Comes last because the parent may destroy the window in its handler, after which
                // `button` must not be used.
                Notify(hwnd, BN_CLICKED);
            }
            return 0;
        }
        default:
            return 0;
    }
}

// `*handled` tells ButtonProc whether the result counts. With false it goes on to its own switch,
// which is how WM_CHAR, WM_SETTEXT and WM_GETDLGCODE work for owner-drawn buttons too.
LRESULT OwnerDrawMessage(HWND hwnd, OwnerDrawButton& button, UINT message, WPARAM wParam, LPARAM lParam,
                         bool* handled) {
    *handled = true;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return OwnerDrawMouse(hwnd, button, message, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            button.focused = message == WM_SETFOCUS;
            button.Redraw(ODA_FOCUS);
            return 0;
        case BM_SETSTATE:
            button.pressed = wParam != 0;
            button.Redraw(ODA_SELECT);
            return 0;
        case BM_GETSTATE:
            // The same bits as in ButtonProc's BM_GETSTATE: a pressed button with the focus gives
            // 4 | 8 = 12.
            return (button.pressed ? 4 : 0) | (button.focused ? 8 : 0);
        default:
            *handled = false;
            return 0;
    }
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* widget = ClientWidget(hwnd);
    // OwnerDrawButton does not declare Q_OBJECT, so qobject_cast cannot identify it; dynamic_cast
    // can.
    if (auto* owner = dynamic_cast<OwnerDrawButton*>(widget)) {
        bool handled = false;
        const LRESULT r = OwnerDrawMessage(hwnd, *owner, message, wParam, lParam, &handled);
        if (handled) {
            return r;
        }
    }
    // Null for group boxes, owner-drawn buttons and a missing widget, hence the tests before each
    // use below.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    switch (message) {
        case BM_GETCHECK:
            return GetCheck(widget);
        case BM_SETCHECK:
            SetCheck(widget, wParam);
            return 0;
        case BM_GETSTATE:
            return GetCheck(widget) | (button && button->isDown() ? 4 : 0) | (GetFocus() == hwnd ? 8 : 0);
        case BM_SETSTATE:
            if (button) {
                // Changes only the look; no click follows and no BN_CLICKED is sent.
                button->setDown(wParam != 0);
            }
            return 0;
        case BM_SETSTYLE:
            return widget ? SetStyle(hwnd, widget, wParam, lParam) : 0;
        case WM_GETDLGCODE:
            return DialogCode(StyleOf(hwnd));
        case WM_CHAR:
            // The space bar presses a button; the dialog keyboard reaches it this way too.
            if (wParam == ' ') {
                if (button) {
                    // Takes the same path as a mouse click: nextCheckState, then the clicked
                    // signal, which notifies the parent. An owner-drawn button has no such signal,
                    // so its notification is sent directly.
                    button->click();
                } else if (dynamic_cast<OwnerDrawButton*>(widget)) {
                    Notify(hwnd, BN_CLICKED);
                }
            }
            return 0;
        case WM_SETTEXT: {
            // Stores the text before anything is redrawn, because a group box fetches its caption
            // with GetWindowText each time it paints.
            const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            const QString text = ToQString(reinterpret_cast<const char*>(lParam));
            if (button) {
                button->setText(text);
            } else if (widget) {
                widget->update();
            }
            return r;
        }
        default:
            return CommonControlProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterButtonClass() {
    // CheckInGroup recognises its siblings by this class name, so the two must stay the same.
    RegisterBuiltinClass("BUTTON", ButtonProc, MakeButton, 0);
}

}  // namespace platform::user::controls
