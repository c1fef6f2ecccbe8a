// Menus: the menu table, its items edited by position or command, menu templates, and the
// QMenuBar / QMenu that show them. A chosen item posts WM_COMMAND to the window the menu
// belongs to; a menu title starting with "\b" goes to the right end of the bar.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/templates.h"
#include "platform/win/user/gdi_internal.h"

namespace platform::user {
namespace {

// Keeps menus as plain records in a table keyed by handle and builds Qt widgets from them. The
// functions that edit items change the records alone: a pop-up's widget is refilled from them as
// it is about to show, while a window's bar follows when ApplyMenuBar runs again, as DrawMenuBar
// makes it do. Menus refer to their pop-ups by handle, so each use looks the handle up again and a
// destroyed menu is simply not found. A choice in a pop-up reaches its window through OwnerOf,
// which climbs from menu to menu until it meets an owner, set by ApplyMenuBar, TrackPopupMenu or
// GetSystemMenu.
struct MenuItem {
    UINT flags = 0;
    // Command id; stays 0 for a pop-up item, whose handle goes into popup instead.
    UINT id = 0;
    HMENU popup = 0;
    std::string text;
    HBITMAP bitmap = 0;
};

struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
    HWND owner = 0;       // the window whose bar it is, or the tracker of a pop-up
    bool system = false;  // WM_SYSCOMMAND instead of WM_COMMAND
    // The widget last filled from this menu. It turns null when Qt deletes the widget, and
    // MenuWidget then builds a new one.
    QPointer<QMenu> widget;
};

QPointer<QMenu> gTracked;  // the pop-up TrackPopupMenu waits on
// Changes together with gTracked: TrackPopupMenu saves both and puts both back, so that a pop-up
// tracked from within another does not lose the outer one.
HWND gTrackedOwner = 0;

std::unordered_map<HMENU, Menu>& Menus() {
    static std::unordered_map<HMENU, Menu> menus;
    return menus;
}

// Menu handles are 0x2000 to 0x2FFF; 0 at once when all are taken.
HMENU NewMenu(bool bar) {
    static WORD next = 0x2000;
    const HMENU h =
        NextHandle(next, 0x2000, 0x3000, Menus().size(), [](HANDLE x) { return Menus().count(x) > 0; });
    if (h) {
        Menus()[h].bar = bar;
    }
    return h;
}

// The pointer survives the creation of other menus, because unordered_map does not move its
// elements when it grows. It dangles once this menu is destroyed, so look the handle up again
// after running window procedures or an event loop.
Menu* FindMenu(HMENU h) {
    auto it = Menus().find(h);
    return it == Menus().end() ? nullptr : &it->second;
}

// The item named by position or (searching pop-ups too) by command.
struct Located {
    Menu* menu = nullptr;
    std::size_t index = 0;
};

// By position only this menu is looked at. By command its own items come first, then its pop-ups
// in depth, so a command on this level wins over the same id in an earlier pop-up. The menu
// returned is the one that holds the item, which may be a nested pop-up and not h.
Located Locate(HMENU h, UINT item, UINT flags) {
    Menu* m = FindMenu(h);
    if (!m) {
        return {};
    }
    if (flags & MF_BYPOSITION) {
        return item < m->items.size() ? Located{m, item} : Located{};
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        // Separators are usually stored with id 0; skipping them keeps a search for command 0 from
        // stopping at one.
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
            return {m, i};
        }
    }
    for (const MenuItem& it : m->items) {
        if (it.flags & MF_POPUP) {
            if (Located l = Locate(it.popup, item, flags); l.menu) {
                return l;
            }
        }
    }
    return {};
}

MenuItem MakeItem(UINT flags, UINT idOrPopup, LPCSTR item) {
    MenuItem m;
    m.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) {
        m.popup = static_cast<HMENU>(idOrPopup);
    } else {
        m.id = idOrPopup;
    }
    if (flags & MF_BITMAP) {
        // Here the text argument carries a bitmap handle, not an address, so it must not be read
        // as a string.
        m.bitmap = static_cast<HBITMAP>(reinterpret_cast<std::uintptr_t>(item));
    } else if (!(flags & MF_SEPARATOR) && item && !(flags & MF_OWNERDRAW)) {
        m.text = item;
    }
    return m;
}

