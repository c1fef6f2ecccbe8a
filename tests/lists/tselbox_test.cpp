// The list window's own behaviour, on the genre and film windows of a small collection:
// the profile line read and written, the first opening, the selection restored, the
// details pane and the splitter drag with its drop rules and its inverted bar.
#include "lists/tselbox.h"

#include <gtest/gtest.h>

#include "controls/ilistbox.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "print/tscrolk7.h"
#include "tests/lists/lists_fixture.h"

namespace {

// `read` is the count LireProfil must return; `expected` gives the structure after the call,
// including the fields the line did not reach and that must keep their starting values.
struct ProfilCase {
    const char* line;
    int read;
    TSelBoxProfil expected;
};

class ProfilLine : public ::testing::TestWithParam<ProfilCase> {};

TEST_P(ProfilLine, ReadsWhatParsesAndKeepsTheRest) {
    const ProfilCase& c = GetParam();
    // The starting values are distinct, so an untouched field can be recognised: after "10,52,480"
    // the first three are replaced, while H stays 4, iSel 5 and fRatio 0.25.
    TSelBoxProfil p{1, 2, 3, 4, 5, 0, 0.25f, 0};
    EXPECT_EQ(LireProfil(c.line, p), c.read);
    EXPECT_EQ(p.X, c.expected.X);
    EXPECT_EQ(p.Y, c.expected.Y);
    EXPECT_EQ(p.W, c.expected.W);
    EXPECT_EQ(p.H, c.expected.H);
    EXPECT_EQ(p.iSel, c.expected.iSel);
    EXPECT_EQ(p.bSplit, c.expected.bSplit);
    EXPECT_FLOAT_EQ(p.fRatio, c.expected.fRatio);
}

// Commas and semicolons both separate, and blanks around a number are ignored. Reading stops at
// the first value that does not parse: "10,52,abc,240,3" returns 2, and the 240 and 3 after the
// bad value are not used, so W stays 3 and iSel stays 5. Negative positions and a selection of -1
// are valid input.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProfilLine,
    ::testing::Values(ProfilCase{"10,52,480,240,3,1,0.3125,0", 8, {10, 52, 480, 240, 3, 1, 0.3125f, 0}},
                      ProfilCase{" 10 ; 52 ;480;240; 3;1; 0.5 ;2", 8, {10, 52, 480, 240, 3, 1, 0.5f, 2}},
                      ProfilCase{"10,52,480", 3, {10, 52, 480, 4, 5, 0, 0.25f, 0}},
                      ProfilCase{"10,52,abc,240,3", 2, {10, 52, 3, 4, 5, 0, 0.25f, 0}},
                      ProfilCase{"-5,-7,300,200,-1,0,0.75,1", 8, {-5, -7, 300, 200, -1, 0, 0.75f, 1}},
                      ProfilCase{"junk", 0, {1, 2, 3, 4, 5, 0, 0.25f, 0}}));

TEST(ProfilLineOut, EightNumbersJoinedByCommasWithTheShortestRatio) {
    char line[80];
    EcrireProfil({10, 52, 480, 240, 3, 1, 0.3125f, 0}, line, sizeof line);
    EXPECT_STREQ(line, "10,52,480,240,3,1,0.3125,0");
    EcrireProfil({0, 0, 1, 1, -1, 0, 0.25f, 2}, line, sizeof line);
    EXPECT_STREQ(line, "0,0,1,1,-1,0,0.25,2");
}

// The tests below count on this data: the genre window lists Comédie 0, Drame 1, Policier 2 and
// Western 3. Each has one film except Drame, which has none, so the film count of the pane depends
// on the line selected.
class SelBoxTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        for (const char* g : {"Comédie", "Drame", "Policier", "Western"}) {
            Genre(g);
        }
        ASSERT_EQ(Film(FilmSpec("Rio Bravo").Genre("Western")), 0);
        ASSERT_EQ(Film(FilmSpec("Le Samouraï").Genre("Policier")), 0);
        ASSERT_EQ(Film(FilmSpec("Mon oncle").Genre("Comédie")), 0);
    }
    static RECT ClientOf(TSelBox* w) {
        RECT r{};
        GetClientRect(w->HWindow, &r);
        return r;
    }
    // Runs a splitter drag fed by the given key presses (posted first: the drag loop takes
    // them from the queue), started as any other source than the mouse does.
    void DragWithKeys(TSelBox* w, std::vector<int> keys) {
        for (int vk : keys) {
            PostMessage(w->pListBox->HWindow, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        }
        SendMessage(w->HWindow, WM_COMMAND, CM_SPLIT, 0);
        frame.Pump();
    }
    // Ends a drag at client column x: the button release is posted first, so it is already queued
    // when CM_SPLIT starts the drag loop inside SendMessage. A negative x such as -1 travels as
    // the low 16 bits of the parameter, 0xFFFF.
    void DropAt(TSelBox* w, int x) {
        PostMessage(w->HWindow, WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
        SendMessage(w->HWindow, WM_COMMAND, CM_SPLIT, 0);
        frame.Pump();
    }
};

TEST_F(SelBoxTest, FirstOpeningWithoutAProfileLine) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    ASSERT_NE(w, nullptr);
    RECT r{};
    GetWindowRect(w->HWindow, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXFULLSCREEN) * 4 / 5);
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYFULLSCREEN) / 2);
    EXPECT_EQ(w->pDetails, nullptr) << "no pane: no list window set bSplit";
    EXPECT_EQ(Selected(w), 0) << "the first line is selected";
    EXPECT_EQ(Lines(w), (std::vector<std::string>{"Comédie", "Drame", "Policier", "Western"}));
}

