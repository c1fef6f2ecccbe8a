// BUTTON and STATIC: clicks and check states of each kind, automatic radio groups, the
// owner-drawn button's draw-item requests, and the parent's colours behind statics.
#include <gtest/gtest.h>

#include <QImage>

#include "controls_support.h"
#include "platform/win/kernel/module.h"

namespace {

using testing_win::ControlsFixture;

// Buttons are made through the fixture's Control, driven by messages or Click, and judged by the
// codes their parent received. Owner-drawn tests must first install a WM_DRAWITEM handler that
// appends to drawn, since Paint only clears and returns that list.
class ButtonTest : public ControlsFixture {
  protected:
    // The kind may carry window styles too, such as WS_DISABLED, as it is simply combined with
    // WS_TABSTOP. Rectangles give edges, not sizes: the default is 100 by 24.
    HWND Make(DWORD kind, int id, RECT r = {10, 10, 110, 34}) {
        return Control("BUTTON", "&Valider", kind | WS_TABSTOP, id, r);
    }
    LRESULT Check(HWND h) { return SendMessage(h, BM_GETCHECK, 0, 0); }

    // Holds copies of the fields, because the DRAWITEMSTRUCT behind the message can't be relied on
    // once the handler has returned.
    struct Drawn {
        UINT action;
        UINT state;
        RECT rect;
    };
    // Paints the button now and answers the draw-item requests that made it.
    std::vector<Drawn> Paint(HWND button) {
        // Without this, requests from earlier paints would be counted again and the size checks of
        // one request per paint would fail.
        drawn.clear();
        // The picture is thrown away; grabbing serves to make the widget paint at once, inside
        // this call.
        platform::user::ClientWidget(button)->grab();
        return drawn;
    }
    std::vector<Drawn> drawn;
};

struct CheckCase {
    DWORD kind;
    LRESULT afterClick;  // a click on an unchecked button leaves it so
};

class CheckKindTest : public ButtonTest, public ::testing::WithParamInterface<CheckCase> {};

// Each kind must send exactly one BN_CLICKED, whether or not the click changes its check.
// BM_SETCHECK then works on all four kinds, in both directions.
TEST_P(CheckKindTest, AClickNotifiesAndChecksOnlyTheAutomaticKinds) {
    const HWND button = Make(GetParam().kind, 301);
    EXPECT_EQ(Check(button), BST_UNCHECKED);
    Click(button, QPoint(8, 12));
    EXPECT_EQ(Codes(301), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(Check(button), GetParam().afterClick);
    SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(button), BST_CHECKED) << "the program sets the check";
    SendMessage(button, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(Check(button), BST_UNCHECKED);
}

// The plain kinds leave checking to the program, so a click keeps them at BST_UNCHECKED; the two
// automatic kinds check themselves.
INSTANTIATE_TEST_SUITE_P(Kinds, CheckKindTest,
                         ::testing::Values(CheckCase{BS_CHECKBOX, BST_UNCHECKED},
                                           CheckCase{BS_AUTOCHECKBOX, BST_CHECKED},
                                           CheckCase{BS_RADIOBUTTON, BST_UNCHECKED},
                                           CheckCase{BS_AUTORADIOBUTTON, BST_CHECKED}));

TEST_F(ButtonTest, PushButtonsNotifyAClickAndTellTheDialogWhichIsTheDefault) {
    const HWND ok = Make(BS_DEFPUSHBUTTON, 101);
    const HWND cancel = Make(BS_PUSHBUTTON, 2, {120, 10, 220, 34});
    Click(ok, QPoint(20, 10));
    EXPECT_EQ(Codes(101), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // The dialog code follows the current style, not the one given at creation: cancel now answers
    // as the default button.
    SendMessage(cancel, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    SendMessage(cancel, WM_CHAR, ' ', 0);
    EXPECT_EQ(Codes(2), std::vector<WORD>{BN_CLICKED}) << "the space bar presses it";
    SetWindowText(ok, "OK");
    // The buffer holds seven characters and the terminator, enough for "OK", which replaces the
    // label set by Make.
    char text[8] = {};
    GetWindowText(ok, text, sizeof text);
    EXPECT_STREQ(text, "OK");
}

TEST_F(ButtonTest, ADisabledButtonTakesNoClickUntilEnabled) {
    const HWND button = Make(BS_PUSHBUTTON | WS_DISABLED, 310);
    Click(button, QPoint(20, 10));
    EXPECT_TRUE(Codes(310).empty());
    EnableWindow(button, TRUE);
    Click(button, QPoint(20, 10));
    // Exactly one code: the click made while disabled was dropped, not kept back until the button
    // was enabled.
    EXPECT_EQ(Codes(310), std::vector<WORD>{BN_CLICKED});
}

// WS_GROUP starts a group and the following buttons without it belong to that group, so creation
// order matters: a and b form one group and c opens the next. Clicking b must clear a and leave c
// checked.
TEST_F(ButtonTest, AnAutomaticRadioButtonClearsTheOthersOfItsGroupOnly) {
    const HWND a = Control("BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, 1, {10, 10, 100, 30});
    const HWND b = Control("BUTTON", "B", BS_AUTORADIOBUTTON, 2, {10, 40, 100, 60});
    const HWND c = Control("BUTTON", "C", BS_AUTORADIOBUTTON | WS_GROUP, 3, {10, 70, 100, 90});
    SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(c, BM_SETCHECK, BST_CHECKED, 0);
    Click(b, QPoint(5, 10));
    EXPECT_EQ(Check(a), BST_UNCHECKED);
    EXPECT_EQ(Check(b), BST_CHECKED);
    EXPECT_EQ(Check(c), BST_CHECKED) << "another group";
}

// Follows one button through its states, painting after each change. Every paint must give a
// single request whose action names that change: focus gives ODA_FOCUS, press and release give
// ODA_SELECT. The steps depend on each other, so a Paint left out or moved would alter what the
// next one reports.
TEST_F(ButtonTest, AnOwnerDrawnButtonAsksItsParentToDrawEachChange) {
    // Only EXPECT checks fit in here: the ASSERT macros return without a value, which a lambda
    // returning LRESULT does not allow.
    rec.On(WM_DRAWITEM, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        EXPECT_EQ(d->CtlType, ODT_BUTTON);
        EXPECT_EQ(d->CtlID, 251u);
        EXPECT_NE(d->hDC, 0);
        drawn.push_back({d->itemAction, d->itemState, d->rcItem});
        return TRUE;
    });
    const HWND button = Control("BUTTON", "", BS_OWNERDRAW, 251, {73, 4, 105, 36});
    std::vector<Drawn> d = Paint(button);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].action, ODA_DRAWENTIRE);
    EXPECT_EQ(d[0].state & ODS_SELECTED, 0u);
    // The rectangle is in the button's own coordinates: 105 - 73 = 32 and 36 - 4 = 32, with the
    // origin left out.
    EXPECT_EQ(d[0].rect.right, 32);
    EXPECT_EQ(d[0].rect.bottom, 32);

    SetFocus(button);
    d = Paint(button);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].action, ODA_FOCUS);
    EXPECT_TRUE(d[0].state & ODS_FOCUS);

