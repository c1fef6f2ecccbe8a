// Child window visibility: a child follows its own WS_VISIBLE whatever its parent does,
// ShowWindow hides and shows it, and what a child stops covering is repainted in the parent.
#include <gtest/gtest.h>

#include <algorithm>

#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;
using V = std::vector<std::string>;

// Visibility is checked from two sides: the window calls (style bit, IsWindowVisible, hit testing,
// update rectangle) and the Qt widget behind the handle. The fixture starts with a hidden frame,
// 300 by 200 at (10, 10), in which the tests place children, so each test decides whether the
// frame shows before or after its child is made. Two parameterised tests run one body over several
// cases: ways of making a hidden child, and ways of uncovering part of the frame. The paint
// helpers serve the second group and the last test.
class VisibilityTest : public ::testing::Test {
  protected:
    Recorder rec;
    // Must stay declared after `rec`, which makes it: members are initialised in order of
    // declaration.
    HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW, 0, 0, {10, 10, 310, 210});

    // Qt's isVisible is true when the widget and its ancestors are shown, so it tells more than
    // the style bit.
    static bool OnScreen(HWND hwnd) { return platform::user::OuterWidget(hwnd)->isVisible(); }
    // Reads the window's own bit alone, which stays set under a hidden parent.
    static bool HasVisibleStyle(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }
    // Takes client coordinates of the frame, and gives the frame itself where no child is hit.
    HWND HitAt(int x, int y) { return ChildWindowFromPoint(frame, POINT{x, y}); }

    // The frame's paints from now on, with the rectangle each one was asked to cover.
    std::vector<RECT> paints;
    void RecordFramePaints() {
        // The handler answers for the children too, so it must call BeginPaint and EndPaint for
        // any window: they validate the update region, and without them WM_PAINT would keep
        // coming.
        rec.On(WM_PAINT, [this](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            if (hwnd == frame) {
                paints.push_back(ps.rcPaint);
            }
            EndPaint(hwnd, &ps);
            return 0;
        });
        // Uses up the paints still owed from showing the frame, then forgets them, so `paints`
        // starts empty and nothing is left invalid.
        Pump();
        paints.clear();
    }
    // A single paint must contain the whole of `r`; several partial ones do not add up.
    bool SomePaintCovers(const RECT& r) const {
        for (const RECT& p : paints) {
            if (p.left <= r.left && p.top <= r.top && p.right >= r.right && p.bottom >= r.bottom) {
                return true;
            }
        }
        return false;
    }
    // FALSE asks for no erasing, so the query leaves the window as it was. With no update region
    // the call fails and `u` is not read.
    bool UpdateRectCovers(HWND hwnd, const RECT& r) {
        RECT u;
        return GetUpdateRect(hwnd, &u, FALSE) && u.left <= r.left && u.top <= r.top && u.right >= r.right &&
               u.bottom >= r.bottom;
    }
};

struct HiddenChildCase {
    const char* name;
    const char* className;  // 0: the recording class
    bool frameShownFirst;
};

// Found by GoogleTest through the argument's type; prints the case's name in place of its raw
// bytes.
void PrintTo(const HiddenChildCase& c, std::ostream* os) {
    *os << c.name;
}

class HiddenChildTest : public VisibilityTest, public ::testing::WithParamInterface<HiddenChildCase> {};

