// The MDI client: its children, their activation messages in order, and the window list
// it keeps in the frame's menu.
#include <gtest/gtest.h>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;
using V = std::vector<std::string>;

// The id handed to the client for its first child; further children count up from it, so the
// second is 4001. It stays clear of the menu's own commands (101, 110, 111), so a list command
// cannot be taken for one of them.
constexpr UINT kFirstChild = 4000;

// Gives each test a new frame with a menu bar and an empty MDI client inside it. The recorder is a
// member and the frame is destroyed in TearDown, before members go, so messages sent during
// destruction still find it alive.
class MdiTest : public ::testing::Test {
  protected:
    Recorder rec;
    HMENU menu = CreateMenu();
    // The pop-up to which the client adds its window list. It is kept as a member because
    // ListItems reads the list back from it.
    HMENU data = CreatePopupMenu();
    HWND frame = 0;
    HWND client = 0;

    // The order matters: the menus are filled before the frame takes the bar, and the frame must
    // exist before it can be the client's parent.
    void SetUp() override {
        const HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 101, "&Quitter");
        AppendMenu(data, MF_STRING, 110, "&K7");
        AppendMenu(data, MF_STRING, 111, "&Films");
        AppendMenu(menu, MF_POPUP, file, "&Fichier");
        // The literal is in two pieces because a hex escape takes in all the hex digits after it:
        // written in one piece, the "e" of "es" would join \xE9 and make a value too large for a
        // char.
        AppendMenu(menu, MF_POPUP, data,
                   "&Donn\xE9"
                   "es");
        frame = CreateWindow(Recorder::kClass, "Bobinex", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, 0,
                             menu, 0, nullptr);
        rec.Name(frame, "frame");
        // Tells the client which pop-up holds the window list and where child ids start. It is a
        // local passed by address, which is enough because creation finishes before CreateWindow
        // returns.
        CLIENTCREATESTRUCT ccs{data, kFirstChild};
        client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 400,
                              frame, 0, 0, &ccs);
        rec.Name(client, "client");
    }
    // The client is a child of the frame, so destroying the frame takes the client and its
    // remaining children with it.
    void TearDown() override { DestroyWindow(frame); }

    // Takes a snapshot of the pop-up by position, one string per item, with " *" added to a
    // checked one. A separator has no text and gives "". The buffer limits a text to 63 characters
    // and its terminator.
    std::vector<std::string> ListItems() {
        std::vector<std::string> out;
        for (int i = 0; i < GetMenuItemCount(data); ++i) {
            char text[64];
            GetMenuString(data, i, text, sizeof text, MF_BYPOSITION);
            const bool checked = GetMenuState(data, i, MF_BYPOSITION) & MF_CHECKED;
            out.push_back(std::string(text) + (checked ? " *" : ""));
        }
        return out;
    }
    // A filter for Recorder::Log: it selects messages, while the log keeps them in order of
    // arrival. The order written here is therefore not an expectation.
    static const std::vector<UINT>& Activation() {
        static const std::vector<UINT> m{WM_NCACTIVATE, WM_MDIACTIVATE, WM_CHILDACTIVATE, WM_SETFOCUS,
                                         WM_KILLFOCUS};
        return m;
    }
};

