// The custom controls: clicks and keys of "BorBtn" and "BorCheck", their check state and
// dialog codes, the picture button's bitmap, the shades' pixels; TBWindow's grey look;
// TBCheckBox made new or bound by id, transferring both ways; the 3D-controls calls.
#include "platform/owl/bwcc.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/owl/bwindow.h"
#include "platform/owl/control.h"
#include "platform/owl/ctl3d.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/windlg.h"
#include "platform/win/user/wingdi.h"

namespace {

// A grey window that writes down the notifications its children send.
class THost : public TBWindow {
  public:
    // The size has to be set before Create. 300 by 300 holds the rectangles the tests below place
    // their controls in, the furthest reaching 120.
    THost() : TBWindow(nullptr, "host") { Attr.W = Attr.H = 300; }
    // Writes the notification down before the base class handles it, so the list is complete
    // whatever the base then does. The message is packed the 16-bit way: id in the low word of
    // WParam, notification code in the high word of LParam.
    void DefChildProc(TMessage& msg) override {
        clicks.emplace_back(static_cast<int>(LOWORD(msg.WParam)), msg.LP.Hi);
        TBWindow::DefChildProc(msg);
    }
    std::vector<std::pair<int, WORD>> clicks;  // (id, notification code)
};

// Each test gets a fresh fixture object, hence a new host window and an empty click list; no test
// has to clear what another one recorded.
class BwccTest : public ::testing::Test {
  protected:
    // A failed assertion here makes the framework skip the test body but still run TearDown, so
    // the host is deleted either way.
    void SetUp() override {
        ASSERT_EQ(BWCCGetVersion(), 0x0200);
        ASSERT_TRUE(host->Create());
        ShowWindow(host->HWindow, SW_SHOW);
    }
    void TearDown() override { delete host; }

    // The rectangle is given as left, top, right, bottom and turned into position and size: the
    // default {10, 10, 110, 40} makes a control 100 wide and 30 high. For a child window the menu
    // argument carries the control id.
    HWND Make(LPCSTR cls, DWORD style, int id, LPCSTR text = "Texte", RECT r = {10, 10, 110, 40}) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, host->HWindow, static_cast<HMENU>(id), PROGRAM_INSTANCE,
                            nullptr);
    }
    // Coordinates are relative to the control's client area, so the default (5, 5) lies inside
    // controls of the default size.
    static void Press(HWND hwnd, int x = 5, int y = 5) {
        SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    // The move comes first, with the button still held, so the control learns where the mouse is
    // before the button goes up. That is how a drag off the control is played.
    static void Release(HWND hwnd, int x = 5, int y = 5) {
        SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    static void Click(HWND hwnd) {
        Press(hwnd);
        Release(hwnd);
    }
    static int Check(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, BM_GETCHECK, 0, 0)); }
    // Renders the control into an image whose pixel (0, 0) is the top left of its client area; the
    // pixel tests below count from there.
    static QImage Shot(HWND hwnd) { return platform::user::ClientWidget(hwnd)->grab().toImage(); }

    THost* host = new THost;
};

TEST_F(BwccTest, ButtonClickedWhenReleasedOverItNotWhenDraggedOff) {
    const HWND ok = Make(BUTTON_CLASS, BS_PUSHBUTTON, 1, "OK");
    Click(ok);
    Press(ok);
    // (500, 500) is far outside the 100 by 30 button, so of the two presses the first alone counts
    // as a click.
    Release(ok, 500, 500);
    ASSERT_EQ(host->clicks.size(), 1u);
    EXPECT_EQ(host->clicks[0], std::make_pair(1, BN_CLICKED));
    EXPECT_EQ(GetCapture(), 0) << "the release frees the mouse";
}

