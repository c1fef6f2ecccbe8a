// The five list windows in the frame: opened from the menu, the picture menu and the tool
// bar, one per kind; the sort box following the active kind; the film list's order and
// re-sort; delete prompts answered Yes and No; adding and renaming through the entry
// dialog with what the database refuses; the keys of the list box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/ilistbox.h"
#include "platform/commdlg/hooks.h"
#include "platform/owl/dialog_keys.h"
#include "platform/printdrv/printdrv.h"
#include "platform/win/kernel/profile.h"
#include "lists/tselbox.h"
#include "platform/win/user/controls.h"
#include "print/tscrolk7.h"
#include "shell/tbuttbar.h"
#include "shell/tprogwin.h"
#include "tests/lists/lists_fixture.h"

namespace {

using Lines_ = std::vector<std::string>;

// Drives the five list windows over a small collection with three genres, two directors, two
// actors, two cassettes and three films. Commands reach the active list through TheSystem, message
// boxes are answered and recorded by boxes, and an entry dialog needs its answer installed before
// the command that opens it.
class LBoxTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        // The small c of comédie tells two orders apart. In key order it comes after Western,
        // since small letters follow capitals; sorted without regard to case, it comes before
        // Drame.
        for (const char* g : {"Drame", "comédie", "Western"}) {
            Genre(g);
        }
        Realisateur("Hawks, Howard");
        Realisateur("Tati, Jacques");
        Acteur("Wayne, John");
        Acteur("Gabin, Jean");
        Cassette("K002");
        Cassette("K001");
        ASSERT_EQ(Film(FilmSpec("Rio Bravo").Genre("Western").Real("Howard Hawks").K7("K002")), 0);
        ASSERT_EQ(Film(FilmSpec("Mon oncle").Genre("comédie").Real("Jacques Tati").K7("K001")), 0);
        // This film has neither director nor cassette, which gives the list a line with empty
        // columns and the sort by reference an empty key.
        ASSERT_EQ(Film(FilmSpec("La Bête humaine").Genre("Drame").Acteurs({"Jean Gabin"})), 0);
    }
    std::vector<std::string> SortBox() const {
        TComboBox* combo = frame.frame()->ButtonBar->ComboTri;
        std::vector<std::string> out;
        for (int i = 0; i < combo->GetCount(); ++i) {
            char text[32] = {};
            combo->GetString(text, sizeof text, i);
            out.emplace_back(text);
        }
        return out;
    }
    // The index can be compared with the TRI_ constants because the film entries stand in the same
    // order: the test below expects TRI_GENRE while the box lists Genre.
    int SortChosen() const { return frame.frame()->ButtonBar->ComboTri->GetSelIndex(); }
    // Modifies the selected entry through the entry dialog: `typed` replaces its text (none:
    // the text is left as shown), then OK. Returns the text the dialog showed.
    static std::string ModifyThroughEntry(const char* typed) {
        std::string shown;
        OnNextDialog([&shown, typed](HWND dialog) {
            char text[32] = {};
            GetDlgItemText(dialog, 4090, text, sizeof text);
            shown = text;
            if (typed) {
                SetDlgItemText(dialog, 4090, typed);
            }
            // OK is posted, not sent, so the dialog receives it after this function has returned
            // and the text has been read or replaced.
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        TheSystem->Modifier();
        return shown;
    }
    void Command(HWND hwnd, int id) {
        // A command from a menu carries a zero lParam, unlike one from a control, which brings its
        // handle and notification code.
        SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
        frame.Pump();
    }
    void ToolBar(int id) {
        const HWND button = GetDlgItem(frame.frame()->ButtonBar->HWindow, id);
        // Imitates a click on a tool bar button: the bar receives the button's id, its handle and
        // BN_CLICKED, and has to pass the command on to the active list itself.
        SendMessage(frame.frame()->ButtonBar->HWindow, WM_COMMAND, static_cast<WPARAM>(id),
                    MAKELPARAM(button, BN_CLICKED));
        frame.Pump();
    }
    static int Count(DbRecord& rcd) { return CountRecords(rcd); }
    // The texts come in the order the boxes appeared, so one comparison checks both their number
    // and their wording.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& call : boxes.Calls()) {
            out.push_back(call.text);
        }
        return out;
    }
};

