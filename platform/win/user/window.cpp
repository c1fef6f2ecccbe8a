// The window table and the class registry: creation and destruction with their messages
// in the platform's order, the window tree, and the attributes kept in each entry.
#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>

#include "platform/win/kernel/cp1252.h"
#include "platform/win/user/host.h"
#include "platform/win/user/user_internal.h"

namespace platform::user {
namespace {

// Keeps the program's windows as entries found by handle, and takes each through creation, lookup
// and destruction. Creation resolves the class, enters the window in the table, makes its widget
// and only then sends the creation messages, so that handlers can already look the window up.
// Destruction sends its messages, moves the entry to a list of dead ones and leaves the freeing of
// entry and widget to FreeDeadWindows. Since a window procedure may destroy any window, code that
// sends a message must look its entry up again by handle afterwards.
std::unordered_map<HWND, std::unique_ptr<WindowEntry>>& Table() {
    static std::unordered_map<HWND, std::unique_ptr<WindowEntry>> table;
    return table;
}
// The handles of the table in creation order. Both must change together: several loops here
// dereference Find(h) for these handles without a test.
std::vector<HWND>& Order() {
    static std::vector<HWND> order;
    return order;
}

// Orders class names without regard to case, so "Button" and "BUTTON" are one key. FindWindow
// borrows this ordering to compare names.
struct ClassKeyLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    }
};
// Classes are shared with the entries of their windows, so a dead window waiting to be freed can
// still read its class after UnregisterClass removed it here.
std::map<std::string, std::shared_ptr<WindowClass>, ClassKeyLess>& Classes() {
    static std::map<std::string, std::shared_ptr<WindowClass>, ClassKeyLess> classes;
    return classes;
}

// Window handles are the values 0x8000 to 0xFFFD, apart from the other tables' handles
// (menus, device contexts, GDI objects, cursors below 0x8000) so that no handle of one kind
// passes for a window, and short of 0xFFFE / 0xFFFF (HWND_NOTOPMOST, HWND_BROADCAST). Free
// values wait in a queue: a value comes back only after every other free one has been
// handed out, so a stale handle stays stale for tens of thousands of creations. A dead
// window keeps its value until its entry is freed. 0 when every value is taken.
constexpr WORD kFirstHandle = 0x8000;
// The range is inclusive and holds 32766 values, the limit on live and not yet freed windows
// together.
constexpr WORD kLastHandle = 0xFFFD;

std::deque<WORD>& FreeHandles() {
    static std::deque<WORD> free = [] {
        std::deque<WORD> all;
        for (unsigned h = kFirstHandle; h <= kLastHandle; ++h) {
            all.push_back(static_cast<WORD>(h));
        }
        return all;
    }();
    return free;
}

// Takes from the front, while freed values are put back at the other end. Handle 0 is outside the
// range, so it can stand for no window.
HWND NewHandle() {
    auto& free = FreeHandles();
    if (free.empty()) {
        return 0;
    }
    const HWND h = free.front();
    free.pop_front();
    return h;
}

// Entries of destroyed windows, in the order they died, with the widgets that showed them:
// freed by FreeDeadWindows once nothing up the stack can still use them.
std::vector<std::unique_ptr<WindowEntry>>& Dead() {
    static std::vector<std::unique_ptr<WindowEntry>> dead;
    return dead;
}

// Owned pop-ups per owner, so that destroying a window without any costs nothing.
std::unordered_map<HWND, int>& OwnedCounts() {
    static std::unordered_map<HWND, int> counts;
    return counts;
}

// A count that drops to zero is erased, so the mere presence of a key tells DestroyWindow that the
// owner has pop-ups. Each +1 at creation needs its -1 when the window is dropped or its creation
// fails.
void NoteOwner(HWND owner, int change) {
    if (!owner) {
        return;
    }
    auto& counts = OwnedCounts();
    if ((counts[owner] += change) <= 0) {
        counts.erase(owner);
    }
}

// A class given by number becomes its text form: 32770 gives "#32770", the same key as WC_DIALOG.
// Null gives an empty name.
std::string ClassNameOf(LPCSTR name) {
    if (!name) {
        return {};
    }
    if (IS_INTRESOURCE(name)) {
        return "#" + std::to_string(RESOURCE_ID(name));
    }
    return name;
}

