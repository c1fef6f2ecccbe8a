// The MDI client ("MDICLIENT") on QMdiArea: its children, their activation with
// WM_NCACTIVATE, WM_MDIACTIVATE and WM_CHILDACTIVATE, the window list it keeps in the
// frame's menu, and the default frame and child procedures.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMoveEvent>
#include <algorithm>

#include "platform/win/user/host.h"

namespace platform::user {
namespace {

// Besides capping the list, this is the width of the command range that ClearWindowList and
// DefFrameProc treat as the list's own. With idFirstChild 100 the range is 100 to 108; a tenth
// child still gets id 109 but has no menu item.
constexpr int kListedChildren = 9;
// Set while this code itself changes or hides a sub-window. The subWindowActivated handler then
// ignores the signal, which would otherwise start a second activation inside the first. One flag
// serves every client, so setters save the old value and put it back, which keeps nested use
// correct.
bool gActivating = false;

// Sub-window events: placement changes reach the child; the close box asks it.
class SubWindowFilter : public QObject {
  public:
    explicit SubWindowFilter(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt can still deliver events to the sub-window after the child is gone, so the handle is
        // looked up for each event.
        WindowEntry* e = FindLive(hwnd_);
        if (!e) {
            return false;
        }
        switch (event->type()) {
            case QEvent::Close:
                // Qt's own close is refused and the event swallowed, so the sub-window stays until
                // the child decides. The request is posted rather than sent: the child's handler,
                // which may destroy the window, then runs after this event has returned.
                event->ignore();
                PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
                return true;
            case QEvent::Move:
            case QEvent::Resize:
                ReportSizeAndMove(*e);
                return false;
            case QEvent::WindowStateChange:
                // Both flags are updated before the report, so that the handlers it reaches see
                // the new state. The sub pointer is still null while MdiPlaceChild is setting the
                // child up.
                if (e->sub) {
                    e->minimized = e->sub->isMinimized();
                    e->maximized = e->sub->isMaximized();
                    ReportSizeAndMove(*e);
                }
                return false;
            default:
                return false;
        }
    }

  private:
    HWND hwnd_;
};

// Offers each message to MdiClientMessage first and passes on to DefWindowProc what that leaves
// unhandled. The entry is not touched after the call, since handling a message may destroy the
// client.
LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowEntry* e = FindLive(hwnd);
    if (e) {
        bool handled = false;
        const LRESULT r = MdiClientMessage(*e, message, wParam, lParam, &handled);
        if (handled) {
            return r;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The MDI child of `client` that `widget` shows, or 0. Walking up from a widget that is
// being torn down can reach the client itself, which is never its own child.
HWND ChildOfWidget(const WindowEntry& client, const QWidget* widget) {
    const HWND h = widget ? WindowFromWidget(widget) : 0;
    const auto& list = client.mdiChildren;
    return h && FindLive(h) && std::find(list.begin(), list.end(), h) != list.end() ? h : 0;
}

QWidget* MakeMdiArea(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    WindowEntry* e = Find(hwnd);
    auto* area = new QMdiArea(parent);
    area->setBackground(QBrush(ToQColor(GetSysColor(COLOR_APPWORKSPACE))));
    // Without creation parameters the client keeps its default menu and first id;
    // MdiRefreshWindowMenu does nothing while there is no menu.
    if (const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs.lpCreateParams)) {
        e->windowMenu = ccs->hWindowMenu;
        e->idFirstChild = ccs->idFirstChild;
    }
    e->mdiArea = area;
    // A QMdiArea is a scroll area, so mouse events over the empty background arrive at its
    // viewport, not at the area. Tracking makes moves arrive with no button held, too.
    InputBridge::Attach(area->viewport(), hwnd);
    area->viewport()->setMouseTracking(true);
    // Activation that starts in Qt, such as a click on a caption or WM_MDINEXT, enters MdiActivate
    // here. The lambda keeps the handle, not the entry, because the client may be gone when the
    // signal comes. A null sub means that no sub-window is active and changes nothing.
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [hwnd](QMdiSubWindow* sub) {
        WindowEntry* client = FindLive(hwnd);
        if (!client || gActivating || !sub) {
            return;
        }
        const HWND child = ChildOfWidget(*client, sub->widget());
        if (child && child != client->mdiActive) {
            MdiActivate(*client, child);
        }
    });
    return area;
}

// Returns a copy, in creation order, without the children already destroyed. A child's place in it
// gives both its menu digit and its command number.
std::vector<HWND> LiveChildren(WindowEntry& client) {
    std::vector<HWND> out;
    for (HWND h : client.mdiChildren) {
        if (FindLive(h)) {
            out.push_back(h);
        }
    }
    return out;
}

}  // namespace

void EnsureBuiltinClasses() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before registering, so a nested call returns at once.
    done = true;
    // A class background given as a system colour is the colour index plus one, as zero means no
    // brush.
    RegisterBuiltinClass("MDICLIENT", MdiClientProc, MakeMdiArea, COLOR_APPWORKSPACE + 1);
    RegisterControlClasses();
}