TEST_F(LBoxTest, TheMenusAndTheToolBarOpenOneWindowPerKind) {
    Command(frame.hwnd(), CM_FILMS);
    TLBoxFilm* films = TLBoxFilm::pSelBox;
    ASSERT_NE(films, nullptr);
    char title[64] = {};
    GetWindowText(films->HWindow, title, sizeof title);
    EXPECT_STREQ(title, "Films [Liste]");
    Command(frame.frame()->GetClient()->HWindow, CM_GENRES);  // the picture menu's command
    ASSERT_NE(TLBoxGenre::pSelBox, nullptr);
    EXPECT_EQ(TheSystem->ActiveList, TLBoxGenre::pSelBox);
    // The film window is already open but no longer in front. The same pointer afterwards shows
    // that no second window was made.
    Command(frame.hwnd(), CM_FILMS);
    EXPECT_EQ(TLBoxFilm::pSelBox, films) << "the open one comes forward";
    EXPECT_EQ(frame.frame()->GetClient()->GetActiveChild(), films->HWindow);
    for (int cmd : {CM_K7, CM_REALISATEURS, CM_ACTEURS}) {
        Command(frame.hwnd(), cmd);
    }
    EXPECT_NE(TLBoxRfK7::pSelBox, nullptr);
    EXPECT_NE(TLBoxRealisateur::pSelBox, nullptr);
    EXPECT_NE(TLBoxActeur::pSelBox, nullptr);
    // Each row pairs a window with the letter its list box carries and the name of its window
    // class, so a window built with another kind's settings is caught.
    for (auto [w, kind, cls] : {std::tuple<TSelBox*, char, const char*>{TLBoxRfK7::pSelBox, 'K', "ChoixK7"},
                                {films, 'F', "ChoixFilm"},
                                {TLBoxActeur::pSelBox, 'A', "ChoixActeur"},
                                {TLBoxRealisateur::pSelBox, 'R', "ChoixRealisateur"},
                                {TLBoxGenre::pSelBox, 'G', "ChoixGenre"}}) {
        EXPECT_EQ(w->pListBox->Kind, kind) << cls;
        char name[32] = {};
        GetClassName(w->HWindow, name, sizeof name);
        EXPECT_STREQ(name, cls);
        EXPECT_NE(GetClassWord(w->HWindow, GCW_HICON), 0) << cls << ": class icon";
    }
    // CM_ACTEURS was the last command of the loop above, so the actor window is the active one and
    // receives the button's command.
    ToolBar(ID_DETAILS);  // reaches the active list, the actors
    ASSERT_NE(TLBoxActeur::pSelBox->pDetails, nullptr);
    EXPECT_TRUE(IsWindowVisible(TLBoxActeur::pSelBox->pDetails->HWindow));
}

TEST_F(LBoxTest, AFreshFilmListIsInTitleKeyOrderAndReSortsByGenre) {
    TLBoxFilm* w = Open<TLBoxFilm>();
    // The columns are title, genre, director and cassette. The first line keeps its tabs although
    // the last two columns are empty, so values stay in their own columns.
    EXPECT_EQ(Lines(w), (Lines_{"La Bête humaine\tDrame\t\t", "Mon oncle\tcomédie\tTati, Jacques\tK001",
                                "Rio Bravo\tWestern\tHawks, Howard\tK002"}));
    EXPECT_EQ(w->pListBox->TabCount, 5);
    // The extent is in pixels. Multiplying by the list box's own character width keeps the check
    // independent of the font in use.
    EXPECT_EQ(SendMessage(w->pListBox->HWindow, LB_GETHORIZONTALEXTENT, 0, 0), 85 * w->pListBox->CharWidth);
    TheSystem->HndComboTri(TRI_GENRE);
    EXPECT_EQ(w->typTri, TRI_GENRE);
    EXPECT_EQ(Lines(w)[0].substr(0, 9), "Mon oncle") << "comédie before Drame: without regard to case";
    // By reference the order is no cassette, K001, K002, which puts La Bête humaine first and Mon
    // oncle second.
    TheSystem->HndComboTri(TRI_REFK7);
    EXPECT_EQ(Lines(w)[0].substr(0, 15), "La Bête humaine") << "no cassette first";
    EXPECT_EQ(Lines(w)[1].substr(0, 9), "Mon oncle");
}