// Removes one handle: a search from the front (windows mostly die oldest first) and one
// block move, so that destroying thousands of siblings stays quick.
void EraseHandle(std::vector<HWND>& list, HWND hwnd) {
    const auto it = std::find(list.begin(), list.end(), hwnd);
    if (it != list.end()) {
        list.erase(it);
    }
}

// Takes the window out of its parent's list but leaves e.parent as it was. For a top-level window
// the parent is 0, nothing is found and nothing happens.
void Unlink(WindowEntry& e) {
    if (WindowEntry* p = Find(e.parent)) {
        EraseHandle(p->children, e.hwnd);
    }
}

QRect DefaultTopLevelRect(int x, int y, int cx, int cy) {
    static int cascade = 0;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A default x decides for y too, whatever y holds. Successive windows step by 24 pixels and
    // the ninth starts again at the corner.
    if (x == CW_USEDEFAULT) {
        x = screen.x() + 24 * (cascade % 8);
        y = screen.y() + 24 * (cascade % 8);
        ++cascade;
    }
    // A default width likewise sets the height as well: a usable screen of 1920 by 1080 gives 1440
    // by 810.
    if (cx == CW_USEDEFAULT) {
        cx = screen.width() * 3 / 4;
        cy = screen.height() * 3 / 4;
    }
    return QRect(x, y, std::max(cx, 0), std::max(cy, 0));
}

void NotifyParents(WindowEntry& e, UINT event) {
    if (!(e.style & WS_CHILD) || (e.exStyle & WS_EX_NOPARENTNOTIFY)) {
        return;
    }
    // Handle and parameters are taken before the first Send, because e may be gone after it.
    const HWND child = e.hwnd;
    const LPARAM lParam = MAKELPARAM(e.hwnd, e.id);
    for (HWND p = e.parent; FindLive(p);) {
        Send(p, WM_PARENTNOTIFY, event, lParam);
        // A parent that destroyed itself (or the child) ends the walk.
        WindowEntry* pe = FindLive(p);
        // The walk climbs as long as the ancestor is itself a child window, so the top-level
        // window is the last to be told.
        if (!pe || !Find(child) || !(pe->style & WS_CHILD)) {
            break;
        }
        p = pe->parent;
    }
}

// Parents hear WM_DESTROY before their children. The list of children is read after the parent's
// handler ran, and copied because the handlers below can change it.
void SendDestroy(HWND hwnd) {
    Send(hwnd, WM_DESTROY);
    if (WindowEntry* e = Find(hwnd)) {
        const std::vector<HWND> kids = e->children;
        for (HWND c : kids) {
            SendDestroy(c);
        }
    }
}

void SendNcDestroyAndDrop(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return;
    }
    // A copy is needed here because each child unlinks itself from e->children as it is dropped.
    const std::vector<HWND> kids = e->children;
    for (HWND c : kids) {
        SendNcDestroyAndDrop(c);
    }
    // Sent once the children are gone, so WM_NCDESTROY runs from the innermost windows outward.
    // The entry is looked up again since the handler may have dropped it.
    Send(hwnd, WM_NCDESTROY);
    e = Find(hwnd);
    if (!e) {
        return;
    }
    // Timers, queued messages, device contexts and input state are cleared while the handle still
    // resolves, so that nothing is left to act for it later.
    KillWindowTimers(hwnd);
    DropPostedMessages(hwnd);
    ForgetWindowDCs(hwnd);
    ForgetWindowInput(hwnd);
    // Only a window without WS_CHILD takes its menu with it; for child windows that creation
    // argument is a control id.
    if (e->menu && !(e->style & WS_CHILD)) {
        DestroyMenu(e->menu);
    }
    if (e->systemMenu) {
        DestroyMenu(e->systemMenu);
    }
    Unlink(*e);
    NoteOwner(e->owner, -1);
    // The widgets live on until the entry is freed, so the property tying them to the handle is
    // cleared now.
    if (e->outer) {
        e->outer->setProperty("bobx_hwnd", QVariant());
    }
    if (e->client) {
        e->client->setProperty("bobx_hwnd", QVariant());
    }
    MdiHideSub(*e);
    // An MDI child is hidden through its sub-window, which surrounds the widget the entry calls
    // outer.
    if (QWidget* dead = e->sub ? static_cast<QWidget*>(e->sub.data()) : e->outer.data()) {
        dead->hide();
    }
    // The entry leaves the table (its handle resolves no more) but stays in memory, with
    // its widget, until FreeDeadWindows: callers up the stack may still hold either.
    auto it = Table().find(hwnd);
    // Moving the pointer keeps the entry at the same address, so pointers held up the stack stay
    // valid. The emptied slot is then erased.
    Dead().push_back(std::move(it->second));
    Table().erase(it);
    EraseHandle(Order(), hwnd);
    ScheduleFreeDeadWindows();
}

