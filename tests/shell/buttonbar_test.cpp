// The tool bar offscreen: its controls at their places, hidden until the first sort list
// is filled, the sort entries of each kind of list and their refill, and a picture button
// painted through the bar's WM_DRAWITEM exactly as the drawing helper paints it.
#include <gtest/gtest.h>

#include <QTextBrowser>
#include <string>
#include <vector>

#include "platform/win/user/qtdialogs.h"
#include "platform/win/user/windlg.h"

#include "platform/win/kernel/module.h"
#include "shell/tbuttbar.h"
#include "shell/towndraw.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Drives a real tool bar inside the frame that FrameFixture builds. SetUp takes the bar from the
// frame, and the tests then either fill its sort list with SetComboTri or send it the WM_COMMAND a
// click would produce. Results are read back from the windows themselves: places, list entries,
// pixels, the help viewer. Since the bar starts hidden, a test that looks at its painting has to
// fill the sort list first.
class ButtonBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(f.frame(), nullptr);
        bar = f.frame()->ButtonBar;
        ASSERT_NE(bar, nullptr);
    }

    // Reads the list back entry by entry, in display order, so that a comparison checks both the
    // wording and the order.
    std::vector<std::string> SortEntriesShown() {
        std::vector<std::string> entries;
        for (int i = 0; i < bar->ComboTri->GetCount(); ++i) {
            char text[32];
            bar->ComboTri->GetString(text, sizeof text, i);
            entries.push_back(text);
        }
        return entries;
    }

    FrameFixture f;
    TButtonBar* bar = nullptr;
};

TEST_F(ButtonBarTest, IsHiddenUntilTheFirstSortListIsFilled) {
    EXPECT_FALSE(IsWindowVisible(bar->HWindow));
    bar->SetComboTri(ECR_GENRE, TRI_TITRE);
    EXPECT_TRUE(IsWindowVisible(bar->HWindow));
}

TEST_F(ButtonBarTest, ButtonsAndSortListStandAtTheirPlaces) {
    struct Place {
        int id;
        int x;
    };
    // The buttons advance by 33: 27 for the width and 6 for the gap. The sort list follows the
    // same step, 172 + 33 = 205.
    for (const Place& p : {Place{ID_AIDE, 7}, Place{ID_CASCADE, 40}, Place{ID_MODIFIER, 73},
                           Place{ID_AJOUTER, 106}, Place{ID_SUPPRIMER, 139}, Place{ID_DETAILS, 172}}) {
        const HWND button = GetDlgItem(bar->HWindow, p.id);
        ASSERT_NE(button, 0) << p.id;
        const RECT r = FrameFixture::PlaceOf(button);
        EXPECT_EQ(r.left, p.x) << p.id;
        EXPECT_EQ(r.top, 7) << p.id;
        EXPECT_EQ(r.right - r.left, 27) << p.id;
        EXPECT_EQ(r.bottom - r.top, 22) << p.id;
        // The cast gives null for a window object of another class, so the assertion below must
        // come before Bitmap and Prompt() are used.
        auto* object = dynamic_cast<TSpzButt*>(TWindowsObject::FromHandle(button));
        ASSERT_NE(object, nullptr) << p.id;
        EXPECT_NE(object->Bitmap, 0) << "bitmap " << 7000 + p.id;
        EXPECT_STREQ(object->Prompt(), "");
    }
    const RECT combo = FrameFixture::PlaceOf(bar->ComboTri->HWindow);
    EXPECT_EQ(combo.left, 205);
    EXPECT_EQ(combo.top, 7);
    EXPECT_EQ(combo.right - combo.left, 110);
}

struct SortRow {
    TYP_ECR kind;
    std::vector<std::string> entries;
};

class SortListTest : public ButtonBarTest, public ::testing::WithParamInterface<SortRow> {};

TEST_P(SortListTest, ShowsTheKindsEntriesAndSelectsTheOrder) {
    const SortRow& row = GetParam();
    // An entry's index in the list is also its sort order value, so the last entry of films is
    // order 3 and that of a one-entry kind is order 0.
    const auto last = static_cast<TYP_TRI_PAR>(row.entries.size() - 1);
    bar->SetComboTri(row.kind, last);
    EXPECT_EQ(SortEntriesShown(), row.entries);
    EXPECT_EQ(bar->ComboTri->GetSelIndex(), last);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SortListTest,
                         ::testing::Values(SortRow{ECR_RFK7, {"Référence K7"}},
                                           SortRow{ECR_FILM,
                                                   {"Titre", "Genre", "Réalisateur", "Référence K7"}},
                                           SortRow{ECR_ACTEUR, {"Nom"}}, SortRow{ECR_REALISATEUR, {"Nom"}},
                                           SortRow{ECR_GENRE, {"Libellé"}}));

