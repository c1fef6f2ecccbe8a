// LISTBOX: strings in the platform's order, owner-drawn lists of item data drawn only
// where visible, the selection and its notifications, and the parent's colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include "controls_support.h"

namespace {

using testing_win::ControlsFixture;

// The tests fill LISTBOX controls through messages, then check their order, selection,
// notifications and painting. The fixture's parent window answers the measuring and drawing
// requests: it gives items a height of 16 pixels and records what it is asked to draw as values of
// this type. Paint renders the widget at once, so the recorded items and the image describe the
// same moment. Make stores the latest list box, and the other helpers work on that one. Handlers
// needed during creation are registered before Make.
struct Drawn {
    UINT itemID;
    UINT action;
    UINT state;
    DWORD_PTR data;
    RECT rect;
};

class ListBoxTest : public ControlsFixture {
  protected:
    ListBoxTest() {
        // The measuring request comes while the list box is being created, so the handler is
        // registered in the constructor, ahead of any Make.
        rec.On(WM_MEASUREITEM, [](HWND, WPARAM, LPARAM lParam) -> LRESULT {
            // PointOfItem and the checks on rectangles and row counts rely on this height of 16.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
            return TRUE;
        });
        rec.On(WM_DRAWITEM, [this](HWND, WPARAM, LPARAM lParam) -> LRESULT {
            const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The fields are copied because the structure belongs to the sender and is not kept
            // after the call.
            drawn.push_back({d->itemID, d->itemAction, d->itemState, d->itemData, d->rcItem});
            return TRUE;
        });
    }
    HWND Make(DWORD style, RECT r = {10, 10, 210, 210}) {
        // The id 500 is the one the tests pass to Codes for this list.
        list = Control("LISTBOX", "", style, 500, r);
        return list;
    }
    LRESULT Add(const char* text) {
        // The answer is the index where the item landed, which the sorting tests compare.
        return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    std::string TextAt(int index) {
        char buffer[64] = {};
        // LB_GETTEXT is given no buffer size, so a string read here must fit in 64 bytes with its
        // terminator.
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // Paints the list box now, as the screen would, and answers what was drawn.
    std::vector<Drawn> Paint() {
        // Clearing first keeps items from an earlier paint out of the answer.
        drawn.clear();
        // Grabbing renders synchronously, so the drawing requests have been answered when it
        // returns.
        image = platform::user::ClientWidget(list)->grab().toImage();
        return drawn;
    }
    // The row counts from the top visible item, not from item 0. Row 2 gives y = 40, the middle of
    // the pixels 32 to 47.
    QPoint PointOfItem(int visibleRow) const { return QPoint(20, visibleRow * 16 + 8); }

    HWND list = 0;
    std::vector<Drawn> drawn;
    // This and kind are members, not locals of a test, because the parent's handlers can still
    // write to them while TearDown destroys the windows.
    std::vector<WPARAM> keys;
    // The starting value lets a test tell that the colour request really came.
    WORD kind = 0xFFFF;
    QImage image;
};

TEST_F(ListBoxTest, SortedListsFollowTheFrenchOrderWithoutRegardToCase) {
    Make(LBS_SORT | LBS_HASSTRINGS | WS_VSCROLL);
    // One name is split after its escape because d is a hexadecimal digit and would otherwise
    // extend it.
    for (const char* name : {"Zo\xe9", "\xe9lise", "Eric", "emile",
                             "\xc9"
                             "dith",
                             "eve"}) {
        Add(name);
    }
    // Accents and case do not separate the names at first: the second letters d, l, m, r and v
    // decide the order of the five that start with an e.
    const std::vector<std::string> expected = {
        "\xc9"
        "dith",
        "\xe9lise",
        "emile",
        "Eric",
        "eve",
        "Zo\xe9"};
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(TextAt(i), expected[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 1, 0), 5);
    // "Emma" falls after "emile" and before "Eric", which moves "Eric" from 3 to 4 for the search
    // below.
    EXPECT_EQ(Add("Emma"), 3) << "an added string answers where it went";
    // A start of -1 searches from the first item. The match is on the beginning of the string and
    // ignores case.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ER")), 4);
    // Two items begin with "em", but none is exactly that.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("em")),
              LB_ERR);
}

// A list box sorts or not as its style was when it was made: LBS_SORT given or taken later
// changes nothing (an unsorted list given it once was searched as a sorted one).
TEST_F(ListBoxTest, SortingFollowsTheStyleAtCreation) {
    Make(LBS_HASSTRINGS | WS_VSCROLL);
    Add("b");
    Add("c");
    SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) | LBS_SORT);
    // The string goes to the end, at index 2, although the style bit now asks for sorting.
    EXPECT_EQ(Add("a"), 2);
    // Make overwrites list, so the first handle is kept for the count at the end.
    const HWND unsortedList = list;
    Make(LBS_SORT | LBS_HASSTRINGS | WS_VSCROLL);
    SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) & ~LBS_SORT);
    Add("c");
    Add("b");
    EXPECT_EQ(Add("a"), 0);
    EXPECT_EQ(TextAt(2), "c");
    EXPECT_EQ(SendMessage(unsortedList, LB_GETCOUNT, 0, 0), 3);
}