// Marks the whole subtree before any of the final messages go out. From then on FindLive refuses
// these windows, while Find still resolves them for their own handlers.
void MarkDestroying(WindowEntry& e) {
    e.destroying = true;
    for (HWND c : e.children) {
        if (WindowEntry* ce = Find(c)) {
            MarkDestroying(*ce);
        }
    }
}

// Counts the root itself as inside. The climb stops at the first window without WS_CHILD, so a
// pop-up is not part of its owner's subtree.
bool InSubtree(HWND root, HWND hwnd) {
    for (WindowEntry* e = Find(hwnd); e; e = Find(e->parent)) {
        if (e->hwnd == root) {
            return true;
        }
        if (!(e->style & WS_CHILD)) {
            break;
        }
    }
    return false;
}

QWidget* MakeWidget(WindowEntry& e, const CREATESTRUCT& cs, QWidget* parentWidget, bool topLevel) {
    // A class with a factory shows its windows with one widget that serves as both outer and
    // client; the input bridge is attached to it and e.host stays null. Other windows get a
    // HostWidget, which has a separate client inside.
    if (e.cls->factory) {
        QWidget* w = e.cls->factory(e.hwnd, cs, parentWidget);
        if (!w) {
            return nullptr;
        }
        e.outer = w;
        e.client = w;
        InputBridge::Attach(w, e.hwnd);
        return w;
    }
    auto* host = new HostWidget(e.hwnd, parentWidget, topLevel);
    e.host = host;
    e.outer = host;
    e.client = host->client();
    return host;
}

// Deletes the widget of a dead window that nothing uses any more; false when it must wait.
bool FreeEntry(WindowEntry& e) {
    QWidget* widget = e.sub ? static_cast<QWidget*>(e.sub.data()) : e.outer.data();
    if (widget && WidgetInUse(widget)) {
        return false;
    }
    delete widget;
    // outer is a QPointer and turns null if deleting the sub-window took the widget along, so this
    // does not delete it twice.
    if (e.outer) {
        delete e.outer.data();  // an MDI child's own widget, when its sub-window let it go
    }
    // The handle becomes reusable only now, which keeps it from naming a new window while the dead
    // entry still exists.
    FreeHandles().push_back(e.hwnd);
    return true;
}

}  // namespace

// Oldest first, so that a parent's widget goes before its children's (deleting it takes
// them along) and siblings leave their parent's list from its front: freeing thousands of
// windows at once stays linear.
void FreeDeadWindows() {
    // Deleting widgets and delivering posted events can run code that comes back here; the flag
    // makes such nested calls return at once.
    static bool freeing = false;
    if (freeing || Dead().empty() || !CanFreeWindows()) {
        return;
    }
    freeing = true;
    if (Dead().size() > 16 && !WidgetInUse(nullptr)) {
        // A widget deleted with events still posted to it makes Qt search the whole posted
        // list: delivered first, thousands of deletions stay linear.
        QCoreApplication::sendPostedEvents();
    }
    // Works on a list swapped out of Dead(), so windows that die during the loop are added to
    // Dead() without disturbing the iteration.
    std::vector<std::unique_ptr<WindowEntry>> batch;
    batch.swap(Dead());
    std::sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) { return a->serial < b->serial; });
    std::vector<std::unique_ptr<WindowEntry>> waiting;
    for (auto& e : batch) {
        if (!FreeEntry(*e)) {
            waiting.push_back(std::move(e));
        }
    }
    batch.clear();
    // Entries still in use stay ahead of those that died meanwhile: if B had to wait and D died
    // during the loop, the list becomes B, D.
    for (auto& e : Dead()) {
        waiting.push_back(std::move(e));  // died while the others were freed
    }
    Dead().swap(waiting);
    freeing = false;
}

std::size_t DeadWindowCount() {
    return Dead().size();
}

WindowEntry* Find(HWND hwnd) {
    auto it = Table().find(hwnd);
    return it == Table().end() ? nullptr : it->second.get();
}

