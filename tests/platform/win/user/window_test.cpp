// Windows: creation and destruction with their messages in order, the window tree,
// texts, styles and placement.
#include <gtest/gtest.h>

#include "recorder.h"

namespace {

using testing_win::Recorder;
using V = std::vector<std::string>;

// Windows are driven through the Windows calls and judged by the recorded order of messages, by
// what later calls report and, for the title, by the Qt widget. Frame makes the usual top-level
// window, 300 by 200 at (10, 10) and hidden unless the style says otherwise; children and pop-ups
// are built on it. Where messages from the set-up would mix into an expected sequence, the test
// calls Clear first. Windows left over at the end of a test are destroyed with `rec`.
class WindowTest : public ::testing::Test {
  protected:
    Recorder rec;
    HWND Frame(DWORD style = WS_OVERLAPPEDWINDOW) {
        return rec.Make("frame", style, 0, 0, {10, 10, 310, 210});
    }
};

TEST_F(WindowTest, CreationSendsItsMessagesInThePlatformsOrder) {
    const HWND frame = Frame();
    rec.Clear();
    const HWND child = rec.Make("child", WS_CHILD | WS_VISIBLE, frame, 7, {5, 6, 55, 46});
    ASSERT_NE(child, 0);
    EXPECT_EQ(rec.Log(), (V{"child:WM_NCCREATE", "child:WM_NCCALCSIZE", "child:WM_CREATE", "child:WM_SIZE",
                            "child:WM_MOVE", "frame:WM_PARENTNOTIFY", "child:WM_SHOWWINDOW"}));
    // Index 3 is WM_SIZE in the sequence above. Its lParam packs the client width and height: 55 -
    // 5 = 50 in the low word, 46 - 6 = 40 in the high word.
    const MSG size = rec.Raw()[3];
    EXPECT_EQ(LOWORD(size.lParam), 50);
    EXPECT_EQ(HIWORD(size.lParam), 40);
    // Index 5 is WM_PARENTNOTIFY, with the event in wParam, and the child's handle and its id 7
    // sharing lParam, so the handle has to fit in 16 bits.
    const MSG notify = rec.Raw()[5];
    EXPECT_EQ(notify.wParam, WM_CREATE);
    EXPECT_EQ(LOWORD(notify.lParam), child);
    EXPECT_EQ(HIWORD(notify.lParam), 7);
}

TEST_F(WindowTest, AVisibleTopLevelWindowIsActivatedAndFocusedAfterCreation) {
    // Made visible from the start, so showing, activation and focus all happen inside the creation
    // call, and the log is read without a Clear.
    const HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, 0);
    // (The desktop may move a window as it shows it, with one more WM_MOVE: not counted here.)
    EXPECT_EQ(rec.Log({WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_SHOWWINDOW,
                       WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}),
              (V{"frame:WM_GETMINMAXINFO", "frame:WM_NCCREATE", "frame:WM_NCCALCSIZE", "frame:WM_CREATE",
                 "frame:WM_SIZE", "frame:WM_SHOWWINDOW", "frame:WM_ACTIVATEAPP", "frame:WM_NCACTIVATE",
                 "frame:WM_ACTIVATE", "frame:WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(GetFocus(), frame);
}

TEST_F(WindowTest, DestructionGoesDownWithWmDestroyAndUpWithWmNcDestroy) {
    const HWND frame = Frame();
    const HWND child = rec.Make("child", WS_CHILD, frame, 1);
    rec.Make("grandchild", WS_CHILD, child, 2);
    rec.Clear();
    ASSERT_TRUE(DestroyWindow(frame));
    // WM_DESTROY reaches a parent while its children still exist; WM_NCDESTROY reaches it after
    // they have gone, as its last message.
    EXPECT_EQ(rec.Log({WM_DESTROY, WM_NCDESTROY}),
              (V{"frame:WM_DESTROY", "child:WM_DESTROY", "grandchild:WM_DESTROY", "grandchild:WM_NCDESTROY",
                 "child:WM_NCDESTROY", "frame:WM_NCDESTROY"}));
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, AStaleHandleIsDetectedEverywhere) {
    const HWND frame = Frame();
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(DestroyWindow(frame));
    EXPECT_EQ(SendMessage(frame, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(frame, WM_USER, 0, 0));
    EXPECT_FALSE(ShowWindow(frame, SW_SHOW));
    RECT r;
    EXPECT_FALSE(GetClientRect(frame, &r));
    // If the new window took the old number at once, a stale handle would silently mean the wrong
    // window.
    const HWND next = Frame();
    EXPECT_NE(next, frame) << "a handle is not reused at once";
}

TEST_F(WindowTest, CreateReturningMinusOneFailsTheCreation) {
    // By the time WM_CREATE is refused the window already exists, so it has to be taken down with
    // the usual two messages before Make returns 0.
    rec.On(WM_CREATE, [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; });
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(rec.Log({WM_DESTROY, WM_NCDESTROY}), (V{"frame:WM_DESTROY", "frame:WM_NCDESTROY"}));
    EXPECT_EQ(CreateWindow("NoSuchClass", "x", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(CreateWindow(Recorder::kClass, "orphan", WS_CHILD, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
}

TEST_F(WindowTest, TreeParentsIdsAndLookups) {
    const HWND frame = Frame();
    const HWND a = rec.Make("a", WS_CHILD, frame, 500);
    const HWND b = rec.Make("b", WS_CHILD, frame, 501);
    // With WS_POPUP the window passed as parent becomes the owner: GetParent reports it, but the
    // pop-up is not among the frame's children.
    const HWND popup = rec.Make("popup", WS_POPUP, frame);
    EXPECT_EQ(GetParent(a), frame);
    EXPECT_EQ(GetParent(popup), frame) << "a pop-up's parent is its owner";
    EXPECT_FALSE(IsChild(frame, popup));
    EXPECT_EQ(GetDlgItem(frame, 501), b);
    EXPECT_EQ(GetDlgItem(frame, 502), 0);
    EXPECT_EQ(GetDlgCtrlID(a), 500);
    // Siblings are walked in the order they were made, `a` then `b`.
    EXPECT_EQ(GetWindow(frame, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(FindWindow(Recorder::kClass, "frame"), frame);
    EXPECT_EQ(FindWindow("testrecorder", nullptr), frame) << "class names ignore case";
    EXPECT_EQ(FindWindow(nullptr, "popup"), popup);
    EXPECT_EQ(FindWindow(nullptr, "a"), 0) << "child windows are not found";
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(popup)) << "owned pop-ups die with their owner";
}

TEST_F(WindowTest, TextGoesThroughMessagesAndIsCut) {
    const HWND frame = Frame();
    // The literal is split because "f" is a hex digit and would be read as part of the escape.
    ASSERT_TRUE(SetWindowText(frame,
                              "R\xE9"
                              "f. K7"));
    char buffer[4];
    // Four bytes hold three characters and the terminator, and the count returned leaves the
    // terminator out. The full text, "Réf. K7", has 7 characters, as the length below confirms.
    EXPECT_EQ(GetWindowText(frame, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer,
                 "R\xE9"
                 "f");
    EXPECT_EQ(GetWindowTextLength(frame), 7);
    EXPECT_EQ(platform::user::OuterWidget(frame)->windowTitle(), QString::fromUtf8("Réf. K7"));
}

TEST_F(WindowTest, StylesAndVisibilityFollowShowWindow) {
    const HWND frame = Frame();
    EXPECT_FALSE(IsWindowVisible(frame));
    EXPECT_FALSE(ShowWindow(frame, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_NE(GetActiveWindow(), frame) << "SW_SHOWNA does not activate";
    EXPECT_TRUE(GetWindowLong(frame, GWL_STYLE) & WS_VISIBLE);
    // The value written lacks WS_VISIBLE, yet the bit must survive; the SW_HIDE below then still
    // returns true for a window that was visible.
    SetWindowLong(frame, GWL_STYLE, WS_CHILD);
    EXPECT_TRUE(GetWindowLong(frame, GWL_STYLE) & WS_VISIBLE) << "a style write keeps visibility";
    EXPECT_TRUE(ShowWindow(frame, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(frame));
}

TEST_F(WindowTest, MoveWindowReportsSizeAndPlacementKeepsTheNormalRectangle) {
    const HWND frame = Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = rec.Make("child", WS_CHILD | WS_VISIBLE, frame, 1, {0, 0, 10, 10});
    rec.Clear();
    // Both place and size change, so both messages are due, WM_SIZE before WM_MOVE.
    MoveWindow(child, 20, 30, 120, 80, TRUE);
    EXPECT_EQ(rec.Log({WM_SIZE, WM_MOVE}), (V{"child:WM_SIZE", "child:WM_MOVE"}));
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 80);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    // Subtracting the frame's client origin removes the frame's place on the desktop, which the
    // test cannot know, and leaves the child's offset.
    EXPECT_EQ(p.x - origin.x, 20);
    EXPECT_EQ(p.y - origin.y, 30);
    // Converts `p` in place, back to the client origin it started from.
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 0);

    WINDOWPLACEMENT wp;
    ASSERT_TRUE(GetWindowPlacement(child, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(wp.rcNormalPosition.left, 20);
    // A child's normal rectangle is held as edges relative to its parent: 30 + 80 = 110.
    EXPECT_EQ(wp.rcNormalPosition.bottom, 110);

    ShowWindow(frame, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(frame));
    GetWindowPlacement(frame, &wp);
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // The edges 10 and 310 are those Frame was given, not those of the maximised window.
    EXPECT_EQ(wp.rcNormalPosition.left, 10) << "the normal rectangle survives maximising";
    EXPECT_EQ(wp.rcNormalPosition.right, 310);
    ShowWindow(frame, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(frame));
}

TEST_F(WindowTest, LastActivePopupIsTheOwnersLatestVisiblePopup) {
    const HWND frame = Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(GetLastActivePopup(frame), frame);
    // A pop-up made visible takes the activation from its owner.
    const HWND popup = rec.Make("popup", WS_POPUP | WS_VISIBLE, frame);
    EXPECT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(GetLastActivePopup(frame), popup);
    BringWindowToTop(frame);
    EXPECT_EQ(GetActiveWindow(), frame);
    // The frame is active again, but the answer remains the pop-up as long as it is visible; once
    // hidden, the frame stands for itself.
    EXPECT_EQ(GetLastActivePopup(frame), popup);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetLastActivePopup(frame), frame);
}

}  // namespace