TEST_F(BwccTest, SpaceBarClicksOnRelease) {
    const HWND ok = Make(BUTTON_CLASS, BS_PUSHBUTTON, 7, "OK");
    SendMessage(ok, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(host->clicks.empty()) << "nothing before the key goes up";
    EXPECT_TRUE(SendMessage(ok, BM_GETSTATE, 0, 0) & 0x0004) << "drawn pressed";
    SendMessage(ok, WM_KEYUP, VK_SPACE, 0);
    ASSERT_EQ(host->clicks.size(), 1u);
    EXPECT_EQ(host->clicks[0].first, 7);
}

TEST_F(BwccTest, DialogCodeFollowsTheDefaultStyleAndItsChange) {
    const HWND ok = Make(BUTTON_CLASS, BS_DEFPUSHBUTTON, 1, "OK");
    const HWND cancel = Make(BUTTON_CLASS, BS_PUSHBUTTON, 2, "Annuler");
    EXPECT_TRUE(SendMessage(ok, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(SendMessage(cancel, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    // The last argument asks for a redraw. The button must give up its default role in the dialog
    // code as well as in its looks.
    SendMessage(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_TRUE(SendMessage(ok, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON);
    // WS_VISIBLE sits in the upper half of the style, the button kind in the lower. A style change
    // that overwrote the whole value would lose it.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(ok, GWL_STYLE)) & WS_VISIBLE, WS_VISIBLE) << "high bits kept";
}

TEST_F(BwccTest, DefaultButtonHasTheThickerBlackFrame) {
    // Both buttons are 50 by 30 with no text, so pixel (25, 15) is bare face, and they stand side
    // by side without overlapping.
    const HWND def = Make(BUTTON_CLASS, BS_DEFPUSHBUTTON, 1, "", {10, 10, 60, 40});
    const HWND plain = Make(BUTTON_CLASS, BS_PUSHBUTTON, 2, "", {70, 10, 120, 40});
    const QImage a = Shot(def);
    const QImage b = Shot(plain);
    EXPECT_EQ(a.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(a.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(b.pixel(1, 1), qRgb(255, 255, 255)) << "the raised edge right inside the frame";
    EXPECT_EQ(b.pixel(25, 15), qRgb(192, 192, 192)) << "the face";
}

// Bitmap 1101 is the picture of button 101 (BBM_NORMAL + id), drawn centred.
TEST_F(BwccTest, PictureButtonShowsTheBitmapNamedByItsId) {
    const HBITMAP expected = LoadBitmap(PROGRAM_INSTANCE, MAKEINTRESOURCE(BBM_NORMAL + 101));
    ASSERT_TRUE(expected) << "the test's resources hold bitmap 1101";
    BITMAP bm{};
    GetObject(expected, sizeof bm, &bm);
    // The 20 spare pixels in each direction leave room for the button's edges, so nothing of the
    // picture is clipped.
    const int w = bm.bmWidth + 20, h = bm.bmHeight + 20;
    const HWND picture = Make(BUTTON_CLASS, BS_PUSHBUTTON | BBS_BITMAP, 101, "", {0, 0, w, h});
    const QImage shot = Shot(picture);
    // This is a reference into the loaded bitmap's image, not a copy, so the bitmap is deleted
    // after the comparison.
    const QImage& source = *platform::user::BitmapImage(expected);
    // The picture is centred in what remains inside a 3 pixel edge on every side. With 20 spare
    // pixels that gives (20 - 6) / 2 + 3 = 10 for both offsets.
    const int x0 = (w - 6 - bm.bmWidth) / 2 + 3, y0 = (h - 6 - bm.bmHeight) / 2 + 3;
    int same = 0, total = 0;
    // Sampling every third pixel in both directions compares about a ninth of the picture, enough
    // to notice a shift or a wrong bitmap.
    for (int y = 0; y < bm.bmHeight; y += 3) {
        for (int x = 0; x < bm.bmWidth; x += 3) {
            ++total;
            // The mask drops the alpha byte, which may differ between a grabbed widget and a
            // stored bitmap although the colours agree.
            same += (shot.pixel(x0 + x, y0 + y) & 0xFFFFFF) == (source.pixel(x, y) & 0xFFFFFF);
        }
    }
    EXPECT_EQ(same, total);
    DeleteObject(expected);
}

struct CheckCase {
    // Becomes the suffix of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* name;
    DWORD style;
    // Its length is also the number of clicks the test makes.
    std::vector<int> afterClicks;  // the state after each click
};

class BorCheckClicks : public BwccTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(BorCheckClicks, StateAfterEachClickAndOneNotificationEach) {
    const HWND box = Make(CHECK_CLASS, GetParam().style, 404, "N&&B.");
    std::vector<int> states;
    for (std::size_t i = 0; i < GetParam().afterClicks.size(); ++i) {
        Click(box);
        states.push_back(Check(box));
    }
    EXPECT_EQ(states, GetParam().afterClicks);
    // The count must match even for the plain box, whose own state stays 0: its parent needs the
    // notification to decide on the state.
    EXPECT_EQ(host->clicks.size(), GetParam().afterClicks.size());
}

// Boxes start unchecked. The automatic one alternates 1, 0, 1; the three-state one runs through
// checked and grey back to 0; the plain one does not change itself.
INSTANTIATE_TEST_SUITE_P(Kinds, BorCheckClicks,
                         ::testing::Values(CheckCase{"automatic", BS_AUTOCHECKBOX, {1, 0, 1}},
                                           CheckCase{"plain_leaves_it_to_the_parent", BS_CHECKBOX, {0, 0}},
                                           CheckCase{"automatic_three_states", BS_AUTO3STATE, {1, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host is an ordinary window, not a dialog: these calls need just a parent and the id of one
// of its children.
TEST_F(BwccTest, DialogItemCallsReachTheCheckBox) {
    Make(CHECK_CLASS, BS_AUTOCHECKBOX, 404);
    EXPECT_TRUE(CheckDlgButton(host->HWindow, 404, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(host->HWindow, 404), BST_CHECKED);
    CheckDlgButton(host->HWindow, 404, BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(host->HWindow, 404), BST_UNCHECKED);
}

TEST_F(BwccTest, SetCheckIsBoundedByTheKindOfBox) {
    const HWND two = Make(CHECK_CLASS, BS_AUTOCHECKBOX, 1);
    const HWND three = Make(CHECK_CLASS, BS_AUTO3STATE, 2);
    // 2 is the grey state. A box with two states cannot show it and settles for checked, so 1
    // comes back; the three-state box keeps 2.
    SendMessage(two, BM_SETCHECK, 2, 0);
    SendMessage(three, BM_SETCHECK, 2, 0);
    EXPECT_EQ(Check(two), 1);
    EXPECT_EQ(Check(three), 2);
}

TEST_F(BwccTest, ShadesDrawTheirKind) {
    // The line is 10 high, so its groove falls on the two middle rows, 4 and 5, dark above light.
    // The vertical dip is 10 wide and has the same pair in columns 4 and 5.
    const HWND line = Make(SHADE_CLASS, BSS_HDIP, -1, "", {0, 0, 100, 10});
    const HWND dip = Make(SHADE_CLASS, BSS_VDIP, -1, "", {0, 20, 10, 120});
    // 100 pixels wide, which makes 99 the last column and the place of the right edge checked
    // below.
    const HWND group = Make(SHADE_CLASS, BSS_GROUP, -1, "", {20, 20, 120, 120});
    const QImage h = Shot(line), v = Shot(dip), g = Shot(group);
    EXPECT_EQ(h.pixel(50, 4), qRgb(128, 128, 128));
    EXPECT_EQ(h.pixel(50, 5), qRgb(255, 255, 255));
    EXPECT_EQ(h.pixel(50, 1), qRgb(192, 192, 192));
    EXPECT_EQ(v.pixel(4, 50), qRgb(128, 128, 128));
    EXPECT_EQ(v.pixel(5, 50), qRgb(255, 255, 255));
    EXPECT_EQ(g.pixel(0, 50), qRgb(128, 128, 128)) << "recessed: dark on the left";
    EXPECT_EQ(g.pixel(99, 50), qRgb(255, 255, 255)) << "light on the right";
    EXPECT_EQ(g.pixel(50, 50), qRgb(192, 192, 192));
    // With this answer the system looks for another window under the mouse, so controls lying
    // inside the group still get their clicks.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT) << "clicks go through";
}

TEST_F(BwccTest, TBWindowPaintsGrey) {
    // The host has no children in this test, so a point in its middle shows the bare background.
    EXPECT_EQ(Shot(host->HWindow).pixel(150, 150), qRgb(192, 192, 192));
}

// ---------------------------------------------------------------------------------------
// TBCheckBox

struct BoxStates {
    // One word per check box, in the order TForm makes the objects. The transfer buffer is a bare
    // pointer, so slots and controls are matched by position alone; changing one order means
    // changing the other.
    WORD nb;
    WORD vo;
};

// A grey window whose set-up first makes a "BorCheck" of id 405, as a template would.
class TForm : public TBWindow {
  public:
    TForm() : TBWindow(nullptr, "form") {
        // The long constructor describes a control to be created with the form; the short one
        // below just names the id of a control expected to exist by set-up.
        nb = new TBCheckBox(this, 404, "N&&B.", 10, 10, 80, 20, nullptr);
        vo = new TBCheckBox(this, 405);
        TransferBuffer = &data;
    }
    // The control must be there before the base set-up runs, because that is where the object for
    // id 405 looks for its window and where the buffer is shown.
    void SetupWindow() override {
        CreateWindow(CHECK_CLASS, "Vo.", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 40, 80, 20, HWindow,
                     static_cast<HMENU>(405), PROGRAM_INSTANCE, nullptr);
        TBWindow::SetupWindow();
    }
    TBCheckBox* nb;
    TBCheckBox* vo;
    // Both start checked, unlike a newly made box, so a checked box after set-up proves that the
    // buffer arrived.
    BoxStates data{1, 1};
};

TEST(TBCheckBoxTest, TransfersBothWaysMadeNewOrBoundById) {
    TForm form;
    ASSERT_TRUE(form.Create());
    ASSERT_TRUE(form.nb->HWindow && form.vo->HWindow);
    EXPECT_EQ(form.vo->HWindow, GetDlgItem(form.HWindow, 405)) << "bound to the existing control";
    EXPECT_EQ(form.nb->GetCheck(), BF_CHECKED) << "set-up shows the buffer";
    EXPECT_EQ(form.vo->GetCheck(), BF_CHECKED);
    // One box is changed through its object and the other by the mouse; reading back must see
    // both.
    form.nb->Toggle();
    SendMessage(form.vo->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessage(form.vo->HWindow, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    form.TransferData(TF_GETDATA);
    EXPECT_EQ(form.data.nb, BF_UNCHECKED);
    EXPECT_EQ(form.data.vo, BF_UNCHECKED);
    // The object that made its own control must have asked for the custom class, not the
    // predefined button.
    char cls[32] = {};
    GetClassName(form.nb->HWindow, cls, sizeof cls);
    EXPECT_STREQ(cls, CHECK_CLASS);
}

// ---------------------------------------------------------------------------------------
// 3D controls

TEST(Ctl3dTest, RegistrationsAreCountedPerModule) {
    // The count goes 0, 1, 2, 1, 0 in this test. It ends where it began, so a later test finds the
    // module unregistered.
    const HINSTANCE module = PROGRAM_INSTANCE;
    EXPECT_FALSE(Ctl3dAutoSubclass(module)) << "not registered";
    EXPECT_TRUE(Ctl3dRegister(module));
    EXPECT_TRUE(Ctl3dRegister(module));
    EXPECT_TRUE(Ctl3dAutoSubclass(module));
    EXPECT_TRUE(Ctl3dIsAutoSubclassed(module));
    EXPECT_TRUE(Ctl3dUnregister(module));
    EXPECT_TRUE(Ctl3dEnabled()) << "one registration left";
    EXPECT_TRUE(Ctl3dUnregister(module));
    EXPECT_FALSE(Ctl3dEnabled());
    // With the count at zero there is nothing to take back, and the automatic subclassing has gone
    // with the last registration.
    EXPECT_FALSE(Ctl3dUnregister(module));
    EXPECT_FALSE(Ctl3dIsAutoSubclassed(module));
    EXPECT_TRUE(Ctl3dColorChange());
}

TEST(Ctl3dTest, SubclassingAStaleWindowFails) {
    // Creating a window and destroying it yields a handle that was once valid, a different case
    // from the plain 0 tried below.
    const HWND stale =
        CreateWindow("MDICLIENT", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, PROGRAM_INSTANCE, nullptr);
    DestroyWindow(stale);
    EXPECT_FALSE(Ctl3dSubclassDlg(stale, CTL3D_ALL));
    EXPECT_FALSE(Ctl3dSubclassCtl(0));
}

}  // namespace
