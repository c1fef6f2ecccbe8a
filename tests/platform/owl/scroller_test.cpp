// The scroller: steps and clamping through the window's scroll messages, the page rule,
// ranges kept on the scroll bar, and the paint origin of BeginView / EndView.
#include "platform/owl/scroller.h"

#include <gtest/gtest.h>

#include "platform/owl/window.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 160;  // 9 rows of 16 pixels per page: (160 + 1) / 16 - 1

// A child view whose Paint notes the origin it was given.
class TView : public TWindow {
  public:
    // Style, size and scroller are all set before the window exists, so creation already sees
    // them. Only a vertical bar is asked for.
    explicit TView(TWindowsObject* parent) : TWindow(parent, "") {
        Attr.Style |= WS_VSCROLL;
        Attr.W = kWidth;
        Attr.H = kHeight;
        // Units of 8 by 16 pixels and a range of 80 columns by 21 rows.
        Scroller = new TScroller(this, 8, 16, 80, 21);
        Scroller->YLine = 7;
    }
    // GetViewportOrg packs two signed 16-bit values into a DWORD. The casts to SHORT restore the
    // sign: 0xFFF0 becomes -16, not 65520.
    void Paint(HDC dc, PAINTSTRUCT&) override {
        const DWORD origin = GetViewportOrg(dc);
        paintedOrigin = POINT{static_cast<SHORT>(LOWORD(origin)), static_cast<SHORT>(HIWORD(origin))};
        ++paints;
    }
    // Starts at a positive origin, which scrolling never gives, so an unpainted view can't pass
    // for a painted one.
    POINT paintedOrigin{1, 1};
    int paints = 0;
};

class ScrollerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = new TWindow(nullptr, "parent");
        parent->Attr.W = 400;
        parent->Attr.H = 400;
        view = new TView(parent);
        // Creating the parent creates the view as well, and with it the scroller's first page size
        // and bar range.
        ASSERT_TRUE(parent->Create());
        scroller = view->Scroller;
        RECT r{};
        GetClientRect(view->HWindow, &r);
        // Each expected page and position below is worked out from this height, so the tests stop
        // here if it differs.
        ASSERT_EQ(r.bottom, kHeight);  // the vertical bar takes width only
    }
    void TearDown() override { delete parent; }

    // The high word of lParam is zero, which marks the message as coming from the window's own bar
    // and not from a control.
    void VScroll(WORD code, int thumb = 0) {
        SendMessage(view->HWindow, WM_VSCROLL, code, MAKELPARAM(thumb, 0));
    }
    int BarPos() const { return GetScrollPos(view->HWindow, SB_VERT); }
    int BarMax() const {
        // The -1 values can't be mistaken for a range if the call fills in nothing.
        int lo = -1, hi = -1;
        GetScrollRange(view->HWindow, SB_VERT, &lo, &hi);
        return hi;
    }

    TWindow* parent = nullptr;
    TView* view = nullptr;
    TScroller* scroller = nullptr;
};

struct Step {
    long start;
    WORD code;
    int thumb;
    long expected;
};

class ScrollerStepTest : public ScrollerTest, public ::testing::WithParamInterface<Step> {};

// Range 21 rows, page 9, line 7: positions run from 0 to 12.
TEST_P(ScrollerStepTest, ScrollMessageMovesWithinTheRange) {
    const Step step = GetParam();
    // Puts the scroller at the row's start position; the fixture begins at 0.
    scroller->ScrollTo(0, step.start);
    VScroll(step.code, step.thumb);
    EXPECT_EQ(scroller->YPos, step.expected);
    EXPECT_EQ(BarPos(), step.expected);
    EXPECT_EQ(scroller->XPos, 0);
}

// The last position is 21 - 9 = 12. A page down from 9 would reach 18 and is held at 12, a line up
// from 3 would reach -4 and is held at 0, and a thumb at 30 also gives 12. SB_ENDSCROLL moves
// nothing.
INSTANTIATE_TEST_SUITE_P(Steps, ScrollerStepTest,
                         ::testing::Values(Step{0, SB_LINEDOWN, 0, 7}, Step{7, SB_LINEUP, 0, 0},
                                           Step{3, SB_LINEUP, 0, 0}, Step{0, SB_PAGEDOWN, 0, 9},
                                           Step{9, SB_PAGEDOWN, 0, 12}, Step{12, SB_PAGEUP, 0, 3},
                                           Step{12, SB_LINEDOWN, 0, 12}, Step{5, SB_TOP, 0, 0},
                                           Step{0, SB_BOTTOM, 0, 12}, Step{0, SB_THUMBPOSITION, 5, 5},
                                           Step{0, SB_THUMBTRACK, 30, 12}, Step{4, SB_ENDSCROLL, 0, 4}));

TEST_F(ScrollerTest, SetUpGivesTheBarTheLastPosition) {
    EXPECT_EQ(scroller->YPage, 9);
    EXPECT_EQ(BarMax(), 12);
}

TEST_F(ScrollerTest, ShrinkingTheRangeBringsThePositionBack) {
    scroller->ScrollTo(0, 12);
    // Ten rows less a page of 9 leave 1 as the last position, so 12 is pulled back to 1.
    scroller->SetRange(80, 10);
    EXPECT_EQ(scroller->YPos, 1);
    EXPECT_EQ(BarMax(), 1);
    EXPECT_EQ(BarPos(), 1);
    // An empty range gives 0 and not 0 - 9, so neither the position nor the bar goes negative.
    scroller->SetRange(80, 0);
    EXPECT_EQ(scroller->YPos, 0);
    EXPECT_EQ(BarMax(), 0);
}

