// Input: Qt's mouse, keyboard and input-method events become queued messages; focus,
// activation, mouse capture and the keyboard state follow the platform's rules.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <deque>

#include "platform/win/kernel/cp1252.h"
#include "platform/win/user/host.h"

namespace platform::user {
namespace {

// Keeps the focus, active and capture windows and the key state, and turns Qt events into messages
// for them. The bridge's filter finds the window from a property on the widget, updates the key
// state and queues the message, so the widget does not handle the input directly. Requests run
// both ways: SetFocus() and SetActiveWindow() tell Qt, and Qt's reports come back through
// NoteQtFocusIn() and NoteQtActivation(), with gSyncingQt and gExpected stopping the echo.
// Messages sent here run program code that can destroy windows or move the focus, so entries are
// looked up again afterwards.
HWND gFocus = 0;
HWND gActive = 0;
HWND gCapture = 0;
bool gSyncingQt = false;     // our own calls into Qt must not come back as Qt's reports
std::deque<HWND> gExpected;  // activations asked of Qt, not reported back yet
// Indexed by virtual key: bit 0x8000 means the key is down, bit 1 flips with each new press.
SHORT gKeys[256] = {};

// Sets a flag for one scope and puts back its earlier value, not false, so that nested scopes do
// not clear it too early.
struct Flag {
    bool& flag;
    bool old;
    explicit Flag(bool& f) : flag(f), old(f) { flag = true; }
    ~Flag() { flag = old; }
};

// The search starts at hwnd itself, so an MDI child is its own answer. It gives 0 when it reaches
// a window without WS_CHILD first.
HWND MdiChildAncestor(HWND hwnd) {
    for (WindowEntry* e = Find(hwnd); e && (e->style & WS_CHILD); e = Find(e->parent)) {
        if (e->mdiClient) {
            return e->hwnd;
        }
    }
    return 0;
}

void ActivateMdiChildOf(HWND hwnd) {
    const HWND mdi = MdiChildAncestor(hwnd);
    WindowEntry* child = FindLive(mdi);
    WindowEntry* client = child ? FindLive(child->mdiClient) : nullptr;
    // An MDI child that is already active is not activated again, so clicks inside it cause no
    // extra activation.
    if (client && client->mdiActive != mdi) {
        MdiActivate(*client, mdi);
    }
}

// Qt's button set describes the state after the event: a left press with Shift gives MK_LBUTTON |
// MK_SHIFT, while the matching release gives MK_SHIFT alone.
WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM k = 0;
    if (buttons & Qt::LeftButton) {
        k |= MK_LBUTTON;
    }
    if (buttons & Qt::RightButton) {
        k |= MK_RBUTTON;
    }
    if (buttons & Qt::MiddleButton) {
        k |= MK_MBUTTON;
    }
    if (mods & Qt::ShiftModifier) {
        k |= MK_SHIFT;
    }
    if (mods & Qt::ControlModifier) {
        k |= MK_CONTROL;
    }
    return k;
}

UINT ButtonMessage(QEvent::Type type, Qt::MouseButton button, bool doubleClicks) {
    // Qt sends a double click in place of the second press. A window class without CS_DBLCLKS must
    // still get a button-down there, or it would miss that click.
    const bool dbl = type == QEvent::MouseButtonDblClick && doubleClicks;
    const bool up = type == QEvent::MouseButtonRelease;
    switch (button) {
        case Qt::LeftButton:
            return up ? WM_LBUTTONUP : dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        case Qt::RightButton:
            return up ? WM_RBUTTONUP : dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        case Qt::MiddleButton:
            return up ? WM_MBUTTONUP : dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
        default:
            return 0;
    }
}

// The platform has no wheel message: over a plain window with a vertical scroll bar of
// its own, each notch of the wheel scrolls it as a click on an arrow of that bar does (a
// line up or down). Controls keep the wheel handling of their own widgets.
bool WheelToScroll(QWidget* widget, HWND hwnd, QWheelEvent* event) {
    WindowEntry* e = FindLive(hwnd);
    if (!e || !dynamic_cast<ClientArea*>(widget) || !(e->style & WS_VSCROLL)) {
        return false;
    }
    // Qt counts 120 per notch, positive away from the user: 240 posts two SB_LINEUP, -120 one
    // SB_LINEDOWN.
    const int notches = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(notches); ++i) {
        PostMessage(hwnd, WM_VSCROLL, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    event->accept();
    return true;
}

}  // namespace

// Climbs parents until a window without WS_CHILD, which may be hwnd itself; 0 if the chain breaks.
// A control in an MDI child leads through the child and its client to the frame.
HWND TopLevelOf(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    while (e && (e->style & WS_CHILD) && !e->mdiClient) {
        e = Find(e->parent);
    }
    // An MDI child's top level is the frame of its client.
    while (e && (e->style & WS_CHILD)) {
        e = Find(e->parent);
    }
    return e ? e->hwnd : 0;
}

int VirtualKeyOf(int key, Qt::KeyboardModifiers mods) {
    // The keypad is tested first because Qt gives its digits the same codes as the main row: 5 is
    // VK_NUMPAD0 + 5 on the keypad and plain '5' elsewhere. Keypad keys not listed here, such as
    // arrows, go on to the general table.
    if (mods & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return VK_NUMPAD0 + (key - Qt::Key_0);
        }
        switch (key) {
            case Qt::Key_Asterisk:
                return VK_MULTIPLY;
            case Qt::Key_Plus:
                return VK_ADD;
            case Qt::Key_Minus:
                return VK_SUBTRACT;
            case Qt::Key_Period:
            // Some keyboard layouts have a comma on the keypad's decimal key.
            case Qt::Key_Comma:
                return VK_DECIMAL;
            case Qt::Key_Slash:
                return VK_DIVIDE;
            default:
                break;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return key;  // the same codes
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return VK_F1 + (key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; the platform sees Tab with Shift down.
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return VK_MENU;
        case Qt::Key_Pause:
            return VK_PAUSE;
        case Qt::Key_CapsLock:
            return VK_CAPITAL;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Help:
            return VK_HELP;
        case Qt::Key_NumLock:
            return VK_NUMLOCK;
        case Qt::Key_Clear:
            return VK_CLEAR;
        default:
            return 0;  // a key without a virtual key of its own (accented letters): only WM_CHAR counts
    }
}

InputBridge* InputBridge::instance() {
    // Allocated and never deleted, so no destructor runs at exit while widgets may still have the
    // filter installed.
    static InputBridge* bridge = new InputBridge;
    return bridge;
}

void InputBridge::Attach(QWidget* widget, HWND hwnd) {
    widget->setProperty("bobx_hwnd", QVariant::fromValue<int>(hwnd));
    // Qt keeps one installation per filter object, so attaching again only changes the window the
    // widget stands for.
    widget->installEventFilter(instance());
}

bool InputBridge::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // While a queued event is being handed back to its widget it must pass through here, or it
    // would be queued again and never arrive.
    if (!widget || DeliveringToWidget()) {
        return false;
    }
    // A widget without the property yields 0.
    const HWND hwnd = static_cast<HWND>(widget->property("bobx_hwnd").toInt());
    if (!FindLive(hwnd)) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return Mouse(widget, hwnd, static_cast<QMouseEvent*>(event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return Key(hwnd, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return InputMethod(hwnd, static_cast<QInputMethodEvent*>(event));
        case QEvent::Wheel:
            return WheelToScroll(widget, hwnd, static_cast<QWheelEvent*>(event));
        // The focus change is noted but not consumed, so the widget still handles it.
        case QEvent::FocusIn:
            NoteQtFocusIn(hwnd, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::ShortcutOverride: {
            // Keys the window takes (arrows, Enter, Tab, letters...) are not menu shortcuts
            // unless Alt is held.
            auto* key = static_cast<QKeyEvent*>(event);
            if (!(key->modifiers() & Qt::AltModifier)) {
                // Accepting the override makes Qt deliver the key as an ordinary key press instead
                // of trying the shortcuts.
                event->accept();
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

bool InputBridge::Mouse(QWidget* widget, HWND hwnd, QMouseEvent* event) {
    SetModifierState(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier,
                     event->modifiers() & Qt::AltModifier);
    SetKeyDown(VK_LBUTTON, event->buttons() & Qt::LeftButton);
    SetKeyDown(VK_RBUTTON, event->buttons() & Qt::RightButton);
    // The clamped point serves both the last message position and the coordinates in the message,
    // so the two agree.
    const QPoint global = ClampToClip(event->globalPosition().toPoint());
    SetLastMessagePos(global.x(), global.y());
    HWND target = hwnd;
    // With a capture, mouse input goes to the capturing window whichever widget Qt chose.
    if (gCapture && FindLive(gCapture)) {
        target = gCapture;
    }
    WindowEntry* te = FindLive(target);
    if (!te || !te->client) {
        return true;
    }
    UINT message = WM_MOUSEMOVE;
    if (event->type() != QEvent::MouseMove) {
        // The target's class decides about double clicks, which under a capture may differ from
        // the class of the window under the mouse.
        message = ButtonMessage(event->type(), event->button(), te->cls->wc.style & CS_DBLCLKS);
        if (!message) {
            return true;
        }
    }
    if (!gCapture) {
        NoteMouseOver(target, HTCLIENT, message);
    }
    if (event->type() == QEvent::MouseButtonPress && !gCapture) {
        ActivateMdiChildOf(target);  // a click in an inactive MDI child brings it forward
    }
    // The calls above can run program code that destroys the target, so the earlier pointer must
    // not be used.
    if (!(te = FindLive(target)) || !te->client) {
        return true;
    }
    // Coordinates are relative to the target's client and can be negative under a capture; the
    // WORD cast keeps the sign bits, so -5 travels as 0xFFFB.
    const QPoint local = te->client->mapFromGlobal(global);
    const LPARAM where = MAKELPARAM(static_cast<WORD>(local.x()), static_cast<WORD>(local.y()));
    // Only the widget the event was meant for may see it again on default processing.
    // Only a message for the window Qt meant the event for may hand the event back.
    QueueInput(target, message, MouseKeys(event->buttons(), event->modifiers()), where,
               target == hwnd ? event : nullptr, widget);
    return true;
}

bool InputBridge::Key(HWND hwnd, QKeyEvent* event) {
    SetModifierState(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier,
                     event->modifiers() & Qt::AltModifier);
    const int vk = VirtualKeyOf(event->key(), event->modifiers());
    const bool down = event->type() == QEvent::KeyPress;
    // Read before SetKeyDown() records the press, otherwise a first press of a letter would look
    // like a repeat.
    const bool wasDown = vk && (gKeys[vk] & 0x8000);
    if (vk) {
        SetKeyDown(vk, down);
    }
    const bool alt = (event->modifiers() & Qt::AltModifier) && vk != VK_MENU;
    UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is the repeat count, bits 16-23 the scan code. With scan code 0x1E a press
    // gives 0x001E0001, a repeat 0x401E0001 and a release 0xC01E0001.
    DWORD flags = 1 | ((event->nativeScanCode() & 0xFF) << 16);
    if (!down) {
        // Bit 31 marks the release and bit 30 that the key was down before, which is true of a
        // release.
        flags |= 0xC0000000u;
    } else if (event->isAutoRepeat() || wasDown) {
        flags |= 0x40000000u;
    }
    if (alt) {
        // Bit 29 says that Alt is held.
        flags |= 0x20000000u;
    }
    QueueInput(hwnd, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(flags), event,
               QApplication::focusWidget());
    return true;
}

// Text composed by the desktop's input method arrives as characters only.
bool InputBridge::InputMethod(HWND hwnd, QInputMethodEvent* event) {
    // Only committed text is used; text still being composed produces no message.
    const std::string text = Utf16ToCp1252(std::u16string_view(
        reinterpret_cast<const char16_t*>(event->commitString().utf16()), event->commitString().size()));
    for (char c : text) {
        // The cast matters for accented letters: é is 0xE9, which a signed char would extend to a
        // huge WPARAM.
        PostMessage(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    event->accept();
    return true;
}

void SetKeyDown(int vk, bool down) {
    if (vk <= 0 || vk > 255) {
        return;
    }
    SHORT& s = gKeys[vk];
    // Only a change from up to down toggles the low bit, so repeats and the refresh on each input
    // event leave it alone. From 0, a press gives 0x8001, the release 1, the next press 0x8000 and
    // its release 0.
    if (down && !(s & 0x8000)) {
        s = static_cast<SHORT>((s ^ 1) | 0x8000);  // the low bit toggles, as for Caps Lock
    } else if (!down) {
        s = static_cast<SHORT>(s & 1);
    }
}

void SetModifierState(bool shift, bool control, bool alt) {
    SetKeyDown(VK_SHIFT, shift);
    SetKeyDown(VK_CONTROL, control);
    SetKeyDown(VK_MENU, alt);
}

// Only focus the user moved counts: Qt also reports, late, the focus and activation that
// our own calls asked for, and those reports may be stale by then.
void NoteQtFocusIn(HWND hwnd, Qt::FocusReason reason) {
    const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                        reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    // The last test also drops the reports of SetFocus()'s own call into Qt, which uses
    // OtherFocusReason.
    if (gSyncingQt || gFocus == hwnd || !byUser) {
        return;
    }
    SetFocus(hwnd);
}

void NoteQtActivation(HWND top) {
    // Offscreen, nobody but the layer itself activates windows.
    if (gSyncingQt || QGuiApplication::platformName() == "offscreen") {
        return;
    }
    auto it = std::find(gExpected.begin(), gExpected.end(), top);
    if (it != gExpected.end()) {
        // With 5, 8 and 9 expected, a report for 8 leaves only 9: Qt may skip the report for a
        // window that was quickly replaced.
        gExpected.erase(gExpected.begin(), it + 1);  // our request, and the older ones with it
        return;
    }
    if (gActive != top) {
        // With the flag set, SetActiveWindow() sends its messages but does not ask Qt to activate
        // the window again.
        gSyncingQt = true;
        SetActiveWindow(top);
        gSyncingQt = false;
    }
}

// Clears the state without sending messages to the window. The capture goes through
// ReleaseCapture() because that also takes back override cursors.
void ForgetWindowInput(HWND hwnd) {
    if (gFocus == hwnd) {
        gFocus = 0;
    }
    if (gActive == hwnd) {
        gActive = 0;
    }
    if (gCapture == hwnd) {
        ReleaseCapture();
    }
}

}  // namespace platform::user

using namespace platform::user;

// Returns the window that had the focus on entry, or 0 if hwnd is dead or disabled. The window
// losing focus is told while gFocus still names it; the new one is told once gFocus names the new
// one.
HWND SetFocus(HWND hwnd) {
    const HWND old = gFocus;
    if (hwnd == gFocus) {
        return old;
    }
    if (hwnd) {
        WindowEntry* e = FindLive(hwnd);
        if (!e || (e->style & WS_DISABLED)) {
            return 0;
        }
        // Focus in another top-level window or MDI child activates it first.
        const HWND top = TopLevelOf(hwnd);
        if (top && top != gActive) {
            SetActiveWindow(top);
        }
        if (const HWND mdi = MdiChildAncestor(hwnd)) {
            WindowEntry* child = FindLive(mdi);
            if (WindowEntry* client = child ? FindLive(child->mdiClient) : nullptr;
                client && client->mdiActive != mdi) {
                MdiActivate(*client, mdi);
            }
        }
        // Activation runs program code, which may have destroyed this window or already given it
        // the focus.
        if (!FindLive(hwnd) || gFocus == hwnd) {
            return old;
        }
    }
    // A window that calls SetFocus (or dies) on its WM_KILLFOCUS is not told again.
    static HWND killing = 0;
    // Read again, since activation may have moved the focus after `old` was taken.
    const HWND losing = gFocus;
    if (losing && losing != killing && FindLive(losing)) {
        const HWND outer = killing;
        killing = losing;
        Send(losing, WM_KILLFOCUS, hwnd, 0);
        killing = outer;
        if (hwnd && !FindLive(hwnd)) {
            return old;  // the window to focus died meanwhile
        }
    }
    gFocus = hwnd;
    if (hwnd) {
        if (WindowEntry* e = FindLive(hwnd); e && e->client) {
            // The flag covers only the call into Qt; it is restored before WM_SETFOCUS, whose
            // handler may move the focus itself.
            Flag sync(gSyncingQt);
            e->client->setFocus(Qt::OtherFocusReason);
        }
        Send(hwnd, WM_SETFOCUS, losing, 0);
    } else if (WindowEntry* e = FindLive(losing); e && e->client) {
        Flag sync(gSyncingQt);
        e->client->clearFocus();  // no window has the keyboard now
    }
    return old;
}

HWND GetFocus() {
    return FindLive(gFocus) ? gFocus : 0;
}

// Accepts 0 (no active window) or a live window without WS_CHILD; others are refused with 0.
// gActive changes between the messages to the old window and those to the new one.
HWND SetActiveWindow(HWND hwnd) {
    const HWND old = gActive;
    WindowEntry* e = FindLive(hwnd);
    if (hwnd && (!e || (e->style & WS_CHILD))) {
        return 0;
    }
    if (hwnd == gActive) {
        return old;
    }
    if (old && FindLive(old)) {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        Send(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, IsIconic(old)));
    } else if (hwnd) {
        // Without a live window to deactivate, the program is taken to be coming forward as a
        // whole.
        Send(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    }
    // Any of these messages may have destroyed the window being activated.
    if (hwnd && !(e = FindLive(hwnd))) {
        return old;
    }
    gActive = hwnd;
    if (!hwnd) {
        // With no active window, no window may keep the keyboard.
        if (gFocus) {
            SetFocus(0);
        }
        return old;
    }
    if (WindowEntry* owner = FindLive(e->owner)) {
        owner->lastActivePopup = hwnd;
    }
    // A hidden window is not activated in Qt here; its host asks again when shown. When gSyncingQt
    // is set, Qt needs no request.
    if ((e = FindLive(hwnd)) && e->outer && e->outer->isVisible() && !gSyncingQt) {
        gExpected.push_back(hwnd);
        // Some requests are never reported back, so the oldest are dropped beyond 32 to keep the
        // list bounded.
        if (gExpected.size() > 32) {
            gExpected.pop_front();
        }
        Flag sync(gSyncingQt);
        RaiseWidget(e->outer);
        if (QGuiApplication::platformName() != "offscreen") {
            e->outer->activateWindow();
        }
    }
    Send(hwnd, WM_NCACTIVATE, TRUE, 0);
    // The handler just run may have destroyed the window or activated another, which must not be
    // followed by a late WA_ACTIVE.
    if (FindLive(hwnd) && gActive == hwnd) {
        Send(hwnd, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old, IsIconic(hwnd)));
    }
    return old;
}

HWND GetActiveWindow() {
    return FindLive(gActive) ? gActive : 0;
}

HWND SetCapture(HWND hwnd) {
    const HWND old = GetCapture();
    // A dead window or 0 ends the capture.
    gCapture = FindLive(hwnd) ? hwnd : 0;
    return old;
}

void ReleaseCapture() {
    gCapture = 0;
    // The application property counts the override cursors to take back here. With a count of 2,
    // two are restored and any others on Qt's stack remain.
    while (QApplication::overrideCursor() &&
           QApplication::instance()->property("bobx_override").toInt() > 0) {
        QApplication::restoreOverrideCursor();
        qApp->setProperty("bobx_override", qApp->property("bobx_override").toInt() - 1);
    }
}

HWND GetCapture() {
    return FindLive(gCapture) ? gCapture : 0;
}

SHORT GetKeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey > 255) {
        return 0;
    }
    // A key that is down reads as negative, because 0x8000 is the sign bit of SHORT.
    return gKeys[virtualKey];
}