WindowEntry* FindLive(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e && !e->destroying ? e : nullptr;
}

// Returns a copy, so a caller can create or destroy windows while walking it. Handles in it may
// have died by the time they are reached.
std::vector<HWND> AllWindows() {
    return Order();
}

// Makes sure the built-in classes exist before searching, so they can be found without any earlier
// setup call.
std::shared_ptr<WindowClass> FindClass(LPCSTR name) {
    EnsureBuiltinClasses();
    auto it = Classes().find(ClassNameOf(name));
    return it == Classes().end() ? nullptr : it->second;
}

// A window created inside an MDI client's sub-window (mdiClient != 0) or anywhere else.
HWND CreateWindowInternal(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                          int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param,
                          WindowEntry* mdiClient) {
    EnsureApplication();
    auto cls = FindClass(className);
    if (!cls) {
        return 0;
    }
    WindowEntry* parentEntry = FindLive(parent);
    // A child window needs a live parent. For a top-level window a stale parent is no error: it is
    // created without an owner.
    if ((style & WS_CHILD) && !parentEntry) {
        return 0;
    }
    const HWND fresh = NewHandle();
    if (!fresh) {
        return 0;
    }
    auto owned = std::make_unique<WindowEntry>();
    WindowEntry& e = *owned;
    e.hwnd = fresh;
    e.cls = cls;
    e.style = style;
    e.exStyle = exStyle;
    e.instance = instance;
    e.proc = cls->wc.lpfnWndProc ? cls->wc.lpfnWndProc : DefWindowProc;
    // The meaning of menuOrId depends on the style: a control id cut to 16 bits for a child
    // window, a menu handle otherwise. A top-level window given no menu loads the one named by its
    // class.
    if (style & WS_CHILD) {
        e.parent = parent;
        e.id = static_cast<WORD>(menuOrId);
    } else {
        e.owner = parentEntry ? parent : 0;
        e.menu = menuOrId;
        if (!e.menu && !cls->menuName.empty()) {
            e.menu = LoadMenu(cls->wc.hInstance, cls->menuName.c_str());
        }
    }
    static std::uint64_t created = 0;
    e.serial = ++created;
    const HWND hwnd = e.hwnd;
    // The entry is registered before the widget is made, so a factory or handler can already find
    // it. The reference e remains valid because only the owning pointer moves.
    Table()[hwnd] = std::move(owned);
    Order().push_back(hwnd);
    NoteOwner(e.owner, +1);
    if (parentEntry && (style & WS_CHILD)) {
        parentEntry->children.push_back(hwnd);
    }

    // This initializer is positional too: height comes before width, and y before x.
    CREATESTRUCT cs{param,      instance,  menuOrId, parent, cy, cx, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    const bool topLevel = !(style & WS_CHILD);
    // An MDI child gets no parent widget here; MdiPlaceChild puts it in its client below.
    QWidget* parentWidget = (style & WS_CHILD) && !mdiClient ? parentEntry->client.data() : nullptr;
    QWidget* outer = MakeWidget(e, cs, parentWidget, topLevel && !mdiClient);
    // Takes back each step made so far. The entry is erased only after its owner and parent links
    // have been read.
    if (!outer) {
        Unlink(e);
        NoteOwner(e.owner, -1);
        Table().erase(hwnd);
        Order().pop_back();
        FreeHandles().push_back(hwnd);
        return 0;
    }
    if (mdiClient) {
        e.mdiClient = mdiClient->hwnd;
        MdiPlaceChild(*mdiClient, e, x, y, cx, cy);
    } else if (topLevel) {
        outer->setGeometry(DefaultTopLevelRect(x, y, cx, cy));
    } else {
        // A default value has no cascade for child windows: each such coordinate or size becomes 0
        // on its own, and negative sizes are raised to 0.
        outer->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                           cx == CW_USEDEFAULT ? 0 : std::max(cx, 0),
                           cy == CW_USEDEFAULT ? 0 : std::max(cy, 0));
    }
    if (e.host) {
        e.host->Relayout();
    }
    if (!mdiClient) {
        // Hidden explicitly, or Qt would show a child with its parent whatever its style;
        // a window made visible is shown below, after WM_CREATE.
        outer->hide();
    }

    if (topLevel && (style & WS_THICKFRAME)) {
        MINMAXINFO mmi{};
        Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    // Every message below may destroy the window: each step starts from its handle again.
    if (!FindLive(hwnd)) {
        return 0;
    }
    // A refusal of WM_NCCREATE drops the window with WM_NCDESTROY alone; WM_DESTROY is not sent
    // because WM_CREATE never was.
    if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (WindowEntry* refused = FindLive(hwnd)) {
            MarkDestroying(*refused);
            SendNcDestroyAndDrop(hwnd);
        }
        return 0;
    }
    if (!FindLive(hwnd)) {
        return 0;
    }
    RECT nc{0, 0, cx, cy};
    Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&nc));
    // An answer of -1 refuses the window, but by now it takes the full destruction, WM_DESTROY
    // included.
    if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    WindowEntry* live = FindLive(hwnd);
    if (!live) {
        return 0;
    }
    live->created = true;
    ApplyMenuBar(*live);
    RefreshFrameTitle(*live);
    ReportSizeAndMove(*live);
    // ReportSizeAndMove can send WM_SIZE and WM_MOVE, whose handlers may destroy the window, so it
    // is looked up again before the parents are told.
    if (!(live = FindLive(hwnd))) {
        return 0;
    }
    NotifyParents(*live, WM_CREATE);
    // The visible bit is cleared first so that ShowWindow starts from a hidden window. The
    // caller's original style picks the state, and WS_MAXIMIZE wins over WS_MINIMIZE.
    if ((live = FindLive(hwnd)) && (live->style & WS_VISIBLE) && !mdiClient) {
        live->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, (style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                         : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                 : SW_SHOW);
    }
    // Even showing the window can end it, so the handle is returned only if it is still live.
    return FindLive(hwnd) ? hwnd : 0;
}

}  // namespace platform::user