TEST_F(SelBoxTest, ClosingWritesThePlacementStateAndSelection) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    Select(w, 2);
    Close(w);
    const std::string normal = Profile("Genres");
    // The last 11 characters are the selection (2), the closed pane (0), the ratio (0.25) and the
    // window state (0). The four placement numbers before them depend on the screen and are not
    // spelled out.
    EXPECT_EQ(normal.substr(normal.size() - 11), ",2,0,0.25,0") << normal;

    w = Open<TLBoxGenre>();
    EXPECT_EQ(Selected(w), 2) << "reopening restores the selection";
    ShowWindow(w->HWindow, SW_MAXIMIZE);
    Close(w);
    std::string line = Profile("Genres");
    EXPECT_EQ(line.back(), '1') << line;
    // Cutting both lines at their last comma compares the first seven values, so a maximized
    // window must save its normal rectangle and not the one that fills the screen.
    EXPECT_EQ(line.substr(0, line.rfind(',')), normal.substr(0, normal.rfind(',')))
        << "normal placement kept";

    w = Open<TLBoxGenre>();
    ShowWindow(w->HWindow, SW_MINIMIZE);
    Close(w);
    line = Profile("Genres");
    // The last value tells the state at closing: 0 normal, 1 maximized, 2 minimized.
    EXPECT_EQ(line.back(), '2') << line;
}

TEST_F(SelBoxTest, ReopeningRestoresThePlacement) {
    // The first four values are left, top, width and height, not a right and bottom edge: the
    // window must span 30 to 430 across and 20 to 220 down. The last value asks for a maximized
    // window, which opening must ignore.
    SetProfile("Genres", "30,20,400,200,1,0,0.25,1");
    TLBoxGenre* w = Open<TLBoxGenre>();
    EXPECT_FALSE(IsZoomed(w->HWindow)) << "the eighth value has no effect";
    const RECT r = FrameFixture::PlaceOf(w->HWindow);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_EQ(Selected(w), 1);
}

TEST_F(SelBoxTest, ASelectionPastTheEndOfAShrunkListSelectsTheLastLine) {
    // The saved index 9 is beyond the four genres, so it is brought back to the last one, 3.
    SetProfile("Genres", "0,0,400,200,9,0,0.25,0");
    EXPECT_EQ(Selected(Open<TLBoxGenre>()), 3);
}

TEST_F(SelBoxTest, AnEmptyListSelectsNothing) {
    // The collection has no actors, so the saved selection 2 has no line to fall back on: the
    // index becomes -1 and CurrentEntry returns null, which callers must expect.
    SetProfile("Acteurs", "0,0,400,200,2,0,0.25,0");
    TLBoxActeur* w = Open<TLBoxActeur>();
    EXPECT_TRUE(Lines(w).empty());
    EXPECT_EQ(Selected(w), -1);
    EXPECT_EQ(w->CurrentEntry(), nullptr);
}

TEST_F(SelBoxTest, AProfileWithThePaneOpenOpensTheNextWindowWithIt) {
    // The sixth value opens the pane and the seventh gives the list half of the client width.
    SetProfile("Genres", "0,0,600,300,3,1,0.5,0");
    TLBoxGenre* w = Open<TLBoxGenre>();
    ASSERT_NE(w->pDetails, nullptr);
    EXPECT_EQ(w->bDetails, 1);
    const int width = ClientOf(w).right;
    EXPECT_EQ(FrameFixture::PlaceOf(w->pListBox->HWindow).right, width / 2);
    // The bar takes cxSplit pixels between the two children, so the pane starts that far right of
    // the list's edge.
    EXPECT_EQ(FrameFixture::PlaceOf(w->pDetails->HWindow).left, width / 2 + w->cxSplit);
    EXPECT_EQ(w->pDetails->NbFilms, 1) << "the films of the selected genre, Western";
}

