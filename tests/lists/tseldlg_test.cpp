// The actor and director pick-lists and the details pane: the list loaded once and shown
// in the list box's own order, OK's rule (trailing blanks, first name first), Cancel; the
// pane's film blocks, range and block scrolling.
#include "lists/tseldlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

#include "data/tfilm.h"
#include "platform/owl/scroller.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "print/tscrolk7.h"
#include "tests/lists/lists_fixture.h"

namespace {

using Lines_ = std::vector<std::string>;

// Pick registers its answer before Execute, because Execute blocks in the modal loop until the
// posted button ends the dialog. The caller's `shown` vector is filled during that loop and is
// complete when Execute returns.
class PickListTest : public ListsTest {
  protected:
    // Runs the dialog, choosing line `line` (none with -1) and pressing `button`.
    int Pick(TSelNomDlg& dialog, int line, int button, Lines_* shown = nullptr) {
        OnNextDialog([line, button, shown](HWND hwnd) {
            const HWND box = GetDlgItem(hwnd, ID_CHOIX);
            if (shown) {
                const int n = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0));
                for (int i = 0; i < n; ++i) {
                    char text[64] = {};
                    SendMessage(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                    shown->emplace_back(text);
                }
            }
            // A line of -1 is passed on and clears the selection, as LB_SETCURSEL does with -1.
            // The tests pass -2 to skip the message, which leaves the selection the dialog made
            // itself.
            if (line >= -1) {
                SendMessage(box, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
            }
            PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(button), 0);
        });
        return dialog.Execute();
    }
};

TEST_F(PickListTest, TheActorListIsLoadedOnceAndShownInAlphabeticalOrder) {
    Acteur("Ventura, Lino");
    Acteur("Gabin, Jean");
    Acteur("Arletty, Léonie");
    ASSERT_FALSE(pListActeur);
    // Constructing the dialog is enough to load the list; the check that follows runs before
    // Execute.
    TSelActeurDlg dialog(&*frame.frame());
    ASSERT_TRUE(pListActeur);
    // The list's own order is changed: the box sorts its lines itself.
    pListActeur->data.sort();
    TListeSel* list = pListActeur.get();
    Lines_ shown;
    std::memset(&UnActeur, 0, sizeof UnActeur);
    EXPECT_EQ(Pick(dialog, -2, IDOK, &shown), IDOK);
    EXPECT_EQ(shown, (Lines_{"Arletty, Léonie", "Gabin, Jean", "Ventura, Lino"}));
    // The box shows "surname, first name", while OK writes the two parts swapped and without the
    // comma.
    EXPECT_STREQ(UnActeur.Nom, "Léonie Arletty") << "the first line is chosen; shown form";
    EXPECT_EQ(pListActeur.get(), list) << "the list stays loaded";
}

TEST_F(PickListTest, OkTakesANamePaddedWithBlanksWithoutThemFirstNameFirst) {
    // The name has 13 characters and 7 blanks of padding. If the blanks were not trimmed before
    // the swap, they would end up between "Howard" and "Hawks".
    Realisateur("Hawks, Howard       ");  // 20 characters
    Realisateur("Tati, Jacques");
    TSelRealDlg dialog(frame.frame());
    std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
    EXPECT_EQ(Pick(dialog, 0, IDOK), IDOK);
    EXPECT_STREQ(UnRealisateur.Nom, "Howard Hawks");
}

TEST_F(PickListTest, CancelLeavesTheBufferAsTheCallerLeftIt) {
    Realisateur("Tati, Jacques");
    TSelRealDlg dialog(frame.frame());
    // A known text in the buffer shows that Cancel neither fills nor clears it.
    std::strcpy(UnRealisateur.Nom, "avant");
    EXPECT_EQ(Pick(dialog, 0, IDCANCEL), IDCANCEL);
    EXPECT_STREQ(UnRealisateur.Nom, "avant");
}