// An MDI child's caption shows the boxes its style asks for (a form may take some away).
void ApplyFrameStyle(WindowEntry& e) {
    if (!e.sub) {
        return;
    }
    // CustomizeWindowHint turns off Qt's default caption buttons, so that just the hints added
    // below appear.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint;
    if (e.style & WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if (e.style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (e.style & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (e.style & WS_MAXIMIZEBOX) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    if (e.sub->windowFlags() != flags) {
        // Changing the flags of a widget hides it, so a visible sub-window must be shown again.
        // The comparison above spares an unchanged one this flicker.
        const bool visible = e.sub->isVisible();
        e.sub->setWindowFlags(flags);
        if (visible) {
            e.sub->show();
        }
    }
}

void MdiPlaceChild(WindowEntry& client, WindowEntry& child, int x, int y, int cx, int cy) {
    QMdiArea* area = client.mdiArea;
    if (!area || !child.outer) {
        return;
    }
    QMdiSubWindow* sub = area->addSubWindow(child.outer, Qt::SubWindow);
    // Closing must not delete the sub-window, as child.sub goes on pointing to it.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The sub-window is the filter's parent and deletes it with itself.
    sub->installEventFilter(new SubWindowFilter(child.hwnd, sub));
    child.sub = sub;
    ApplyFrameStyle(child);
    const QSize room = area->viewport()->size();
    const int step = GetSystemMetrics(SM_CYCAPTION);
    // Counted before this child is added, so the first one lands at 0,0. With a caption height of
    // 20, the tenth (n = 9) goes to 20,20, because the steps start again after eight.
    const int n = static_cast<int>(client.mdiChildren.size());
    // A default x replaces y as well, and a default cx replaces cy, whatever the caller passed for
    // them. In a viewport 800 wide the default width is 600; the minimums keep a child usable
    // while the area is still tiny.
    if (x == CW_USEDEFAULT) {
        x = (n % 8) * step;
        y = (n % 8) * step;
    }
    if (cx == CW_USEDEFAULT) {
        cx = std::max(room.width() * 3 / 4, 100);
        cy = std::max(room.height() * 3 / 4, 60);
    }
    sub->setGeometry(x, y, std::max(cx, 0), std::max(cy, 0));
    // Added last: until then ChildOfWidget returns 0 for this child, so an activation signal
    // raised during placement is ignored.
    client.mdiChildren.push_back(child.hwnd);
}

// Creates the child in its normal state, shows and activates it, and only then maximizes or
// minimizes it. Each of these steps can run the program's own handlers, which may destroy the
// child or the client, so both are looked up again by handle. Returns 0 when the child did not
// survive.
HWND MdiCreateChild(WindowEntry& client, const MDICREATESTRUCT& mcs) {
    const HWND clientHwnd = client.hwnd;
    const DWORD style = static_cast<DWORD>(mcs.style) | WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU |
                        WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;
    // The next free number: with idFirstChild 100 and two live children the new one gets 102.
    // MdiForgetChild keeps the numbers without gaps, so this one is not in use.
    const WORD id = static_cast<WORD>(client.idFirstChild + LiveChildren(client).size());
    const HWND child = CreateWindowInternal(0, mcs.szClass, mcs.szTitle, style & ~(WS_MAXIMIZE | WS_MINIMIZE),
                                            mcs.x, mcs.y, mcs.cx, mcs.cy, clientHwnd, id, mcs.hOwner,
                                            const_cast<MDICREATESTRUCT*>(&mcs), &client);
    WindowEntry* e = FindLive(child);
    WindowEntry* c = FindLive(clientHwnd);
    if (!e || !c) {
        return 0;
    }
    e->sub->show();
    RefreshFrameTitle(*e);
    ReportSizeAndMove(*e);
    MdiActivate(*c, child);
    // Maximizing wins when both style bits are set.
    if ((e = FindLive(child)) && (mcs.style & WS_MAXIMIZE)) {
        ShowWindow(child, SW_SHOWMAXIMIZED);
    } else if (e && (mcs.style & WS_MINIMIZE)) {
        ShowWindow(child, SW_SHOWMINIMIZED);
    }
    if ((c = FindLive(clientHwnd))) {
        MdiRefreshWindowMenu(*c);
    }
    return FindLive(child) ? child : 0;
}

// The platform's order: the old child hears it is deactivated, then the new one that it
// is activated (both with lParam = MAKELONG(activated, deactivated)), then the new one
// gets WM_CHILDACTIVATE and, unless the focus is already inside it, the focus.
void MdiActivate(WindowEntry& client, HWND child) {
    const HWND clientHwnd = client.hwnd;
    const HWND old = client.mdiActive;
    if (old == child || (child && !FindLive(child))) {
        return;
    }
    if (old && FindLive(old)) {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        Send(old, WM_MDIACTIVATE, FALSE, MAKELPARAM(child, old));
    }
    WindowEntry* c = FindLive(clientHwnd);
    if (!c) {
        return;
    }
    // Recorded before the new child hears anything: DefMDIChildProc compares with this value on
    // WM_CHILDACTIVATE and WM_SETFOCUS, and would otherwise call back into this method.
    c->mdiActive = child;
    WindowEntry* e = FindLive(child);
    if (e && e->sub && c->mdiArea) {
        const bool was = gActivating;
        gActivating = true;
        c->mdiArea->setActiveSubWindow(e->sub);
        gActivating = was;
    }
    if (child) {
        Send(child, WM_NCACTIVATE, TRUE, 0);
        Send(child, WM_MDIACTIVATE, TRUE, MAKELPARAM(child, old));
        Send(child, WM_CHILDACTIVATE);
        const HWND focus = GetFocus();
        // The handlers above may have destroyed the child or activated another one, in which case
        // the focus is no longer this child's to take.
        if (FindLive(child) && focus != child && !IsChild(child, focus) && (c = FindLive(clientHwnd)) &&
            c->mdiActive == child) {
            SetFocus(child);
        }
    }
    if ((c = FindLive(clientHwnd))) {
        MdiRefreshWindowMenu(*c);
    }
}

// Hides a dying child's sub-window without letting the area pick the next active child
// itself: the client has chosen it already.
void MdiHideSub(WindowEntry& child) {
    if (!child.sub) {
        return;
    }
    const bool was = gActivating;
    gActivating = true;
    child.sub->hide();
    gActivating = was;
}

// A destroyed child leaves the list; the one activated before it takes its place, and the
// others keep contiguous command numbers.
void MdiForgetChild(WindowEntry& child) {
    WindowEntry* client = FindLive(child.mdiClient);
    if (!client) {
        return;
    }
    auto& list = client->mdiChildren;
    // Taken out first, so that ChildOfWidget no longer finds the dying child and the numbering
    // below skips it.
    list.erase(std::remove(list.begin(), list.end(), child.hwnd), list.end());
    // With ids 100, 101 and 102, destroying 101 turns 102 into 101, which matches the item
    // MdiRefreshWindowMenu will write for it.
    WORD id = static_cast<WORD>(client->idFirstChild);
    for (HWND h : list) {
        if (WindowEntry* e = FindLive(h)) {
            e->id = id++;
        }
    }
    if (client->mdiActive == child.hwnd) {
        HWND next = 0;
        if (client->mdiArea) {
            // The history runs from the earliest activated to the latest, so the loop goes on to
            // the end and the last match is the most recent one.
            for (QMdiSubWindow* sub : client->mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder)) {
                const HWND h = ChildOfWidget(*client, sub->widget());
                if (h && h != child.hwnd) {
                    next = h;
                }
            }
        }
        Send(child.hwnd, WM_NCACTIVATE, FALSE, 0);
        Send(child.hwnd, WM_MDIACTIVATE, FALSE, MAKELPARAM(next, child.hwnd));
        if ((client = FindLive(child.mdiClient))) {
            // The dying child has already been told. Clearing this keeps MdiActivate from sending
            // it the deactivation messages a second time.
            client->mdiActive = 0;
            if (next) {
                MdiActivate(*client, next);
            } else {
                SetFocus(client->hwnd);
            }
        }
    }
    if ((client = FindLive(child.mdiClient))) {
        MdiRefreshWindowMenu(*client);
    }
}

namespace {

// Takes out of the window menu the list this client put there.
void ClearWindowList(WindowEntry& client) {
    const HMENU menu = client.windowMenu;
    if (!menu || GetMenuItemCount(menu) < 0) {
        return;
    }
    // Runs backwards, because deleting an item shifts the positions of those after it.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(menu, i);
        if (id >= client.idFirstChild && id < client.idFirstChild + kListedChildren) {
            DeleteMenu(menu, i, MF_BYPOSITION);
        }
    }
    const int count = GetMenuItemCount(menu);
    // The separator goes only if this client added one and it is now the last item, so a separator
    // of the program's own further up stays.
    if (client.listSeparator && count > 0 && (GetMenuState(menu, count - 1, MF_BYPOSITION) & MF_SEPARATOR)) {
        DeleteMenu(menu, count - 1, MF_BYPOSITION);
    }
    client.listSeparator = false;
}

}  // namespace

// The window list: a separator, then "&1 title" ... for the first nine children, the
// active one checked. Items this client added before are replaced.
void MdiRefreshWindowMenu(WindowEntry& client) {
    // Cleared before the test for children, so that the list and its separator also vanish with
    // the last child.
    ClearWindowList(client);
    const HMENU menu = client.windowMenu;
    const std::vector<HWND> kids = LiveChildren(client);
    if (!menu || GetMenuItemCount(menu) < 0 || kids.empty()) {
        return;
    }
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    client.listSeparator = true;
    for (std::size_t i = 0; i < kids.size() && i < kListedChildren; ++i) {
        WindowEntry* e = FindLive(kids[i]);
        // With idFirstChild 100, children "A" and "B" give "&1 A" as command 100 and "&2 B" as
        // 101; the ampersand makes the digit the item's access key.
        const std::string item = "&" + std::to_string(i + 1) + " " + e->text;
        AppendMenu(menu, MF_STRING | (kids[i] == client.mdiActive ? MF_CHECKED : 0),
                   client.idFirstChild + static_cast<UINT>(i), item.c_str());
    }
}

LRESULT MdiClientMessage(WindowEntry& client, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    const HWND self = client.hwnd;
    switch (message) {
        case WM_MDICREATE: {
            const auto* mcs = reinterpret_cast<const MDICREATESTRUCT*>(lParam);
            return mcs ? MdiCreateChild(client, *mcs) : 0;
        }
        case WM_MDIDESTROY: {
            WindowEntry* child = FindLive(static_cast<HWND>(wParam));
            // A handle that belongs to another client, or to no MDI child, is ignored.
            if (child && child->mdiClient == self) {
                DestroyWindow(child->hwnd);
            }
            return 0;
        }
        case WM_MDIACTIVATE: {
            WindowEntry* child = FindLive(static_cast<HWND>(wParam));
            if (child && child->mdiClient == self) {
                MdiActivate(client, child->hwnd);
            }
            return 0;
        }
        case WM_MDIGETACTIVE:
            // The handle is in the low word and the maximized flag in the high one: handle 0x12,
            // maximized, gives 0x00010012.
            return static_cast<LRESULT>(MAKELONG(client.mdiActive, IsZoomed(client.mdiActive) ? 1 : 0));
        case WM_MDICASCADE:
            if (client.mdiArea) {
                client.mdiArea->cascadeSubWindows();
            }
            return TRUE;
        case WM_MDITILE:
            if (client.mdiArea) {
                client.mdiArea->tileSubWindows();
            }
            return TRUE;
        case WM_MDIICONARRANGE:
            return 0;
        case WM_MDINEXT:
            if (client.mdiArea) {
                // Nonzero lParam means the previous child. The area only switches its sub-window;
                // the messages follow from its signal, through MdiActivate.
                if (lParam) {
                    client.mdiArea->activatePreviousSubWindow();
                } else {
                    client.mdiArea->activateNextSubWindow();
                }
            }
            return 0;
        case WM_MDIMAXIMIZE:
            ShowWindow(static_cast<HWND>(wParam), SW_SHOWMAXIMIZED);
            return 0;
        case WM_MDIRESTORE:
            ShowWindow(static_cast<HWND>(wParam), SW_RESTORE);
            return 0;
        case WM_MDISETMENU: {
            const HMENU frameMenu = LOWORD(lParam);
            const HMENU windowMenu = HIWORD(lParam);
            const HWND frame = GetParent(self);
            const HMENU old = GetMenu(frame);
            if (windowMenu && windowMenu != client.windowMenu) {
                // Must come before the switch, as ClearWindowList works on the menu the client
                // currently names; the old menu would otherwise keep the list.
                ClearWindowList(client);
                client.windowMenu = windowMenu;
            }
            if (frameMenu) {
                SetMenu(frame, frameMenu);
            }
            if (WindowEntry* c = FindLive(self)) {
                MdiRefreshWindowMenu(*c);
            }
            return old;
        }
        case WM_SIZE:
        case WM_MOVE:
            *handled = false;
            return 0;
        default:
            *handled = false;
            return 0;
    }
}

}  // namespace platform::user