TEST_F(SelBoxTest, TheDetailsCycleShowsHidesAndShowsThePane) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    Select(w, 3);  // Western
    w->MontrerDetails();
    ASSERT_NE(w->pDetails, nullptr);
    EXPECT_TRUE(IsWindowVisible(w->pDetails->HWindow));
    EXPECT_EQ(w->pDetails->NbFilms, 1) << "Rio Bravo";
    w->MontrerDetails();
    // Hiding keeps the pane object: pDetails stays usable, and the third call shows the pane again
    // after filling it for the current selection.
    EXPECT_FALSE(IsWindowVisible(w->pDetails->HWindow));
    EXPECT_EQ(w->bDetails, 0);
    EXPECT_EQ(FrameFixture::PlaceOf(w->pListBox->HWindow).right, ClientOf(w).right);
    Select(w, 0);
    EXPECT_EQ(w->pDetails->NbFilms, 1) << "a hidden pane is not refilled";
    w->MontrerDetails();
    EXPECT_TRUE(IsWindowVisible(w->pDetails->HWindow));
    EXPECT_EQ(w->pDetails->NbFilms, 1) << "Mon oncle, of the genre now selected";
    EXPECT_EQ(Selected(w), 0) << "the selection survives the relayouts";
}

// The pane follows the line selected after a change: a renamed entry at its new place, the
// line that takes a deleted entry's place.
TEST_F(SelBoxTest, ThePaneShowsTheLineSelectedAfterARenameOrADeletion) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    Select(w, 3);  // Western
    w->MontrerDetails();
    // Gives the title when the pane holds exactly one film, and an empty string for none or
    // several.
    auto shown = [w] {
        const TScrollK7* pane = w->pDetails;
        return pane->NbFilms == 1 ? std::string((*pane->Films)[0]->transform()->identifiant()) : std::string();
    };
    ASSERT_EQ(shown(), "Rio Bravo");
    // The answer must be set up before Modifier, which opens the modal entry dialog and does not
    // return until that dialog has ended.
    AnswerEntry("Aventure");
    TheSystem->Modifier();
    frame.Pump();
    // "Aventure" sorts before "Comédie", so the renamed line moves from index 3 to 0 and the
    // selection must follow it. The others shift down by one, which puts Drame at 2 and Policier
    // at 3.
    ASSERT_EQ(Lines(w)[0], "Aventure");
    EXPECT_EQ(Selected(w), 0);
    EXPECT_EQ(shown(), "Rio Bravo") << "the renamed genre's film, at its new place";
    Select(w, 2);  // Drame, without films
    ASSERT_EQ(shown(), "");
    // Once Drame is gone, Policier moves up from 3 to 2. The index selected does not change but
    // the entry under it does, so the pane has to be refilled.
    ASSERT_TRUE(w->Supprimer(w->CurrentEntry()));
    EXPECT_EQ(Selected(w), 2);
    EXPECT_EQ(shown(), "Le Samouraï") << "Policier, now at the deleted line's place";
}

TEST_F(SelBoxTest, SplitterDropRulesAtTheNarrowestPane) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    w->MontrerDetails();
    const int width = ClientOf(w).right;
    DropAt(w, width - w->cxMinDetails);
    EXPECT_EQ(w->bDetails, 1) << "exactly cxMinDetails from the right edge keeps the pane";
    // The drop point is the middle of the bar, so the list ends cxSplitHalf pixels to its left,
    // and fRatio is that list width divided by the client width.
    EXPECT_FLOAT_EQ(w->fRatio, static_cast<float>(width - w->cxMinDetails - w->cxSplitHalf) / width);
    DropAt(w, width - w->cxMinDetails + 1);
    EXPECT_EQ(w->bDetails, 0) << "one pixel more closes it";
    EXPECT_FALSE(IsWindowVisible(w->pDetails->HWindow));
    // The pane was closed by the previous drop and has to be shown again before the next drag can
    // test the left edge.
    w->MontrerDetails();
    DropAt(w, -1);
    EXPECT_EQ(w->bDetails, 0) << "left of the client area closes it";
}