using namespace platform::user;

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName) {
        return 0;
    }
    EnsureBuiltinClasses();
    // The lookup ignores case and covers the built-in classes, so neither those nor an earlier
    // registration can be replaced by this call.
    if (Classes().count(wc->lpszClassName)) {
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->wc = *wc;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        cls->menuName = wc->lpszMenuName;
    }
    // The caller's strings need not outlive the call: the texts were copied above, and the
    // pointers are cleared so that nothing follows them later.
    cls->wc.lpszClassName = nullptr;
    cls->wc.lpszMenuName = nullptr;
    Classes()[cls->name] = cls;
    // The atom is a running number from 0xC001 that tells success from 0. Classes are found by
    // name, not by this value.
    static ATOM atom = 0xC000;
    return ++atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    auto it = Classes().find(ClassNameOf(className));
    if (it == Classes().end() || it->second->builtin) {
        return FALSE;
    }
    // Only windows still in the table hold the class back. Dead entries waiting to be freed do
    // not, as they share ownership of it.
    for (HWND h : Order()) {
        if (Find(h)->cls == it->second) {
            return FALSE;  // still in use
        }
    }
    Classes().erase(it);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* out) {
    auto cls = FindClass(className);
    if (!cls || !out) {
        return FALSE;
    }
    *out = cls->wc;
    // The name pointers lead into the registered class, not into memory of the caller, so they
    // should not be kept beyond its unregistration.
    out->lpszClassName = cls->name.c_str();
    out->lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
    return TRUE;
}

namespace platform::user {

// The factory is read when a window is made, so this affects windows created afterwards; existing
// ones keep their widgets.
BOOL SetClassWidgetFactory(LPCSTR className, WidgetFactory factory) {
    auto cls = FindClass(className);
    if (!cls) {
        return FALSE;
    }
    cls->factory = factory;
    return TRUE;
}

// Stores the class without the duplicate check of RegisterClass, and marks it builtin so that
// UnregisterClass refuses it.
void RegisterBuiltinClass(const char* name, WNDPROC proc, WidgetFactory factory, HBRUSH background) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = name;
    cls->wc.lpfnWndProc = proc;
    cls->wc.hbrBackground = background;
    cls->wc.hCursor = LoadCursor(0, IDC_ARROW);
    cls->factory = factory;
    cls->builtin = true;
    Classes()[name] = cls;
}

}  // namespace platform::user

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    WindowEntry* e = Find(hwnd);
    if (!e || !buffer || size <= 0) {
        return 0;
    }
    // One byte is reserved for the terminator: with size 4 the name "BUTTON" is cut to "BUT" and
    // the result is 3.
    const int n = std::min<int>(size - 1, static_cast<int>(e->cls->name.size()));
    std::memcpy(buffer, e->cls->name.data(), n);
    buffer[n] = 0;
    return n;
}

