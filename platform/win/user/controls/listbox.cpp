// LISTBOX: the platform's list box on our own widget: strings (sorted in the platform's
// string order with LBS_SORT) or item data for owner-drawn lists, one selection, the
// notifications LBN_SELCHANGE and LBN_DBLCLK with LBS_NOTIFY, keyboard and mouse.
#include <algorithm>
#include <cstring>

#include "platform/win/kernel/lstring.h"
#include "platform/win/user/controls/listbox_widget.h"

namespace platform::user::controls {
namespace {

// Answers the messages of a list box window by reading and changing its ListBoxWidget. ListBoxProc
// finds the widget, brings a postponed layout up to date, and offers the message first to
// ItemMessage (contents and selection), then to ViewMessage (scrolling, sizes, input, focus); what
// neither handles goes to CommonControlProc. The selection changes along two paths: Select works
// silently for the program's own messages, while UserSelect also tells the parent, for keys and
// mouse. The parent's handlers run inside these calls and may destroy the window, so code that
// goes on after a notification must ask IsWindow first.
bool ValidIndex(const ListBoxWidget& lb, WPARAM index) {
    return static_cast<std::size_t>(index) < lb.items.size();
}

// The style is read at the moment of the call, so setting or clearing LBS_NOTIFY later takes
// effect at once, unlike LBS_SORT.
void NotifyIf(HWND hwnd, WORD code) {
    if (StyleOf(hwnd) & LBS_NOTIFY) {
        Notify(hwnd, code);
    }
}

// lParam has two meanings: the address of a text when the list keeps strings, otherwise the item
// data itself. One of the two fields is filled, so Find and GetText must make the same HasStrings
// decision to read the right one.
ListItem ItemFrom(HWND hwnd, LPARAM lParam) {
    ListItem item;
    const DWORD style = StyleOf(hwnd);
    if (HasStrings(style)) {
        const char* text = reinterpret_cast<const char*>(lParam);
        // A null address becomes an empty text, since building a string from a null pointer is
        // undefined behaviour.
        item.text = text ? text : "";
    } else {
        item.data = static_cast<DWORD_PTR>(lParam);
    }
    return item;
}

// After an item went in at `at`: the selection stays on its item; answers `at`.
LRESULT Inserted(ListBoxWidget& lb, int at) {
    // With item 3 selected, an insertion at 1 or at 3 moves it to 4, while one at 4 leaves it.
    // With no selection, -1 is below any valid place and stays -1.
    if (lb.selected >= at) {
        ++lb.selected;
    }
    lb.RelayoutLater();
    return at;
}

// Puts the item where the caller says, even in a sorted list: the order is applied in AddString
// alone.
LRESULT Insert(ListBoxWidget& lb, int at, ListItem item) {
    const int count = static_cast<int>(lb.items.size());
    // A place outside 0..count, -1 among them, means the end: in a list of 5, both -1 and 9 become
    // 5.
    if (at < 0 || at > count) {
        at = count;
    }
    lb.items.insert(static_cast<std::size_t>(at), std::move(item));
    return Inserted(lb, at);
}

// Must stay a strict "less than": equal texts answer false both ways, which is what lets a new
// item land behind its equals.
bool SortsBefore(const ListItem& a, const ListItem& b) {
    return lstrcmpi(a.text.c_str(), b.text.c_str()) < 0;
}

LRESULT AddString(HWND hwnd, ListBoxWidget& lb, LPARAM lParam) {
    ListItem item = ItemFrom(hwnd, lParam);
    if (!lb.items.sorted()) {  // as the style was at creation: LBS_SORT set later changes nothing
        return Insert(lb, static_cast<int>(lb.items.size()), std::move(item));
    }
    // After the last item that does not sort after it: equal texts keep their order.
    return Inserted(lb, static_cast<int>(lb.items.InsertSorted(std::move(item), SortsBefore)));
}

// Answers the number of items left, or LB_ERR for an index outside the list.
LRESULT DeleteString(ListBoxWidget& lb, WPARAM index) {
    if (!ValidIndex(lb, index)) {
        return LB_ERR;
    }
    const int i = static_cast<int>(index);
    lb.items.erase(static_cast<std::size_t>(i));
    // The selection follows its item: with 4 selected, deleting 2 makes it 3, deleting 4 clears
    // it, and deleting 6 changes nothing. The parent is not notified.
    if (lb.selected == i) {
        lb.selected = -1;
    } else if (lb.selected > i) {
        --lb.selected;
    }
    // The caret is pulled back to the new last item, and to 0 when the list becomes empty, so it
    // is not left past the end.
    lb.caret = std::min(lb.caret, std::max(0, static_cast<int>(lb.items.size()) - 1));
    lb.RelayoutLater();
    return static_cast<LRESULT>(lb.items.size());
}

// An index of -1 clears the selection but leaves the caret, so the keyboard goes on from the same
// place. Callers check the index against the list beforehand; here it is taken as it comes.
void Select(ListBoxWidget& lb, int index) {
    if (lb.selected == index) {
        return;
    }
    lb.selected = index;
    if (index >= 0) {
        lb.caret = index;
        lb.EnsureVisible(index);
    }
    lb.update();
}

// Selects as the user did: the parent hears of a change.
void UserSelect(HWND hwnd, ListBoxWidget& lb, int index) {
    // ItemAt's -1 for a point off the items ends here, so a click on empty space keeps the
    // selection. Picking the selected item again sends no LBN_SELCHANGE.
    if (index < 0 || index == lb.selected) {
        return;
    }
    // The new selection is in place before the parent hears of it, because its handler will
    // typically ask LB_GETCURSEL. The notification comes last, as lb may be gone afterwards.
    Select(lb, index);
    NotifyIf(hwnd, LBN_SELCHANGE);
}

// The message carries no buffer size, so the caller must provide room: LB_GETTEXTLEN's answer plus
// one byte for the terminator, or sizeof(DWORD_PTR) in a list without strings. The length answered
// leaves out the terminator.
LRESULT GetText(HWND hwnd, const ListBoxWidget& lb, WPARAM index, LPARAM lParam) {
    if (!ValidIndex(lb, index) || !lParam) {
        return LB_ERR;
    }
    const ListItem& item = lb.items[index];
    if (!HasStrings(StyleOf(hwnd))) {
        std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
        return sizeof item.data;
    }
    std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

// The first item from `after` + 1 on (wrapping) whose text starts with, or equals, `text`
// without regard to case.
LRESULT Find(HWND hwnd, const ListBoxWidget& lb, WPARAM after, LPARAM lParam, bool exact) {
    const int count = static_cast<int>(lb.items.size());
    if (!count) {
        return LB_ERR;
    }
    const bool strings = HasStrings(StyleOf(hwnd));
    const std::string wanted = strings && lParam ? reinterpret_cast<const char*>(lParam) : "";
    // A start outside the list (-1 among them) searches from the first item.
    const int start = after < static_cast<WPARAM>(count) ? static_cast<int>(after) : -1;
    // Visits each item once and the starting one last: with 4 items and start 2 the order is 3, 0,
    // 1, 2; with start -1 it is 0, 1, 2, 3.
    for (int k = 1; k <= count; ++k) {
        const int i = (start + k) % count;
        const ListItem& item = lb.items[static_cast<std::size_t>(i)];
        // Without strings the search compares item data with lParam itself, for both the prefix
        // and the exact message.
        if (!strings) {
            if (item.data == static_cast<DWORD_PTR>(lParam)) {
                return i;
            }
            continue;
        }
        // For a prefix search the item is cut to the length of the wanted text, so "Ap" meets
        // "apple" as "ap". An empty wanted text matches the first item visited.
        const std::string head = exact ? item.text : item.text.substr(0, wanted.size());
        if (lstrcmpi(head.c_str(), wanted.c_str()) == 0 && (!exact || head.size() == wanted.size())) {
            return i;
        }
    }
    return LB_ERR;
}

// Stops arrive in dialog units, quarters of the base width, and are stored in pixels: with a base
// width of 8, a stop at 32 becomes 32 * 8 / 4 = 64.
LRESULT SetTabStops(ListBoxWidget& lb, WPARAM count, LPARAM lParam) {
    const int unit = std::max(1, static_cast<int>(LOWORD(GetDialogBaseUnits())));
    lb.tabStops.clear();
    const auto* stops = reinterpret_cast<const int*>(lParam);
    // A single value is a distance, repeated 32 times: 32 units at a base width of 8 give stops at
    // 64, 128, 192 and so on. A count of 0 or a null array leaves the stops empty, which paints
    // with the default spacing.
    if (count == 1 && stops) {
        for (int i = 1; i <= 32; ++i) {
            lb.tabStops.push_back(i * stops[0] * unit / 4);
        }
    } else if (stops) {
        for (WPARAM i = 0; i < count; ++i) {
            lb.tabStops.push_back(stops[i] * unit / 4);
        }
    }
    lb.update();
    return TRUE;
}

// With LBS_WANTKEYBOARDINPUT the parent may take the key (-2), leave it (-1) or name the
// item the key acts from.
void KeyDown(HWND hwnd, ListBoxWidget& lb, int vk) {
    int from = lb.selected < 0 ? lb.caret : lb.selected;
    if (StyleOf(hwnd) & LBS_WANTKEYBOARDINPUT) {
        const LRESULT r = SendMessage(GetParent(hwnd), WM_VKEYTOITEM, static_cast<WPARAM>(vk),
                                      MAKELPARAM(hwnd, static_cast<WORD>(lb.caret)));
        // The parent's handler may have destroyed the window, and lb with it, so this test comes
        // before lb is used again.
        if (!IsWindow(hwnd) || r == -2) {
            return;
        }
        if (r >= 0) {
            from = static_cast<int>(r);
        }
    }
    // Counted after the parent was asked, because its handler may have added or deleted items. An
    // empty list stops here, since clamp below needs an upper bound of at least 0.
    const int count = static_cast<int>(lb.items.size());
    if (!count) {
        return;
    }
    int to = -1;
    switch (vk) {
        case VK_UP:
        case VK_LEFT:
            to = from - 1;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            // With nothing selected, the first press selects the starting item itself instead of
            // skipping past it.
            to = lb.selected < 0 ? from : from + 1;
            break;
        case VK_PRIOR:
            // A page is one line less than what fits, so one line stays in sight: with 10 visible
            // lines, paging from 20 goes to 11 or 29.
            to = from - (lb.VisibleCount() - 1);
            break;
        case VK_NEXT:
            to = from + (lb.VisibleCount() - 1);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = count - 1;
            break;
        default:
            return;
    }
    // Moves past either end stop at the first or last item; if that one is already selected,
    // UserSelect does nothing and the parent hears nothing.
    UserSelect(hwnd, lb, std::clamp(to, 0, count - 1));
}

void CharTyped(HWND hwnd, ListBoxWidget& lb, WPARAM c) {
    const DWORD style = StyleOf(hwnd);
    if (!HasStrings(style)) {
        if (style & LBS_WANTKEYBOARDINPUT) {
            SendMessage(GetParent(hwnd), WM_CHARTOITEM, c, MAKELPARAM(hwnd, static_cast<WORD>(lb.caret)));
        }
        return;
    }
    // Control characters such as Enter, Tab, Escape and Backspace arrive as WM_CHAR too and must
    // not start a search.
    if (c < 0x20 || c == 0x7F) {
        return;
    }
    const char text[2] = {static_cast<char>(c), 0};
    // The search begins after the selected item and wraps, so typing the same letter again steps
    // through the items starting with it. With no selection, -1 turns into a huge WPARAM, which
    // Find takes as "from the first item".
    const LRESULT at =
        Find(hwnd, lb, static_cast<WPARAM>(lb.selected), reinterpret_cast<LPARAM>(text), false);
    if (at >= 0) {
        UserSelect(hwnd, lb, static_cast<int>(at));
    }
}

void Mouse(HWND hwnd, ListBoxWidget& lb, UINT message, WPARAM keys, LPARAM lParam) {
    const POINT p = MAKEPOINT(lParam);
    const QPoint at(p.x, p.y);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (GetFocus() != hwnd) {
                SetFocus(hwnd);
            }
            // The capture keeps moves and the release coming here when the pointer leaves the
            // list; tracking tells such a drag from a button pressed elsewhere.
            lb.tracking = true;
            SetCapture(hwnd);
            UserSelect(hwnd, lb, lb.ItemAt(at));
            break;
        case WM_MOUSEMOVE:
            // Outside the inner area a drag selects nothing; the selection stays at the last item
            // the pointer was on.
            if (lb.tracking && (keys & MK_LBUTTON) && lb.Inner().contains(at)) {
                UserSelect(hwnd, lb, lb.ItemAt(at));
            }
            break;
        case WM_LBUTTONUP:
            lb.tracking = false;
            // The capture may have passed to another window since the press, and that one's must
            // not be released.
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
            break;
        case WM_LBUTTONDBLCLK: {
            const int index = lb.ItemAt(at);
            UserSelect(hwnd, lb, index);
            // UserSelect may have run the parent's handler for LBN_SELCHANGE, and that may have
            // closed the window. LBN_DBLCLK goes out after the selection, so the parent finds the
            // clicked item selected.
            if (index >= 0 && IsWindow(hwnd)) {
                NotifyIf(hwnd, LBN_DBLCLK);
            }
            break;
        }
        default:
            break;
    }
}

void Create(HWND hwnd, ListBoxWidget& lb) {
    const DWORD style = StyleOf(hwnd);
    if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
        // The structure goes out with the current height filled in, so a parent that does not
        // answer keeps it. The question is asked once, and the one height serves the whole list.
        MEASUREITEMSTRUCT mis{ODT_LISTBOX,
                              static_cast<UINT>(GetDlgCtrlID(hwnd)),
                              0,
                              static_cast<UINT>(lb.width()),
                              static_cast<UINT>(lb.itemHeight),
                              0};
        SendMessage(GetParent(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        // At least 1, because the height is a divisor just below.
        lb.itemHeight = std::max<int>(1, static_cast<int>(mis.itemHeight));
    }
    if (!(style & LBS_NOINTEGRALHEIGHT)) {
        // The platform trims the list box to a whole number of lines.
        const int extra = lb.Inner().height() % lb.itemHeight;
        if (extra && lb.height() - extra > lb.itemHeight) {
            SetWindowPos(hwnd, 0, 0, 0, lb.width(), lb.height() - extra,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    lb.Relayout();
}

// handled tells a real answer of 0 from "not mine": the default case sets it to false, and
// ListBoxProc then tries the next handler.
LRESULT ItemMessage(HWND hwnd, ListBoxWidget& lb, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    switch (message) {
        case LB_ADDSTRING:
            return AddString(hwnd, lb, lParam);
        case LB_INSERTSTRING:
            return Insert(lb, static_cast<int>(wParam), ItemFrom(hwnd, lParam));
        case LB_DELETESTRING:
            return DeleteString(lb, wParam);
        case LB_RESETCONTENT:
            lb.items.clear();
            lb.selected = -1;
            lb.caret = 0;
            lb.SetTop(0);
            lb.Relayout();
            return 0;
        case LB_GETCOUNT:
            return static_cast<LRESULT>(lb.items.size());
        case LB_GETCURSEL:
            return lb.selected >= 0 ? lb.selected : LB_ERR;
        case LB_SETCURSEL: {
            const int index = static_cast<int>(wParam);
            // The sign is tested before the cast to WPARAM. An invalid index, -1 included, clears
            // the selection and answers LB_ERR, so LB_ERR is also the reply to a deliberate
            // clearing.
            const bool valid = index >= 0 && ValidIndex(lb, static_cast<WPARAM>(index));
            Select(lb, valid ? index : -1);
            return valid ? index : LB_ERR;
        }
        case LB_GETSEL:
            return ValidIndex(lb, wParam) ? (static_cast<int>(wParam) == lb.selected ? 1 : 0) : LB_ERR;
        case LB_GETTEXT:
            return GetText(hwnd, lb, wParam, lParam);
        case LB_GETTEXTLEN:
            if (!ValidIndex(lb, wParam)) {
                return LB_ERR;
            }
            return HasStrings(StyleOf(hwnd)) ? static_cast<LRESULT>(lb.items[wParam].text.size())
                                             : static_cast<LRESULT>(sizeof(DWORD_PTR));
        case LB_GETITEMDATA:
            return ValidIndex(lb, wParam) ? static_cast<LRESULT>(lb.items[wParam].data) : LB_ERR;
        case LB_SETITEMDATA:
            if (!ValidIndex(lb, wParam)) {
                return LB_ERR;
            }
            lb.items[wParam].data = static_cast<DWORD_PTR>(lParam);
            lb.update();
            return LB_OKAY;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return Find(hwnd, lb, wParam, lParam, message == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            const LRESULT at = Find(hwnd, lb, wParam, lParam, false);
            if (at >= 0) {
                // Uses Select and not UserSelect: a selection made by the program sends no
                // LBN_SELCHANGE.
                Select(lb, static_cast<int>(at));
            }
            return at;
        }
        default:
            *handled = false;
            return 0;
    }
}

LRESULT ViewMessage(HWND hwnd, ListBoxWidget& lb, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    switch (message) {
        case LB_GETTOPINDEX:
            return lb.Top();
        case LB_SETTOPINDEX:
            if (!ValidIndex(lb, wParam)) {
                return LB_ERR;
            }
            // The scroll bar clamps this, so an index near the end may give a smaller top: with 10
            // items and 6 visible lines, 8 becomes 4.
            lb.SetTop(static_cast<int>(wParam));
            return LB_OKAY;
        case LB_GETHORIZONTALEXTENT:
            return lb.extent;
        case LB_SETHORIZONTALEXTENT:
            lb.extent = static_cast<int>(wParam);
            lb.Relayout();
            return 0;
        case LB_SETTABSTOPS:
            return SetTabStops(lb, wParam, lParam);
        case LB_GETITEMRECT:
            if (!ValidIndex(lb, wParam) || !lParam) {
                return LB_ERR;
            }
            *reinterpret_cast<RECT*>(lParam) = FromQRect(lb.ItemRect(static_cast<int>(wParam)));
            return LB_OKAY;
        case LB_GETITEMHEIGHT:
            return lb.itemHeight;
        case LB_SETITEMHEIGHT:
            // The index in wParam is not used, as one height holds for the list; at least 1 keeps
            // the divisions by it valid.
            lb.itemHeight = std::max(1, static_cast<int>(LOWORD(lParam)));
            lb.Relayout();
            return LB_OKAY;
        case WM_SETREDRAW:
            // Qt drops updates while they are disabled and repaints when they are enabled again,
            // so a program can fill the list without flicker.
            lb.setUpdatesEnabled(wParam != 0);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            KeyDown(hwnd, lb, static_cast<int>(wParam));
            return 0;
        case WM_CHAR:
            CharTyped(hwnd, lb, wParam);
            return 0;
        case WM_KEYUP:
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDBLCLK:
            Mouse(hwnd, lb, message, wParam, lParam);
            return 0;
        case 0x0118:  // the platform's auto-scroll timer while the mouse is captured: none here
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The flag is set before the notification, which comes last because the parent's
            // handler may destroy the list.
            lb.focused = message == WM_SETFOCUS;
            lb.update();
            NotifyIf(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_CREATE:
            Create(hwnd, lb);
            return 0;
        case WM_SETFONT:
            // The common handling goes first, since the line height is then read from the widget's
            // font metrics. Owner-drawn lists keep the height their parent gave.
            CommonControlProc(hwnd, message, wParam, lParam);
            if (!(StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
                lb.itemHeight = std::max(1, lb.fontMetrics().height());
            }
            lb.Relayout();
            return 0;
        default:
            *handled = false;
            return 0;
    }
}

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ListBoxWidget* lb = ListBoxOf(hwnd)) {
        // These three messages only mark the layout as pending, so a long run of them costs no
        // layout. Any other message may read the top index or the rectangles, which depend on the
        // scroll bar's range, and so needs the layout current.
        if (message != LB_ADDSTRING && message != LB_INSERTSTRING && message != LB_DELETESTRING) {
            lb->SyncLayout();
        }
        bool handled = false;
        LRESULT r = ItemMessage(hwnd, *lb, message, wParam, lParam, &handled);
        if (!handled) {
            r = ViewMessage(hwnd, *lb, message, wParam, lParam, &handled);
        }
        // After a handler has run, lb is not touched again: the window may have been destroyed
        // meanwhile.
        if (handled) {
            return r;
        }
    }
    return CommonControlProc(hwnd, message, wParam, lParam);
}

QWidget* MakeListBox(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    return Prepared(new ListBoxWidget(hwnd, static_cast<DWORD>(cs.style), parent), cs);
}

}  // namespace

void RegisterListBoxClass() {
    RegisterBuiltinClass("LISTBOX", ListBoxProc, MakeListBox, 0);
    if (auto cls = FindClass("LISTBOX")) {
        // Without this class style a second quick press would arrive as another WM_LBUTTONDOWN,
        // and LBN_DBLCLK would not be sent. The class must be registered before it can be found
        // here.
        cls->wc.style |= CS_DBLCLKS;
    }
}

}  // namespace platform::user::controls
