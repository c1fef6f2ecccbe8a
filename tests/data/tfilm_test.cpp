// Films: construction with links, the form's exchanges, every link operation through
// Ajouter / Modifier / Supprimer, the sort keys, and the mended faults of saving a film.
#include "data/tfilm.h"

#include <cstring>

#include "data/fields.h"

#include "tests/data/collection.h"

namespace {

// The year and running time texts: decimal as printf writes it, cut to the field.
TEST(WriteDecimalTest, WritesTheNumberCutToTheField) {
    // The size counts the closing NUL, so at most size - 1 characters are kept: 32767 in 5 gives
    // "3276" and 123 in 1 gives an empty text. The lowest value is written as -2147483647L - 1
    // because 2147483648 does not fit a 32-bit long.
    struct Case {
        long value;
        std::size_t size;
        const char* text;
    } const cases[] = {{0, 5, "0"},         {1930, 5, "1930"},  {95, 4, "95"},     {-7, 4, "-7"},
                       {32767, 5, "3276"},  {-32768, 4, "-32"}, {123, 1, ""},      {100, 2, "1"},
                       {-2147483647L - 1, 16, "-2147483648"}};
    for (const Case& c : cases) {
        char text[16];
        // With no NUL left in the buffer, the comparison passes only if WriteDecimal ends the text
        // itself, even where it writes no digit.
        std::memset(text, 'x', sizeof text);
        WriteDecimal(text, c.size, c.value);
        EXPECT_STREQ(text, c.text) << c.value << " in " << c.size;
    }
}

// Fixture whose few known records give the tests their expected counts: 2 cassettes, 2 directors,
// 2 genres and 3 actors. Names are stored last name first here, while the tests type them first
// name first, so each film made with persons also goes through the name conversion. Adding a
// record to SetUp changes the counts that the delete test expects.
class TFilmTest : public CollectionTest {
  protected:
    void SetUp() override {
        // The override hides the base SetUp, which runs only through this call, before the first
        // record is added.
        CollectionTest::SetUp();
        Cassette("K001");
        Cassette("K002");
        Realisateur("Carné, Marcel");
        Realisateur("Hawks, Howard");
        Genre("Drame");
        Genre("Western");
        Acteur("Gabin, Jean");
        Acteur("Morgan, Michèle");
        Acteur("Wayne, John");
    }

    // The form's OK on a loaded film: fill, let `edit` change the screen, put the actors
    // shown into NouveauxActeurs, Modifier.
    template <class Edit>
    int Confirm(TFilm& film, Edit edit) {
        FilmEcran ecran;
        char genre[kTailleNom] = {};
        // GenreTexte is a pointer and not an array, so it needs a buffer before fill writes the
        // genre there, and that buffer must live until Modifier has read it.
        ecran.GenreTexte = genre;
        film.fill(ecran);
        // The first empty slot ends the cast. A cast longer than the screen's slots is copied only
        // as far as the slots go.
        for (int i = 0; i < ecran.Acteurs.Size() && ecran.Acteurs[i][0] != '\0'; ++i) {
            ecran.NouveauxActeurs.Set(i, ecran.Acteurs[i]);
        }
        // The edit comes after the copy of the cast, so a test can replace or clear
        // NouveauxActeurs. An untouched screen stands for an OK without any change.
        edit(ecran);
        return film.Modifier(ecran);
    }

    // Sets two fields directly in the stored record, without going through a screen. As in any
    // helper, a failed ASSERT leaves this function only, and the calling test goes on.
    static void WriteTexteValeur(const char* titre, const char* texte, float valeur) {
        std::memset(&UnFilm, 0, sizeof UnFilm);
        CopyField(UnFilm.Titre, titre);
        // Find loads the whole stored record into UnFilm, so the two fields must be set after it.
        // Update then writes the other fields back as they were.
        ASSERT_EQ(RcdFilm.Find(), 0);
        CopyField(UnFilm.Texte, texte);
        UnFilm.Valeur = valeur;
        ASSERT_EQ(RcdFilm.Update(), 0);
    }

    // Returns the shared buffer UnFilm and not a copy: the next film that is read overwrites it,
    // so use the fields at once. The check is an EXPECT because ASSERT needs a function returning
    // void; when the film is missing the test fails but still gets the buffer.
    static const RecFilm& Record(const char* titre) {
        std::memset(&UnFilm, 0, sizeof UnFilm);
        CopyField(UnFilm.Titre, titre);
        EXPECT_EQ(RcdFilm.Find(), 0) << titre;
        return UnFilm;
    }