TEST_F(LBoxTest, ReopeningTheFilmWindowKeepsTheListAndItsOrder) {
    TLBoxFilm* w = Open<TLBoxFilm>();
    // The address is remembered to show that closing the window does not discard the list: the new
    // window must show the same object.
    TListeSel* list = pListFilm.get();
    TheSystem->HndComboTri(TRI_REALISATEUR);
    const Lines_ sorted = Lines(w);
    Close(w);
    // The film goes straight into the database, behind the list's back. If reopening read the
    // collection again, the lines would differ from the sorted ones.
    Film(FilmSpec("Hatari!"));  // not read again: the list is loaded once per run
    w = Open<TLBoxFilm>();
    EXPECT_EQ(pListFilm.get(), list);
    EXPECT_EQ(Lines(w), sorted);
    // The order of the lines belongs to the shared list, while typTri belongs to the window. The
    // new window therefore starts at TRI_TITRE although the lines are still sorted by director.
    EXPECT_EQ(w->typTri, TRI_TITRE) << "a new window starts at the first key";
}

// The import closes the windows and adds records behind the lists: a list opened after it
// reads the collection again, while one that something still shows (a window that refused
// to close) stays shared.
TEST_F(LBoxTest, ListsOpenedAfterAnImportShowWhatItAdded) {
    Open<TLBoxFilm>();
    Open<TLBoxActeur>();
    Open<TLBoxGenre>();
    // This extra reference stands for something that still shows the genres. It keeps that list in
    // use after its window has closed, while nothing here holds the film and actor lists.
    const RefCntPtr<TListeSel> shown = pListGenre;
    const std::string file = collection_.path() + "/ajouts.txt";
    // The lines hold an actor, a film and a genre. Binary mode writes the line ends as given, and
    // the unnamed stream closes the file at the end of the statement, before the import reads it.
    std::ofstream(file, std::ios::binary) << "\"01\",\"Arletty\"\r\n"
                                          << "\"02\",\"Hatari!\",\"1962\",\"0\",\"0\",\"157\",\"\",\"\",\"\"\r\n"
                                          << "\"03\",\"Aventure\"\r\n";
    {
        // The answerer chooses this file in the open dialog that the import shows. It has to exist
        // when the command is sent, and the block ends it right after.
        platform::commdlg::FileDialogAnswerer choose(file);
        Command(frame.hwnd(), CM_IMPORT);
    }
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Import");
    EXPECT_EQ(TLBoxFilm::pSelBox, nullptr) << "the import closes the windows";
    EXPECT_EQ(pListGenre.get(), shown.get());

    const Lines_ films = Lines(Open<TLBoxFilm>());
    // Three films from SetUp and the imported one make four. A list kept from before the import
    // would still have three.
    EXPECT_EQ(films.size(), 4u);
    EXPECT_TRUE(std::any_of(films.begin(), films.end(), [](const std::string& line) { return line.rfind("Hatari!", 0) == 0; }));
    // Arletty comes before Gabin in key order, so the imported actor must be the first line.
    EXPECT_EQ(Lines(Open<TLBoxActeur>())[0], "Arletty");
}

// A window that refuses to close (a form with a field in error) stays open through the
// import; a form keeps its entry by address, so every list stays as it was.
TEST_F(LBoxTest, AnImportWithAWindowLeftOpenKeepsTheLists) {
    struct Refusing : TWindow {
        using TWindow::TWindow;
        BOOL CanClose() override { return FALSE; }
    };
    // Opening and closing the window leaves the film list loaded with no window of its own, so the
    // form below is the sole window left to decide its fate.
    Close(Open<TLBoxFilm>());
    const TListeSel* films = pListFilm.get();
    TWindowsObject* form = GetApplicationObject()->MakeWindow(new Refusing(frame.frame(), "Données Film"));
    ASSERT_NE(form, nullptr);
    {
        platform::commdlg::FileDialogAnswerer choose(TempCollection::Fixture("shell/petite_collection.txt"));
        Command(frame.hwnd(), CM_IMPORT);
    }
    EXPECT_EQ(boxes.Calls().size(), 1u) << "the import ran";
    EXPECT_TRUE(IsWindow(form->HWindow));
    // Comparing the address shows that the list object was not replaced, which matters to forms
    // that hold a pointer to one of its entries.
    EXPECT_EQ(pListFilm.get(), films);
    // The window refuses CanClose, so it is taken down with ShutDownWindow, which does not ask.
    form->ShutDownWindow();
}