using namespace platform::user;

LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowEntry* c = FindLive(client);
    switch (message) {
        case WM_COMMAND:
            // A low word of 0 in lParam marks a menu command; a control puts its window handle
            // there. Numbers outside the list's range, or without a live child, go on to
            // DefWindowProc.
            if (c && wParam >= c->idFirstChild && wParam < c->idFirstChild + kListedChildren &&
                LOWORD(lParam) == 0) {
                for (HWND h : c->mdiChildren) {
                    WindowEntry* e = FindLive(h);
                    if (e && e->id == wParam) {
                        // Restored first, so the chosen child is activated at its normal size and
                        // not as an icon.
                        if (e->minimized) {
                            ShowWindow(h, SW_RESTORE);
                        }
                        MdiActivate(*c, h);
                        return 0;
                    }
                }
            }
            break;
        case WM_SIZE:
            if (c) {
                // The client fills the frame: lParam holds the new width in its low word and the
                // height in its high word.
                MoveWindow(client, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_SETFOCUS:
            // The frame does not keep the focus itself while it has a visible client.
            if (c && IsWindowVisible(client)) {
                SetFocus(client);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProc(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowEntry* e = FindLive(hwnd);
    // Null when the window is gone or is not an MDI child; the cases below then skip their MDI
    // work.
    WindowEntry* c = e ? FindLive(e->mdiClient) : nullptr;
    switch (message) {
        case WM_CHILDACTIVATE:
            // During MdiActivate this child is already the recorded one, so its WM_CHILDACTIVATE
            // ends here and does not start another round.
            if (c && c->mdiActive != hwnd) {
                MdiActivate(*c, hwnd);
            }
            return 0;
        case WM_CLOSE:
            if (c) {
                // Destruction goes through the client, which checks that the child is its own. A
                // program that wants to refuse the close handles WM_CLOSE without passing it on to
                // here.
                Send(c->hwnd, WM_MDIDESTROY, hwnd, 0);
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (c && c->mdiActive != hwnd) {
                MdiActivate(*c, hwnd);
            }
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are used by the system and must be masked off:
            // 0xF042 compares as 0xF040.
            if ((wParam & 0xFFF0) == SC_NEXTWINDOW && c) {
                Send(c->hwnd, WM_MDINEXT, hwnd, 0);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND, LPMSG) {
    return FALSE;
}