HWND OwnerOf(HMENU h) {
    for (auto& [handle, m] : Menus()) {
        if (handle == h) {
            if (m.owner) {
                return m.owner;
            }
        }
        for (const MenuItem& it : m.items) {
            if ((it.flags & MF_POPUP) && it.popup == h) {
                // A nested pop-up normally has no owner of its own, so the search goes on from the
                // menu that holds it. With 0x2002 inside 0x2001 inside the bar 0x2000, it climbs
                // two levels to the bar's window. A chain that ends without an owner gives 0, and
                // nothing is posted.
                return OwnerOf(handle);
            }
        }
    }
    return 0;
}

bool IsSystemMenu(HMENU h) {
    Menu* m = FindMenu(h);
    return m && m->system;
}

// Pictures are shown at their own size: the menu's icon size follows its largest picture.
class PictureMenuStyle : public QProxyStyle {
  public:
    explicit PictureMenuStyle(int size) : size_(size) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // QMenu sizes its icons by this metric; without the override a larger picture would be
        // scaled down to the style's usual small icon.
        if (metric == PM_SmallIconSize) {
            return size_;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

  private:
    int size_;
};

// Declared ahead because Fill and PopupWidget call each other, once for each level of nested
// pop-ups.
void Fill(HMENU h, QMenu* widget);

QMenu* PopupWidget(HMENU h, QWidget* parent, const QString& title) {
    auto* widget = new QMenu(title, parent);
    // Filled already here, not just on showing, so that TrackPopupMenu can measure the widget
    // before it opens.
    Fill(h, widget);
    QObject::connect(widget, &QMenu::aboutToShow, widget, [h, widget] {
        const HWND owner = OwnerOf(h);
        if (owner) {
            // Sent, not posted: the window greys, checks or edits items in its handler, and the
            // refill below must already see those changes. The high word of lParam is 1 for a
            // system menu.
            Send(owner, WM_INITMENUPOPUP, h, MAKELPARAM(0, IsSystemMenu(h) ? 1 : 0));
        }
        Fill(h, widget);
    });
    return widget;
}

void Fill(HMENU h, QMenu* widget) {
    Menu* m = FindMenu(h);
    if (!m) {
        return;
    }
    for (QMenu* old : widget->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        // clear() removes the actions but not the child menus, so without this each showing would
        // leave another set behind. Deletion is deferred because a refill can run from within a
        // menu's own signal.
        old->deleteLater();  // the pop-ups of the previous fill
    }
    widget->clear();
    m->widget = widget;
    int pictureSize = 0;
    // A copy, so the loop does not depend on the table's record while nested menus are being
    // built.
    const std::vector<MenuItem> items = m->items;
    for (const MenuItem& item : items) {
        if (item.flags & MF_SEPARATOR) {
            widget->addSeparator();
            continue;
        }
        if (item.flags & MF_POPUP) {
            widget->addMenu(PopupWidget(item.popup, widget, ToQString(item.text.c_str())));
            continue;
        }
        QAction* action = nullptr;
        if (item.flags & MF_BITMAP) {
            QImage* image = BitmapImage(item.bitmap);
            action = widget->addAction(image ? QIcon(QPixmap::fromImage(*image)) : QIcon(), QString());
            if (image) {
                pictureSize = std::max({pictureSize, image->width(), image->height()});
            }
        } else {
            action = widget->addAction(ToQString(item.text.c_str()));
        }
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        // Only a checked item is checkable. A click toggles the Qt action but not the record, so
        // the next fill shows the state the program set with CheckMenuItem.
        action->setCheckable(item.flags & MF_CHECKED);
        action->setChecked(item.flags & MF_CHECKED);
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, widget, [h, id] {
            // Looked up at the click, not when filling, because TrackPopupMenu lends the menu an
            // owner just for the time it is open. The command is posted, so its handler runs from
            // the message loop and not inside Qt's menu handling.
            const HWND owner = OwnerOf(h);
            if (owner) {
                PostMessage(owner, IsSystemMenu(h) ? WM_SYSCOMMAND : WM_COMMAND, id, 0);
            }
        });
    }
    if (pictureSize > 0) {
        auto* style = new PictureMenuStyle(pictureSize);
        // setStyle does not take ownership; as a child of the widget the style is deleted with it.
        style->setParent(widget);
        widget->setStyle(style);
    }
}

}  // namespace

// Closes the pop-up being tracked (for the owner, or any when owner is 0) and the
// desktop's active pop-up.
void CancelMenus(HWND owner) {
    if (gTracked && (!owner || owner == gTrackedOwner)) {
        // Closing the widget ends the exec that TrackPopupMenu is waiting in, which then returns
        // with nothing chosen.
        gTracked->close();
    }
    if (!owner) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }
}