TEST_F(LBoxTest, TheSortBoxFollowsTheKindOfTheActiveWindow) {
    TLBoxFilm* films = Open<TLBoxFilm>();
    EXPECT_EQ(SortBox(), (Lines_{"Titre", "Genre", "Réalisateur", "Référence K7"}));
    TheSystem->HndComboTri(TRI_GENRE);
    // Opening the actor window makes it active, and the sort box must change from the four film
    // orders to the single one of the actors.
    Open<TLBoxActeur>();
    EXPECT_EQ(TheSystem->Ecran, ECR_ACTEUR);
    EXPECT_EQ(SortBox(), (Lines_{"Nom"}));
    Open<TLBoxGenre>();
    EXPECT_EQ(SortBox(), (Lines_{"Libellé"}));
    // The film window is still open, so this brings it forward again with the order by genre
    // chosen earlier.
    Open<TLBoxFilm>();
    EXPECT_EQ(TLBoxFilm::pSelBox, films);
    EXPECT_EQ(SortBox(), (Lines_{"Titre", "Genre", "Réalisateur", "Référence K7"}));
    EXPECT_EQ(SortChosen(), TRI_GENRE) << "the film window's own order";
}

struct PromptCase {
    int kind;
    const char* prompt;
};

// Runs the same prompt test once for each kind of list, over the collection that LBoxTest stores.
// The parameter gives the kind to open and the exact question expected.
class DeletePrompt : public LBoxTest, public ::testing::WithParamInterface<PromptCase> {
  protected:
    TSelBox* OpenKind(int kind) {
        switch (kind) {
            case ECR_RFK7:
                return Open<TLBoxRfK7>();
            case ECR_FILM:
                return Open<TLBoxFilm>();
            case ECR_ACTEUR:
                return Open<TLBoxActeur>();
            case ECR_REALISATEUR:
                return Open<TLBoxRealisateur>();
            default:
                return Open<TLBoxGenre>();
        }
    }
};

TEST_P(DeletePrompt, AsksWithYesAndNoAndDeletesOnYes) {
    TSelBox* w = OpenKind(GetParam().kind);
    Select(w, 0);
    const Lines_ before = Lines(w);
    // The first answer is No, which must leave the lines and the selection untouched: the second
    // Supprimer relies on the entry still being selected.
    boxes.Answer(IDNO);
    TheSystem->Supprimer();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, GetParam().prompt);
    EXPECT_EQ(boxes.Calls()[0].caption, "Confirmation");
    // The mask picks out the bits for the two buttons and the question icon. Other flags in the
    // type would not make the check fail.
    EXPECT_EQ(boxes.Calls()[0].type & (MB_YESNO | MB_ICONQUESTION), MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(Lines(w), before) << "No changes nothing";
    boxes.Answer(IDYES);
    TheSystem->Supprimer();
    EXPECT_EQ(Lines(w).size(), before.size() - 1);
    // Comparing with the old lines from the second one on shows that the selected entry went and
    // that the others kept their order.
    EXPECT_EQ(Lines(w), Lines_(before.begin() + 1, before.end()));
}

// Each question names the first line of its list in key order, not the record stored first: K001
// and Gabin, Jean were both stored second.
INSTANTIATE_TEST_SUITE_P(Kinds, DeletePrompt,
                         ::testing::Values(PromptCase{ECR_RFK7, "Supprimer la Réf. K7 K001"},
                                           PromptCase{ECR_FILM, "Supprimer la fiche de La Bête humaine"},
                                           PromptCase{ECR_ACTEUR, "Supprimer la filmographie de Gabin, Jean"},
                                           PromptCase{ECR_REALISATEUR,
                                                      "Supprimer la filmographie de Hawks, Howard"},
                                           PromptCase{ECR_GENRE, "Supprimer le code genre Drame"}));