TEST_F(SelBoxTest, TheShareOfADropIsKeptByTheNextResize) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    w->MontrerDetails();
    const int width = ClientOf(w).right;
    DropAt(w, 200);
    EXPECT_EQ(w->cxList, 200 - w->cxSplitHalf);
    EXPECT_FLOAT_EQ(w->fRatio, static_cast<float>(200 - w->cxSplitHalf) / width);
    RECT r{};
    GetWindowRect(w->HWindow, &r);
    // Widens the window by 100 pixels; SWP_NOMOVE makes the zero position ignored.
    SetWindowPos(w->HWindow, 0, 0, 0, (r.right - r.left) + 100, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    frame.Pump();
    // A resize derives the list's width from the share, not from the old pixel width, and drops
    // the fraction: a share of 0.25 in a client area 501 wide gives 125.
    EXPECT_EQ(FrameFixture::PlaceOf(w->pListBox->HWindow).right,
              static_cast<int>(ClientOf(w).right * w->fRatio));
}

TEST_F(SelBoxTest, ArrowKeysMoveTheBarAndEnterEndsTheDragWithoutABarLeft) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    w->MontrerDetails();
    const int h = ClientOf(w).bottom;
    // Pixels of column x, in the window and the children over it, that are inverted grey.
    auto inverted = [&](int x) {
        frame.Pump();
        const QImage shot = FrameFixture::Shot(w->HWindow);
        int n = 0;
        for (int y = 0; y < shot.height(); y += 4) {
            const QRgb p = shot.pixel(x, y);
            n += qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64;
        }
        return n;
    };
    // The bar as the drag draws it, on the window's surface outside a paint: it shows.
    const int barX = w->cxList + w->cxSplitHalf;
    HDC dc = GetDC(w->HWindow);
    // Shows that the helper can see a bar at all; without this, the zero counts at the end would
    // prove nothing. DSTINVERT applied twice to the same rectangle restores the pixels, so the
    // second call removes the bar.
    PatBlt(dc, barX - w->cxSplitHalf, 0, w->cxSplit, h, DSTINVERT);
    ASSERT_GT(inverted(barX), 0) << "a drawn bar is seen";
    PatBlt(dc, barX - w->cxSplitHalf, 0, w->cxSplit, h, DSTINVERT);
    ReleaseDC(w->HWindow, dc);
    ASSERT_EQ(inverted(barX), 0);

    // With a step of zero the position check below would hold even if the keys did nothing.
    ASSERT_GT(w->cxStep, 0);
    const int before = w->cxList;
    DragWithKeys(w, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN});
    EXPECT_EQ(w->cxList, before + 2 * w->cxStep) << "two steps right net; up moves only the pointer";
    EXPECT_EQ(w->bDetails, 1);
    // The drag must give the mouse capture back when it ends, or later mouse input would keep
    // going to this window.
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(inverted(w->cxList + w->cxSplitHalf), 0) << "no bar left where the drag ended";
    EXPECT_EQ(inverted(barX), 0) << "nor where it began";
}

TEST_F(SelBoxTest, TheSplitterCursorShowsOverTheBarWhileTheListHasTheFocus) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    w->MontrerDetails();
    SetFocus(w->pListBox->HWindow);
    // Windows sends this message when the mouse moves; here it is sent directly, with the hit code
    // in the low word and the mouse message in the high word.
    SendMessage(w->HWindow, WM_SETCURSOR, w->HWindow, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), w->hSplitCursor);
    EXPECT_NE(w->hSplitCursor, 0) << "cursor 1000 of the program";
}

TEST_F(SelBoxTest, AClickOnTheBarWithTheFocusInThePaneOnlyFocusesTheList) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    w->MontrerDetails();
    SetFocus(w->pDetails->HWindow);
    const int before = w->cxList;
    // The click lands on the middle of the bar, where it could start a drag. With the focus in the
    // pane it must do no more than move the focus, so cxList is compared before and after.
    SendMessage(w->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(w->cxList + w->cxSplitHalf, 20));
    EXPECT_EQ(GetFocus(), w->pListBox->HWindow);
    EXPECT_EQ(w->cxList, before);
}

TEST_F(SelBoxTest, ActivationMakesTheWindowTheSystemsTarget) {
    TLBoxGenre* genres = Open<TLBoxGenre>();
    EXPECT_EQ(TheSystem->ActiveList, genres);
    TLBoxFilm* films = Open<TLBoxFilm>();
    EXPECT_EQ(TheSystem->ActiveList, films);
    // No call activates the genre window here: closing the film window does, and ActiveList has to
    // follow, or the system's commands would aim at a closed window.
    Close(films);
    EXPECT_EQ(TheSystem->ActiveList, genres) << "the remaining window becomes active again";
}

}  // namespace
