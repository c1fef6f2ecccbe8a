// Input: keys into WM_KEYDOWN / WM_CHAR with CP1252 codes, mouse messages in client
// coordinates, capture across windows, focus, cursors and the pointer.
#include <gtest/gtest.h>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "platform/win/user/wait_cursor.h"
#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;
using V = std::vector<std::string>;

// Two top-level windows side by side, a from x 0 to 200 and b from 300 to 500, so neither covers
// the other. rec is declared before them because their initializers call it, and members are
// initialized in declaration order.
class InputTest : public ::testing::Test {
  protected:
    Recorder rec;
    HWND a = rec.Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {0, 0, 200, 100});
    HWND b = rec.Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {300, 0, 500, 100});
    QWidget* Client(HWND h) { return platform::user::ClientWidget(h); }
    // Creation and focus produce messages of their own. They are pumped and dropped, so a test
    // sees only what it causes itself.
    void SetUp() override {
        SetFocus(a);
        Pump();
        rec.Clear();
    }
    // The messages of one kind that reached the windows, after a pump.
    std::vector<MSG> Got(UINT message) {
        Pump();
        std::vector<MSG> out;
        for (const MSG& m : rec.Raw()) {
            if (m.message == message) {
                out.push_back(m);
            }
        }
        return out;
    }
    // Both events go straight to the client widget of a, whatever widget Qt holds as focused. A
    // key that yields no character is sent with an empty text.
    void SendKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QCoreApplication::sendEvent(Client(a), &press);
        QCoreApplication::sendEvent(Client(a), &release);
    }
};

struct KeyCase {
    Qt::Key key;
    int vk;
};

class VirtualKeyTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(VirtualKeyTest, KeyArrivesAsItsVirtualKey) {
    SendKey(GetParam().key, QString());
    const auto down = Got(WM_KEYDOWN);
    const auto up = Got(WM_KEYUP);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(down[0].hwnd, a);
    EXPECT_EQ(down[0].wParam, static_cast<WPARAM>(GetParam().vk));
    // The mask is bit 31 (transition) plus bit 30 (previous state), and both must be set.
    EXPECT_EQ(up[0].lParam & 0xC0000000, 0xC0000000)
        << "a release has the transition and previous-state bits";
}

// Return and the keypad's Enter share one virtual key. A letter's virtual key is its capital in
// ASCII, hence 'A' although no Shift is held.
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyTest,
                         ::testing::Values(KeyCase{Qt::Key_F1, VK_F1}, KeyCase{Qt::Key_Insert, VK_INSERT},
                                           KeyCase{Qt::Key_Delete, VK_DELETE}, KeyCase{Qt::Key_Left, VK_LEFT},
                                           KeyCase{Qt::Key_Right, VK_RIGHT}, KeyCase{Qt::Key_Up, VK_UP},
                                           KeyCase{Qt::Key_Down, VK_DOWN}, KeyCase{Qt::Key_Return, VK_RETURN},
                                           KeyCase{Qt::Key_Enter, VK_RETURN},
                                           KeyCase{Qt::Key_Escape, VK_ESCAPE}, KeyCase{Qt::Key_Tab, VK_TAB},
                                           KeyCase{Qt::Key_Backspace, VK_BACK}, KeyCase{Qt::Key_A, 'A'}));

// The codes are the wParam values of the WM_CHAR messages expected, in order. An empty list means
// that no message may come.
struct CharCase {
    const char* utf8;
    std::vector<WPARAM> codes;
};

class CharacterTest : public InputTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(CharacterTest, TypedCharactersArriveAsCp1252Codes) {
    // The key is unknown on purpose: the character can then come only from the event's text.
    SendKey(Qt::Key_unknown, QString::fromUtf8(GetParam().utf8));
    std::vector<WPARAM> codes;
    for (const MSG& m : Got(WM_CHAR)) {
        codes.push_back(m.wParam);
    }
    EXPECT_EQ(codes, GetParam().codes);
}

// é keeps its Unicode value, 0xE9, but € is U+20AC and must become 0x80, so passing the code point
// through or cutting it to a byte would fail.
INSTANTIATE_TEST_SUITE_P(Characters, CharacterTest,
                         ::testing::Values(CharCase{"a", {'a'}}, CharCase{"é", {0xE9}}, CharCase{"œ", {0x9C}},
                                           CharCase{"€", {0x80}}, CharCase{"\r", {13}},
                                           CharCase{"\xe2\x82\xbd", {}} /* no CP1252 code */));

TEST_F(InputTest, CharactersComposedByAnInputMethodArrive) {
    QInputMethodEvent event;
    // One commit carries two characters without any key press, and each must give its own WM_CHAR,
    // in the order of the text.
    event.setCommitString(QString::fromUtf8("çà"));
    QCoreApplication::sendEvent(Client(a), &event);
    const auto chars = Got(WM_CHAR);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, 0xE7u);
    EXPECT_EQ(chars[1].wParam, 0xE0u);
}