TEST_F(LBoxTest, DeletingAGenreRemovesItFromTheDatabase) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    EXPECT_EQ(Lines(w), (Lines_{"Drame", "Western", "comédie"})) << "loaded in key order";
    Select(w, 1);
    // No answer is set here. The test counts on the box being answered so that the deletion goes
    // ahead.
    TheSystem->Supprimer();
    EXPECT_EQ(Count(RcdGenre), 2);
    EXPECT_EQ(Lines(w), (Lines_{"Drame", "comédie"}));
}

TEST_F(LBoxTest, ADeletionTheDatabaseRefusesKeepsTheEntry) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    Select(w, 1);
    Refuse("DELETE", "rec_Genre");
    TheSystem->Supprimer();
    // The first box is the question and the second the refusal. The line must stay in the list as
    // well, or the window would no longer agree with the database.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_NE(boxes.Calls()[1].text.find("refusé la suppression"), std::string::npos);
    EXPECT_EQ(Lines(w), (Lines_{"Drame", "Western", "comédie"}));
    EXPECT_EQ(Count(RcdGenre), 3);
}

TEST_F(LBoxTest, AnAddedActorIsStoredLastNameFirstAndSelectedAtItsPlace) {
    TLBoxActeur* w = Open<TLBoxActeur>();
    AnswerEntry("Lino Ventura");
    TheSystem->Ajouter();
    // Typed as "Lino Ventura", the name is turned round before it is stored, so it sorts under V
    // between Gabin and Wayne, at index 1.
    EXPECT_EQ(Lines(w), (Lines_{"Gabin, Jean", "Ventura, Lino", "Wayne, John"}));
    EXPECT_EQ(Selected(w), 1);
    EXPECT_EQ(Count(RcdActeur), 3);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(LBoxTest, AnAddedDuplicateActorIsRefusedWithItsMessage) {
    TLBoxActeur* w = Open<TLBoxActeur>();
    // The name is typed first name first and matches the stored actor once it is turned round. The
    // message shows that stored form.
    AnswerEntry("Jean Gabin");
    TheSystem->Ajouter();
    ASSERT_EQ(Texts(), (Lines_{"L'acteur « Gabin, Jean » existe déjà."}));
    EXPECT_EQ(Lines(w), (Lines_{"Gabin, Jean", "Wayne, John"}));
    EXPECT_EQ(Count(RcdActeur), 2);
}

TEST_F(LBoxTest, AnAdditionRefusedForAnotherReasonSaysSoAndAddsNothing) {
    TLBoxActeur* w = Open<TLBoxActeur>();
    // The name is new, so the refusal has another cause than a duplicate. The message must differ
    // from the one above, and the list must not show an actor that was not stored.
    Refuse("INSERT", "rec_Acteur");
    AnswerEntry("Lino Ventura");
    TheSystem->Ajouter();
    EXPECT_EQ(Texts(), (Lines_{"La base de données a refusé l'ajout de « Ventura, Lino »."}));
    EXPECT_EQ(Lines(w), (Lines_{"Gabin, Jean", "Wayne, John"}));
}

TEST_F(LBoxTest, ARenamedDirectorIsStoredLastNameFirstAndMoves) {
    TLBoxRealisateur* w = Open<TLBoxRealisateur>();
    Select(w, 0);
    // Zanuck, Howard sorts after Tati, Jacques, so the line moves from index 0 to index 1 and the
    // selection has to follow it.
    EXPECT_EQ(ModifyThroughEntry("Howard Zanuck"), "Howard Hawks") << "shown first name first";
    EXPECT_EQ(Lines(w), (Lines_{"Tati, Jacques", "Zanuck, Howard"}));
    EXPECT_EQ(Selected(w), 1) << "the renamed line, at its new place";
}

// OK on the name as shown changes nothing, even when the shown form would not lead back to
// the stored one ("De Funès, Louis" is shown "Louis De Funès", which would be stored as
// "Funès, Louis De").
TEST_F(LBoxTest, AnOkOnTheNameAsShownRenamesNothing) {
    Acteur("De Funès, Louis");
    TLBoxActeur* w = Open<TLBoxActeur>();
    ASSERT_EQ(Lines(w)[0], "De Funès, Louis");
    Select(w, 0);
    // A null argument leaves the dialog's text alone, so OK confirms exactly what was shown.
    EXPECT_EQ(ModifyThroughEntry(nullptr), "Louis De Funès");
    EXPECT_EQ(Lines(w)[0], "De Funès, Louis");
    std::memset(&UnActeur, 0, sizeof UnActeur);
    CopyField(UnActeur.Nom, "De Funès, Louis");
    // Find looks up the exact stored name in the database. The line in the window alone would not
    // reveal a record renamed behind it.
    EXPECT_EQ(RcdActeur.Find(), 0) << "still stored under its name";
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(LBoxTest, ARenameToATakenNameIsRefusedAndChangesNothing) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    Select(w, 0);
    // Western is the genre on the next line. Refusing the rename keeps both genres as separate
    // records.
    AnswerEntry("Western");
    TheSystem->Modifier();
    EXPECT_EQ(Texts(), (Lines_{"Le genre « Western » existe déjà."}));
    EXPECT_EQ(Lines(w), (Lines_{"Drame", "Western", "comédie"}));
}

TEST_F(LBoxTest, TheEntryDialogRefusesAQuoteAndANameTooLongToStore) {
    TLBoxActeur* w = Open<TLBoxActeur>();
    AnswerEntry("Jean \"Le Duc\"");
    TheSystem->Ajouter();
    // Turning the name round replaces one space by a comma and a space, which adds a character.
    // The refusal therefore depends on the length as stored, not as typed.
    AnswerEntry("Jean-Pierre Dupontel");  // 20 characters, 21 as "Dupontel, Jean-Pierre"
    TheSystem->Ajouter();
    const Lines_ texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Le caractère \""), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("trop long"), std::string::npos) << texts[1];
    EXPECT_EQ(Lines(w), (Lines_{"Gabin, Jean", "Wayne, John"}))
        << "the dialog stayed open; Cancel added nothing";
    EXPECT_EQ(Count(RcdActeur), 2);
}