TEST_F(ListBoxTest, GetTextOfAnOwnerDrawnListWithoutStringsGivesTheItemData) {
    Make(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT);
    static const char* records[] = {"Alien", "Brazil"};
    for (const char* r : records) {
        // Without LBS_HASSTRINGS the lParam is stored as the item's data, so the address itself is
        // the item.
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r));
    }
    DWORD_PTR data = 0;
    // LB_GETTEXT writes the data value instead of characters here, and its answer is the size of
    // that value.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&data)), LRESULT(sizeof data));
    EXPECT_EQ(reinterpret_cast<const char*>(data), records[1]) << "the list keeps the address, no copy";
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), reinterpret_cast<LRESULT>(records[0]));
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 0, 0), LRESULT(sizeof(DWORD_PTR)));
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&data)), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 9, 0), LB_ERR);
}

TEST_F(ListBoxTest, AHundredThousandOwnerDrawnItemsDrawOnlyTheVisibleOnes) {
    Make(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, {10, 10, 210, 210});
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 16) << "the parent measured the items";
    for (DWORD_PTR i = 0; i < 100000; ++i) {
        // The data is ten times the index, so a mix-up of the two shows: item 50000 must carry
        // 500000.
        SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(i * 10));
    }
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 100000);
    SendMessage(list, LB_SETCURSEL, 1, 0);

    std::vector<Drawn> d = Paint();
    ASSERT_FALSE(d.empty());
    // 200 / 16 is 12.5, so 13 lines are at least partly visible; the bound leaves room for one
    // more.
    EXPECT_LE(d.size(), 14u) << "200 pixels of 16-pixel lines";
    EXPECT_EQ(d[0].itemID, 0u);
    EXPECT_EQ(d[0].action, ODA_DRAWENTIRE);
    EXPECT_EQ(d[1].data, 10u);
    EXPECT_TRUE(d[1].state & ODS_SELECTED);
    EXPECT_FALSE(d[0].state & ODS_SELECTED);
    EXPECT_EQ(d[1].rect.top - d[0].rect.top, 16);

    SendMessage(list, LB_SETTOPINDEX, 50000, 0);
    d = Paint();
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d[0].itemID, 50000u);
    EXPECT_EQ(d[0].data, 500000u);
    EXPECT_LE(d.size(), 14u);

    SendMessage(list, LB_SETCURSEL, 99999, 0);
    d = Paint();
    ASSERT_FALSE(d.empty());
    // Items are recorded from the top down, so the last one drawn is the lowest.
    EXPECT_EQ(d.back().itemID, 99999u) << "selecting the last item scrolls it into view";
    EXPECT_LE(d.size(), 14u);

    // The scroll bar moves the view too.
    QScrollBar* bar = platform::user::ClientWidget(list)->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    // The bar counts items, not pixels: a value of 123 makes item 123 the top one.
    bar->setValue(123);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 123);
    EXPECT_EQ(Paint().front().itemID, 123u);
}

TEST_F(ListBoxTest, ClicksSelectAndNotifyOnlyWithNotify) {
    Make(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY);
    for (int i = 0; i < 5; ++i) {
        SendMessage(list, LB_ADDSTRING, 0, i + 1);
    }
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    EXPECT_TRUE(Codes(500).empty()) << "the program's own selection is not notified";

    Click(list, PointOfItem(2));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Codes(500), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE})) << "a click takes the focus";
    notes.clear();
    // The first press selects row 3 and the double-click message follows. The focus is already
    // here, so no LBN_SETFOCUS is repeated.
    Click(list, PointOfItem(3), true);
    EXPECT_EQ(Codes(500), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
    notes.clear();
    SetFocus(list);
    Key(list, Qt::Key_Down);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
    // The second Down changes nothing and therefore notifies nothing, which is why a single
    // LBN_SELCHANGE is expected for two keys.
    Key(list, Qt::Key_Down);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4) << "stays on the last";
    EXPECT_EQ(Codes(500), std::vector<WORD>{LBN_SELCHANGE});

    // This list has no LBS_NOTIFY, so the click selects but the parent hears nothing.
    const HWND quiet = Control("LISTBOX", "", LBS_HASSTRINGS, 501, {220, 10, 380, 200});
    SendMessage(quiet, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("un"));
    Click(quiet, QPoint(10, 5));
    EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Codes(501).empty());
}

TEST_F(ListBoxTest, DeletingAndInsertingKeepTheSelectionOnItsItem) {
    Make(LBS_HASSTRINGS);
    for (const char* s : {"a", "b", "c", "d"}) {
        Add(s);
    }
    SendMessage(list, LB_SETCURSEL, 2, 0);
    // The answer is the number of items left. Removing "a" shifts the selected "c" from 2 to 1,
    // and the insertion below shifts it back to 2.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("z")), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(TextAt(2), "c");
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 2, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR) << "its item is gone";
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 7, 0), LB_ERR);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, KeyboardInputGoesToTheParentFirstWhenAsked) {
    Make(LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT);
    for (const char* s : {"a", "b", "c"}) {
        Add(s);
    }
    rec.On(WM_VKEYTOITEM, [this](HWND, WPARAM vk, LPARAM) -> LRESULT {
        keys.push_back(vk);
        // An answer of -2 means the parent has dealt with the key and the selection stays; -1 asks
        // the list for its usual action.
        return vk == VK_DOWN ? -2 : -1;  // takes Down itself, leaves the rest
    });
    SendMessage(list, LB_SETCURSEL, 0, 0);
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    SendMessage(list, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_DOWN, VK_END}));
}

