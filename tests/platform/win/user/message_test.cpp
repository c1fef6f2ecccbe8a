// Messages: synchronous sends, the queue and its filters, local loops, registered
// messages and timers.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;
using V = std::vector<std::string>;

// WM_USER is 1024, so these two are 1034 and 1035. The recorder has no name for them and logs
// "#1034" and "#1035".
constexpr UINT WM_PING = WM_USER + 10;
constexpr UINT WM_PONG = WM_USER + 11;

// The windows are made by the member initialisers, after the recorder they need. SetUp runs later
// and clears what their creation logged.
class MessageTest : public ::testing::Test {
  protected:
    Recorder rec;
    HWND a = rec.Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {0, 0, 200, 100});
    HWND b = rec.Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {300, 0, 500, 100});
    void SetUp() override { rec.Clear(); }
};

TEST_F(MessageTest, APostedMessageArrivesAfterTheSentOneThatPostedIt) {
    rec.On(WM_PING, [this](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        // Posted before the send below, yet it must arrive after it: a send calls the window
        // procedure directly, while a post waits in the queue.
        PostMessage(b, WM_PONG, 0, 0);
        SendMessage(b, WM_USER, 0, 0);
        return 42;
    });
    EXPECT_EQ(SendMessage(a, WM_PING, 0, 0), 42);
    const std::vector<UINT> ours{WM_PING, WM_PONG, WM_USER};
    EXPECT_EQ(rec.Log(ours), (V{"a:#1034", "b:WM_USER"})) << "nothing posted is delivered during the send";
    Pump();
    EXPECT_EQ(rec.Log(ours), (V{"a:#1034", "b:WM_USER", "b:#1035"}));
}

TEST_F(MessageTest, PeekMessageTakesARangeAndLeavesTheRest) {
    PostMessage(a, WM_USER, 1, 0);
    PostMessage(a, WM_KEYDOWN, VK_F1, 0);
    PostMessage(b, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
    PostMessage(a, WM_USER, 2, 0);
    MSG m;
    // The mouse message is third in the queue, but the range skips the two before it. PM_NOREMOVE
    // leaves it in place, and it is found again further down.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
    EXPECT_EQ(m.hwnd, b);
    ASSERT_TRUE(PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(VK_F1));
    EXPECT_FALSE(PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) << "it was removed";
    // The window filter passes over b's mouse message. What remains is that message and then the
    // second WM_USER, which the unfiltered calls take in this order.
    ASSERT_TRUE(PeekMessage(&m, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 1u) << "the first of the window's messages, in order";
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_MOUSEMOVE);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, MessagesOfADestroyedWindowAreDropped) {
    const HWND c = rec.Make("c", WS_OVERLAPPED);
    PostMessage(c, WM_USER, 0, 0);
    DestroyWindow(c);
    MSG m;
    // The range is WM_USER alone, so other messages left in the queue cannot affect the result.
    EXPECT_FALSE(PeekMessage(&m, 0, WM_USER, WM_USER, PM_REMOVE));
}

// The shape of a splitter drag: only keyboard and mouse messages are taken; the others
// wait, undispatched, until the loop is over.
TEST_F(MessageTest, ALocalLoopTakesOnlyKeyboardAndMouseMessages) {
    QWidget* client = platform::user::ClientWidget(a);
    QTest::keyClick(client, Qt::Key_Right);
    PostMessage(a, WM_PING, 0, 0);
    QTest::keyClick(client, Qt::Key_Return);
    std::vector<UINT> taken;
    for (bool done = false; !done;) {
        MSG m;
        // Keys are asked for first and the mouse next, so WM_PING matches neither range and stays
        // queued. When both fail, the loop sleeps in WaitMessage and does not spin.
        if (!PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) &&
            !PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        taken.push_back(m.message);
        // The loop ends on the press of Return, so the release of that key is still queued. That
        // is why three messages are taken and not four.
        done = m.message == WM_KEYDOWN && m.wParam == VK_RETURN;
    }
    EXPECT_EQ(taken, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN}));
    EXPECT_TRUE(rec.Log({WM_PING}).empty()) << "the posted message was not dispatched during the loop";
    Pump();
    EXPECT_EQ(rec.Log({WM_PING}), (V{"a:#1034"}));
}