TEST_F(LBoxTest, CancelInTheEntryDialogChangesNothing) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    // With false as second argument the dialog is left by Cancel, although a usable name was
    // entered.
    AnswerEntry("Policier", false);
    TheSystem->Ajouter();
    EXPECT_EQ(Lines(w).size(), 3u);
    EXPECT_EQ(Count(RcdGenre), 3);
}

TEST_F(LBoxTest, ADoubleClickOnAnEmptyActorListOpensTheEntryForANewActor) {
    // The collection does hold actors here.
    ASSERT_EQ(RcdActeur.GetFirst(), 0);
    TLBoxActeur* w = Open<TLBoxActeur>();
    // With the selection cleared, the double click has no entry to act on, yet it must still open
    // the entry dialog.
    w->pListBox->SetSelIndex(-1);
    std::string caption;
    OnNextDialog([&caption](HWND dialog) {
        char text[64] = {};
        GetWindowText(dialog, text, sizeof text);
        caption = text;
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // Sends the window the notification that its list box gives for a double click.
    SendMessage(w->HWindow, WM_COMMAND, ID_LISTBOX, MAKELPARAM(w->pListBox->HWindow, LBN_DBLCLK));
    EXPECT_EQ(caption, "Saisie/Mise à jour d'un acteur");
}

TEST_F(LBoxTest, EnterInsertAndDeleteAreActedOnAtKeyRelease) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    Select(w, 1);
    boxes.Answer(IDNO);
    // The press and the release are sent separately, so that the check between them shows which of
    // the two starts the command.
    SendMessage(w->pListBox->HWindow, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_TRUE(boxes.Calls().empty()) << "nothing on the key press";
    SendMessage(w->pListBox->HWindow, WM_KEYUP, VK_DELETE, 0);
    EXPECT_EQ(Texts(), (Lines_{"Supprimer le code genre Western"}));
    std::vector<std::string> shown;
    // Both dialogs are cancelled, so Enter and Insert change nothing and the texts shown are all
    // that is compared.
    auto record = [&shown](HWND dialog) {
        char text[32] = {};
        GetDlgItemText(dialog, 4090, text, sizeof text);
        shown.emplace_back(text);
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    OnNextDialog(record);
    SendMessage(w->pListBox->HWindow, WM_KEYDOWN, VK_RETURN, 0);
    SendMessage(w->pListBox->HWindow, WM_KEYUP, VK_RETURN, 0);
    // The answer is installed again because it serves one dialog, and Insert opens a second one.
    OnNextDialog(record);
    SendMessage(w->pListBox->HWindow, WM_KEYDOWN, VK_INSERT, 0);
    SendMessage(w->pListBox->HWindow, WM_KEYUP, VK_INSERT, 0);
    EXPECT_EQ(shown, (Lines_{"Western", ""})) << "Enter modifies the selected genre, Insert adds one";
}

// In the program's loop the dialog keys take Enter's key-down (it becomes IDOK for the
// window); only its release reaches the list box, and it must still open the entry.
TEST_F(LBoxTest, EnterThroughTheDialogKeysModifiesTheSelectedEntry) {
    TLBoxGenre* w = Open<TLBoxGenre>();
    Select(w, 1);
    SetFocus(w->pListBox->HWindow);
    // This starting value tells a dialog that never opened from one that showed an empty text.
    std::string shown = "(none)";
    OnNextDialog([&shown](HWND dialog) {
        char text[32] = {};
        GetDlgItemText(dialog, 4090, text, sizeof text);
        shown = text;
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // The key press is passed by hand to the dialog keys and is not sent to the list box, just as
    // in a loop where they take it first. The list box then sees the release alone.
    MSG down{};
    down.hwnd = w->pListBox->HWindow;
    down.message = WM_KEYDOWN;
    down.wParam = VK_RETURN;
    ASSERT_TRUE(HandleDialogKeys(w->HWindow, down)) << "the window's dialog keys take Enter";
    SendMessage(w->pListBox->HWindow, WM_KEYUP, VK_RETURN, 0);
    EXPECT_EQ(shown, "Western");
}

TEST_F(LBoxTest, TheReleaseOfAKeyPressedElsewhereIsNoCommand) {
    // Enter chose "Genres" in a menu; its release reaches the new list box.
    TLBoxGenre* w = Open<TLBoxGenre>();
    bool opened = false;
    OnNextDialog([&opened](HWND dialog) {
        opened = true;
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // No press came before these releases, neither at the list box nor through the dialog keys.
    // Acting on them would open a dialog or ask to delete as soon as the window appeared.
    SendMessage(w->pListBox->HWindow, WM_KEYUP, VK_RETURN, 0);
    SendMessage(w->pListBox->HWindow, WM_KEYUP, VK_DELETE, 0);
    EXPECT_TRUE(boxes.Calls().empty()) << "no delete prompt";
    EXPECT_FALSE(opened) << "no entry dialog";
}

// The printed list loads the film list only when there is none: the list an open window
// shows, even an empty one, is the list it prints and the one the forms then add to.
class FilmPrintTest : public ListsTest {
  protected:
    // No record is stored here, so the film list is loaded but empty, which is the case the print
    // must not mistake for a list that is not there.
    void SetUp() override {
        ListsTest::SetUp();
        ASSERT_TRUE(platform::RegisterPrinterDrivers());  // as bobx does at its start
    }
    void TearDown() override {
        // A null value removes the device entry, so that later tests do not print to this test's
        // file.
        WriteProfileString("windows", "device", nullptr);
        ListsTest::TearDown();
    }
};

TEST_F(FilmPrintTest, PrintingAnEmptyListKeepsTheOneItsWindowShows) {
    Open<TLBoxFilm>();
    const TListeSel* shown = pListFilm.get();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->count(), 0);
    const std::string pdf = collection_.path() + "/liste.pdf";
    // The entry follows the Windows form of device name, driver and port. The path of the file
    // takes the place of the port, so the printout goes there.
    WriteProfileString("windows", "device", ("PDF,PDF," + pdf).c_str());
    SendMessage(frame.hwnd(), WM_COMMAND, CM_LISTEK7, 0);
    frame.Pump();
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    // The address shows whether printing replaced the list. A new one would also be empty here, so
    // comparing counts would not tell them apart.
    EXPECT_EQ(pListFilm.get(), shown);
}

}  // namespace