TEST_F(ListBoxTest, PlainItemsPaintWithTheParentsColours) {
    const HBRUSH gray = CreateSolidBrush(RGB(192, 192, 192));
    rec.On(WM_CTLCOLOR, [this, gray](HWND, WPARAM hdc, LPARAM lParam) -> LRESULT {
        // The high word of lParam tells which sort of control is asking, and the low word of
        // wParam's place is taken by the device context.
        kind = HIWORD(lParam);
        SetBkColor(static_cast<HDC>(hdc), RGB(192, 192, 192));
        return gray;
    });
    Make(LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, {10, 10, 110, 110});
    Add("x");
    Paint();
    EXPECT_EQ(kind, CTLCOLOR_LISTBOX);
    // With a single item at the top of a 100-pixel box, y = 90 lies in the empty part.
    EXPECT_EQ(image.pixelColor(50, 90), QColor(192, 192, 192)) << "below the items: the parent's brush";
    DeleteObject(gray);
}

TEST_F(ListBoxTest, IntegralHeightTrimsToWholeLinesAndTheExtentShowsTheHorizontalBar) {
    Make(LBS_OWNERDRAWFIXED | WS_HSCROLL, {10, 10, 210, 210});
    RECT r;
    GetWindowRect(list, &r);
    // The 200 pixels asked for would leave a remainder of 8, so this passes when the box has
    // really been trimmed.
    EXPECT_EQ((r.bottom - r.top) % 16, 0);
    QScrollBar* hbar = nullptr;
    for (QScrollBar* b : platform::user::ClientWidget(list)->findChildren<QScrollBar*>()) {
        if (b->orientation() == Qt::Horizontal) {
            hbar = b;
        }
    }
    ASSERT_NE(hbar, nullptr);
    // Visibility is asked relative to the parent widget, so the answer does not depend on the
    // window being on screen.
    EXPECT_FALSE(hbar->isVisibleTo(hbar->parentWidget()));
    SendMessage(list, LB_SETHORIZONTALEXTENT, 600, 0);
    EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), 600);
    EXPECT_TRUE(hbar->isVisibleTo(hbar->parentWidget()));
    // The range is the extent less the visible width: 600 - 200 = 400.
    EXPECT_EQ(hbar->maximum(), 600 - 200);
}

}  // namespace

namespace {

TEST_F(ListBoxTest, AParentThatIgnoresKeyboardInputLeavesTheKeysToTheList) {
    Make(LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT);
    for (const char* s : {"a", "b", "c"}) {
        Add(s);
    }
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // No WM_VKEYTOITEM handler is registered in this test, so the request falls to the default
    // processing and Down moves from 1 to 2.
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2) << "the default processing answers -1";
}

}  // namespace

namespace {

TEST_F(ListBoxTest, TheWheelScrollsWithoutChangingTheSelection) {
    Make(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_VSCROLL);
    for (int i = 0; i < 100; ++i) {
        SendMessage(list, LB_ADDSTRING, 0, i);
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
    QWidget* w = platform::user::ClientWidget(list);
    // An angle of -120 is one wheel notch downwards.
    QWheelEvent wheel(QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &wheel);
    // The number of lines per notch is a setting, so the test asks for movement and not for an
    // exact index.
    EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
}

}  // namespace

namespace {

TEST_F(ListBoxTest, HorizontalScrollingMovesWhatTheOwnerDrawsAtFixedPlaces) {
    rec.On(WM_DRAWITEM, [](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The mark ignores the left edge of rcItem, so it can move only if the list box shifts the
        // drawing surface itself.
        RECT mark{2, d->rcItem.top, 12, d->rcItem.bottom};
        FillRect(d->hDC, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return TRUE;
    });
    Make(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_HSCROLL, {10, 10, 210, 110});
    SendMessage(list, LB_ADDSTRING, 0, 1);
    SendMessage(list, LB_SETHORIZONTALEXTENT, 600, 0);
    Paint();
    // The point lies inside the mark, which covers x from 2 to 11, halfway down the first line.
    EXPECT_EQ(image.pixelColor(5, 8), QColor(0, 0, 0));
    for (QScrollBar* b : platform::user::ClientWidget(list)->findChildren<QScrollBar*>()) {
        if (b->orientation() == Qt::Horizontal) {
            // Scrolling by 100 puts the mark at x from -98 to -89, outside the image.
            b->setValue(100);
        }
    }
    Paint();
    EXPECT_NE(image.pixelColor(5, 8), QColor(0, 0, 0)) << "scrolled out of view";
}

}  // namespace
