// The film and cassette forms in the frame over a collection of their own: captions and
// fields, OK refused by a field or by the database (the form stays, nothing stored),
// Cancel and the close box, the new record at its place in the open list, the pick-list on
// F1, the three drops, two forms with their own casts, stored values kept.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/ilistbox.h"
#include "controls/tvalidat.h"
#include "lists/tdonfilm.h"
#include "lists/tdonrfk7.h"
#include "lists/tseldlg.h"
#include "platform/owl/control.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "shell/tprogwin.h"
#include "tests/lists/lists_fixture.h"

namespace {

using Lines_ = std::vector<std::string>;

// Drives the real forms through window messages and Qt events, then checks the fields, the message
// boxes recorded in boxes, the shared lists and the stored records. Names are stored last name
// first ("Wayne, John") but typed and shown first name first ("John Wayne"), so expected values
// differ between field and database.
class FormsTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        for (const char* g : {"Drame", "Comédie", "Western"}) {
            Genre(g);
        }
        Realisateur("Hawks, Howard");
        Realisateur("Renoir, Jean");
        for (const char* a : {"Wayne, John", "Gabin, Jean", "Martin, Dean", "Simon, Michel"}) {
            Acteur(a);
        }
        // K002 is stored before K001, so a list that shows K001 first is in reference order and
        // not in order of insertion.
        Cassette("K002");
        Cassette("K001", 240, "Paul", TOJUL("05 03 1995"));
        ASSERT_EQ(Film(FilmSpec("RIO BRAVO").Genre("Western").Real("Howard Hawks").K7("K002").Acteurs(
                      {"John Wayne", "Dean Martin"})),
                  0);
        ASSERT_EQ(Film(FilmSpec("LA BETE HUMAINE").Genre("Drame").Real("Jean Renoir").Acteurs({"Jean Gabin"})), 0);
        // The lists are filled last, because Entry looks films and cassettes up in them. A test
        // that stores another film afterwards must fill the list again before it can open that
        // film's form.
        FillListFilm();
        FillListRfK7();
    }

    // Compares the whole key with regard to case, so a title must be given exactly as stored. An
    // unknown key gives a null pointer.
    static TGalSelEntry* Entry(const TListeSel& list, const char* key) {
        for (int i = 0; i < list.count(); ++i) {
            if (std::strcmp(list[i]->transform()->identifiant(), key) == 0) {
                return list[i];
            }
        }
        return nullptr;
    }
    // The form the list window would open, as the active MDI child once it is made.
    template <class Form>
    Form* OpenForm(void (*open)(TSelBox*, TGalSelEntry*, TYP_MAJ), TGalSelEntry* entry, TYP_MAJ mode) {
        // The form is opened without a list window. Pending events are then run so that the new
        // child is made and active. The result is null when the active child is of another class,
        // which is why the tests check it before use.
        open(nullptr, entry, mode);
        frame.Pump();
        const HWND active = frame.frame()->GetClient()->GetActiveChild();
        return dynamic_cast<Form*>(TWindowsObject::FromHandle(active));
    }
    TDonneesFilm* NewFilm() {
        // UnFilm is a buffer shared by the whole program. Without the clearing, the new entry
        // would start from the film last read into it.
        std::memset(&UnFilm, 0, sizeof UnFilm);
        return OpenForm<TDonneesFilm>(OuvrirFicheFilm, new TGalSelEntry(UnFilm), MAJ_AJOUT);
    }
    TDonneesFilm* FilmForm(const char* title) {
        return OpenForm<TDonneesFilm>(OuvrirFicheFilm, Entry(*pListFilm, title), MAJ_MODIF);
    }
    TDonneesRfK7* NewCassette() {
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        return OpenForm<TDonneesRfK7>(OuvrirFicheRfK7, new TGalSelEntry(UneReferenceK7), MAJ_AJOUT);
    }
    TDonneesRfK7* CassetteForm(const char* ref) {
        return OpenForm<TDonneesRfK7>(OuvrirFicheRfK7, Entry(*pListK7, ref), MAJ_MODIF);
    }

    // What a person types into a field: everything selected first, then the characters.
    void Saisir(TWindowsObject* field, const std::string& text) {
        SetFocus(field->HWindow);
        // Start 0 and end -1 select the whole text, so the first character typed replaces it. An
        // empty text sends no character and therefore leaves the field as it was.
        SendMessage(field->HWindow, EM_SETSEL, 0, MAKELPARAM(0, -1));
        for (char c : text) {
            // The characters go through WM_CHAR so that the field treats them as typing, for
            // example turning "Playtime" into "PLAYTIME". The cast keeps accented letters,
            // negative where char is signed, from being extended into a wrong code.
            SendMessage(field->HWindow, WM_CHAR, static_cast<unsigned char>(c), 1);
        }
    }
    static std::string TextOf(TWindowsObject* control) {
        // Text beyond 255 characters would be cut. The longest one compared here, nine actors with
        // their line breaks, takes 128.
        char text[256] = {};
        GetWindowText(control->HWindow, text, sizeof text);
        return text;
    }
    void Press(TBMDIDialog* form, int id) {
        // Sends what a clicked button sends its parent: its id, its handle and BN_CLICKED. When
        // the form accepts, it is gone after the pump, so a test that checks this takes the window
        // handle beforehand and does not read it through the form.
        SendMessage(form->HWindow, WM_COMMAND, id, MAKELPARAM(GetDlgItem(form->HWindow, id), BN_CLICKED));
        frame.Pump();
    }
    // The events are sent to the Qt widget behind the field, so they take the same way as a real
    // key. A test that expects a dialog must install its answer before this call.
    void KeyUp(HWND field, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(platform::user::ClientWidget(field), &press);
        QCoreApplication::sendEvent(platform::user::ClientWidget(field), &release);
        frame.Pump();
    }
    void CloseBox(HWND form) {
        // The close box belongs to the MDI sub-window around the form, so the search climbs from
        // the form's widget through its parents until it finds one.
        for (QWidget* w = platform::user::ClientWidget(form); w; w = w->parentWidget()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->close();
                frame.Pump();
                return;
            }
        }
        ADD_FAILURE() << "no sub-window";
    }
    // A line of a list window dropped on a control of the form, as its list box delivers it.
    void Drop(TSelBox* list, int index, TBMDIDialog* form, int target) {
        // The record lives on the stack and the message carries its address. SendMessage returns
        // after the form has handled it; a posted message would arrive when the record no longer
        // exists.
        DropRecord drop{list->pListBox->HWindow, GetDlgItem(form->HWindow, target), static_cast<std::int16_t>(index)};
        SendMessage(form->HWindow, WM_DROPRECORD, 0, reinterpret_cast<LPARAM>(&drop));
    }
    // Reads the film from the database again, so it shows what was saved and not what the form
    // holds. A film that does not exist gives an empty list, just as a film without actors does.
    static Lines_ Cast(const char* title) {
        Lines_ names;
        if (auto film = Load(title)) {
            for (unsigned i = 0; i < film->acteurs().getItemsInContainer(); ++i) {
                names.emplace_back(film->acteurs()[static_cast<int>(i)]->c_str());
            }
        }
        return names;
    }
    static bool Alive(TBMDIDialog* form, HWND hwnd) { return form && IsWindow(hwnd); }
};