TEST_P(HiddenChildTest, AChildWithoutVisibleStyleStaysHiddenWhenItsParentShows) {
    const HiddenChildCase& c = GetParam();
    if (c.frameShownFirst) {
        ShowWindow(frame, SW_SHOW);
    }
    // Both branches cover the same area: 60 by 30 at (20, 20) has the edges {20, 20, 80, 50}, so
    // the point (30, 30) lies inside either child.
    const HWND child = c.className ? CreateWindow(c.className, "x", WS_CHILD, 20, 20, 60, 30, frame,
                                                  static_cast<HMENU>(5), 0, nullptr)
                                   : rec.Make("child", WS_CHILD, frame, 5, {20, 20, 80, 50});
    ASSERT_NE(child, 0);
    ShowWindow(frame, SW_SHOW);
    Pump();
    EXPECT_FALSE(OnScreen(child));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(HitAt(30, 30), frame) << "a hidden child takes no clicks";

    ShowWindow(frame, SW_HIDE);
    ShowWindow(frame, SW_SHOW);
    EXPECT_FALSE(OnScreen(child)) << "nor does it appear when the parent shows again";

    // ShowWindow returns the earlier visibility, so false here means that the child was hidden,
    // not that the call failed.
    EXPECT_FALSE(ShowWindow(child, SW_SHOWNA));
    EXPECT_TRUE(OnScreen(child));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(HitAt(30, 30), child);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HiddenChildTest,
                         ::testing::Values(HiddenChildCase{"MadeBeforeTheParentShows", nullptr, false},
                                           HiddenChildCase{"MadeInAShownParent", nullptr, true},
                                           HiddenChildCase{"ControlMadeBeforeTheParentShows", "BUTTON",
                                                           false},
                                           HiddenChildCase{"ControlMadeInAShownParent", "EDIT", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisibilityTest, HidingAHiddenChildKeepsItHiddenWithoutMessages) {
    const HWND child = rec.Make("child", WS_CHILD, frame, 5, {20, 20, 80, 50});
    rec.Clear();
    EXPECT_FALSE(ShowWindow(child, SW_HIDE)) << "it was not visible";
    ShowWindow(frame, SW_SHOW);
    EXPECT_FALSE(OnScreen(child));
    EXPECT_FALSE(HasVisibleStyle(child));
    // The single entry proves two things: hiding the hidden child sent it nothing, and neither did
    // showing its parent.
    EXPECT_EQ(rec.Log({WM_SHOWWINDOW}), (V{"frame:WM_SHOWWINDOW"})) << "only the frame was shown";
}

TEST_F(VisibilityTest, HidingAVisibleChildClearsItsStyleAndItStaysHiddenAcrossItsParentsShows) {
    const HWND child = rec.Make("child", WS_CHILD | WS_VISIBLE, frame, 5, {20, 20, 80, 50});
    ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(OnScreen(child));
    rec.Clear();
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_EQ(rec.Log({WM_SHOWWINDOW}), (V{"child:WM_SHOWWINDOW"}));
    // Raw()[0] is the first message of any kind since Clear, so WM_SHOWWINDOW must also come
    // first. Its wParam is FALSE when the window is being hidden.
    EXPECT_EQ(rec.Raw()[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(HasVisibleStyle(child));
    EXPECT_FALSE(OnScreen(child));
    ShowWindow(frame, SW_HIDE);
    ShowWindow(frame, SW_SHOW);
    EXPECT_FALSE(OnScreen(child));
    EXPECT_FALSE(IsWindowVisible(child));
}

TEST_F(VisibilityTest, ShowNaShowsAChildWithoutActivatingOrFocusing) {
    ShowWindow(frame, SW_SHOW);
    const HWND other = rec.Make("other", WS_CHILD | WS_VISIBLE, frame, 4, {100, 20, 160, 50});
    // Gives the focus a holder before the child appears, so that a stolen focus would show as
    // WM_KILLFOCUS in the log and in GetFocus.
    SetFocus(other);
    const HWND child = rec.Make("child", WS_CHILD, frame, 5, {20, 20, 80, 50});
    rec.Clear();
    EXPECT_FALSE(ShowWindow(child, SW_SHOWNA));
    EXPECT_EQ(rec.Log({WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}), (V{"child:WM_SHOWWINDOW"}));
    EXPECT_TRUE(HasVisibleStyle(child));
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(GetActiveWindow(), frame);
}

TEST_F(VisibilityTest, IsWindowVisibleNeedsTheWindowAndEveryAncestorVisible) {
    const HWND child = rec.Make("child", WS_CHILD, frame, 5, {20, 20, 120, 100});
    const HWND grandchild = rec.Make("grandchild", WS_CHILD | WS_VISIBLE, child, 6, {5, 5, 25, 25});
    ShowWindow(frame, SW_SHOW);
    EXPECT_TRUE(HasVisibleStyle(grandchild));
    EXPECT_FALSE(IsWindowVisible(grandchild)) << "its parent is hidden";
    EXPECT_FALSE(OnScreen(grandchild));
    ShowWindow(child, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(grandchild));
    EXPECT_TRUE(OnScreen(grandchild));
    ShowWindow(frame, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(grandchild)) << "the top-level window is hidden";
    // Hiding the frame changes what IsWindowVisible says of its descendants but leaves their own
    // style bits alone.
    EXPECT_TRUE(HasVisibleStyle(child));
}

// A visible child at {20, 20, 80, 50} of the shown frame stops covering `uncovered`.
struct UncoverCase {
    const char* name;
    // A plain function pointer, so a case's lambda cannot capture; it must reach the frame through
    // the child.
    void (*act)(HWND child);
    // In client coordinates of the frame, like the child's own rectangle.
    RECT uncovered;
};

void PrintTo(const UncoverCase& c, std::ostream* os) {
    *os << c.name;
}

class UncoverTest : public VisibilityTest, public ::testing::WithParamInterface<UncoverCase> {};

TEST_P(UncoverTest, TheParentsUncoveredAreaIsInvalidatedErasedAndPainted) {
    const UncoverCase& c = GetParam();
    const HWND child = rec.Make("child", WS_CHILD | WS_VISIBLE, frame, 5, {20, 20, 80, 50});
    ShowWindow(frame, SW_SHOW);
    RecordFramePaints();
    rec.Clear();
    c.act(child);
    // Has to be checked before UpdateWindow, whose paint empties the update region.
    EXPECT_TRUE(UpdateRectCovers(frame, c.uncovered)) << "the uncovered area waits to be painted";
    // Sends WM_PAINT at once, without the queue, so no Pump is needed before the checks below.
    UpdateWindow(frame);
    EXPECT_TRUE(SomePaintCovers(c.uncovered));
    const V erased = rec.Log({WM_ERASEBKGND});
    // The erase message comes from BeginPaint in the recorded handler. It is searched for, not
    // compared as a whole list, because other windows may log theirs too.
    EXPECT_NE(std::find(erased.begin(), erased.end(), "frame:WM_ERASEBKGND"), erased.end());
    EXPECT_FALSE(UpdateRectCovers(frame, c.uncovered)) << "painted once";
}

// The child spans x 20 to 80. Moved to 50 it spans 50 to 110 and frees 20 to 50; shrunk to a width
// of 30 it spans 20 to 50 and frees 50 to 80. In the other cases it leaves its place entirely.
INSTANTIATE_TEST_SUITE_P(
    Cases, UncoverTest,
    ::testing::Values(
        UncoverCase{"Hidden", [](HWND child) { ShowWindow(child, SW_HIDE); }, {20, 20, 80, 50}},
        UncoverCase{"HiddenBySetWindowPos",
                    [](HWND child) {
                        // The zeros are ignored: the flags keep position, size and order, and the
                        // call does nothing but hide.
                        SetWindowPos(child, 0, 0, 0, 0, 0,
                                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
                    },
                    {20, 20, 80, 50}},
        UncoverCase{
            "MovedAway", [](HWND child) { MoveWindow(child, 150, 20, 60, 30, TRUE); }, {20, 20, 80, 50}},
        UncoverCase{
            "MovedPartly", [](HWND child) { MoveWindow(child, 50, 20, 60, 30, FALSE); }, {20, 20, 50, 50}},
        UncoverCase{"Shrunk", [](HWND child) { MoveWindow(child, 20, 20, 30, 30, FALSE); }, {50, 20, 80, 50}},
        UncoverCase{"MovedToAnotherParent",
                    [](HWND child) {
                        // The new parent starts at (150, 100), clear of the old area, so the child
                        // uncovers all of it. GetParent is evaluated before SetParent runs and
                        // still gives the frame, with which the new window is later destroyed.
                        SetParent(child,
                                  CreateWindow(Recorder::kClass, "other", WS_CHILD | WS_VISIBLE, 150, 100,
                                               100, 80, GetParent(child), static_cast<HMENU>(9), 0, nullptr));
                    },
                    {20, 20, 80, 50}},
        UncoverCase{"Destroyed", [](HWND child) { DestroyWindow(child); }, {20, 20, 80, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisibilityTest, AHiddenChildLeavesItsParentUntouchedWhenMovedOrHidden) {
    const HWND child = rec.Make("child", WS_CHILD, frame, 5, {20, 20, 80, 50});
    ShowWindow(frame, SW_SHOW);
    // Without this the frame's first paint would still be pending and GetUpdateRect would succeed
    // for that reason.
    RecordFramePaints();
    MoveWindow(child, 150, 20, 60, 30, TRUE);
    ShowWindow(child, SW_HIDE);
    RECT u;
    EXPECT_FALSE(GetUpdateRect(frame, &u, FALSE)) << "it covered nothing";
}

}  // namespace
