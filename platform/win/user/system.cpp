// The application object, the CP1252 boundary, cursors and the pointer, system metrics and
// colours, and the rectangle helpers.
#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QThread>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/win/kernel/cp1252.h"
#include "platform/win/user/fatalbox.h"
#include "platform/win/user/host.h"
#include "platform/win/user/qtfrench.h"

namespace platform::user {
namespace {

// One table serves both cursors and icons, so a handle from either finds its entry here. An icon
// carries a default cursor beside its picture, and a standard cursor has an empty picture. The
// standard flag makes DestroyCursor refuse the entry.
struct CursorEntry {
    QCursor cursor;
    QPixmap icon;  // icons keep their picture
    bool standard = false;
};
std::unordered_map<HCURSOR, CursorEntry>& Cursors() {
    static std::unordered_map<HCURSOR, CursorEntry> cursors;
    return cursors;
}
// The handle last given to SetCursor. 0 stands for a hidden pointer, which SetCursor shows as a
// blank shape.
HCURSOR gCursor = 0;
// The client widget last seen under the pointer. It turns null when Qt deletes the widget, so
// SetCursor can test it before use.
QPointer<QWidget> gHover;
bool gClipped = false;
// Holds inclusive edges, one less than the RECT's right and bottom, and means something only while
// gClipped is set.
QRect gClip;
int gShowCount = 0;

// Cursors and icons are 0x7001 to 0x7FFF, below the windows' handles; 0 when all are taken.
HCURSOR NewCursorHandle() {
    static WORD next = 0x7000;
    return NextHandle(next, 0x7001, 0x8000, Cursors().size(),
                      [](HANDLE x) { return Cursors().count(x) > 0; });
}

// Each known id gets one shared handle, made on first request and returned again afterwards. This
// relies on DestroyCursor refusing standard entries, since otherwise the cached handle would go
// stale.
HCURSOR StandardCursor(WORD id) {
    static std::unordered_map<WORD, HCURSOR> made;
    auto it = made.find(id);
    if (it != made.end()) {
        return it->second;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (id) {
        case 32513:
            shape = Qt::IBeamCursor;
            break;
        case 32514:
            shape = Qt::WaitCursor;
            break;
        case 32515:
            shape = Qt::CrossCursor;
            break;
        case 32516:
            shape = Qt::UpArrowCursor;
            break;
        case 32640:
        case 32641:
            shape = Qt::SizeAllCursor;
            break;
        case 32642:
            shape = Qt::SizeFDiagCursor;
            break;
        case 32643:
            shape = Qt::SizeBDiagCursor;
            break;
        case 32644:
            shape = Qt::SizeHorCursor;
            break;
        case 32645:
            shape = Qt::SizeVerCursor;
            break;
        // Listed apart from the default case because the arrow is a valid id that keeps the
        // initial shape, while an unknown id yields 0.
        case 32512:
            break;
        default:
            return 0;
    }
    const HCURSOR h = NewCursorHandle();
    if (!h) {
        // Running out of handles is not recorded in the cache, so a later call for the same id
        // tries again.
        return 0;
    }
    Cursors()[h] = CursorEntry{QCursor(shape), {}, true};
    made[id] = h;
    return h;
}

// The layer's application keeps the stack of objects receiving an event, so that a
// destroyed window's widget is deleted only when none of its events is being handled.
class LayerApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        // The stack is a plain vector without a lock, so events delivered in other threads go past
        // it.
        if (QThread::currentThread() != thread()) {
            return QApplication::notify(receiver, event);
        }
        receivers.emplace_back(receiver);
        // Popping in a destructor keeps the stack balanced on every way out, exceptions included.
        // Nested events push and pop in strict last-in, first-out order. The guard holds the
        // vector rather than an element, because a nested push may move the elements.
        struct Pop {
            std::vector<QPointer<QObject>>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{receivers};
        return QApplication::notify(receiver, event);
    }
    std::vector<QPointer<QObject>> receivers;  // a receiver deleted by its event reads as null
};

// Set only when EnsureApplication makes the application itself. It stays null when the program
// brought its own.
LayerApplication* gLayerApp = nullptr;

}  // namespace

// Tells whether deleting the widget now could pull it from under a running event handler. A null
// widget asks whether any event at all is being handled.
bool WidgetInUse(const QWidget* widget) {
    if (!gLayerApp || QCoreApplication::instance() != gLayerApp) {
        // Not our application: nothing is known of the events under way, only that no
        // nested Qt loop runs when our own loops are at their outermost level.
        return QThread::currentThread()->loopLevel() > 0;
    }
    for (const QPointer<QObject>& p : gLayerApp->receivers) {
        const QObject* r = p.data();
        // Any entry answers the general question, even one whose receiver has since been deleted,
        // because its handler is still on the call stack.
        if (!widget) {
            return true;
        }
        if (!r || !r->isWidgetType()) {
            continue;
        }
        const auto* w = static_cast<const QWidget*>(r);
        // Relatives count in both directions: deleting a parent takes its children along, and a
        // parent's handler may still be working with the child. With a button's click under way,
        // both the button and the dialog around it are in use, but a sibling button is not.
        if (w == widget || widget->isAncestorOf(w) || w->isAncestorOf(widget)) {
            return true;
        }
    }
    return false;
}

// The QApplication may also come from the program's own start: either way the layer's
// font, fatal-message box and Qt's French texts are set once, on first use.
QApplication* EnsureApplication() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        // Qt keeps references to argc and argv for the application's whole life, so they are
        // static rather than local.
        static int argc = 1;
        static char name[] = "bobx";
        static char* argv[] = {name, nullptr};
        gLayerApp = new LayerApplication(argc, argv);
        app = gLayerApp;
    }
    static bool prepared = false;
    if (!prepared) {
        // Set before the work, so that a nested call during the setup returns at once instead of
        // starting it again.
        prepared = true;
        QFont font("DejaVu Sans");
        // A size in pixels keeps the text the same height whatever the screen's resolution.
        font.setPixelSize(12);
        font.setStyleStrategy(QFont::NoAntialias);
        QApplication::setFont(font);
        InstallFatalMessageBox(nullptr);
        LoadQtTranslations();
    }
    return app;
}