    // Gives the titles in the list's present order, copied into strings so that the result no
    // longer depends on the entries.
    static std::vector<std::string> Order(TSelList<TGalSelEntry>& list) {
        std::vector<std::string> titles;
        for (int i = 0; i < list.count(); ++i) {
            titles.emplace_back(list[i]->transform()->identifiant());
        }
        return titles;
    }

    void LoadAll(TSelList<TGalSelEntry>& list) {
        // Each entry is built while its record is the current one, before GetNext replaces UnFilm.
        // Any status other than 0 ends the loop, an error as well as the end of the records.
        for (int status = RcdFilm.GetFirst(); status == 0; status = RcdFilm.GetNext()) {
            list.add(new TGalSelEntry(UnFilm));
        }
    }
};

TEST_F(TFilmTest, LoadedFilmCarriesItsLinksInStoredForm) {
    ASSERT_EQ(Film(FilmSpec("Quai des brumes")
                       .K7("K001")
                       .Real("Marcel Carné")
                       .Genre("Drame")
                       .Acteurs({"Jean Gabin", "Michèle Morgan"})
                       .Date("01 02 2003")),
              0);
    auto film = Load("Quai des brumes");
    EXPECT_STREQ(film->refK7(), "K001");
    EXPECT_STREQ(film->realisateur(), "Carné, Marcel");
    EXPECT_STREQ(film->genre(), "Drame");
    // The spec names no year; 1990 is what the helpers supply, and the test of a failing change
    // counts on it too.
    EXPECT_STREQ(film->annee(), "1990");
    EXPECT_STREQ(film->date(), "01 02 2003");
    EXPECT_EQ(Texts(film->acteurs()), Names({"Gabin, Jean", "Morgan, Michèle"}));
    // The one-line text has four columns in the order title, genre, director, cassette, with the
    // director in stored form.
    EXPECT_EQ(OneLine(*film), "Quai des brumes\tDrame\tCarné, Marcel\tK001");
}

TEST_F(TFilmTest, BareTitleIsFollowedByThreeTabs) {
    ASSERT_EQ(Film(FilmSpec("Nu")), 0);
    // The tabs stay when the columns are empty, so a column keeps its position whatever the film
    // lacks.
    EXPECT_EQ(OneLine(*Load("Nu")), "Nu\t\t\t");
}

TEST_F(TFilmTest, FillShowsNamesFirstNameFirstAndTheGenre) {
    ASSERT_EQ(Film(FilmSpec("Quai des brumes")
                       .Real("Marcel Carné")
                       .Genre("Drame")
                       .Acteurs({"Jean Gabin", "Michèle Morgan"})),
              0);
    auto film = Load("Quai des brumes");
    FilmEcran ecran;
    char genre[kTailleNom] = {};
    ecran.GenreTexte = genre;
    EXPECT_EQ(film->fill(ecran), 0);
    EXPECT_STREQ(ecran.Realisateur, "Marcel Carné");
    EXPECT_STREQ(ecran.Acteurs[0], "Jean Gabin");
    EXPECT_STREQ(ecran.Acteurs[1], "Michèle Morgan");
    // The slot after the last actor has to be empty, since that is the mark at which Confirm stops
    // copying.
    EXPECT_STREQ(ecran.Acteurs[2], "");
    EXPECT_STREQ(genre, "Drame");
    // Members belongs to the class, so one list serves all films. After fill it holds this film's
    // own title.
    EXPECT_EQ(Texts(TFilm::Members), Names({"Quai des brumes"}));
}

TEST_F(TFilmTest, FilmWithoutDateShowsTodayAndStoresItOnlyOnACassette) {
    ASSERT_EQ(Film(FilmSpec("Sur K7").K7("K001")), 0);
    ASSERT_EQ(Film(FilmSpec("Hors K7")), 0);
    ASSERT_EQ(Record("Sur K7").Date, 0);
    auto surK7 = Load("Sur K7");
    auto horsK7 = Load("Hors K7");
    EXPECT_STREQ(surK7->date(), date_du_jour);
    EXPECT_STREQ(horsK7->date(), date_du_jour);
    ASSERT_EQ(Confirm(*surK7, [](FilmEcran&) {}), 0);
    ASSERT_EQ(Confirm(*horsK7, [](FilmEcran&) {}), 0);
    // Both films showed today's date and both got an OK without edits, yet only the one with a
    // cassette has the date written to its record.
    EXPECT_EQ(Record("Sur K7").Date, TOJUL(date_du_jour));
    EXPECT_EQ(Record("Hors K7").Date, 0);
    // Modifier brings the entity in line with what it stored: the date stayed 0, so the same
    // object that showed today's date before the OK now shows none.
    EXPECT_STREQ(horsK7->date(), "");
}

TEST_F(TFilmTest, ChangingOnlyTheYearRemakesTheDirectorAndCastWithTheSameResult) {
    ASSERT_EQ(Film(FilmSpec("Quai des brumes")
                       .K7("K001")
                       .Real("Marcel Carné")
                       .Genre("Drame")
                       .Acteurs({"Jean Gabin", "Michèle Morgan"})),
              0);
    auto film = Load("Quai des brumes");
    ASSERT_EQ(Confirm(*film, [](FilmEcran& e) { CopyField(e.Annee, "1938"); }), 0);
    EXPECT_EQ(Record("Quai des brumes").Annee, 1938);
    auto reloaded = Load("Quai des brumes");
    EXPECT_STREQ(reloaded->refK7(), "K001");
    EXPECT_STREQ(reloaded->genre(), "Drame");
    EXPECT_STREQ(reloaded->realisateur(), "Carné, Marcel");
    EXPECT_EQ(Texts(reloaded->acteurs()), Names({"Gabin, Jean", "Morgan, Michèle"}));
    EXPECT_EQ(CastCount("Gabin, Jean"), 1);
    EXPECT_EQ(CastCount("Morgan, Michèle"), 1);
    // One Cast record for each of the two actors: links remade without removing the old ones would
    // give 4 here.
    EXPECT_EQ(CountRecords(RcdCast), 2);
    // The entity that made the change is checked as well as the reloaded one, because a form may
    // go on using it without loading the film again.
    EXPECT_STREQ(film->realisateur(), "Carné, Marcel");
    EXPECT_STREQ(film->annee(), "1938");
}

// A last name of several words does not come back from its shown form by recomposeNom
// ("Vittorio De Sica" would be "Sica, Vittorio De"): the film is linked to the names the
// database holds, and an OK that leaves the director as shown keeps that director even
// when the usual form names another.
TEST_F(TFilmTest, NamesWithALastNameOfSeveralWordsKeepTheirLinks) {
    Realisateur("De Sica, Vittorio");
    Acteur("De Funès, Louis");
    ASSERT_EQ(Film(FilmSpec("Umberto D.").Real("Vittorio De Sica").Acteurs({"Louis De Funès", "Jean Gabin"})), 0);
    auto film = Load("Umberto D.");
    EXPECT_STREQ(film->realisateur(), "De Sica, Vittorio");
    EXPECT_EQ(Texts(film->acteurs()), Names({"De Funès, Louis", "Gabin, Jean"}));
    // Added only after the film is linked. From now on a fresh search for "Vittorio De Sica" would
    // meet this record first, so the director survives the OK only if the unchanged screen text
    // keeps the present link.
    Realisateur("Sica, Vittorio De");
    ASSERT_EQ(Confirm(*film, [](FilmEcran& e) { CopyField(e.Annee, "1952"); }), 0);
    EXPECT_STREQ(film->realisateur(), "De Sica, Vittorio");
    auto reloaded = Load("Umberto D.");
    EXPECT_STREQ(reloaded->realisateur(), "De Sica, Vittorio");
    EXPECT_EQ(Texts(reloaded->acteurs()), Names({"De Funès, Louis", "Gabin, Jean"}));
    EXPECT_EQ(CastCount("De Funès, Louis"), 1);
}

TEST_F(TFilmTest, ChangedLinksMoveAndEmptiedOnesGo) {
    ASSERT_EQ(
        Film(FilmSpec("Rio Bravo").K7("K001").Real("Marcel Carné").Genre("Drame").Acteurs({"Jean Gabin"})),
        0);
    auto film = Load("Rio Bravo");
    ASSERT_EQ(Confirm(*film,
                      [](FilmEcran& e) {
                          CopyField(e.RefK7, "K002");
                          CopyField(e.Realisateur, "Howard Hawks");
                          // The size is passed because GenreTexte is a pointer; for the array
                          // fields CopyField needs no size.
                          CopyField(e.GenreTexte, kTailleNom, "Western");
                          // Confirm has already put the shown cast here, so it is cleared first
                          // and slot 0 becomes the whole new cast.
                          e.NouveauxActeurs.Clear();
                          e.NouveauxActeurs.Set(0, "John Wayne");
                      }),
              0);
    auto moved = Load("Rio Bravo");
    EXPECT_STREQ(moved->refK7(), "K002");
    EXPECT_STREQ(moved->realisateur(), "Hawks, Howard");
    EXPECT_STREQ(moved->genre(), "Western");
    EXPECT_EQ(Texts(moved->acteurs()), Names({"Wayne, John"}));
    EXPECT_EQ(CastCount("Gabin, Jean"), 0);

    ASSERT_EQ(Confirm(*moved,
                      [](FilmEcran& e) {
                          // An empty text is itself the request to remove a link. No flag goes
                          // with it, so a form must fill these fields before an OK or the film
                          // loses its links.
                          e.RefK7[0] = e.Realisateur[0] = '\0';
                          e.GenreTexte[0] = '\0';
                          e.NouveauxActeurs.Clear();
                      }),
              0);
    auto bare = Load("Rio Bravo");
    EXPECT_EQ(OneLine(*bare), "Rio Bravo\t\t\t");
    EXPECT_TRUE(bare->acteurs().isEmpty());
    // The reloaded film shows what was stored, and this one shows that the entity which made the
    // change dropped its own cast too.
    EXPECT_TRUE(moved->acteurs().isEmpty());
    EXPECT_EQ(CountRecords(RcdCast), 0);
}

TEST_F(TFilmTest, ChangedTitleKeepsTheLinks) {
    ASSERT_EQ(Film(FilmSpec("Rio").K7("K001").Genre("Western")), 0);
    auto film = Load("Rio");
    ASSERT_EQ(Confirm(*film, [](FilmEcran& e) { CopyField(e.Titre, "Rio Bravo"); }), 0);
    // The title is the key by which films are found, so the old one must lead nowhere: the record
    // is changed in place, not copied under a new title.
    EXPECT_FALSE(FilmExists("Rio"));
    EXPECT_STREQ(Load("Rio Bravo")->refK7(), "K001");
    EXPECT_STREQ(film->identifiant(), "Rio Bravo");
}

TEST_F(TFilmTest, AddOfAnExistingTitleMakesNoLink) {
    ASSERT_EQ(Film(FilmSpec("Rio Bravo")), 0);
    // Status 1 reports the title as taken. The refusal has to leave the stored film alone, or the
    // cassette and cast typed for the refused one could end up on it.
    EXPECT_EQ(Film(FilmSpec("Rio Bravo").K7("K001").Acteurs({"John Wayne"})), 1);
    EXPECT_STREQ(Load("Rio Bravo")->refK7(), "");
    EXPECT_EQ(CountRecords(RcdCast), 0);
}

TEST_F(TFilmTest, DeleteRemovesTheCastAndKeepsCassetteDirectorAndGenre) {
    ASSERT_EQ(
        Film(FilmSpec("Rio Bravo").K7("K001").Real("Howard Hawks").Genre("Western").Acteurs({"John Wayne"})),
        0);
    ASSERT_EQ(Load("Rio Bravo")->Supprimer(), 0);
    EXPECT_FALSE(FilmExists("Rio Bravo"));
    EXPECT_EQ(CountRecords(RcdCast), 0);
    // These four counts are those of SetUp. Only the Cast records, which tie one film to one
    // actor, go with the film.
    EXPECT_EQ(CountRecords(RcdReferenceK7), 2);
    EXPECT_EQ(CountRecords(RcdRealisateur), 2);
    EXPECT_EQ(CountRecords(RcdGenre), 2);
    EXPECT_EQ(CountRecords(RcdActeur), 3);
}

TEST_F(TFilmTest, SortByGenrePutsFilmsWithoutGenreFirstAndFindMatchesTheGenre) {
    ASSERT_EQ(Film(FilmSpec("A").Genre("Western")), 0);
    ASSERT_EQ(Film(FilmSpec("B").Genre("Drame")), 0);
    ASSERT_EQ(Film(FilmSpec("C")), 0);
    ASSERT_EQ(Film(FilmSpec("D").Genre("Western")), 0);
    ASSERT_EQ(Film(FilmSpec("E")), 0);
    TSelList<TGalSelEntry> list;
    LoadAll(list);
    // The sort key is a static pointer shared by all films, so it has to be set before the list is
    // sorted or searched.
    TFilm::pSortFilm = &TFilm::compare_genre;
    list.data.sort();
    // C and E have no genre and come first, then B (Drame), then A and D (Western). Films with
    // equal keys keep the order in which they were loaded.
    EXPECT_EQ(Order(list), (std::vector<std::string>{"C", "E", "B", "A", "D"}));
    // release() ends the unique_ptr's ownership, leaving the entry with the only pointer to the
    // film.
    TGalSelEntry probe(Load("D").release());
    // The search uses the same key as the sort, so the probe made from D stops at A, at index 3,
    // and not at D itself, at index 4.
    EXPECT_EQ(list.find(&probe), 3) << "the first Western";
}

// One run of the sort test: the comparison to install and the titles in the order it must give.
struct SortCase {
    TFilm::Comparaison comparaison;
    std::vector<std::string> order;
};

// TFilmTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TFilmSortTest : public TFilmTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(TFilmSortTest, EachKeyOrdersByItsFieldInFrenchWithoutRegardToCase) {
    // The films are added in an order that no case expects. By title, "élan" must fall between
    // "Echo" and "fin", where a comparison of bytes would put it last. By the other keys "fin" has
    // nothing and leads, then Drame, Carné and K001 put "Echo" before "élan".
    ASSERT_EQ(Film(FilmSpec("élan").K7("K002").Real("Howard Hawks").Genre("Western")), 0);
    ASSERT_EQ(Film(FilmSpec("Echo").K7("K001").Real("Marcel Carné").Genre("Drame")), 0);
    ASSERT_EQ(Film(FilmSpec("fin")), 0);
    TSelList<TGalSelEntry> list;
    LoadAll(list);
    TFilm::pSortFilm = GetParam().comparaison;
    list.data.sort();
    EXPECT_EQ(Order(list), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Keys, TFilmSortTest,
                         ::testing::Values(SortCase{&TFilm::compare_titre, {"Echo", "élan", "fin"}},
                                           SortCase{&TFilm::compare_genre, {"fin", "Echo", "élan"}},
                                           SortCase{&TFilm::compare_realis, {"fin", "Echo", "élan"}},
                                           SortCase{&TFilm::compare_refnbr, {"fin", "Echo", "élan"}}));

// Confirming a film's form used to compose the record from a cleared buffer, losing the
// free text and the value an import had set.
TEST_F(TFilmTest, ConfirmingTheFormKeepsTexteAndValeur) {
    ASSERT_EQ(Film(FilmSpec("Rio Bravo")), 0);
    WriteTexteValeur("Rio Bravo", "Copie VHS Secam", 12.5f);
    auto film = Load("Rio Bravo");
    ASSERT_EQ(Confirm(*film, [](FilmEcran& e) { CopyField(e.Duree, "141"); }), 0);
    const RecFilm& rec = Record("Rio Bravo");
    EXPECT_STREQ(rec.Texte, "Copie VHS Secam");
    // 12.5 has an exact binary form, so the float can be compared for equality.
    EXPECT_EQ(rec.Valeur, 12.5f);
    // The new running time proves that the record was really rewritten; without it the two checks
    // above would also pass if nothing had been saved.
    EXPECT_EQ(rec.Duree, 141);
}

// A film with more than six Cast records used to lose the others when its form was
// confirmed, because only six names reached the screen record.
TEST_F(TFilmTest, ConfirmingTheFormKeepsACastOfMoreThanSix) {
    std::vector<const char*> huit = {"A1 Un",   "A2 Deux", "A3 Trois", "A4 Quatre",
                                     "A5 Cinq", "A6 Six",  "A7 Sept",  "A8 Huit"};
    ASSERT_EQ(Film(FilmSpec("Foule").Acteurs(huit)), 0);
    auto film = Load("Foule");
    ASSERT_EQ(film->acteurs().getItemsInContainer(), 8u);
    // Confirm can hand over only the names shown on the screen, so the remaining two must come
    // from the cast the film itself loaded.
    ASSERT_EQ(Confirm(*film, [](FilmEcran& e) { CopyField(e.Annee, "1950"); }), 0);
    auto reloaded = Load("Foule");
    EXPECT_EQ(reloaded->acteurs().getItemsInContainer(), 8u);
    // The cast keeps the order in which it was entered, and the OK must not disturb it: sorted by
    // name, "Huit, A8" would be third and not last.
    EXPECT_STREQ(reloaded->acteurs()[7]->c_str(), "Huit, A8");
    EXPECT_EQ(CountRecords(RcdCast), 8);
}

// Two film forms open at once: each owns its screen record, so loading the second does not
// empty the first one's loaded cast (which would double the first film's cast on OK).
TEST_F(TFilmTest, TwoFormsWithTheirOwnScreensKeepTheirCasts) {
    ASSERT_EQ(Film(FilmSpec("Un").Acteurs({"Jean Gabin"})), 0);
    ASSERT_EQ(Film(FilmSpec("Deux")), 0);
    auto un = Load("Un");
    auto deux = Load("Deux");
    FilmEcran premier, second;
    char genre1[kTailleNom] = {}, genre2[kTailleNom] = {};
    premier.GenreTexte = genre1;
    second.GenreTexte = genre2;
    un->fill(premier);
    // Confirm fills and saves in one go, so the steps are written out here to place the second
    // film's fill between the first film's fill and its OK.
    deux->fill(second);
    EXPECT_STREQ(premier.Acteurs[0], "Jean Gabin");
    premier.NouveauxActeurs.Set(0, premier.Acteurs[0]);
    ASSERT_EQ(un->Modifier(premier), 0);
    EXPECT_EQ(CastCount("Gabin, Jean"), 1);
}

TEST_F(TFilmTest, AddThatFailsInTheMiddleLeavesNoFilmNoLinkAndTheScreenAsTyped) {
    // Only the insertion of a cast link is refused, so the add fails at that step and whatever was
    // written for the film must be undone.
    Refuse("INSERT", "set3_Film_Cast");
    FilmEcran ecran;
    char genre[kTailleNom] = {};
    Screen(ecran, genre, FilmSpec("Rio Bravo").K7("K001").Real("Howard Hawks").Acteurs({"John Wayne"}));
    RecFilm vide{};
    TFilm film(vide);
    EXPECT_NE(film.Ajouter(ecran), 0);
    EXPECT_FALSE(FilmExists("Rio Bravo"));
    EXPECT_EQ(CountRecords(RcdCast), 0);
    std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
    CopyField(UneReferenceK7.RefNbr, "K001");
    // MemberTitles lists the films of the cassette that is current, so K001 has to be found first.
    ASSERT_EQ(RcdReferenceK7.Find(), 0);
    EXPECT_TRUE(MemberTitles(SetK7Film).empty());
    // Left in stored form, "Hawks, Howard" would be recomposed at the next OK into "Howard,
    // Hawks,".
    EXPECT_STREQ(ecran.Realisateur, "Howard Hawks") << "confirming again must not convert twice";
    EXPECT_STREQ(ecran.NouveauxActeurs[0], "John Wayne");
    EXPECT_STREQ(film.identifiant(), "");
}

TEST_F(TFilmTest, ChangeThatFailsInTheMiddleKeepsTheStoredFilmAndItsCast) {
    ASSERT_EQ(Film(FilmSpec("Quai des brumes").Real("Marcel Carné").Acteurs({"Jean Gabin"})), 0);
    auto film = Load("Quai des brumes");
    // Replacing the actor means deleting the old cast link, and this refusal makes that step fail.
    Refuse("DELETE", "set4_Cast_Film");
    EXPECT_NE(Confirm(*film,
                      [](FilmEcran& e) {
                          CopyField(e.Annee, "1938");
                          e.NouveauxActeurs.Set(0, "Michèle Morgan");
                      }),
              0);
    // The year has nothing to do with the refused step, but the change holds as a whole or not at
    // all, so it must go back as well.
    EXPECT_EQ(Record("Quai des brumes").Annee, 1990);
    auto stored = Load("Quai des brumes");
    EXPECT_EQ(Texts(stored->acteurs()), Names({"Gabin, Jean"}));
    EXPECT_STREQ(stored->realisateur(), "Carné, Marcel");
    // The entity too keeps its former values after a failure, so it still agrees with the stored
    // film.
    EXPECT_STREQ(film->annee(), "1990");
}

TEST_F(TFilmTest, NewFilmEntityHasNoLinksAndToday) {
    ASSERT_EQ(Film(FilmSpec("Rio Bravo").K7("K001").Acteurs({"John Wayne"})), 0);
    Record("Rio Bravo");  // the current film has links; the new entity must not take them
    RecFilm vide{};
    TFilm film(vide);
    EXPECT_EQ(OneLine(film), "\t\t\t");
    EXPECT_TRUE(film.acteurs().isEmpty());
    EXPECT_STREQ(film.date(), date_du_jour);
}

}  // namespace