WORD GetClassWord(HWND hwnd, int index) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    switch (index) {
        case GCW_HBRBACKGROUND:
            return e->cls->wc.hbrBackground;
        case GCW_HCURSOR:
            return e->cls->wc.hCursor;
        case GCW_HICON:
            return e->cls->wc.hIcon;
        case GCW_STYLE:
            return static_cast<WORD>(e->cls->wc.style);
        default:
            return 0;
    }
}

// The value belongs to the class, so a change made through one window applies to every window
// sharing it. The old value is read before the switch; an unknown index changes nothing and
// returns 0.
WORD SetClassWord(HWND hwnd, int index, WORD value) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    const WORD old = GetClassWord(hwnd, index);
    switch (index) {
        case GCW_HBRBACKGROUND:
            e->cls->wc.hbrBackground = value;
            break;
        case GCW_HCURSOR:
            e->cls->wc.hCursor = value;
            break;
        case GCW_HICON:
            e->cls->wc.hIcon = value;
            RefreshFrameTitle(*e);
            break;
        case GCW_STYLE:
            e->cls->wc.style = value;
            break;
        default:
            return 0;
    }
    return old;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance,
                          param);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    // The null last argument marks a window that is not placed in an MDI client.
    return CreateWindowInternal(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                                instance, param, nullptr);
}

BOOL DestroyWindow(HWND hwnd) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    // Owned pop-ups go first, as their owner's last act.
    if (OwnedCounts().count(hwnd)) {
        // Walks a snapshot because each destruction changes the order list, and tests each handle
        // again since one pop-up may take others with it.
        for (HWND h : AllWindows()) {
            WindowEntry* o = FindLive(h);
            if (o && o->owner == hwnd) {
                DestroyWindow(h);
            }
        }
    }
    if (!(e = FindLive(hwnd))) {
        return FALSE;
    }
    if (e->mdiClient) {
        MdiForgetChild(*e);
    }
    // Activation, focus and capture are moved away while the window is still live. Activation goes
    // to the owner; focus goes to the parent of a child window and to nobody for a top-level one.
    if ((e = FindLive(hwnd)) && GetActiveWindow() == hwnd) {
        SetActiveWindow(e->owner);
    }
    if (InSubtree(hwnd, GetFocus())) {
        WindowEntry* self = FindLive(hwnd);
        SetFocus(self && (self->style & WS_CHILD) ? self->parent : 0);
    }
    if (InSubtree(hwnd, GetCapture())) {
        ReleaseCapture();
    }
    CancelMenus(hwnd);  // a pop-up tracked for the window ends with it
    if (!(e = FindLive(hwnd))) {
        return FALSE;
    }
    if (e->outer && !e->sub) {
        // The covered area must be taken before hiding, as it describes what the window covers
        // while on screen. It is then invalidated so that the parent repaints it.
        const QRegion covered = CoveredArea(*e);
        e->outer->hide();
        InvalidateUncovered(*e, covered);
        if (!(e = FindLive(hwnd))) {
            return FALSE;
        }
    }
    // The parents are told while the window is still live, and their handlers may destroy it,
    // hence the new lookup.
    NotifyParents(*e, WM_DESTROY);
    if (!(e = FindLive(hwnd))) {
        return FALSE;
    }
    // From here a nested DestroyWindow on any window of this subtree returns FALSE. Two passes
    // follow: for A with children B and C, WM_DESTROY goes to A, B, C and then WM_NCDESTROY to B,
    // C, A.
    MarkDestroying(*e);
    SendDestroy(hwnd);
    SendNcDestroyAndDrop(hwnd);
    return TRUE;
}

// Still TRUE while the window is being destroyed, until its entry leaves the table after
// WM_NCDESTROY.
BOOL IsWindow(HWND hwnd) {
    return Find(hwnd) != nullptr;
}

// Finds descendants at any depth, but not the window itself, and does not climb past a window
// without WS_CHILD.
BOOL IsChild(HWND parent, HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    while (e && (e->style & WS_CHILD)) {
        if (e->parent == parent) {
            return TRUE;
        }
        e = Find(e->parent);
    }
    return FALSE;
}

HWND GetParent(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    return (e->style & WS_CHILD) ? e->parent : e->owner;
}