QString ToQString(const char* text, int count) {
    if (!text) {
        return {};
    }
    // With an explicit count, zero bytes inside the text are kept and no terminator is needed.
    // Only a negative count looks for the terminator.
    const std::string_view bytes = count < 0 ? std::string_view(text) : std::string_view(text, count);
    const std::u16string u = Cp1252ToUtf16(bytes);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

std::string FromQString(const QString& text) {
    return Utf16ToCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

QWidget* ClientWidget(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e ? e->client.data() : nullptr;
}

QWidget* OuterWidget(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return nullptr;
    }
    // An MDI sub-window wraps the window's own widget, so it carries the placement whenever there
    // is one.
    return e->sub ? static_cast<QWidget*>(e->sub.data()) : e->outer.data();
}

HWND WindowFromWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property("bobx_hwnd");
        // A widget may still bear the number of a window that is gone. Such a handle is passed
        // over and the search goes on with the parents.
        if (v.isValid() && FindLive(static_cast<HWND>(v.toInt()))) {
            return static_cast<HWND>(v.toInt());
        }
    }
    return 0;
}

HCURSOR CurrentCursor() {
    return gCursor;
}

// An unknown or destroyed handle shows the arrow. SetCursor deals with 0 itself, before it comes
// here.
QCursor CursorOf(HCURSOR cursor) {
    auto it = Cursors().find(cursor);
    return it == Cursors().end() ? QCursor(Qt::ArrowCursor) : it->second.cursor;
}

QPixmap IconPixmap(HICON icon) {
    auto it = Cursors().find(icon);
    return it == Cursors().end() ? QPixmap() : it->second.icon;
}

HCURSOR RegisterCursor(const QCursor& cursor, const QPixmap& icon) {
    const HCURSOR h = NewCursorHandle();
    if (h) {
        Cursors()[h] = CursorEntry{cursor, icon, false};
    }
    return h;
}

// Before a mouse message, the window under the pointer chooses the cursor.
void NoteMouseOver(HWND hwnd, int hit, UINT mouseMessage) {
    if (WindowEntry* e = FindLive(hwnd)) {
        // Must precede the message: a window procedure that answers WM_SETCURSOR with SetCursor
        // changes the shape of this widget.
        gHover = e->client;
    }
    Send(hwnd, WM_SETCURSOR, hwnd, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(mouseMessage)));
}

QPoint ClampToClip(QPoint p) {
    if (!gClipped) {
        return p;
    }
    return QPoint(std::clamp(p.x(), gClip.left(), gClip.right()),
                  std::clamp(p.y(), gClip.top(), gClip.bottom()));
}

void RaiseWidget(QWidget* widget) {
    // Child widgets are raised on every platform, top-level ones only where there is a real window
    // system.
    if (widget && (!widget->isWindow() || QGuiApplication::platformName() != "offscreen")) {
        widget->raise();
    }
}