TEST_F(PickListTest, AnEmptyListClosesOnOkWithTheBufferUntouched) {
    TSelActeurDlg dialog(frame.frame());
    std::memset(&UnActeur, 0, sizeof UnActeur);
    // IDOK does not prove that a name was chosen: with an empty list the dialog returns it too, so
    // a caller has to look at the buffer, cleared beforehand.
    EXPECT_EQ(Pick(dialog, -2, IDOK), IDOK);
    EXPECT_STREQ(UnActeur.Nom, "");
}

// ---------------------------------------------------------------------------------------

class DetailsPaneTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        Genre("Western");
        Realisateur("Hawks, Howard");
        Acteur("Wayne, John");
        Acteur("Martin, Dean");
        Cassette("K001");
        // Three films share one director, so the pane opened on that director must hold 3. "Seul",
        // added below, has no director and must stay out of the count.
        for (const char* titre : {"Rio Bravo", "El Dorado", "Hatari!"}) {
            ASSERT_EQ(Film(FilmSpec(titre)
                               .Genre("Western")
                               .Real("Howard Hawks")
                               .K7("K001")
                               .Date("12 05 1994")
                               .Acteurs({"John Wayne", "Dean Martin"})),
                      0);
        }
        ASSERT_EQ(Film(FilmSpec("Seul")), 0);
        w = Open<TLBoxRealisateur>();
        Select(w, 0);
        w->MontrerDetails();
        pane = w->pDetails;
    }
    TLBoxRealisateur* w = nullptr;
    // The pane belongs to the window `w`: after closing `w`, a test must take the new window's
    // pDetails and not this pointer.
    TScrollK7* pane = nullptr;
};

TEST_F(DetailsPaneTest, ThreeFilmsMakeARangeOf21Rows) {
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->NbFilms, 3);
    // A block takes 7 rows, so 3 films give 3 x 7 = 21. YLine is also 7, which makes one line step
    // move by a whole film.
    EXPECT_EQ(pane->Scroller->YRange, 21);
    EXPECT_EQ(pane->Scroller->XRange, 80);
    EXPECT_EQ(pane->Scroller->YLine, 7);
}

// More films than a 16-bit count holds: all of them are shown, and the range reaches the last.
TEST_F(DetailsPaneTest, FortyThousandFilmsAreAllInTheRange) {
    // A signed 16-bit count stops at 32767. The range grows faster still: 40000 x 7 = 280000 rows.
    constexpr int kFilms = 40000;
    BI_TCArrayAsVector titres(kFilms, 0, 0);
    {
        // One transaction covers all the additions and is committed once, which spares a commit
        // for each of the 40000 records.
        DbTransaction ajout(DbVdtk);
        for (int i = 0; i < kFilms; ++i) {
            const std::string titre = "FILM " + std::to_string(i);
            // UnFilm is a buffer shared by the additions; clearing it keeps values of an earlier
            // film out of the next record.
            std::memset(&UnFilm, 0, sizeof UnFilm);
            CopyField(UnFilm.Titre, titre.c_str());
            ASSERT_EQ(RcdFilm.Add(), 0);
            titres.add(new String(titre.c_str()));
        }
        ASSERT_EQ(ajout.Commit(), 0);
    }
    pane->Fill(titres);
    EXPECT_EQ(pane->NbFilms, kFilms);
    EXPECT_EQ(pane->Scroller->YRange, 7L * kFilms);
}

