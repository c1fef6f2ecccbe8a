// Windows destroyed from inside the layer's own calls: by a message the call sends, from a
// paint, from a nested loop. Nothing may touch the freed entry or widget (the suite runs
// under AddressSanitizer too), the call returns, and the next loop turn frees what died.
// Also the handles (not given again soon), posted messages of a dead window and timer ids.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <set>

#include "platform/win/user/controls.h"
#include "platform/win/user/user_internal.h"
#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;

class LifetimeTest : public ::testing::Test {
  protected:
    Recorder rec;
    HWND Frame(DWORD style = WS_OVERLAPPEDWINDOW) {
        return rec.Make("frame", style, 0, 0, {10, 10, 310, 210});
    }
    HWND Child(HWND parent, const std::string& name = "child") {
        return rec.Make(name, WS_CHILD | WS_VISIBLE, parent, 1, {5, 5, 105, 55});
    }
    // Every destroyed window is freed at the next turn of a loop that runs no handler.
    void ExpectAllFreed() {
        MSG msg;
        PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
        EXPECT_EQ(platform::user::DeadWindowCount(), 0u);
    }
};

// A handler that destroys the window it gets the message for, once.
std::function<LRESULT(HWND, WPARAM, LPARAM)> DestroySelf() {
    return [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        DestroyWindow(hwnd);
        return 0;
    };
}

TEST_F(LifetimeTest, AWindowDestroyedByAMessageOfItsOwnCreationIsNotCreated) {
    for (UINT message : {WM_SIZE, WM_MOVE, WM_GETMINMAXINFO, WM_NCCREATE}) {
        SCOPED_TRACE(testing_win::MessageName(message));
        rec.On(message, DestroySelf());  // WM_NCCREATE answers 0 too: the creation fails
        EXPECT_EQ(Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE), 0);
        rec.Off(message);
        ExpectAllFreed();
    }
}

TEST_F(LifetimeTest, AParentDestroyingItselfOnParentNotifyTakesTheNewChildAlong) {
    const HWND frame = Frame();
    rec.On(WM_PARENTNOTIFY, [frame](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        if (hwnd == frame) {
            DestroyWindow(frame);
        }
        return 0;
    });
    EXPECT_EQ(Child(frame), 0);
    EXPECT_FALSE(IsWindow(frame));
    ExpectAllFreed();
}

TEST_F(LifetimeTest, DestroyingAChildWhoseParentDiesOnItsNotification) {
    const HWND frame = Frame();
    const HWND child = Child(frame);
    rec.On(WM_PARENTNOTIFY, [frame](HWND hwnd, WPARAM wParam, LPARAM) -> LRESULT {
        if (hwnd == frame && LOWORD(wParam) == WM_DESTROY) {
            DestroyWindow(frame);
        }
        return 0;
    });
    EXPECT_FALSE(DestroyWindow(child));  // the parent's destruction took it first
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(frame));
    ExpectAllFreed();
}

TEST_F(LifetimeTest, DisablingAFocusedWindowThatDiesOnKillFocus) {
    const HWND frame = Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = Child(frame);
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);
    rec.On(WM_KILLFOCUS, [child](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        if (hwnd == child) {
            DestroyWindow(child);
        }
        return 0;
    });
    EnableWindow(child, FALSE);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(IsWindow(frame));
    ExpectAllFreed();
}

TEST_F(LifetimeTest, ActivatingAWindowThatDiesOnActivateApp) {
    SetActiveWindow(0);
    const HWND frame = Frame();
    rec.On(WM_ACTIVATEAPP, DestroySelf());
    SetActiveWindow(frame);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(GetActiveWindow(), 0);
    ExpectAllFreed();
}