QMenu* MenuWidget(HMENU menu) {
    Menu* m = FindMenu(menu);
    if (!m) {
        return nullptr;
    }
    if (!m->widget) {
        m->widget = PopupWidget(menu, nullptr, QString());
    } else {
        // An existing widget is brought up to date, so that its size is measured from the current
        // items.
        Fill(menu, m->widget);
    }
    return m->widget;
}

// The bar of a top-level window, rebuilt from its menu.
void ApplyMenuBar(WindowEntry& e) {
    if (!e.host || (e.style & WS_CHILD)) {
        return;
    }
    Menu* m = FindMenu(e.menu);
    if (!m) {
        e.host->SetMenuBar(nullptr);
        return;
    }
    // Lets OwnerOf climb from any pop-up of this bar to the window.
    m->owner = e.hwnd;
    auto* bar = new QMenuBar;
    QMenuBar* right = nullptr;
    const std::vector<MenuItem> items = m->items;
    for (const MenuItem& item : items) {
        const bool atRight = !item.text.empty() && item.text[0] == '\b';
        // Drops the marker: "\bAide" is shown as "Aide" in the right-hand bar, while the stored
        // text keeps its "\b".
        const QString title = ToQString(item.text.c_str() + (atRight ? 1 : 0));
        if (atRight && !right) {
            // Created at the first right-hand title and shared by the later ones, since a corner
            // holds a single widget.
            right = new QMenuBar(bar);
            bar->setCornerWidget(right, Qt::TopRightCorner);
        }
        QMenuBar* target = atRight ? right : bar;
        if (item.flags & MF_POPUP) {
            QMenu* popup = PopupWidget(item.popup, target, title);
            popup->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            target->addMenu(popup);
        } else if (!(item.flags & MF_SEPARATOR)) {
            QAction* action = target->addAction(title);
            const UINT id = item.id;
            const HWND owner = e.hwnd;
            // A plain item on the bar has its window at hand and posts directly, without OwnerOf.
            QObject::connect(action, &QAction::triggered, bar,
                             [owner, id] { PostMessage(owner, WM_COMMAND, id, 0); });
        }
    }
    e.host->SetMenuBar(bar);
}

// A menu template: after a header of two WORDs, items of WORD flags, WORD id (not for
// pop-ups), zero-terminated text; a pop-up's items follow it; MF_END closes a level.
namespace {

// Builds the items of one level; false when the menu table is full.
bool BuildLevel(const std::vector<MenuTemplateItem>& items, HMENU into) {
    for (const MenuTemplateItem& item : items) {
        // Passes on only the flags that describe the item's look and state; marks of the
        // template's layout, such as MF_END, must not end up in the menu.
        const UINT keep =
            item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK);
        if (item.IsPopup()) {
            const HMENU sub = CreatePopupMenu();
            // The pop-up is completed before it is appended. On failure nothing refers to it yet,
            // so it is destroyed here; the levels above are cleaned up by their own callers.
            // DestroyMenu accepts the 0 of a failed creation.
            if (!sub || !BuildLevel(item.items, sub)) {
                DestroyMenu(sub);
                return false;
            }
            AppendMenu(into, MF_POPUP | keep, sub, item.text.c_str());
        } else if (item.IsSeparator()) {
            AppendMenu(into, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(into, MF_STRING | keep, item.id, item.text.c_str());
        }
    }
    return true;
}

}  // namespace

// The template is read by the kernel's bounded reader; a header alone is an empty menu.
HMENU DecodeMenu(const void* bytes, DWORD size) {
    if (!bytes || size < 4) {
        return 0;
    }
    std::vector<MenuTemplateItem> items;
    // Parsing comes before any handle is taken, so a malformed template leaves the menu table as
    // it was. Exactly 4 bytes skip the parser and give an empty menu.
    if (size > 4 && !ParseMenuTemplate(bytes, size, items)) {
        return 0;
    }
    const HMENU menu = CreateMenu();
    if (menu && !BuildLevel(items, menu)) {
        DestroyMenu(menu);
        return 0;
    }
    return menu;
}

}  // namespace platform::user

using namespace platform::user;

HMENU CreateMenu() {
    return NewMenu(true);
}
HMENU CreatePopupMenu() {
    return NewMenu(false);
}