TEST_F(FormsTest, ANewFilmStartsEmptyWithEveryGenreOffered) {
    TDonneesFilm* form = NewFilm();
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form), "Film [Nouveau]");
    for (TWindowsObject* field : std::vector<TWindowsObject*>{form->pRefK7, form->pDate, form->pTitre, form->pDuree,
                                                              form->pAnnee, form->pRealisateur, form->pActeurs}) {
        EXPECT_EQ(TextOf(field), "") << field->GetId();
    }
    EXPECT_EQ(form->pNB->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(form->pVO->GetCheck(), BF_UNCHECKED);
    // The three genres come from SetUp. They are offered in the box, but none is chosen for a new
    // film.
    EXPECT_EQ(form->pGenre->GetCount(), 3);
    EXPECT_EQ(TextOf(form->pGenre), "");
}

TEST_F(FormsTest, AFilmShowsItsValuesAndEveryActorOnALine) {
    const char* nine[] = {"Jean Gabin", "John Wayne", "Dean Martin", "Michel Simon", "Lino Ventura",
                          "Michel Piccoli", "Simone Signoret", "Pierre Fresnay", "Louis Jouvet"};
    // The first four names in nine were stored by SetUp. These five complete them, written last
    // name first as the database keeps them.
    for (const char* stored : {"Ventura, Lino", "Piccoli, Michel", "Signoret, Simone", "Fresnay, Pierre",
                               "Jouvet, Louis"}) {
        Acteur(stored);
    }
    ASSERT_EQ(Film(FilmSpec("CASQUE D'OR").Genre("Drame").Real("Jean Renoir").K7("K001").Date("01 02 2003").Acteurs(
                  std::vector<const char*>(std::begin(nine), std::end(nine)))),
              0);
    // SetUp filled the list before this film existed. Without a second filling, FilmForm would
    // find no entry for it.
    FillListFilm();
    TDonneesFilm* form = FilmForm("CASQUE D'OR");
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form), "Film [CASQUE D'OR]");
    EXPECT_EQ(TextOf(form->pTitre), "CASQUE D'OR");
    EXPECT_EQ(TextOf(form->pRefK7), "K001");
    EXPECT_EQ(TextOf(form->pDate), "01 02 2003");
    // No year was given for this film. The forms tests expect 1990 in that case, and the cancel
    // test below relies on the same value.
    EXPECT_EQ(TextOf(form->pAnnee), "1990");
    EXPECT_EQ(TextOf(form->pRealisateur), "Jean Renoir");
    EXPECT_EQ(TextOf(form->pGenre), "Drame");
    std::string shown;
    for (const char* name : nine) {
        // Every actor's line ends with a break, the last one too. The saving test further down
        // shows that a last line without one is dropped.
        shown += std::string(name) + "\r\n";
    }
    EXPECT_EQ(TextOf(form->pActeurs), shown) << "nine actors, first name first";
    // Confirmed without a change, the film keeps its nine actors.
    Press(form, IDOK);
    EXPECT_EQ(Cast("CASQUE D'OR").size(), 9u);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FormsTest, OkWithAWrongYearKeepsTheFormAndStoresNothing) {
    TLBoxFilm* list = Open<TLBoxFilm>();
    const Lines_ before = Lines(list);
    TDonneesFilm* form = NewFilm();
    ASSERT_TRUE(form);
    // The handle is kept apart from the form pointer, because whether the window still exists is
    // the very thing to check after OK.
    const HWND hwnd = form->HWindow;
    Saisir(form->pTitre, "Playtime");
    Saisir(form->pAnnee, "1850");
    Press(form, IDOK);
    ASSERT_TRUE(IsWindow(hwnd));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // The box for a bad number shows the refused value as its text and the reason as its caption.
    EXPECT_EQ(boxes.Calls()[0].text, "1850");
    EXPECT_EQ(boxes.Calls()[0].caption, "Valeur de zone numérique invalide");
    EXPECT_FALSE(FilmExists("PLAYTIME"));
    EXPECT_EQ(Lines(list), before);
    EXPECT_EQ(TextOf(form->pTitre), "PLAYTIME") << "everything stays as typed";
}