TEST_F(InputTest, KeyStateFollowsShiftAndControl) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QCoreApplication::sendEvent(Client(a), &press);
    // GetKeyState sets the high bit of a signed short for a key that is down, so down reads as
    // negative. Nothing has been pumped yet: the state must change with the Qt event itself.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(Client(a), &release);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // No press of the Control key is sent. Its state has to come from the modifiers of the C
    // press.
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03");
    QCoreApplication::sendEvent(Client(a), &ctrl);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    Pump();
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndKeys) {
    QTest::mouseClick(Client(a), Qt::LeftButton, Qt::ShiftModifier, QPoint(15, 25));
    QTest::mouseDClick(Client(a), Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));
    QTest::mouseClick(Client(a), Qt::RightButton, Qt::NoModifier, QPoint(40, 30));
    const auto down = Got(WM_LBUTTONDOWN);
    // The double click can add presses of its own, so only a minimum is checked. The first entry
    // is the Shift click, which was sent first.
    ASSERT_GE(down.size(), 1u);
    EXPECT_EQ(MAKEPOINT(down[0].lParam).x, 15);
    EXPECT_EQ(MAKEPOINT(down[0].lParam).y, 25);
    EXPECT_TRUE(down[0].wParam & MK_LBUTTON);
    EXPECT_TRUE(down[0].wParam & MK_SHIFT);
    EXPECT_EQ(Got(WM_LBUTTONDBLCLK).size(), 1u) << "the class asked for double clicks";
    ASSERT_EQ(Got(WM_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(MAKEPOINT(Got(WM_RBUTTONDOWN)[0].lParam).x, 40);
}

TEST_F(InputTest, QueuedMovesKeepOnlyTheLatestPosition) {
    for (int x : {10, 11, 12}) {
        // Local and global positions describe the same point, as in a real move.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), Client(a)->mapToGlobal(QPointF(x, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Client(a), &move);
    }
    QTest::mouseClick(Client(a), Qt::LeftButton, Qt::NoModifier, QPoint(12, 5));
    MSG m;
    std::vector<std::pair<UINT, int>> queued;
    // The queue is read directly, since Got would dispatch the messages to the windows. Moves at
    // 10, 11 and 12 must leave one WM_MOUSEMOVE at 12, followed by the press and the release.
    while (PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        queued.emplace_back(m.message, MAKEPOINT(m.lParam).x);
    }
    ASSERT_GE(queued.size(), 3u);
    EXPECT_EQ(queued[0], std::make_pair(WM_MOUSEMOVE, 12));
    EXPECT_EQ(queued[1].first, WM_LBUTTONDOWN) << "a click is never merged away";
}

TEST_F(InputTest, CaptureSendsTheMouseToOneWindowAcrossTwo) {
    POINT inA{50, 50};
    ClientToScreen(a, &inA);
    POINT inB{30, 20};
    ClientToScreen(b, &inB);
    EXPECT_EQ(WindowFromPoint(inA), a);
    EXPECT_EQ(WindowFromPoint(inB), b);

    // SetCapture returns the window that had the capture before, here none.
    EXPECT_EQ(SetCapture(a), 0);
    EXPECT_EQ(GetCapture(), a);
    QTest::mouseMove(Client(b), QPoint(30, 20));
    auto moves = Got(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().hwnd, a) << "captured: the move goes to a";
    // inA.x - 50 is the screen position of a's client edge. With client edges at 0 and 300, say,
    // inB.x is 330 and a must be told 330, beyond its own width.
    EXPECT_EQ(MAKEPOINT(moves.back().lParam).x, inB.x - (inA.x - 50)) << "in a's client coordinates";

    ReleaseCapture();
    // The captured moves are dropped, so what follows can come only from the move after the
    // release.
    rec.Clear();
    QTest::mouseMove(Client(b), QPoint(31, 21));
    moves = Got(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().hwnd, b);
    EXPECT_EQ(MAKEPOINT(moves.back().lParam).x, 31);
}

TEST_F(InputTest, FocusMovesWithKillAndSetFocus) {
    const HWND child = rec.Make("child", WS_CHILD | WS_VISIBLE, a, 3, {0, 0, 50, 50});
    rec.Clear();
    // The return value is the window that lost the focus: a, which got it in SetUp.
    EXPECT_EQ(SetFocus(child), a);
    EXPECT_EQ(rec.Log({WM_KILLFOCUS, WM_SETFOCUS}), (V{"a:WM_KILLFOCUS", "child:WM_SETFOCUS"}));
    EXPECT_EQ(GetFocus(), child);
    rec.Clear();
    SetFocus(b);
    EXPECT_EQ(GetActiveWindow(), b) << "focus in another top-level window activates it";
    // Activation comes before focus: a is deactivated, b activated, and only then does the focus
    // leave the child for b.
    EXPECT_EQ(rec.Log({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
              (V{"a:WM_ACTIVATE", "b:WM_ACTIVATE", "child:WM_KILLFOCUS", "b:WM_SETFOCUS"}));
    DestroyWindow(b);
    // The focus does not fall back to a when its owner is destroyed.
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(InputTest, SetCursorFollowsTheHitCodeOfTheWindowUnderThePointer) {
    const HCURSOR cross = LoadCursor(0, IDC_CROSS);
    ASSERT_NE(cross, 0);
    // Loading a system cursor again gives the same handle, which the other tests rely on when they
    // compare GetCursor with a new LoadCursor.
    EXPECT_EQ(LoadCursor(0, IDC_CROSS), cross);
    int hits = 0;
    rec.On(WM_SETCURSOR, [&](HWND hwnd, WPARAM wParam, LPARAM lParam) -> LRESULT {
        EXPECT_EQ(static_cast<HWND>(wParam), hwnd);
        // The low word of lParam is the hit code and the high word the mouse message that raised
        // the question. Anything but a move over the client area gets the default answer.
        if (LOWORD(lParam) == HTCLIENT && HIWORD(lParam) == WM_MOUSEMOVE) {
            ++hits;
            SetCursor(cross);
            return TRUE;
        }
        return DefWindowProc(hwnd, WM_SETCURSOR, wParam, lParam);
    });
    QTest::mouseMove(Client(a), QPoint(10, 10));
    EXPECT_GE(hits, 1);
    EXPECT_EQ(GetCursor(), cross);
    // The Qt widget must show the shape too, not just the value GetCursor reports.
    EXPECT_EQ(Client(a)->cursor().shape(), Qt::CrossCursor);
}

TEST_F(InputTest, TheWindowUnderThePointerShowsItsClassCursorUnlessAParentTakesOver) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(0, IDC_CROSS);
    wc.lpszClassName = "TestCross";
    RegisterClass(&wc);
    // The child covers x 50 to 109 and y 10 to 49 of a, so the later move to (10, 60) lands on a
    // itself.
    const HWND child = CreateWindow("TestCross", "", WS_CHILD | WS_VISIBLE, 50, 10, 60, 40, a, 9, 0, nullptr);
    ASSERT_NE(child, 0);
    QTest::mouseMove(Client(child), QPoint(5, 5));
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_CROSS));
    QTest::mouseMove(Client(a), QPoint(10, 60));
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));

    std::vector<HWND> asked;
    // The child's window procedure is DefWindowProc, so this handler is reached through the
    // parent, which is asked before the class cursor applies. Returning TRUE ends the matter
    // there.
    rec.On(WM_SETCURSOR, [&](HWND hwnd, WPARAM wParam, LPARAM) -> LRESULT {
        asked.push_back(static_cast<HWND>(wParam));
        SetCursor(LoadCursor(0, IDC_WAIT));
        return TRUE;  // the parent decides for its children too
    });
    QTest::mouseMove(Client(child), QPoint(6, 6));
    EXPECT_EQ(asked, std::vector<HWND>{child}) << "asked with the child under the pointer";
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
    DestroyWindow(child);
}