BOOL DestroyMenu(HMENU menu) {
    Menu* m = FindMenu(menu);
    if (!m) {
        return FALSE;
    }
    // Copied because the erase below destroys the record, while its pop-ups must still be walked.
    const std::vector<MenuItem> items = m->items;
    // A widget with a parent belongs to a bar or another menu and goes with it; only a
    // free-standing one is deleted here.
    if (m->widget && !m->widget->parent()) {
        m->widget->deleteLater();
    }
    // Erased before the pop-ups are visited: a handle met a second time is then not found, which
    // ends the recursion.
    Menus().erase(menu);
    for (const MenuItem& it : items) {
        if (it.flags & MF_POPUP) {
            DestroyMenu(it.popup);
        }
    }
    return TRUE;
}

// Bytes of unknown extent are refused: the template must be a memory block's (a loaded
// resource), whose size bounds the reading.
HMENU LoadMenuIndirect(const void* menuTemplate) {
    return DecodeMenu(menuTemplate, UnsizedTemplateBound(menuTemplate));
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR item) {
    Menu* m = FindMenu(menu);
    // A pop-up must exist before it can be appended, so nested menus are built from the inside
    // out.
    if (!m || ((flags & MF_POPUP) && !FindMenu(static_cast<HMENU>(idOrPopup)))) {
        return FALSE;
    }
    m->items.push_back(MakeItem(flags, idOrPopup, item));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, LPCSTR item) {
    Menu* m = FindMenu(menu);
    if (!m) {
        return FALSE;
    }
    Located l = Locate(menu, position, flags);
    // With three items, position 7 gives index 3, the end. An unknown command likewise appends to
    // the named menu; a known one inserts before its item, even inside a nested pop-up.
    if (!l.menu) {
        l = {m, m->items.size()};  // past the end appends
    }
    l.menu->items.insert(l.menu->items.begin() + static_cast<std::ptrdiff_t>(l.index),
                         MakeItem(flags, idOrPopup, item));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, LPCSTR item) {
    Located l = Locate(menu, position, flags);
    if (!l.menu) {
        return FALSE;
    }
    // The item is replaced whole: earlier grey or check marks are lost unless the new flags repeat
    // them.
    l.menu->items[l.index] = MakeItem(flags, idOrPopup, item);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    Located l = Locate(menu, position, flags);
    if (!l.menu) {
        return FALSE;
    }
    // Only the item goes. A pop-up it opened keeps its handle and can be attached elsewhere,
    // unlike with DeleteMenu.
    l.menu->items.erase(l.menu->items.begin() + static_cast<std::ptrdiff_t>(l.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Located l = Locate(menu, position, flags);
    if (!l.menu) {
        return FALSE;
    }
    // Copied, because the erase ends the item while its pop-up handle is still needed.
    const MenuItem item = l.menu->items[l.index];
    l.menu->items.erase(l.menu->items.begin() + static_cast<std::ptrdiff_t>(l.index));
    if (item.flags & MF_POPUP) {
        DestroyMenu(item.popup);
    }
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = FindMenu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) {
        return 0;
    }
    const MenuItem& it = m->items[position];
    return (it.flags & MF_POPUP) ? it.popup : 0;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = FindMenu(menu);
    // -1 tells an unknown handle from an empty menu, which gives 0.
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = FindMenu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) {
        return static_cast<UINT>(-1);
    }
    const MenuItem& it = m->items[position];
    // A pop-up has no command and answers like a bad position; a separator returns its stored id.
    return (it.flags & MF_POPUP) ? static_cast<UINT>(-1) : it.id;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    Located l = Locate(menu, item, flags);
    if (!l.menu || !buffer || size <= 0) {
        return 0;
    }
    const std::string& text = l.menu->items[l.index].text;
    // Leaves room for the closing zero: "&Ouvrir" into 5 bytes copies "&Ouv" and returns 4.
    const int n = std::min<int>(size - 1, static_cast<int>(text.size()));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return n;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    Located l = Locate(menu, item, flags);
    if (!l.menu) {
        return static_cast<UINT>(-1);
    }
    const MenuItem& it = l.menu->items[l.index];
    if (it.flags & MF_POPUP) {
        // The low byte holds the flags and the bits above it the number of items: a plain pop-up
        // (0x10) with 3 items gives 0x310.
        return (it.flags & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it.popup)) << 8);
    }
    return it.flags &
           (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    Located l = Locate(menu, item, flags);
    if (!l.menu) {
        return static_cast<UINT>(-1);
    }
    UINT& f = l.menu->items[l.index].flags;
    const UINT old = f & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is 0, so a call with neither bit enables the item. A pop-up shows the change at
    // its next opening; a title on the bar needs DrawMenuBar.
    f = (f & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    Located l = Locate(menu, item, flags);
    if (!l.menu) {
        return static_cast<DWORD>(-1);
    }
    UINT& f = l.menu->items[l.index].flags;
    const DWORD old = f & MF_CHECKED;
    f = (f & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    WindowEntry* e = FindLive(hwnd);
    // Menu 0 is accepted and takes the bar away. The menu set before is not destroyed.
    if (!e || (e->style & WS_CHILD) || (menu && !FindMenu(menu))) {
        return FALSE;
    }
    e->menu = menu;
    ApplyMenuBar(*e);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    WindowEntry* e = Find(hwnd);
    return e && !(e->style & WS_CHILD) ? e->menu : 0;
}

BOOL DrawMenuBar(HWND hwnd) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    ApplyMenuBar(*e);
    return TRUE;
}

// The system menu of a window that has one; for an MDI child it is the menu of its
// sub-window's caption.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    WindowEntry* e = FindLive(hwnd);
    if (!e || !(e->style & WS_SYSMENU)) {
        return 0;
    }
    if (revert) {
        if (e->systemMenu) {
            DestroyMenu(e->systemMenu);
            // Forgetting the handle makes the next call without revert build the standard menu
            // afresh.
            e->systemMenu = 0;
        }
        return 0;
    }
    if (!e->systemMenu) {
        const HMENU m = CreatePopupMenu();
        AppendMenu(m, MF_STRING, SC_RESTORE, "&Restaurer");
        AppendMenu(m, MF_STRING, SC_MOVE, "&D\xE9placer");
        AppendMenu(m, MF_STRING, SC_SIZE, "&Taille");
        // The text is split because a hex escape takes in every hex digit after it: joined, the
        // "d" would be read as part of the code.
        AppendMenu(m, MF_STRING, SC_MINIMIZE,
                   "R\xE9"
                   "d&uire");
        AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Agran&dir");
        AppendMenu(m, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m, MF_STRING, SC_CLOSE, "&Fermer");
        FindMenu(m)->system = true;
        // No bar holds this menu, so OwnerOf depends on the owner set here.
        FindMenu(m)->owner = hwnd;
        e->systemMenu = m;
        if (e->sub) {
            e->sub->setSystemMenu(MenuWidget(m));
        }
    }
    return e->systemMenu;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    Menu* m = FindMenu(menu);
    if (!m || !FindLive(owner)) {
        return FALSE;
    }
    const HWND previousOwner = m->owner;  // a system menu keeps its window
    m->owner = owner;
    // Runs before the widget is measured, so items the handler changes count in the size. The
    // handler may also destroy the menu; MenuWidget then returns null, and m must not be used
    // again.
    Send(owner, WM_INITMENUPOPUP, menu, 0);
    QMenu* widget = MenuWidget(menu);
    if (!widget) {
        return FALSE;
    }
    QPoint at(x, y);
    const QSize size = widget->sizeHint();
    if (flags & TPM_RIGHTALIGN) {
        // With x 300 and a width of 120, right alignment starts at 180 and centring at 240.
        at.rx() -= size.width();
    } else if (flags & TPM_CENTERALIGN) {
        at.rx() -= size.width() / 2;
    }
    bool chosen = false;
    const auto connection =
        QObject::connect(widget, &QMenu::triggered, [&chosen](QAction*) { chosen = true; });
    const QPointer<QMenu> outer = gTracked;
    const HWND outerOwner = gTrackedOwner;
    gTracked = widget;
    gTrackedOwner = owner;
    // Runs a nested event loop until the menu closes, so menus and windows can be gone when it
    // returns.
    widget->exec(at);
    gTracked = outer;
    gTrackedOwner = outerOwner;
    QObject::disconnect(connection);
    // Looked up again because the menu may have been destroyed while it was open.
    if (Menu* still = FindMenu(menu)) {
        still->owner = previousOwner;
    }
    return chosen ? TRUE : FALSE;
}

namespace platform::user {

// Alt+Space: the window's system menu under its client area's top-left corner.
void ShowSystemMenu(HWND hwnd) {
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu) {
        return;
    }
    POINT at{0, 0};
    // TrackPopupMenu takes screen coordinates.
    ClientToScreen(hwnd, &at);
    TrackPopupMenu(menu, TPM_LEFTALIGN, at.x, at.y, 0, hwnd, nullptr);
}

}  // namespace platform::user