HWND SetParent(HWND child, HWND newParent) {
    WindowEntry* e = FindLive(child);
    WindowEntry* p = FindLive(newParent);
    // Only a live child window can move, and only to a live parent. MDI children are refused
    // because their sub-window holds their widget.
    if (!e || !p || !(e->style & WS_CHILD) || e->sub) {
        return 0;
    }
    const HWND old = e->parent;
    InvalidateUncovered(*e, CoveredArea(*e));
    Unlink(*e);
    e->parent = newParent;
    p->children.push_back(child);
    // Qt hides a widget when its parent changes, so its visibility is read beforehand and restored
    // afterwards.
    const bool visible = e->outer->isVisible();
    e->outer->setParent(p->client);
    e->outer->setVisible(visible || (e->style & WS_VISIBLE));
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    WindowEntry* e = Find(hwnd);
    if (!e) {
        return 0;
    }
    if (relation == GW_CHILD) {
        return e->children.empty() ? 0 : e->children.front();
    }
    if (relation == GW_OWNER) {
        return e->owner;
    }
    // Siblings are the parent's children for a child window and all top-level windows otherwise.
    // Both lists run in creation order, so next and previous follow age, not stacking.
    std::vector<HWND> siblings;
    if (WindowEntry* p = Find(e->parent); p && (e->style & WS_CHILD)) {
        siblings = p->children;
    } else {
        for (HWND h : Order()) {
            if (!(Find(h)->style & WS_CHILD)) {
                siblings.push_back(h);
            }
        }
    }
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.empty() ? 0 : siblings.front();
        case GW_HWNDLAST:
            return siblings.empty() ? 0 : siblings.back();
        case GW_HWNDNEXT:
            return (it == siblings.end() || it + 1 == siblings.end()) ? 0 : *(it + 1);
        case GW_HWNDPREV:
            return (it == siblings.end() || it == siblings.begin()) ? 0 : *(it - 1);
        default:
            return 0;
    }
}

HWND GetDlgItem(HWND parent, int id) {
    WindowEntry* p = Find(parent);
    if (!p) {
        return 0;
    }
    for (HWND c : p->children) {
        // Only direct children are searched, and the oldest wins when ids repeat. The id is cut to
        // 16 bits as at creation, so -1 finds a control stored with 0xFFFF.
        if (Find(c)->id == static_cast<WORD>(id)) {
            return c;
        }
    }
    return 0;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e && (e->style & WS_CHILD) ? e->id : 0;
}

LRESULT SendDlgItemMessage(HWND parent, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(parent, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND parent, int id, LPCSTR text) {
    const HWND item = GetDlgItem(parent, id);
    return item ? SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND parent, int id, LPSTR buffer, int size) {
    const HWND item = GetDlgItem(parent, id);
    if (!item) {
        // A missing control still leaves an empty string, so the caller does not read an
        // uninitialized buffer.
        if (buffer && size > 0) {
            buffer[0] = 0;
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, size));
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    const std::string wanted = ClassNameOf(className);
    for (HWND h : Order()) {
        WindowEntry* e = FindLive(h);
        if (!e || (e->style & WS_CHILD)) {
            continue;
        }
        const auto less = Classes().key_comp();
        // Two names are equal when neither sorts before the other, which ignores case. The window
        // text below must match exactly, and a null argument matches anything.
        if (className && (less(wanted, e->cls->name) || less(e->cls->name, wanted))) {
            continue;
        }
        if (windowName && e->text != windowName) {
            continue;
        }
        return h;
    }
    return 0;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    WindowEntry* p = Find(parent);
    if (!p || !proc) {
        return FALSE;
    }
    // The callback may create or destroy windows, so a copy is walked and handles that died
    // meanwhile are skipped.
    const std::vector<HWND> kids = p->children;
    for (HWND c : kids) {
        if (!IsWindow(c)) {
            continue;
        }
        if (!proc(c, lParam)) {
            return FALSE;
        }
        // The nested call also returns FALSE when the callback destroyed c, which must not end the
        // walk. It counts as a stop only if c still exists and has children.
        if (!EnumChildWindows(c, proc, lParam) && Find(c) && !Find(c)->children.empty()) {
            return FALSE;
        }
    }
    return TRUE;
}

// The desktop has no entry in the table, and 0 is not a handle that a window can receive.
HWND GetDesktopWindow() {
    return 0;
}