TEST_F(FormsTest, CancelAndTheCloseBoxLeaveNothingBehind) {
    const int films = pListFilm->count();
    TDonneesFilm* form = NewFilm();
    ASSERT_TRUE(form);
    Saisir(form->pTitre, "Playtime");
    HWND hwnd = form->HWindow;
    Press(form, IDCANCEL);
    EXPECT_FALSE(IsWindow(hwnd));
    form = NewFilm();
    ASSERT_TRUE(form);
    Saisir(form->pTitre, "Playtime");
    hwnd = form->HWindow;
    CloseBox(hwnd);
    EXPECT_FALSE(IsWindow(hwnd)) << "the close box acts as Cancel";
    // The third case changes a film that exists. The list's count cannot show a change that
    // slipped through here, so the stored year is checked as well.
    form = FilmForm("RIO BRAVO");
    ASSERT_TRUE(form);
    Saisir(form->pAnnee, "1961");
    Press(form, IDCANCEL);
    EXPECT_EQ(pListFilm->count(), films);
    EXPECT_FALSE(FilmExists("PLAYTIME"));
    EXPECT_STREQ(Load("RIO BRAVO")->annee(), "1990") << "the existing film as it was";
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FormsTest, ANewFilmTakesItsPlaceInTheOpenListsOrder) {
    TLBoxFilm* list = Open<TLBoxFilm>();
    // In title order MON ONCLE would come second, after LA BETE HUMAINE. Sorting by genre first
    // makes its place at the top depend on the order the window shows.
    list->Trier(TRI_GENRE);
    TDonneesFilm* form = NewFilm();
    ASSERT_TRUE(form);
    Saisir(form->pTitre, "Mon oncle");
    Saisir(form->pAnnee, "1958");
    form->pGenre->SetText("Comédie");
    Saisir(form->pRealisateur, "Jean Renoir");
    Press(form, IDOK);
    // The streamed text is evaluated when the check fails, which means that a box was recorded, so
    // the index 0 is valid there.
    ASSERT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
    const Lines_ lines = Lines(list);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 9), "MON ONCLE") << "Comédie before Drame and Western";
    EXPECT_EQ(lines[1].substr(0, 15), "LA BETE HUMAINE");
    EXPECT_EQ(Selected(list), 0) << "and is selected";
    auto film = Load("MON ONCLE");
    ASSERT_TRUE(film);
    EXPECT_STREQ(film->genre(), "Comédie");
    // The director was typed as "Jean Renoir". The form turns the name round before saving, so the
    // link leads to the stored "Renoir, Jean".
    EXPECT_STREQ(film->realisateur(), "Renoir, Jean");
}