    // Sent straight to the window procedure, bypassing the message queue; the Click at the end
    // covers the queued way.
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    d = Paint(button);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].action, ODA_SELECT);
    EXPECT_TRUE(d[0].state & ODS_SELECTED) << "pressed";
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(Codes(251).empty()) << "no click before the release";

    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    d = Paint(button);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].action, ODA_SELECT);
    EXPECT_FALSE(d[0].state & ODS_SELECTED) << "released";
    EXPECT_EQ(Codes(251), std::vector<WORD>{BN_CLICKED});
    // Nothing has changed since the last paint, so no focus or selection action is pending and the
    // request is for the whole button.
    EXPECT_EQ(Paint(button)[0].action, ODA_DRAWENTIRE) << "a later paint draws it whole";

    Click(button, QPoint(10, 10));
    // Codes pile up over the test: one from the sent release and one from this click.
    EXPECT_EQ(Codes(251).size(), 2u) << "the mouse through the queue too";
    EXPECT_EQ(GetCapture(), 0) << "the release ends the capture";
}

// The button is 32 wide, so x = 5 is inside and x = 100 outside. The state bit 4 is set by the
// press and cleared when the pointer is dragged out, and a release out there sends no
// notification.
TEST_F(ButtonTest, ReleasingOutsideAnOwnerDrawnButtonIsNoClick) {
    const HWND button = Control("BUTTON", "", BS_OWNERDRAW, 252, {10, 10, 42, 42});
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & 4, 4);
    SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 5));
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & 4, 0);
    SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
    EXPECT_TRUE(Codes(252).empty());
}