TEST_F(MdiTest, ANewChildIsActivatedInThePlatformsOrder) {
    ASSERT_NE(client, 0);
    // Drops what the windows received during SetUp, so the log starts with the child's creation.
    rec.Clear();
    const HWND one = rec.MakeMdiChild("one", client);
    ASSERT_NE(one, 0);
    EXPECT_EQ(GetParent(one), client);
    // The frame has the focus until the first child exists, hence its WM_KILLFOCUS. Focus moves
    // last, after the child has been activated.
    EXPECT_EQ(rec.Log(Activation()), (V{"one:WM_NCACTIVATE", "one:WM_MDIACTIVATE", "one:WM_CHILDACTIVATE",
                                        "frame:WM_KILLFOCUS", "one:WM_SETFOCUS"}));
    rec.Clear();
    const HWND two = rec.MakeMdiChild("two", client);
    // With a child already active, the loser gets both of its deactivation messages before the
    // winner hears anything, and the focus changes hands at the end.
    EXPECT_EQ(rec.Log(Activation()),
              (V{"one:WM_NCACTIVATE", "one:WM_MDIACTIVATE", "two:WM_NCACTIVATE", "two:WM_MDIACTIVATE",
                 "two:WM_CHILDACTIVATE", "one:WM_KILLFOCUS", "two:WM_SETFOCUS"}));
    // WM_MDIACTIVATE: wParam says whether this child gains, lParam = MAKELONG(activated, deactivated).
    std::vector<MSG> mdi;
    // The log gives just names, so the raw messages are needed to check the parameters.
    for (const MSG& m : rec.Raw()) {
        if (m.message == WM_MDIACTIVATE) {
            mdi.push_back(m);
        }
    }
    ASSERT_EQ(mdi.size(), 2u);
    EXPECT_EQ(mdi[0].hwnd, one);
    EXPECT_EQ(mdi[0].wParam, 0u);
    EXPECT_EQ(mdi[1].wParam, 1u);
    // Window handles fit in 16 bits here, which is what lets two of them share one lParam.
    EXPECT_EQ(LOWORD(mdi[1].lParam), two);
    EXPECT_EQ(HIWORD(mdi[1].lParam), one);
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), two);

    rec.Clear();
    // Sent to the client, WM_MDIACTIVATE is a request naming the child in wParam; the children
    // then receive the same message as a notification.
    SendMessage(client, WM_MDIACTIVATE, one, 0);
    EXPECT_EQ(rec.Log(Activation()),
              (V{"two:WM_NCACTIVATE", "two:WM_MDIACTIVATE", "one:WM_NCACTIVATE", "one:WM_MDIACTIVATE",
                 "one:WM_CHILDACTIVATE", "two:WM_KILLFOCUS", "one:WM_SETFOCUS"}));
    rec.Clear();
    SendMessage(client, WM_MDIACTIVATE, one, 0);
    EXPECT_TRUE(rec.Log(Activation()).empty()) << "activating the active child does nothing";
}

TEST_F(MdiTest, FocusOnAnInactiveChildBringsItForward) {
    const HWND one = rec.MakeMdiChild("one", client);
    const HWND two = rec.MakeMdiChild("two", client);
    // The child created last is the active one, so the focus has to pull the activation over to
    // the first. BringWindowToTop below is a second way to the same result.
    SetFocus(one);
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), one);
    EXPECT_EQ(GetFocus(), one);
    BringWindowToTop(two);
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), two);
}

TEST_F(MdiTest, AClickInAnInactiveChildActivatesIt) {
    const HWND one = rec.MakeMdiChild("one", client);
    const HWND two = rec.MakeMdiChild("two", client);
    ASSERT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), two);
    QWidget* inside = platform::user::ClientWidget(one);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), inside->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the event is handled, so activation and focus are checked before the
    // queue is pumped. The button message is looked for after Pump.
    QCoreApplication::sendEvent(inside, &press);
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), one);
    EXPECT_EQ(GetFocus(), one);
    Pump();
    EXPECT_EQ(rec.Log({WM_LBUTTONDOWN}), (V{"one:WM_LBUTTONDOWN"})) << "and the click still arrives";
}