// Goes from four entries to one and back to four. Entries left over from the previous kind would
// show as extra ones at either step.
TEST_F(ButtonBarTest, RefillingReplacesTheEntriesOfTheKindBefore) {
    bar->SetComboTri(ECR_FILM, TRI_REALISATEUR);
    bar->SetComboTri(ECR_ACTEUR, TRI_TITRE);
    EXPECT_EQ(SortEntriesShown(), std::vector<std::string>{"Nom"});
    bar->SetComboTri(ECR_FILM, TRI_GENRE);
    EXPECT_EQ(SortEntriesShown().size(), 4u);
    EXPECT_EQ(bar->ComboTri->GetSelIndex(), TRI_GENRE);
}

TEST_F(ButtonBarTest, PictureButtonPaintsAsTheDrawingHelper) {
    // Filling the list is what makes the bar visible; the order chosen has no bearing on the help
    // button.
    bar->SetComboTri(ECR_FILM, TRI_TITRE);
    f.Pump();
    const HWND help = GetDlgItem(bar->HWindow, ID_AIDE);
    const QImage shot = FrameFixture::Shot(help);
    // The loops below read 27 by 22 pixels, so the picture must have exactly that size before they
    // start.
    ASSERT_EQ(shot.width(), 27);
    ASSERT_EQ(shot.height(), 22);

    // The same button painted by the helper into memory.
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP surface = CreateCompatibleBitmap(dc, 27, 22);
    SelectObject(dc, surface);
    const HBITMAP picture = LoadBitmap(PROGRAM_INSTANCE, MAKEINTRESOURCE(7255));
    // Zero-initialised, so itemState stays 0: the helper paints a button that is neither pressed,
    // focused nor disabled, like the one on screen.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = ID_AIDE;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = help;
    item.hDC = dc;
    item.rcItem = {0, 0, 27, 22};
    WndDrawBitmapButton(&item, picture);
    int differing = 0;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 27; ++x) {
            const COLORREF want = GetPixel(dc, x, y);
            const QRgb got = shot.pixel(x, y);
            // The channels are compared one by one because the two types order them differently:
            // pure red is 0x000000FF as a COLORREF and 0xFFFF0000 as a QRgb.
            if (qRed(got) != GetRValue(want) || qGreen(got) != GetGValue(want) ||
                qBlue(got) != GetBValue(want)) {
                // Counting gives one failure with a total instead of up to 594 separate ones.
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0);
    DeleteObject(picture);
    // The DC goes before the surface, because a bitmap still selected into a DC cannot be deleted.
    DeleteDC(dc);
    DeleteObject(surface);
}

TEST_F(ButtonBarTest, CascadeButtonArrangesTheFramesChildren) {
    TMDIFrame* frame = f.frame();
    auto* first = GetApplicationObject()->MakeWindow(new TWindow(frame, "Un"));
    auto* second = GetApplicationObject()->MakeWindow(new TWindow(frame, "Deux"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both windows start at the same place, so a difference afterwards can only come from the
    // cascade.
    MoveWindow(first->HWindow, 50, 50, 100, 80, TRUE);
    MoveWindow(second->HWindow, 50, 50, 100, 80, TRUE);
    const HWND button = GetDlgItem(bar->HWindow, ID_CASCADE);
    SendMessage(bar->HWindow, WM_COMMAND, ID_CASCADE, MAKELPARAM(button, BN_CLICKED));
    f.Pump();
    const RECT a = FrameFixture::PlaceOf(first->HWindow);
    const RECT b = FrameFixture::PlaceOf(second->HWindow);
    EXPECT_NE(a.left, b.left) << "cascaded windows are offset from each other";
    EXPECT_NE(a.top, b.top);
}

TEST_F(ButtonBarTest, HelpButtonOpensTheProgramsHelpAtItsIndex) {
    const HWND button = GetDlgItem(bar->HWindow, ID_AIDE);
    SendMessage(bar->HWindow, WM_COMMAND, ID_AIDE, MAKELPARAM(button, BN_CLICKED));
    QTextBrowser* viewer = platform::user::HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->source().toLocalFile().endsWith("/aide/index.html"));
    EXPECT_EQ(viewer->source().fragment(), "index");
    // The viewer is reached through a free function and does not belong to the fixture, so the
    // help is told to quit here and not left open for the next test.
    WinHelp(0, nullptr, HELP_QUIT, 0);
}

TEST_F(ButtonBarTest, HelpButtonOfTheFileDialogsOpensTheHelpToo) {
    // Registering the same string gives the same message number throughout the system, which is
    // how the frame recognises the request that the common dialogs send to their owner.
    SendMessage(f.hwnd(), RegisterWindowMessage("commdlg_help"), 0, 0);
    QTextBrowser* viewer = platform::user::HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->source().fragment(), "index");
    WinHelp(0, nullptr, HELP_QUIT, 0);
}

}  // namespace