// The group box is created last and its rectangle encloses the check box. Pixel (110, 50) of the
// frame is at (90, 10) in the check box, far from its mark, and must be red from the brush given
// to buttons.
TEST_F(ButtonTest, AGroupBoxOverItsControlsLeavesThemVisible) {
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    rec.On(WM_CTLCOLOR, [red](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        return HIWORD(lParam) == CTLCOLOR_BTN ? red : 0;
    });
    Control("BUTTON", "", BS_AUTOCHECKBOX, 11, {20, 40, 120, 60});
    Control("BUTTON", "Options", BS_GROUPBOX, 12, {10, 20, 200, 100});
    const QImage image = platform::user::ClientWidget(frame)->grab().toImage();
    EXPECT_EQ(image.pixelColor(110, 50), QColor(255, 0, 0)) << "the check box, painted in the parent's brush";
    // The handler is replaced before the brush is deleted, so that a later paint can't be handed a
    // dead handle.
    rec.On(WM_CTLCOLOR, [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; });
    DeleteObject(red);
}

class StaticTest : public ControlsFixture {
  protected:
    // The control kinds named by the WM_CTLCOLOR messages, in order of arrival. An empty list
    // means the parent was not asked for colours.
    std::vector<WORD> kinds;
};

TEST_F(StaticTest, TextTakesTheParentsBrushAndColoursAndShapesDoNot) {
    const HBRUSH gray = CreateSolidBrush(RGB(192, 192, 192));
    rec.On(WM_CTLCOLOR, [&](HWND, WPARAM hdc, LPARAM lParam) -> LRESULT {
        kinds.push_back(HIWORD(lParam));
        SetBkColor(static_cast<HDC>(hdc), RGB(192, 192, 192));
        SetTextColor(static_cast<HDC>(hdc), RGB(0, 0, 255));
        return gray;
    });
    const HWND label = Control("STATIC", "Titre", SS_LEFT, 65535, {10, 10, 110, 30});
    const HWND line = Control("STATIC", "", SS_BLACKRECT, 65535, {10, 40, 110, 41});
    // Both statics have the id 65535; the lookup finds the one created first.
    EXPECT_EQ(GetDlgItem(frame, 65535), label) << "repeated ids are allowed";

    QImage text = platform::user::ClientWidget(label)->grab().toImage();
    EXPECT_EQ(kinds, std::vector<WORD>{CTLCOLOR_STATIC});
    // Near the right end of the 100 pixel label, past the short text, so it shows the background
    // and not a letter.
    EXPECT_EQ(text.pixelColor(95, 15), QColor(192, 192, 192));
    bool blue = false;
    // One pixel of pure blue is enough. Glyph shapes and smoothed edges vary with the font, so the
    // test fixes no position and searches the left 40 columns.
    for (int x = 0; x < 40 && !blue; ++x) {
        for (int y = 0; y < 20 && !blue; ++y) {
            blue = text.pixelColor(x, y) == QColor(0, 0, 255);
        }
    }
    EXPECT_TRUE(blue) << "the text in the parent's colour";

    // Forgets the label's request, so an empty list afterwards speaks for the black shape alone.
    kinds.clear();
    QImage shape = platform::user::ClientWidget(line)->grab().toImage();
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(shape.pixelColor(50, 0), QColor(0, 0, 0));
    DeleteObject(gray);
}

// The static is 50 by 30, which makes (49, 29) its last pixel. Both opposite corners must be black
// and the centre must not.
TEST_F(StaticTest, AFrameIsOnlyItsOutline) {
    const HWND frameStatic = Control("STATIC", "", SS_BLACKFRAME, 9, {10, 10, 60, 40});
    QImage image = platform::user::ClientWidget(frameStatic)->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(49, 29), QColor(0, 0, 0));
    EXPECT_NE(image.pixelColor(25, 15), QColor(0, 0, 0));
    EXPECT_EQ(SendMessage(frameStatic, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace

namespace {

TEST_F(StaticTest, AnIconStaticShowsTheIconItsTextNamesAtTheIconsSize) {
    // The window text, "bobx", is the name of an icon looked up in the given instance. The 100 by
    // 100 asked for is overruled: the width must come out as the system icon width.
    const HWND icon = CreateWindow("STATIC", "bobx", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 100, 100, frame,
                                   static_cast<HMENU>(20), PROGRAM_INSTANCE, nullptr);
    ASSERT_NE(icon, 0);
    EXPECT_NE(SendMessage(icon, STM_GETICON, 0, 0), 0);
    RECT r;
    GetWindowRect(icon, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXICON));
    // A name that isn't found leaves the static without an icon, and STM_GETICON answers 0.
    const HWND missing = CreateWindow("STATIC", "absent", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 40, 40,
                                      frame, static_cast<HMENU>(21), PROGRAM_INSTANCE, nullptr);
    EXPECT_EQ(SendMessage(missing, STM_GETICON, 0, 0), 0) << "no icon of that name: an empty static";
}

}  // namespace