TEST_F(InputTest, AWaitCursorGivesBackTheCursorBeforeIt) {
    SetCursor(LoadCursor(0, IDC_CROSS));
    {
        platform::user::WaitCursor outer;
        EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
        // A cursor set inside the scope is what the inner object saves and restores. The outer one
        // still returns to the cross it found, not to this arrow.
        SetCursor(LoadCursor(0, IDC_ARROW));
        {
            platform::user::WaitCursor inner;
            EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_WAIT));
        }
        EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW)) << "the inner one unwinds to the arrow";
    }
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_CROSS));
}

TEST_F(InputTest, ClipCursorConfinesThePointer) {
    RECT box{100, 100, 200, 150};
    ClipCursor(&box);
    SetCursorPos(500, 20);
    POINT p;
    GetCursorPos(&p);
    // The right and bottom edges of the box are exclusive, so x 500 is held at 199, while y 20 is
    // raised to the top edge, 100.
    EXPECT_EQ(p.x, 199);
    EXPECT_EQ(p.y, 100);
    // A null rectangle lifts the limit, and the same move now reaches x 500.
    ClipCursor(nullptr);
    SetCursorPos(500, 20);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 500);
}

TEST_F(InputTest, MetricsAreThoseOfTheScreenAndStyle) {
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_LE(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CXSCREEN));
    // The width of a full-screen client area may equal the screen's, but the height must be
    // smaller, as the caption takes its share.
    EXPECT_LT(GetSystemMetrics(SM_CYFULLSCREEN), GetSystemMetrics(SM_CYSCREEN));
    for (int m : {SM_CXDLGFRAME, SM_CXHSCROLL, SM_CXVSCROLL, SM_CXFRAME, SM_CYFRAME, SM_CXBORDER, SM_CYBORDER,
                  SM_CYCAPTION}) {
        EXPECT_GT(GetSystemMetrics(m), 0) << m;
    }
    const LONG units = GetDialogBaseUnits();
    // The low word is the average character width of the dialog font and the high word its height,
    // so the height has to be the larger.
    EXPECT_GT(LOWORD(units), 3);
    EXPECT_GT(HIWORD(units), LOWORD(units));
}

}  // namespace