TEST_F(MdiTest, TheWindowListFollowsChildrenTitlesAndActivation) {
    // Just the two fixed items; the last check compares with this to prove that the client removed
    // all it had added.
    const std::vector<std::string> before = ListItems();
    const HWND one = rec.MakeMdiChild("Liste des K7", client);
    const HWND two = rec.MakeMdiChild("Liste des Films", client);
    // The separator is at position 2 and the children start at position 3, numbered from &1 in
    // order of creation. The mark is on the second child, active because it is the newest.
    EXPECT_EQ(ListItems(), (V{"&K7", "&Films", "", "&1 Liste des K7", "&2 Liste des Films *"}));
    EXPECT_EQ(GetMenuItemID(data, 3), kFirstChild);
    EXPECT_EQ(GetMenuItemID(data, 4), kFirstChild + 1);

    SetWindowText(one, "Liste des cassettes");
    // Neither the new title nor the activation is followed by a call to refresh the menu: the list
    // has to follow on its own.
    SendMessage(client, WM_MDIACTIVATE, one, 0);
    EXPECT_EQ(ListItems(), (V{"&K7", "&Films", "", "&1 Liste des cassettes *", "&2 Liste des Films"}));

    // The frame's default processing of a list command activates that child.
    DefFrameProc(frame, client, WM_COMMAND, kFirstChild + 1, 0);
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), two);

    // The second child now moves from "&2" and id 4001 to "&1" and id 4000. Its control id and its
    // list command are the same number.
    SendMessage(client, WM_MDIDESTROY, one, 0);
    EXPECT_FALSE(IsWindow(one));
    EXPECT_EQ(ListItems(), (V{"&K7", "&Films", "", "&1 Liste des Films *"}));
    EXPECT_EQ(GetDlgCtrlID(two), static_cast<int>(kFirstChild)) << "ids stay contiguous";
    // Destroyed directly this time, not through the client, which must still notice.
    DestroyWindow(two);
    EXPECT_EQ(ListItems(), before) << "no list and no separator without children";
}

TEST_F(MdiTest, DestroyingTheActiveChildActivatesThePreviousOne) {
    const HWND one = rec.MakeMdiChild("one", client);
    const HWND two = rec.MakeMdiChild("two", client);
    const HWND three = rec.MakeMdiChild("three", client);
    // Makes the history three, one, three. The child active before the last one is then "one",
    // while creation order would point to "two", so the test can tell the two rules apart.
    SendMessage(client, WM_MDIACTIVATE, one, 0);
    SendMessage(client, WM_MDIACTIVATE, three, 0);
    rec.Clear();
    SendMessage(three, WM_CLOSE, 0, 0);  // the child's default close goes through the client
    EXPECT_FALSE(IsWindow(three));
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), one);
    EXPECT_EQ(rec.Log({WM_MDIACTIVATE}), (V{"three:WM_MDIACTIVATE", "one:WM_MDIACTIVATE"}));
    EXPECT_TRUE(IsWindow(two));
}

// Closing the last child leaves no active child: the client once took itself for one
// (found by walking up from the dead child's frame) and was sent activation messages.
TEST_F(MdiTest, ClosingTheLastChildLeavesNoActiveChild) {
    const HWND one = rec.MakeMdiChild("one", client);
    const HWND two = rec.MakeMdiChild("two", client);
    // Makes "two" inactive, so that destroying it causes no change of activation and the log holds
    // the loss of "one" alone.
    SendMessage(client, WM_MDIACTIVATE, one, 0);
    rec.Clear();
    SendMessage(client, WM_MDIDESTROY, two, 0);
    DestroyWindow(one);
    EXPECT_FALSE(IsWindow(one));
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), 0);
    EXPECT_EQ(rec.Log({WM_MDIACTIVATE}), (V{"one:WM_MDIACTIVATE"})) << "only the active child hears of it";
    // An emptied client must still activate the next child it gets.
    const HWND three = rec.MakeMdiChild("three", client);
    EXPECT_EQ(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), three);
}