// Activating an MDI child activates its frame first: a frame that dies on WM_ACTIVATEAPP
// takes the client and the child along in the middle of the activation.
TEST_F(LifetimeTest, ActivatingAnMdiChildWhoseFrameDiesOnActivateApp) {
    const HWND frame = Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    CLIENTCREATESTRUCT ccs{0, 100};
    const HWND client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, frame, 0, 0,
                                     &ccs);
    const HWND one = rec.MakeMdiChild("one", client);
    const HWND two = rec.MakeMdiChild("two", client);
    ASSERT_NE(two, 0);
    SetActiveWindow(0);
    rec.On(WM_ACTIVATEAPP, [frame](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        if (hwnd == frame) {
            DestroyWindow(frame);
        }
        return 0;
    });
    SendMessage(client, WM_MDIACTIVATE, one, 0);
    SetFocus(one);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(one));
    ExpectAllFreed();
}

TEST_F(LifetimeTest, MovingAWindowThatDiesOnItsSize) {
    const HWND frame = Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = Child(frame);
    rec.On(WM_SIZE, [child](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        if (hwnd == child) {
            DestroyWindow(child);
        }
        return 0;
    });
    EXPECT_TRUE(MoveWindow(child, 1, 1, 80, 30, TRUE));
    EXPECT_FALSE(IsWindow(child));
    ExpectAllFreed();
}

// Hiding the focused edit moves Qt's focus to its sibling, whose notification makes the
// parent destroy itself: everything is gone, and ShowWindow returns.
TEST_F(LifetimeTest, HidingAFocusedEditWhoseSiblingsFocusDestroysTheParent) {
    const HWND frame = Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND first = CreateWindow("EDIT", "a", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 5, 80, 20, frame,
                                    static_cast<HMENU>(1), 0, nullptr);
    const HWND second = CreateWindow("EDIT", "b", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 30, 80, 20, frame,
                                     static_cast<HMENU>(2), 0, nullptr);
    SetFocus(first);
    rec.On(WM_COMMAND, [frame](HWND hwnd, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (hwnd == frame && wParam == 2 && HIWORD(lParam) == EN_SETFOCUS) {
            DestroyWindow(frame);
        }
        return 0;
    });
    ASSERT_NE(second, 0);
    ASSERT_EQ(GetFocus(), first);
    ShowWindow(first, SW_HIDE);
    Pump();
    SetFocus(second);  // where Qt did not move the focus itself
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(second));
    ExpectAllFreed();
}

// A loop run inside a paint (a dialog from WM_DRAWITEM or WM_PAINT) where a timer destroys
// the painting window: its widget must outlive the paint event.
class PaintLoopTest : public LifetimeTest {
  protected:
    // Runs messages until `target` is gone, as a dialog's loop would; the timer of the
    // frame (a recording window) destroys it.
    void LoopUntilDestroyed(HWND frame, HWND target) {
        rec.On(WM_TIMER, [target](HWND, WPARAM id, LPARAM) -> LRESULT {
            if (id == 7) {
                DestroyWindow(target);
            }
            return 0;
        });
        SetTimer(frame, 7, 1, nullptr);
        MSG msg;
        while (IsWindow(target) && GetMessage(&msg, 0, 0, 0)) {
            DispatchMessage(&msg);
        }
        KillTimer(frame, 7);
    }
};

TEST_F(PaintLoopTest, AnOwnerDrawnListDestroyedFromItsParentsDrawItem) {
    const HWND frame = Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND list =
        CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 5, 5,
                     120, 100, frame, static_cast<HMENU>(3), 0, nullptr);
    ASSERT_NE(list, 0);
    for (int i = 0; i < 5; ++i) {
        SendMessage(list, LB_ADDSTRING, 0, i + 1);
    }
    int drawn = 0;
    rec.On(WM_DRAWITEM, [this, frame, list, &drawn](HWND, WPARAM, LPARAM) -> LRESULT {
        if (drawn++ == 0) {
            LoopUntilDestroyed(frame, list);
        }
        return TRUE;
    });
    QPointer<QWidget> widget = platform::user::ClientWidget(list);
    ASSERT_TRUE(widget);
    widget->grab();
    EXPECT_GE(drawn, 1);
    EXPECT_FALSE(IsWindow(list));
    ExpectAllFreed();
    EXPECT_FALSE(widget);
}