QRect ToQRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
RECT FromQRect(const QRect& r) {
    // The edges come from width and height because QRect's right() is the last pixel inside, while
    // a RECT's right lies one past it. RECT{10, 20, 110, 70} becomes a QRect 100 wide and 50 high
    // whose right() is 109, and adding the width to the left gives 110 back.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace platform::user

using namespace platform::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    EnsureApplication();
    if (!instance && IS_INTRESOURCE(name)) {
        return StandardCursor(RESOURCE_ID(name));
    }
    const HCURSOR own = LoadCursorResource(instance, name);
    // The module's own cursor wins. A numeric name it lacks falls back to the standard cursor of
    // that number, while a text name it lacks gives 0.
    return own || !IS_INTRESOURCE(name) ? own : StandardCursor(RESOURCE_ID(name));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    EnsureApplication();
    if (!instance && IS_INTRESOURCE(name)) {
        static std::unordered_map<WORD, HICON> made;
        const WORD id = RESOURCE_ID(name);
        if (made.count(id)) {
            return made[id];
        }
        QStyle::StandardPixmap sp = QStyle::SP_DesktopIcon;
        switch (id) {
            case 32513:
                sp = QStyle::SP_MessageBoxCritical;
                break;
            case 32514:
                sp = QStyle::SP_MessageBoxQuestion;
                break;
            case 32515:
                sp = QStyle::SP_MessageBoxWarning;
                break;
            case 32516:
                sp = QStyle::SP_MessageBoxInformation;
                break;
            case 32512:
                break;
            default:
                return 0;
        }
        const QPixmap pm = QApplication::style()->standardIcon(sp).pixmap(32, 32);
        return made[id] = RegisterCursor(QCursor(), pm);
    }
    // Unlike LoadCursor, a numeric name missing from the module does not fall back to a standard
    // icon.
    return LoadIconResource(instance, name);
}

BOOL DestroyCursor(HCURSOR cursor) {
    auto it = Cursors().find(cursor);
    if (it == Cursors().end() || it->second.standard) {
        return FALSE;
    }
    Cursors().erase(it);
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    return DestroyCursor(icon);
}

// The shape follows the window under the pointer; while the mouse is captured it holds
// over every window, as the platform's does.
HCURSOR SetCursor(HCURSOR cursor) {
    EnsureApplication();
    const HCURSOR old = gCursor;
    gCursor = cursor;
    const QCursor shape = cursor ? CursorOf(cursor) : QCursor(Qt::BlankCursor);
    if (GetCapture()) {
        // Qt stacks override cursors, and each push needs its own restore. The property records
        // that this layer's entry is already there, so further changes replace it and a single
        // restore is enough.
        if (qApp->property("bobx_override").toInt() > 0) {
            QApplication::changeOverrideCursor(shape);
        } else {
            QApplication::setOverrideCursor(shape);
            qApp->setProperty("bobx_override", 1);
        }
    } else if (gHover) {
        // With neither capture nor a known widget, only gCursor is updated.
        gHover->setCursor(shape);
    }
    return old;
}

HCURSOR GetCursor() {
    return gCursor;
}

void ClipCursor(LPCRECT rect) {
    gClipped = rect != nullptr;
    if (rect) {
        // The RECT's right and bottom are exclusive and this constructor takes inclusive corners.
        // RECT{0, 0, 640, 480} allows x from 0 to 639 and y from 0 to 479, and GetClipCursor adds
        // the 1 back.
        gClip = QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
        const QPoint now = QCursor::pos();
        // A pointer already outside is moved in at once. Later, SetCursorPos and GetCursorPos
        // apply the same limits.
        if (ClampToClip(now) != now) {
            QCursor::setPos(ClampToClip(now));
        }
    }
}

void GetClipCursor(LPRECT rect) {
    if (!rect) {
        return;
    }
    if (gClipped) {
        *rect = RECT{gClip.left(), gClip.top(), gClip.right() + 1, gClip.bottom() + 1};
    } else {
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
}

void SetCursorPos(int x, int y) {
    EnsureApplication();
    QCursor::setPos(ClampToClip(QPoint(x, y)));
}

void GetCursorPos(LPPOINT point) {
    if (!point) {
        return;
    }
    // Qt cannot report a pointer position without an application, and this query does not create
    // one.
    if (!QCoreApplication::instance()) {
        *point = POINT{0, 0};
        return;
    }
    const QPoint p = ClampToClip(QCursor::pos());
    *point = POINT{p.x(), p.y()};
}

int ShowCursor(BOOL show) {
    // The result is the count after the change: two hides from 0 return -2.
    gShowCount += show ? 1 : -1;
    return gShowCount;
}

int GetSystemMetrics(int index) {
    EnsureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the metrics assume 1024 by 768, so callers still get usable sizes.
    const QRect full = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect avail = screen ? screen->availableGeometry() : full;
    QStyle* style = QApplication::style();
    const int scroll = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    QStyleOptionTitleBar title;
    // Asks the style for the title bar of an MDI sub-window, which may differ from that of a
    // top-level one.
    title.titleBarFlags = Qt::SubWindow;
    // With a title bar of 24 and a frame of 4, the caption is 20 and SM_CYMIN gives 20 + 2 * 4 =
    // 28.
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    // A sub-window's title bar holds its top frame: the caption is the rest of it.
    const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight, &title) - frame;
    switch (index) {
        case SM_CXSCREEN:
            return full.width();
        case SM_CYSCREEN:
            return full.height();
        case SM_CXFULLSCREEN:
            return avail.width();
        case SM_CYFULLSCREEN:
            return avail.height() - caption;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return scroll;
        case SM_CYCAPTION:
            return caption;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 4;
        case SM_CXFRAME:
        case SM_CYFRAME:
            // Never 0, even for a style that draws sub-windows without a frame.
            return std::max(frame, 1);
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CYMENU:
            return QFontMetrics(QApplication::font()).height() + 8;
        case SM_CXMIN:
            return 100;
        case SM_CYMIN:
            return caption + 2 * frame;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return caption;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        default:
            return 0;
    }
}