TEST_F(MdiTest, CascadeMaximiseAndPlacementOfChildren) {
    const HWND one = rec.MakeMdiChild("one", client);
    const HWND two = rec.MakeMdiChild("two", client);
    // MoveWindow takes a width, while the placement holds edges: left 10 and width 200 give right
    // 210.
    MoveWindow(one, 10, 20, 200, 100, TRUE);
    WINDOWPLACEMENT wp;
    GetWindowPlacement(one, &wp);
    EXPECT_EQ(wp.rcNormalPosition.left, 10) << "in the client's coordinates";
    EXPECT_EQ(wp.rcNormalPosition.top, 20);
    EXPECT_EQ(wp.rcNormalPosition.right, 210);

    SendMessage(client, WM_MDICASCADE, 0, 0);
    RECT r1, r2;
    GetWindowRect(one, &r1);
    GetWindowRect(two, &r2);
    // A cascade shifts the windows on both axes. Both rectangles have the same origin, so their
    // edges can be compared directly.
    EXPECT_NE(r1.left, r2.left);
    EXPECT_NE(r1.top, r2.top);

    SendMessage(client, WM_MDIMAXIMIZE, two, 0);
    EXPECT_TRUE(IsZoomed(two));
    // The high word of the answer tells whether the active child is maximised; the low word is its
    // handle.
    EXPECT_EQ(HIWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), 1);
    SendMessage(client, WM_MDIRESTORE, two, 0);
    EXPECT_FALSE(IsZoomed(two));
    ShowWindow(one, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(one));
    GetWindowPlacement(one, &wp);
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
}

// The client's procedure before subclassing, to which SpyClient passes its messages on.
WNDPROC gClientProc = nullptr;
// Starts at a point that no click inside the client can give, so a message that failed to arrive
// cannot pass for one.
POINT gRightClick{-1, -1};

// Notes where the right button went down and hands every message, that one included, to the
// previous procedure, so the client goes on working as before.
LRESULT SpyClient(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_RBUTTONDOWN) {
        gRightClick = MAKEPOINT(l);
    }
    return CallWindowProc(gClientProc, h, m, w, l);
}

TEST_F(MdiTest, ARightClickOnTheEmptyClientReachesTheClientWindow) {
    gClientProc = SubclassWindow(client, SpyClient);
    ASSERT_NE(gClientProc, nullptr);
    // A QMdiArea is a scroll area, and its mouse events go to the viewport. The press is therefore
    // sent there, in viewport coordinates.
    auto* area = qobject_cast<QMdiArea*>(platform::user::ClientWidget(client));
    ASSERT_NE(area, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 40),
                      area->viewport()->mapToGlobal(QPointF(30, 40)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(area->viewport(), &press);
    Pump();
    EXPECT_EQ(gRightClick.x, 30);
    EXPECT_EQ(gRightClick.y, 40);
}

// A form sizes its window from the client it wants with these metrics.
TEST_F(MdiTest, ChildFramesMatchTheFrameAndCaptionMetrics) {
    MDICREATESTRUCT mcs{Recorder::kMdiClass, "form", 0, 0, 0, 300, 200, 0, 0};
    // The struct travels by address in lParam and is needed just for the duration of the send. The
    // result is the new child's handle.
    const HWND form = static_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    RECT inside, outside;
    GetClientRect(form, &inside);
    GetWindowRect(form, &outside);
    EXPECT_EQ(outside.right - outside.left, 300);
    EXPECT_EQ(outside.bottom - outside.top, 200);
    // There is one frame width on each side, and the caption is counted once. Read the other way,
    // a form wanting a client w wide asks for w + 2 * SM_CXFRAME.
    EXPECT_EQ(inside.right, 300 - 2 * GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(inside.bottom, 200 - GetSystemMetrics(SM_CYCAPTION) - 2 * GetSystemMetrics(SM_CYFRAME));
}

TEST_F(MdiTest, AChildsCaptionBoxesFollowItsStyle) {
    const HWND form = rec.MakeMdiChild("form", client);
    auto* sub = qobject_cast<QMdiSubWindow*>(platform::user::OuterWidget(form));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowMaximizeButtonHint) << "the full document frame at first";
    // Clears a single style bit and writes the rest back, so the minimise box must survive.
    SetWindowLong(form, GWL_STYLE, GetWindowLong(form, GWL_STYLE) & ~static_cast<LONG>(WS_MAXIMIZEBOX));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    // In Qt, changing the window flags of a widget hides it, so the child has to be shown again
    // after its style changes.
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_TRUE(sub->isVisible());
}

}  // namespace