TEST_F(FormsTest, F1InTheActorsFieldInsertsThePickedActorOnALine) {
    TDonneesFilm* form = FilmForm("LA BETE HUMAINE");
    ASSERT_TRUE(form);
    // The answer has to be in place before F1 opens the pick-list. LB_SELECTSTRING with -1
    // searches from the top for a line that begins with the text, so "Simon" selects "Simon,
    // Michel". OK is posted, so the dialog handles it after this function has returned.
    OnNextDialog([](HWND dialog) {
        SendDlgItemMessage(dialog, ID_CHOIX, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("Simon"));
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    KeyUp(form->pActeurs->HWindow, Qt::Key_F1);
    EXPECT_EQ(TextOf(form->pActeurs), "Jean Gabin\r\nMichel Simon\r\n");
    OnNextDialog([](HWND dialog) {
        SendDlgItemMessage(dialog, ID_CHOIX, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("Hawks"));
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    // In the director field the picked name replaces the one shown, "Jean Renoir". In the actors
    // field above, it was added as a new line.
    KeyUp(form->pRealisateur->HWindow, Qt::Key_F1);
    EXPECT_EQ(TextOf(form->pRealisateur), "Howard Hawks");
    // Typing replaces both lines in the field. The \r acts as the Enter key and ends the line of
    // Jean Gabin, while Dean Martin's line stays unfinished.
    Saisir(form->pActeurs, "Jean Gabin\rDean Martin");  // the last line without its break
    Press(form, IDOK);
    EXPECT_EQ(Cast("LA BETE HUMAINE"), Lines_{"Gabin, Jean"}) << "a last line without a break is not saved";
    EXPECT_STREQ(Load("LA BETE HUMAINE")->realisateur(), "Hawks, Howard");
}

TEST_F(FormsTest, LinesDroppedFromTheListsFillTheirFields) {
    TLBoxRfK7* cassettes = Open<TLBoxRfK7>();
    TLBoxRealisateur* directors = Open<TLBoxRealisateur>();
    TLBoxActeur* actors = Open<TLBoxActeur>();
    ASSERT_TRUE(cassettes && directors && actors);
    TDonneesFilm* form = FilmForm("RIO BRAVO");
    ASSERT_TRUE(form);
    const int k001 = 0;   // K001 comes first in reference order
    const int renoir = 1;  // Hawks, Renoir
    const int simon = 2;   // Gabin, Martin, Simon, Wayne in key order
    ASSERT_EQ(Lines(cassettes)[k001].substr(0, 4), "K001");
    // The last argument is the id of the control under the drop. As the checks show, 411 is the
    // cassette reference, 402 the director and 413 the actors.
    Drop(cassettes, k001, form, 411);
    EXPECT_EQ(TextOf(form->pRefK7), "K001") << "the reference, not the rest of the line";
    Drop(directors, renoir, form, 402);
    EXPECT_EQ(TextOf(form->pRealisateur), "Jean Renoir") << "replaced, first name first";
    ASSERT_EQ(Lines(actors)[simon], "Simon, Michel");
    // The dropped actor joins the two already in the field, whereas the director above was
    // replaced.
    Drop(actors, simon, form, 413);
    EXPECT_EQ(TextOf(form->pActeurs), "John Wayne\r\nDean Martin\r\nMichel Simon\r\n");
    Drop(actors, simon, form, 401);
    EXPECT_EQ(TextOf(form->pTitre), "RIO BRAVO") << "any other control: nothing";
    // The actor list has four lines, so index 99 lies past its end and the drop must leave the
    // field alone.
    Drop(actors, 99, form, 413);
    EXPECT_EQ(TextOf(form->pActeurs), "John Wayne\r\nDean Martin\r\nMichel Simon\r\n") << "no such line";
    Press(form, IDOK);
    auto film = Load("RIO BRAVO");
    EXPECT_STREQ(film->refK7(), "K001");
    EXPECT_STREQ(film->realisateur(), "Renoir, Jean");
    // The cast is stored in the order of the field's lines, with the dropped actor last.
    EXPECT_EQ(Cast("RIO BRAVO"), (Lines_{"Wayne, John", "Martin, Dean", "Simon, Michel"}));
}

// With one shared screen record, the second form's set-up emptied the first one's loaded
// cast, and saving the first added its cast a second time.
TEST_F(FormsTest, TwoFilmFormsKeepTheirOwnCasts) {
    // Both forms are loaded before either is saved; saving one before opening the other would not
    // show whether they share anything.
    TDonneesFilm* rio = FilmForm("RIO BRAVO");
    TDonneesFilm* bete = FilmForm("LA BETE HUMAINE");
    ASSERT_TRUE(rio && bete);
    Saisir(rio->pDuree, "141");
    Press(rio, IDOK);
    Saisir(bete->pDuree, "100");
    Press(bete, IDOK);
    EXPECT_EQ(Cast("RIO BRAVO"), (Lines_{"Wayne, John", "Martin, Dean"}));
    EXPECT_EQ(Cast("LA BETE HUMAINE"), Lines_{"Gabin, Jean"});
    // John Wayne and Jean Gabin each play in one film of this collection, so a cast saved twice
    // would raise their counts above 1.
    EXPECT_EQ(CastCount("Wayne, John"), 1);
    EXPECT_EQ(CastCount("Gabin, Jean"), 1);
    EXPECT_STREQ(Load("RIO BRAVO")->duree(), "141");
}

TEST_F(FormsTest, ATitleThatExistsIsRefusedAndTheFormStays) {
    TDonneesFilm* form = NewFilm();
    ASSERT_TRUE(form);
    HWND hwnd = form->HWindow;
    // The field turns the title into capitals, so it meets the stored RIO BRAVO although it was
    // typed in small letters.
    Saisir(form->pTitre, "rio bravo");
    Press(form, IDOK);
    ASSERT_TRUE(IsWindow(hwnd));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Le film « RIO BRAVO » existe déjà.");
    EXPECT_EQ(pListFilm->count(), 2) << "nothing reaches the list";
    Press(form, IDCANCEL);

    form = FilmForm("LA BETE HUMAINE");
    ASSERT_TRUE(form);
    hwnd = form->HWindow;
    Saisir(form->pTitre, "RIO BRAVO");
    Press(form, IDOK);
    ASSERT_TRUE(IsWindow(hwnd));
    // The recorded boxes add up over the test: the first is the refused new film, the second the
    // refused change of title.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text, "Le titre « RIO BRAVO » est déjà celui d'un autre film.");
    EXPECT_TRUE(FilmExists("LA BETE HUMAINE")) << "the film keeps its old title";
    EXPECT_EQ(Cast("RIO BRAVO"), (Lines_{"Wayne, John", "Martin, Dean"}));
}

TEST_F(FormsTest, ALinkTheDatabaseRefusesKeepsTheFormOpenWithItsReason) {
    TDonneesFilm* form = NewFilm();
    ASSERT_TRUE(form);
    const HWND hwnd = form->HWindow;
    Saisir(form->pTitre, "Playtime");
    Saisir(form->pRealisateur, "Howard Hawks");
    // The link to the director is refused, not the film's own record. That the title is missing
    // afterwards shows that a failed link leaves no half-saved film behind.
    Refuse("INSERT", "set2_Realisateur_Film");  // the director link
    Press(form, IDOK);
    ASSERT_TRUE(IsWindow(hwnd));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // rfind with position 0 tests whether the text begins with this sentence. What follows it in
    // the box is left open.
    EXPECT_EQ(boxes.Calls()[0].text.rfind("Le film « PLAYTIME » n'a pas été enregistré", 0), 0u)
        << boxes.Calls()[0].text;
    EXPECT_FALSE(FilmExists("PLAYTIME"));
    EXPECT_EQ(pListFilm->count(), 2);
}

// The stored note and value of a film are not on the form: a change keeps them. The genre
// buffer is the form's own: closing the film list does not take the film's genre away.
TEST_F(FormsTest, AChangeKeepsWhatTheFormDoesNotShow) {
    std::memset(&UnFilm, 0, sizeof UnFilm);
    std::strcpy(UnFilm.Titre, "RIO BRAVO");
    // Find looks the film up by the title set above and fills the rest of the buffer. It must come
    // before the two changes, or it would overwrite them, and Update then stores the record with
    // both.
    ASSERT_EQ(RcdFilm.Find(), 0);
    std::strcpy(UnFilm.Texte, "copie restaurée");
    // 12.5 has an exact binary form, so the equality check at the end needs no tolerance.
    UnFilm.Valeur = 12.5f;
    ASSERT_EQ(RcdFilm.Update(), 0);
    TLBoxFilm* list = Open<TLBoxFilm>();
    TDonneesFilm* form = FilmForm("RIO BRAVO");
    ASSERT_TRUE(form);
    Close(list);
    Saisir(form->pAnnee, "1959");
    Press(form, IDOK);
    // The buffer is cleared before the film is read again, so that the values checked come from
    // the database and not from what was left in memory.
    std::memset(&UnFilm, 0, sizeof UnFilm);
    std::strcpy(UnFilm.Titre, "RIO BRAVO");
    ASSERT_EQ(RcdFilm.Find(), 0);
    EXPECT_EQ(UnFilm.Annee, 1959);
    EXPECT_STREQ(UnFilm.Texte, "copie restaurée");
    const float valeur = UnFilm.Valeur;  // a packed field: read by value
    EXPECT_EQ(valeur, 12.5f);
    EXPECT_STREQ(Load("RIO BRAVO")->genre(), "Western");
}

// ---------------------------------------------------------------------------------------
// The cassette form

TEST_F(FormsTest, TheCassetteFormShowsItsCassette) {
    TDonneesRfK7* form = NewCassette();
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form), "Réf. K7 [Nouveau]");
    for (TWindowsObject* field : std::vector<TWindowsObject*>{form->pRefNbr, form->pDuree, form->pPreteA, form->pDate}) {
        EXPECT_EQ(TextOf(field), "");
    }
    Press(form, IDCANCEL);
    form = CassetteForm("K001");
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form), "Réf. K7 [K001]");
    EXPECT_EQ(TextOf(form->pRefNbr), "K001");
    EXPECT_EQ(TextOf(form->pDuree), "240");
    EXPECT_EQ(TextOf(form->pPreteA), "Paul");
    EXPECT_EQ(TextOf(form->pDate), "05 03 1995");
    Press(form, IDCANCEL);
    // This cassette was stored with its reference alone. The missing loan date must appear as an
    // empty field, not as some date made from zero.
    form = CassetteForm("K002");
    ASSERT_TRUE(form);
    EXPECT_EQ(TextOf(form->pPreteA), "") << "not lent";
    EXPECT_EQ(TextOf(form->pDate), "");
}

