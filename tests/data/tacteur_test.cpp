// Actors: their films through the Cast records, renaming with the Cast records, deleting.
#include "data/tacteur.h"

#include <algorithm>

#include "tests/data/collection.h"

namespace {

// Checks the actor entity against a temporary collection in which Cast records, bearing the
// actor's name, join actors to films. A test stores actors and films with the inherited helpers,
// builds a TActeur from a name alone, calls it and reads the outcome back from the database. The
// fill method leaves film titles in the static list TActeur::Members, which all actors share, so a
// result must be read or copied before the next fill.
class TActeurTest : public CollectionTest {
  protected:
    static TActeur Stored(const char* nom) {
        // Nothing is looked up here, so an entity can also be built for a name that has no Acteur
        // record.
        RecActeur rec{};
        CopyField(rec.Nom, nom);
        return TActeur(rec);
    }

    // Gabin plays in three films, Morgan in one of them.
    void ThreeFilms() {
        Acteur("Gabin, Jean");
        Acteur("Morgan, Michèle");
        // Films take names in shown form and the Cast records hold them in stored form: "Jean
        // Gabin" becomes "Gabin, Jean", the key of the Acteur record.
        ASSERT_EQ(Film(FilmSpec("Quai des brumes").Acteurs({"Jean Gabin", "Michèle Morgan"})), 0);
        ASSERT_EQ(Film(FilmSpec("La Grande Illusion").Acteurs({"Jean Gabin"})), 0);
        ASSERT_EQ(Film(FilmSpec("Le Jour se lève").Acteurs({"Jean Gabin"})), 0);
    }

    static std::vector<std::string> FilmsOf(const char* nom) {
        TActeur acteur = Stored(nom);
        // The status is ignored because an actor without films gives a nonzero one, and the empty
        // list already says so.
        acteur.fill();
        return Texts(TActeur::Members);
    }
};

TEST_F(TActeurTest, ActorInNoFilmHasNoMembersAndTheSearchStatus) {
    ThreeFilms();
    Acteur("Arletty");
    TActeur arletty = Stored("Arletty");
    // Puts three titles in the shared list first, so that finding it empty afterwards proves fill
    // clears it.
    FilmsOf("Gabin, Jean");
    EXPECT_NE(arletty.fill(), 0);
    EXPECT_TRUE(TActeur::Members.isEmpty());
}

TEST_F(TActeurTest, FillListsTheFilmsOfItsCastRecords) {
    ThreeFilms();
    EXPECT_EQ(FilmsOf("Morgan, Michèle"), Names({"Quai des brumes"}));
    EXPECT_EQ(FilmsOf("Gabin, Jean").size(), 3u);
}

TEST_F(TActeurTest, CastRecordWithoutFilmStopsTheProgram) {
    Acteur("Arletty");
    std::memset(&UnCast, 0, sizeof UnCast);
    CopyField(UnCast.Nom, "Arletty");
    // Stored directly and never added to a set, so the record has no owning film.
    ASSERT_EQ(RcdCast.Add(), 0);
    TActeur arletty = Stored("Arletty");
    EXPECT_EXIT(arletty.fill(), ::testing::ExitedWithCode(3),
                "^Assertion failed: SetFilmCast.GetOwner\\(\\) == 0, file tacteur\\.cpp, line [0-9]+");
}

TEST_F(TActeurTest, RenameMovesEveryCastRecord) {
    ThreeFilms();
    TActeur gabin = Stored("Gabin, Jean");
    char nouveau[] = "Gabin, Jean-Alexis";
    ASSERT_EQ(gabin.Modifier(nouveau), 0);
    EXPECT_STREQ(gabin.identifiant(), "Gabin, Jean-Alexis");
    EXPECT_EQ(CastCount("Gabin, Jean"), 0);
    EXPECT_EQ(CastCount("Gabin, Jean-Alexis"), 3);
    auto films = FilmsOf("Gabin, Jean-Alexis");
    // Sorted so that the test does not depend on the order in which fill lists the films.
    std::sort(films.begin(), films.end());
    EXPECT_EQ(films, Names({"La Grande Illusion", "Le Jour se lève", "Quai des brumes"}));
}

// The rename used to move the Cast records before the Acteur rewrite was refused, so the
// films went to the other actor and the renamed one kept none.
TEST_F(TActeurTest, RefusedRenameLeavesEveryFilmWithItsActor) {
    ThreeFilms();
    TActeur gabin = Stored("Gabin, Jean");
    char taken[] = "Morgan, Michèle";
    EXPECT_EQ(gabin.Modifier(taken), 1);
    EXPECT_STREQ(gabin.identifiant(), "Gabin, Jean");
    EXPECT_EQ(CastCount("Gabin, Jean"), 3);
    // Morgan keeps her single record; had Gabin's three moved, she would have 4.
    EXPECT_EQ(CastCount("Morgan, Michèle"), 1);
    EXPECT_EQ(FilmsOf("Gabin, Jean").size(), 3u);
}

// Keys differ by byte: an actor whose name differs only by case is another actor.
TEST_F(TActeurTest, RenameLeavesAnActorDifferingOnlyByCaseAlone) {
    Acteur("Dupont, Jean");
    Acteur("Dupont, jean");
    ASSERT_EQ(Film(FilmSpec("Un").Acteurs({"Jean Dupont"})), 0);
    ASSERT_EQ(Film(FilmSpec("Deux").Acteurs({"jean Dupont"})), 0);
    TActeur dupont = Stored("Dupont, Jean");
    char nouveau[] = "Durand, Jean";
    ASSERT_EQ(dupont.Modifier(nouveau), 0);
    EXPECT_EQ(CastCount("Durand, Jean"), 1);
    EXPECT_EQ(CastCount("Dupont, jean"), 1);
}

TEST_F(TActeurTest, RenameThatFailsHalfwayIsUndoneWhole) {
    ThreeFilms();
    // Set after the films are stored, and on Cast alone: rewriting the Acteur record is still
    // allowed, so the rename can fail after part of its work.
    Refuse("UPDATE", "rec_Cast");
    TActeur gabin = Stored("Gabin, Jean");
    char nouveau[] = "Gabin, Jean-Alexis";
    EXPECT_NE(gabin.Modifier(nouveau), 0);
    EXPECT_STREQ(gabin.identifiant(), "Gabin, Jean");
    EXPECT_EQ(CountRecords(RcdActeur), 2);
    EXPECT_EQ(FilmsOf("Gabin, Jean").size(), 3u);
    EXPECT_TRUE(FilmsOf("Gabin, Jean-Alexis").empty()) << "no Acteur record under the new name";
}

TEST_F(TActeurTest, DeleteRemovesItsCastRecordsAndKeepsTheFilms) {
    ThreeFilms();
    TActeur gabin = Stored("Gabin, Jean");
    ASSERT_EQ(gabin.Supprimer(), 0);
    EXPECT_EQ(CastCount("Gabin, Jean"), 0);
    EXPECT_EQ(CountRecords(RcdActeur), 1);
    EXPECT_EQ(CountRecords(RcdFilm), 3);
    // Load reads the film again, so its actors come from the database and not from an older
    // object.
    EXPECT_EQ(Texts(Load("Quai des brumes")->acteurs()), Names({"Morgan, Michèle"}));
    EXPECT_TRUE(Load("Le Jour se lève")->acteurs().isEmpty());
}

TEST_F(TActeurTest, OneLineTextIsTheStoredName) {
    TActeur gabin = Stored("Gabin, Jean");
    EXPECT_EQ(OneLine(gabin), "Gabin, Jean");
}

}  // namespace