TEST_F(PaintLoopTest, AWindowDestroyedInALoopRunFromItsOwnPaint) {
    const HWND frame = Frame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = Child(frame);
    int painted = 0;
    rec.On(WM_PAINT, [this, frame, child, &painted](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        if (hwnd == child && painted++ == 0) {
            LoopUntilDestroyed(frame, child);
        }
        EndPaint(hwnd, &ps);
        return 0;
    });
    QPointer<QWidget> widget = platform::user::ClientWidget(child);
    ASSERT_TRUE(widget);
    widget->grab();
    EXPECT_FALSE(IsWindow(child));
    ExpectAllFreed();
    EXPECT_FALSE(widget);
}

// A loop of PeekMessage only (a message box's) frees the windows destroyed meanwhile.
TEST_F(LifetimeTest, APeekMessageLoopFreesDestroyedWindows) {
    const HWND frame = Frame();
    QPointer<QWidget> last;
    for (int i = 0; i < 200; ++i) {
        const HWND child = Child(frame);
        last = platform::user::ClientWidget(child);
        DestroyWindow(child);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
        ASSERT_EQ(platform::user::DeadWindowCount(), 0u) << i;
    }
    EXPECT_FALSE(last);
}

// The old table gave a handle back after 4,080 creations: a stale handle then named the new
// window. Far more creations than that give every handle once only.
TEST_F(LifetimeTest, AHandleIsNotGivenAgainSoon) {
    const HWND frame = Frame();
    std::set<HWND> seen;
    for (int i = 0; i < 5000; ++i) {
        const HWND child = CreateWindow(Recorder::kClass, "", WS_CHILD, 0, 0, 1, 1, frame, 0, 0, nullptr);
        ASSERT_NE(child, 0);
        ASSERT_TRUE(seen.insert(child).second) << "handle given twice after " << i << " creations";
        DestroyWindow(child);
        if (i % 500 == 0) {
            Pump(1);
        }
    }
    for (HWND h : seen) {
        ASSERT_FALSE(IsWindow(h));
    }
}

TEST_F(LifetimeTest, AMessagePostedToAWindowDiesWithIt) {
    const HWND first = Frame();
    PostMessage(first, WM_USER + 5, 1, 2);
    DestroyWindow(first);
    const HWND second = Frame();
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER + 5, WM_USER + 5, PM_REMOVE));
    rec.Clear();
    Pump();
    EXPECT_TRUE(rec.Log({WM_USER + 5}).empty());
    DestroyWindow(second);
}

TEST_F(LifetimeTest, TimerIdZeroIsAnIdLikeAnyOther) {
    const HWND frame = Frame();
    std::vector<WPARAM> ticks;
    rec.On(WM_TIMER, [&ticks](HWND, WPARAM id, LPARAM) -> LRESULT {
        ticks.push_back(id);
        return 0;
    });
    EXPECT_NE(SetTimer(frame, 0, 1, nullptr), 0u);
    EXPECT_EQ(SetTimer(frame, 5, 1, nullptr), 5u);
    EXPECT_FALSE(KillTimer(frame, 1));  // no timer 1
    auto seen = [&](WPARAM id) { return std::find(ticks.begin(), ticks.end(), id) != ticks.end(); };
    QElapsedTimer clock;
    clock.start();
    while (!(seen(0) && seen(5)) && clock.elapsed() < 5000) {
        Pump(1);
    }
    EXPECT_TRUE(seen(0));
    EXPECT_TRUE(seen(5));
    EXPECT_TRUE(KillTimer(frame, 0));  // only timer 0
    EXPECT_FALSE(KillTimer(frame, 0));
    EXPECT_TRUE(KillTimer(frame, 5));  // timer 5 was still running
    DestroyWindow(frame);
}

}  // namespace