TEST_F(FormsTest, ACassetteIsCheckedStoredAndListedInReferenceOrder) {
    TLBoxRfK7* list = Open<TLBoxRfK7>();
    TDonneesRfK7* form = NewCassette();
    ASSERT_TRUE(form);
    const HWND hwnd = form->HWindow;
    // "K0015" begins with "K001" and is longer, so it sorts after it, and it sorts before "K002"
    // at the fourth character. Its place is therefore the middle line, index 1.
    Saisir(form->pRefNbr, "K0015");
    Saisir(form->pDuree, "180");
    Saisir(form->pPreteA, "Marie");
    // The date is typed as eight digits without spaces. 31 February does not exist, so OK must
    // refuse it.
    Saisir(form->pDate, "31021999");
    Press(form, IDOK);
    ASSERT_TRUE(IsWindow(hwnd)) << "a wrong date keeps the form";
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Date invalide");
    EXPECT_EQ(Lines(list).size(), 2u) << "nothing stored";
    // The same form is corrected and confirmed again. The other fields still hold what was typed,
    // as the stored line shows.
    Saisir(form->pDate, "28021999");
    Press(form, IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    const Lines_ lines = Lines(list);
    ASSERT_EQ(lines.size(), 3u);
    // The columns are separated by tabs: reference, length, borrower and date, with the date now
    // in its spaced form.
    EXPECT_EQ(lines[1], "K0015\t180\tMarie\t28 02 1999");
    form = NewCassette();
    ASSERT_TRUE(form);
    Saisir(form->pRefNbr, "K002");
    Press(form, IDOK);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text, "La cassette « K002 » existe déjà.");
    EXPECT_EQ(Lines(list).size(), 3u);
    CloseBox(form->HWindow);
    EXPECT_EQ(Lines(list).size(), 3u);
}

}  // namespace