TEST_F(ScrollerTest, GrowingTheWindowGrowsThePage) {
    scroller->ScrollTo(0, 12);
    // At 320 pixels the page is (320 + 1) / 16 - 1 = 19 rows, and the last position falls to 21 -
    // 19 = 2.
    MoveWindow(view->HWindow, 0, 0, kWidth, 2 * kHeight, TRUE);
    EXPECT_EQ(scroller->YPage, 19);
    EXPECT_EQ(scroller->YPos, 2);
    EXPECT_EQ(BarMax(), 2);
}

TEST_F(ScrollerTest, ThumbTrackIsIgnoredWithoutTrackMode) {
    // Only the tracking message is dropped; the final SB_THUMBPOSITION still moves the view.
    scroller->TrackMode = FALSE;
    VScroll(SB_THUMBTRACK, 5);
    EXPECT_EQ(scroller->YPos, 0);
    VScroll(SB_THUMBPOSITION, 5);
    EXPECT_EQ(scroller->YPos, 5);
}

TEST_F(ScrollerTest, HorizontalMessagesMoveTheColumnsOnly) {
    scroller->ScrollTo(0, 7);
    // The same code serves both directions. Columns move by 1, as YLine = 7 applies to rows alone.
    SendMessage(view->HWindow, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(scroller->XPos, 1);
    EXPECT_EQ(scroller->YPos, 7);
}

TEST_F(ScrollerTest, MessagesOfAScrollBarControlAreNotTheWindows) {
    // A nonzero high word of lParam names a scroll bar control; the parent's handle merely fills
    // that place.
    SendMessage(view->HWindow, WM_VSCROLL, SB_LINEDOWN, MAKELPARAM(0, parent->HWindow));
    EXPECT_EQ(scroller->YPos, 0);
}

TEST_F(ScrollerTest, BeginViewMovesTheOriginByThePositionAndEndViewPutsItBack) {
    scroller->ScrollTo(3, 2);
    const HDC dc = GetDC(view->HWindow);
    PAINTSTRUCT ps{};
    scroller->BeginView(dc, ps);
    const DWORD moved = GetViewportOrg(dc);
    scroller->EndView();
    const DWORD back = GetViewportOrg(dc);
    // With AutoOrg off, the paired calls leave the origin alone even though the position is still
    // (3, 2).
    scroller->AutoOrg = FALSE;
    scroller->BeginView(dc, ps);
    const DWORD kept = GetViewportOrg(dc);
    scroller->EndView();
    ReleaseDC(view->HWindow, dc);
    // 3 columns of 8 pixels and 2 rows of 16 pixels, negative because the contents move up and to
    // the left.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(moved)), -24);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(moved)), -32);
    EXPECT_EQ(back, 0u);
    EXPECT_EQ(kept, 0u);
}

TEST_F(ScrollerTest, PaintGetsTheScrolledOrigin) {
    parent->Show(SW_SHOW);
    scroller->ScrollTo(2, 7);
    // Cleared after scrolling, so that the loop waits for a paint made at the new position.
    view->paints = 0;
    InvalidateRect(view->HWindow, nullptr, TRUE);
    // A window shown for the first time paints once the display has exposed it.
    MSG msg;
    // PeekMessage doesn't wait, and the count ends the loop even if no paint arrives.
    for (int i = 0; i < 100 && !view->paints; ++i) {
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
    }
    ASSERT_GT(view->paints, 0);
    EXPECT_EQ(view->paintedOrigin.x, -16);
    EXPECT_EQ(view->paintedOrigin.y, -112);
}

struct Page {
    int height;
    int unit;
    int page;
};

class ScrollerPageTest : public ScrollerTest, public ::testing::WithParamInterface<Page> {};

TEST_P(ScrollerPageTest, PageIsTheRowsThatFitLessOneAndAtLeastOne) {
    const Page p = GetParam();
    // The unit changes before the move, so a page computed on resizing uses it too.
    scroller->YUnit = p.unit;
    MoveWindow(view->HWindow, 0, 0, kWidth, p.height, TRUE);
    // Called directly as well, since a move to the size the view already has need not bring a size
    // message.
    scroller->SetPageSize();
    EXPECT_EQ(scroller->YPage, p.page);
}

// The edge is at 175: (175 + 1) / 16 - 1 = 10, while 174 gives 9. Heights 15 and 0 work out at 0
// and -1 and are raised to 1; a unit of 0 can't be divided by and also gives 1.
INSTANTIATE_TEST_SUITE_P(Pages, ScrollerPageTest,
                         ::testing::Values(Page{160, 16, 9}, Page{175, 16, 10}, Page{174, 16, 9},
                                           Page{15, 16, 1}, Page{0, 16, 1}, Page{100, 0, 1}));

TEST(ScrollerWithoutWindow, KeepsPositionsInRange) {
    TScroller scroller(nullptr, 8, 16, 10, 10);
    scroller.SetPageSize();
    // The last column is 10 - 1 = 9, so 20 becomes 9, and -3 becomes 0.
    scroller.ScrollTo(20, -3);
    EXPECT_EQ(scroller.XPos, 9);  // page 1 without a window
    EXPECT_EQ(scroller.YPos, 0);
}

}  // namespace
