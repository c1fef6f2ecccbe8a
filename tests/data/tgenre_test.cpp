// Genres: ordering without regard to case, renaming and deleting with their films kept.
#include "data/tgenre.h"

#include "tests/data/collection.h"

namespace {

// Fixture for genres. Entry and Stored only build objects in memory, so a test that needs the
// genre in the database calls Genre with the same label first.
class TGenreTest : public CollectionTest {
  protected:
    static TGalSelEntry* Entry(const char* libelle) {
        RecGenre rec{};
        CopyField(rec.Libelle, libelle);
        return new TGalSelEntry(rec);
    }
    // Writes nothing and does not check that the label exists, which is what lets a test make a
    // genre that the database lacks.
    static TGenre Stored(const char* libelle) {
        RecGenre rec{};
        CopyField(rec.Libelle, libelle);
        return TGenre(rec);
    }
};

TEST_F(TGenreTest, SortKeepsEqualLabelsInTheirOrder) {
    TSelList<TGalSelEntry> list;
    TGalSelEntry* b = Entry("B");
    TGalSelEntry* a = Entry("a");
    TGalSelEntry* upperA = Entry("A");
    list.add(b);
    list.add(a);
    list.add(upperA);
    list.data.sort();
    // Pointers are compared because "a" and "A" are equal to the sort; only the addresses show
    // that the one added first stayed first.
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], upperA);
    EXPECT_EQ(list[2], b);
}

TEST_F(TGenreTest, EqualityIgnoresOnlyAsciiCase) {
    TGenre drame = Stored("Drame");
    TGenre upper = Stored("DRAME");
    TGenre accent = Stored("Comédie");
    // Only the letters A to Z are folded, so é is left as it is in both labels for them to be
    // equal.
    TGenre accentUpper = Stored("COMéDIE");
    TGenre other = Stored("COMÉDIE");
    EXPECT_TRUE(drame == upper);
    EXPECT_TRUE(accent == accentUpper);
    EXPECT_FALSE(accent == other) << "é and É are different bytes to the ASCII comparison";
}

TEST_F(TGenreTest, AddRefusesALabelThatExists) {
    Genre("Drame");
    TGenre doublon = Stored("Drame");
    EXPECT_NE(doublon.Ajouter(), 0);
    EXPECT_EQ(CountRecords(RcdGenre), 1);
}

TEST_F(TGenreTest, FillListsTheTitlesOfItsFilms) {
    Genre("Drame");
    Genre("Western");
    ASSERT_EQ(Film(FilmSpec("Le Jour se lève").Genre("Drame")), 0);
    ASSERT_EQ(Film(FilmSpec("Quai des brumes").Genre("Drame")), 0);
    ASSERT_EQ(Film(FilmSpec("Rio Bravo").Genre("Western")), 0);
    TGenre drame = Stored("Drame");
    // The status is not 0 although the list is complete, so a caller must not take it for a
    // failure; TFilm's fill returns 0.
    EXPECT_NE(drame.fill(), 0);
    EXPECT_EQ(Texts(TGenre::Members), Names({"Le Jour se lève", "Quai des brumes"}));
}

TEST_F(TGenreTest, RenameKeepsTheFilmsAndRefusesALabelInUse) {
    Genre("Drame");
    Genre("Western");
    ASSERT_EQ(Film(FilmSpec("Le Jour se lève").Genre("Drame")), 0);
    TGenre drame = Stored("Drame");
    char taken[] = "Western";
    EXPECT_EQ(drame.Modifier(taken), 1);
    // A refused rename leaves the label as it was, so the same object can be renamed again just
    // below.
    EXPECT_STREQ(drame.identifiant(), "Drame");
    char nouveau[] = "Drame psychologique";
    EXPECT_EQ(drame.Modifier(nouveau), 0);
    EXPECT_STREQ(drame.identifiant(), "Drame psychologique");
    EXPECT_STREQ(Load("Le Jour se lève")->genre(), "Drame psychologique");
}

TEST_F(TGenreTest, DeleteKeepsItsFilmsWithoutGenre) {
    Genre("Drame");
    ASSERT_EQ(Film(FilmSpec("Le Jour se lève").Genre("Drame")), 0);
    ASSERT_EQ(Film(FilmSpec("Quai des brumes").Genre("Drame")), 0);
    TGenre drame = Stored("Drame");
    EXPECT_EQ(drame.Supprimer(), 0);
    EXPECT_EQ(CountRecords(RcdGenre), 0);
    for (const char* titre : {"Le Jour se lève", "Quai des brumes"}) {
        auto film = Load(titre);
        // Checked with ASSERT because the next line dereferences the film.
        ASSERT_NE(film, nullptr) << titre;
        EXPECT_STREQ(film->genre(), "");
    }
}

TEST_F(TGenreTest, DeleteThatCannotUnlinkAFilmStopsTheProgram) {
    Genre("Drame");
    ASSERT_EQ(Film(FilmSpec("Le Jour se lève").Genre("Drame")), 0);
    Refuse("DELETE", "set5_Genre_Film");
    TGenre drame = Stored("Drame");
    // The statement runs in a child process, so the exit does not end the test program. The line
    // number is matched as any digits, so that edits to tgenre.cpp do not break the test.
    EXPECT_EXIT(drame.Supprimer(), ::testing::ExitedWithCode(3),
                "Assertion failed: SetGenreFilm.Delete\\(\\) == 0, file tgenre\\.cpp, line [0-9]+");
}

// A genre that is no longer stored must not delete or rename whatever record was current.
TEST_F(TGenreTest, StaleGenreChangesNothing) {
    Genre("Western");
    TGenre fantome = Stored("Policier");
    // Makes Western the current record. If Supprimer or Modifier went on after failing to find
    // "Policier", this is the record they would hit.
    RcdGenre.GetFirst();
    EXPECT_NE(fantome.Supprimer(), 0);
    char nouveau[] = "Noir";
    EXPECT_EQ(fantome.Modifier(nouveau), 1);
    RcdGenre.GetFirst();
    EXPECT_STREQ(UnGenre.Libelle, "Western");
    EXPECT_EQ(CountRecords(RcdGenre), 1);
}

}  // namespace