namespace {

// Reads the captions of the open windows from the numbered entries of the frame's menu. An entry
// such as "&1 Film [Nouveau]" gives "Film [Nouveau]": the first three characters are the mark, the
// digit and the space. Separators and ordinary commands do not match the pattern and are left out.
std::vector<std::string> WindowList(TProgramWindow* frame) {
    std::vector<std::string> items;
    const HMENU donnees = GetSubMenu(GetMenu(frame->HWindow), frame->ChildMenuPos);
    for (int i = 0; i < GetMenuItemCount(donnees); ++i) {
        char text[128] = {};
        if (GetMenuString(donnees, i, text, sizeof text, MF_BYPOSITION) > 0 && text[0] == '&' &&
            text[1] >= '1' && text[1] <= '9') {
            items.emplace_back(text + 3);
        }
    }
    return items;
}

// The rectangle is in screen coordinates, so the places of different windows can be compared
// directly. The handle must belong to an existing window, as a failed call would leave the
// rectangle unset.
RECT PlaceOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

TEST_F(FormsTest, SeveralFormsLiveInTheFrameAsItsWindows) {
    TDonneesFilm* rio = FilmForm("RIO BRAVO");
    TDonneesFilm* nouveau = NewFilm();
    TDonneesRfK7* k7 = CassetteForm("K001");
    ASSERT_TRUE(rio && nouveau && k7);
    const Lines_ listed = WindowList(frame.frame());
    for (const char* caption : {"Film [RIO BRAVO]", "Film [Nouveau]", "Réf. K7 [K001]"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), caption), listed.end()) << caption;
    }
    frame.frame()->CascadeChildren();
    frame.Pump();
    EXPECT_NE(PlaceOf(rio->HWindow).left, PlaceOf(k7->HWindow).left) << "cascaded";
    frame.frame()->TileChildren();
    frame.Pump();
    const RECT a = PlaceOf(rio->HWindow);
    const RECT b = PlaceOf(nouveau->HWindow);
    // Two rectangles do not overlap when one ends, across or down, at or before the start of the
    // other. Equal edges are allowed because tiled windows may touch.
    EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top) << "tiled";
    // One form is minimized while the other two are saved, to show that their closing neither
    // closes it nor drops it from the window list.
    ShowWindow(nouveau->HWindow, SW_MINIMIZE);
    frame.Pump();
    EXPECT_TRUE(IsIconic(nouveau->HWindow));
    Saisir(rio->pDuree, "141");
    Press(rio, IDOK);
    Press(k7, IDOK);
    EXPECT_STREQ(Load("RIO BRAVO")->duree(), "141");
    EXPECT_TRUE(IsWindow(nouveau->HWindow)) << "the other forms stay";
    EXPECT_EQ(WindowList(frame.frame()), Lines_{"Film [Nouveau]"});
}

}  // namespace