TEST_F(DetailsPaneTest, OneLineDownMovesByOneBlockAndAPageByThePageInRows) {
    // A pane short enough to scroll: two rows and a half.
    MoveWindow(pane->HWindow, 0, 0, 300, pane->Scroller->YUnit * 5 / 2, TRUE);
    frame.Pump();
    SendMessage(pane->HWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(pane->Scroller->YPos, 7);
    // Back to the top first, so that the position after the page step equals the page size.
    SendMessage(pane->HWindow, WM_VSCROLL, SB_TOP, 0);
    SendMessage(pane->HWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(pane->Scroller->YPos, pane->Scroller->YPage) << "a block can show cut at the top";
    // With a row height of 16 the pane is 40 pixels high, and (40 + 1) / 16 - 1 gives a page of 1
    // row. A page step is therefore not a multiple of the 7-row block.
    EXPECT_EQ(pane->Scroller->YPage, (pane->Scroller->YUnit * 5 / 2 + 1) / pane->Scroller->YUnit - 1);
}

TEST_F(DetailsPaneTest, TheWheelScrollsByBlocks) {
    MoveWindow(pane->HWindow, 0, 0, 300, pane->Scroller->YUnit * 5 / 2, TRUE);
    frame.Pump();
    QWidget* widget = platform::user::ClientWidget(pane->HWindow);
    const QPointF at(20, 10);
    // Qt counts 120 per wheel notch, and a negative value scrolls down: -240 is two notches, 2 x 7
    // = 14 rows. The +120 sent afterwards goes back one block, to 7.
    QWheelEvent down(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &down);
    frame.Pump();
    EXPECT_EQ(pane->Scroller->YPos, 14) << "two notches, two blocks";
    QWheelEvent up(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &up);
    frame.Pump();
    EXPECT_EQ(pane->Scroller->YPos, 7);
}

TEST_F(DetailsPaneTest, TheFirstRowShowsTheTitleInBlueAndScrollsWithTheBlocks) {
    // Lists the text rows that contain blue, from top to bottom, by dividing the pixel height by
    // YUnit. The break records each pixel line at most once, but a row appears once for each of
    // its blue pixel lines, so front() is the topmost title and duplicates are normal.
    auto blueRows = [&] {
        const QImage shot = FrameFixture::Shot(pane->HWindow);
        std::vector<int> rows;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                if (qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60) {
                    rows.push_back(y / pane->Scroller->YUnit);
                    break;
                }
            }
        }
        return rows;
    };
    std::vector<int> rows = blueRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), 0) << "the first title in the first row";
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 7) > 0, true) << "the next title seven rows down";
    SendMessage(pane->HWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    frame.Pump();
    rows = blueRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), 0) << "after one line step the second film's title is on top";
}

TEST_F(DetailsPaneTest, AnEntryWithoutFilmsEmptiesThePane) {
    Realisateur("Tati, Jacques");
    // Closing with the pane shown writes that state to the profile, which is why the reopened
    // window has a pane without a call to MontrerDetails.
    Close(w);
    // The global list is dropped so that the next opening builds it again, with the director just
    // added. "Tati, Jacques" then sorts after "Hawks, Howard", at index 1.
    pListReal = nullptr;
    w = Open<TLBoxRealisateur>();
    Select(w, 1);
    ASSERT_NE(w->pDetails, nullptr) << "the profile line opened the pane";
    EXPECT_EQ(w->pDetails->NbFilms, 0);
    EXPECT_EQ(w->pDetails->Scroller->YRange, 0);
}

struct BlocCase {
    const char* titre;
    Lines_ lignes;
};

TEST_F(DetailsPaneTest, TheBlockLinesOfAFullFilmAndOfABareOne) {
    // Loads the film by its title and copies its block of lines into a vector, so that a mismatch
    // is reported with the whole block.
    auto lines = [](const char* titre) {
        std::unique_ptr<TFilm> film = Load(titre);
        TFilm::LignesDuBloc out;
        film->LignesBloc(out);
        return Lines_(std::begin(out), std::end(out));
    };
    EXPECT_EQ(lines("Rio Bravo"),
              (Lines_{"Rio Bravo", "Western de Howard Hawks (1990)", "Durée 1 h 35", "Coul. ",
                      "Avec John Wayne, Dean Martin", "Réf. K7 K001 Lect/Enreg. le 12 05 1994"}));
    // The second line is built from genre, director and year. Without the first two, the blank
    // before the year remains, so the expected text begins with a space.
    EXPECT_EQ(lines("Seul"), (Lines_{"Seul", " (1990)", "Durée 1 h 35", "Coul. ", "", ""}))
        << "no actors, no cassette: their rows stay empty";
}

}  // namespace