void platform::user::CenterWindow(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // On a screen 1024 wide, a window of 400 starts at 312. One of 1200 starts at -88 and
    // overhangs both sides equally.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    MoveWindow(hwnd, x, y, width, height, TRUE);
}

LONG GetDialogBaseUnits() {
    EnsureApplication();
    TEXTMETRIC tm{};
    const HDC dc = GetDC(0);
    GetTextMetrics(dc, &tm);
    ReleaseDC(0, dc);
    // The width is in the low word and the height in the high word: 6 by 14 gives 0x000E0006.
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(tm.tmAveCharWidth), static_cast<WORD>(tm.tmHeight)));
}

DWORD GetSysColor(int index) {
    // The position in the table is the COLOR_ index, 0 to 20, so the order must be kept. Index 15,
    // COLOR_BTNFACE, is the grey that DecodeBitmap puts behind transparent pixels.
    static const COLORREF colours[] = {
        RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(0, 0, 0),
        RGB(255, 255, 255),
    };
    if (index < 0 || index >= static_cast<int>(sizeof colours / sizeof colours[0])) {
        // 0 is also black, so a caller cannot tell a bad index from a black entry.
        return 0;
    }
    return colours[index];
}

void MessageBeep(UINT) {
    // Stays silent without an application. The requested sound kind is ignored, and every call
    // gives the same beep.
    if (QCoreApplication::instance()) {
        QApplication::beep();
    }
}

BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (!r) {
        return FALSE;
    }
    *r = RECT{left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(LPRECT r) {
    return SetRect(r, 0, 0, 0, 0);
}
BOOL CopyRect(LPRECT d, LPCRECT s) {
    if (!d || !s) {
        return FALSE;
    }
    *d = *s;
    return TRUE;
}
BOOL InflateRect(LPRECT r, int dx, int dy) {
    // Negative amounts shrink, and too large a shrink crosses the edges: 10 to 20 with dx -6
    // becomes 16 to 14, which IsRectEmpty reports as empty.
    return r ? SetRect(r, r->left - dx, r->top - dy, r->right + dx, r->bottom + dy) : FALSE;
}
BOOL OffsetRect(LPRECT r, int dx, int dy) {
    return r ? SetRect(r, r->left + dx, r->top + dy, r->right + dx, r->bottom + dy) : FALSE;
}
BOOL IsRectEmpty(LPCRECT r) {
    // A null pointer counts as empty, and so do crossed edges.
    return !r || r->right <= r->left || r->bottom <= r->top;
}
BOOL PtInRect(LPCRECT r, POINT p) {
    // The left and top edges belong to the rectangle, the right and bottom do not. In {0, 0, 10,
    // 10} the point (9, 9) is inside and (10, 10) is outside.
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL IntersectRect(LPRECT d, LPCRECT a, LPCRECT b) {
    if (!d || !a || !b) {
        return FALSE;
    }
    // Worked out in a local first, so the destination may be one of the sources. Rectangles that
    // only touch do not intersect: 0 to 10 and 10 to 20 leave 10 to 10, which is empty, and the
    // destination is zeroed.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(d);
        return FALSE;
    }
    *d = r;
    return TRUE;
}
BOOL UnionRect(LPRECT d, LPCRECT a, LPCRECT b) {
    if (!d || !a || !b) {
        return FALSE;
    }
    // An empty rectangle is left out rather than merged, or its coordinates would stretch the
    // result, for instance towards the origin. When both are empty, the destination gets a copy of
    // the second and the result is FALSE.
    if (IsRectEmpty(a)) {
        *d = *b;
    } else if (IsRectEmpty(b)) {
        *d = *a;
    } else {
        *d = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                  std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(d);
}
BOOL EqualRect(LPCRECT a, LPCRECT b) {
    // Compares coordinates, not areas: two empty rectangles at different places are unequal. A
    // null pointer equals nothing, not even another null.
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