TEST_F(MessageTest, ARegisteredMessageIsAnsweredByAnotherWindow) {
    const UINT query = RegisterWindowMessage("DMQueryReceive");
    // Registered messages have numbers from 0xC000 up, above those a program defines from WM_USER
    // or WM_APP.
    EXPECT_GE(query, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("dmqueryreceive"), query) << "names ignore case";
    EXPECT_NE(RegisterWindowMessage("Other"), query);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    const UINT asked = query;
    // The handler serves both windows and has to tell them apart by handle. It writes through a
    // pointer to the sender's local, which is valid because SendMessage waits for the answer.
    rec.On(query, [this](HWND hwnd, WPARAM, LPARAM lParam) -> LRESULT {
        if (hwnd == b) {
            *reinterpret_cast<char*>(lParam) = 'K';
        }
        return 0;
    });
    char letter = 0;
    SendMessage(b, asked, 0, reinterpret_cast<LPARAM>(&letter));
    EXPECT_EQ(letter, 'K');
    letter = 0;
    SendMessage(a, asked, 0, reinterpret_cast<LPARAM>(&letter));
    EXPECT_EQ(letter, 0) << "a window that does not accept leaves the byte alone";
}

TEST_F(MessageTest, GetMessageEndsOnQuitAfterTheQueuedMessages) {
    PostMessage(a, WM_PING, 0, 0);
    PostQuitMessage(3);
    MSG m;
    // WM_PING comes out first although the quit was already requested. GetMessage then returns
    // FALSE for WM_QUIT, whose wParam is the exit code.
    EXPECT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_PING);
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
}

// Lets Qt's timers run for `ms` from inside the layer's own PeekMessage, as a program's
// loop would: Qt's loop alone (QTest::qWait) dispatches queued messages itself.
void PumpFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    MSG none;
    while (clock.elapsed() < ms) {
        // The range holds one number that these tests do not post, so the call finds nothing and
        // the queue keeps its contents while timers run.
        PeekMessage(&none, 0, WM_USER + 999, WM_USER + 999, PM_NOREMOVE);
    }
}

TEST_F(MessageTest, TimersPostOneMessageAtATimeUntilKilled) {
    ASSERT_EQ(SetTimer(a, 5, 20, nullptr), 5u);
    MSG m;
    // Wait for the first tick however busy the machine is, then let some fifteen more
    // intervals pass: they must not add messages while one is queued. (Each PeekMessage
    // of the count lets timers run, so a tick may land while the queue is being read.)
    QElapsedTimer waited;
    waited.start();
    // The first tick is seen but left in the queue, because a waiting message is what must hold
    // back the next ones. The limit of ten seconds keeps a dead timer from hanging the test.
    while (!PeekMessage(&m, 0, WM_TIMER, WM_TIMER, PM_NOREMOVE) && waited.elapsed() < 10000) {
    }
    ASSERT_EQ(m.message, WM_TIMER);
    PumpFor(300);
    int timers = 0;
    while (PeekMessage(&m, 0, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        EXPECT_EQ(m.hwnd, a);
        EXPECT_EQ(m.wParam, 5u);
        ++timers;
    }
    EXPECT_GE(timers, 1);
    // One tick was waiting, and a second may arrive once the first has been removed. Without the
    // rule there could be about fifteen, from 300 ms at 20 ms each.
    EXPECT_LE(timers, 2) << "timer messages do not pile up";
    EXPECT_TRUE(KillTimer(a, 5));
    // Three intervals long, enough for a timer that was still alive to show itself.
    PumpFor(60);
    EXPECT_FALSE(PeekMessage(&m, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_FALSE(KillTimer(a, 5));
}

TEST_F(MessageTest, CloseDestroysByDefault) {
    SendMessage(a, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(a));
    // The second route goes through the system command, and being posted it takes effect in Pump.
    PostMessage(b, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(IsWindow(b));
}

}  // namespace
