// Directors: their films, renaming with the links kept, deleting with the films kept.
#include "data/trealis.h"

#include "tests/data/collection.h"

namespace {

class TRealisateurTest : public CollectionTest {
  protected:
    static TRealisateur Stored(const char* nom) {
        RecRealisateur rec{};
        CopyField(rec.Nom, nom);
        return TRealisateur(rec);
    }

    void TwoFilms() {
        Realisateur("Carné, Marcel");
        ASSERT_EQ(Film(FilmSpec("Le Jour se lève").Real("Marcel Carné")), 0);
        ASSERT_EQ(Film(FilmSpec("Quai des brumes").Real("Marcel Carné")), 0);
    }
};

TEST_F(TRealisateurTest, FillListsTheDirectorsFilms) {
    TwoFilms();
    TRealisateur carne = Stored("Carné, Marcel");
    carne.fill();
    EXPECT_EQ(Texts(TRealisateur::Members), Names({"Le Jour se lève", "Quai des brumes"}));
}

TEST_F(TRealisateurTest, RenameKeepsTheFilmsLinked) {
    TwoFilms();
    TRealisateur carne = Stored("Carné, Marcel");
    char nouveau[] = "Carne, Marcel";
    ASSERT_EQ(carne.Modifier(nouveau), 0);
    EXPECT_STREQ(Load("Quai des brumes")->realisateur(), "Carne, Marcel");
}

// A shown name leads to the stored one the database holds: recomposeNom's form first,
// else a last name of several words; unknown, recomposeNom's form and a failed status.
TEST_F(TRealisateurTest, TheStoredFormOfAShownNameIsTheOneTheDatabaseHolds) {
    for (const char* nom : {"Renoir, Jean", "De Sica, Vittorio", "Van Der Berg, Anna", "Tati, Jean Pierre",
                            "Sica, Marco De", "De Sica, Marco", "Renoir"}) {
        Realisateur(nom);
    }
    struct Case {
        const char* shown;
        bool found;
        const char* stored;
    };
    const Case cases[] = {
        {"Jean Renoir", true, "Renoir, Jean"},
        {"Vittorio De Sica", true, "De Sica, Vittorio"},
        {"Anna Van Der Berg", true, "Van Der Berg, Anna"},
        {"Jean Pierre Tati", true, "Tati, Jean Pierre"},
        {"Marco De Sica", true, "Sica, Marco De"},  // both held: the usual form first
        {"Renoir", true, "Renoir"},
        {"Paul Inconnu De Tel", false, "Tel, Paul Inconnu De"},
        {" Renoir", false, " Renoir"},
    };
    for (const Case& c : cases) {
        std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
        CopyField(UnRealisateur.Nom, c.shown);
        EXPECT_EQ(TrouverNom(RcdRealisateur, UnRealisateur.Nom) == 0, c.found) << c.shown;
        EXPECT_STREQ(UnRealisateur.Nom, c.stored) << c.shown;
    }
}

TEST_F(TRealisateurTest, DeleteKeepsTheFilmsWithoutDirector) {
    TwoFilms();
    TRealisateur carne = Stored("Carné, Marcel");
    ASSERT_EQ(carne.Supprimer(), 0);
    EXPECT_EQ(CountRecords(RcdRealisateur), 0);
    EXPECT_STREQ(Load("Le Jour se lève")->realisateur(), "");
    EXPECT_STREQ(Load("Quai des brumes")->realisateur(), "");
}

// The delete loop used to find the same film again for ever when it could not unlink it.
TEST_F(TRealisateurTest, DeleteThatCannotUnlinkAFilmEndsAndChangesNothing) {
    TwoFilms();
    Refuse("DELETE", "set2_Realisateur_Film");
    TRealisateur carne = Stored("Carné, Marcel");
    EXPECT_NE(carne.Supprimer(), 0);
    EXPECT_EQ(CountRecords(RcdRealisateur), 1);
    EXPECT_STREQ(Load("Le Jour se lève")->realisateur(), "Carné, Marcel");
    EXPECT_STREQ(Load("Quai des brumes")->realisateur(), "Carné, Marcel");
}

}  // namespace
