// Cassettes: the one-line text, the screen record exchanges, deleting with the films kept.
#include "data/trefk7.h"

#include "tests/data/collection.h"

namespace {

// Fixture for cassettes. Stored makes an entity in memory, Screen fills the text fields a form
// would hold, and Read looks the cassette up in the database, so each test can compare the three.
class TReferenceK7Test : public CollectionTest {
  protected:
    static TReferenceK7 Stored(const char* ref, std::int16_t duree = 180, const char* preteA = "",
                               std::int32_t date = 0) {
        RecReferenceK7 rec{};
        CopyField(rec.RefNbr, ref);
        rec.Duree = duree;
        CopyField(rec.PreteA, preteA);
        rec.Date = date;
        return TReferenceK7(rec);
    }
    static void Screen(RfK7Ecran& ecran, const char* ref, const char* duree, const char* preteA,
                       const char* date) {
        CopyField(ecran.RefNbr, ref);
        CopyField(ecran.Duree, duree);
        CopyField(ecran.PreteA, preteA);
        CopyField(ecran.Date, date);
    }
    // On success the record is left in UneReferenceK7 and is the current one; tests use its fields
    // or its films right after the call.
    static bool Read(const char* ref) {
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        CopyField(UneReferenceK7.RefNbr, ref);
        return RcdReferenceK7.Find() == 0;
    }
};

TEST_F(TReferenceK7Test, OneLineTextShowsWhatIsThereWithTabsAlways) {
    // Three tabs separate four columns even when the last two are empty; a date of 0 gives an
    // empty text and not a day.
    EXPECT_EQ(OneLine(Stored("K001", 180)), "K001\t180\t\t");
    EXPECT_EQ(OneLine(Stored("K002", 240, "Paul", TOJUL("05 03 1995"))), "K002\t240\tPaul\t05 03 1995");
}

TEST_F(TReferenceK7Test, EmptyDateIsStoredAsZeroAndShownEmpty) {
    RecReferenceK7 vide{};
    TReferenceK7 k7(vide);
    RfK7Ecran ecran{};
    // The blank before 90 is deliberate: the duration is read as a number, so the record holds 90
    // and the one-line text shows no blank.
    Screen(ecran, "K010", " 90", "", "");
    ASSERT_EQ(k7.Ajouter(ecran), 0);
    ASSERT_TRUE(Read("K010"));
    EXPECT_EQ(UneReferenceK7.Date, 0);
    EXPECT_EQ(UneReferenceK7.Duree, 90);
    EXPECT_EQ(OneLine(k7), "K010\t90\t\t");
}

TEST_F(TReferenceK7Test, FillCopiesTheEntityToTheScreenAndListsNoFilmForAnEmptyTape) {
    Cassette("K001", 180, "Paul", TOJUL("01 02 2003"));
    ASSERT_TRUE(Read("K001"));
    TReferenceK7 k7(UneReferenceK7);
    RfK7Ecran ecran{};
    k7.fill(ecran);
    EXPECT_STREQ(ecran.RefNbr, "K001");
    EXPECT_STREQ(ecran.Duree, "180");
    EXPECT_STREQ(ecran.PreteA, "Paul");
    EXPECT_STREQ(ecran.Date, "01 02 2003");
    // Members is shared by all cassettes, so fill must also leave it empty for a tape without
    // films.
    EXPECT_TRUE(TReferenceK7::Members.isEmpty());
}

TEST_F(TReferenceK7Test, AddOfAnExistingReferenceIsRefusedAndLeavesTheEntity) {
    Cassette("K001");
    TReferenceK7 k7 = Stored("K009", 60);
    RfK7Ecran ecran{};
    Screen(ecran, "K001", "90", "", "");
    EXPECT_EQ(k7.Ajouter(ecran), 1);
    // The entity takes the screen's values only when the add succeeds, so after a refusal it is
    // still K009.
    EXPECT_STREQ(k7.identifiant(), "K009");
}

TEST_F(TReferenceK7Test, ChangedReferenceKeepsItsFilms) {
    Cassette("K001");
    ASSERT_EQ(Film(FilmSpec("Rio Bravo").K7("K001")), 0);
    TReferenceK7 k7 = Stored("K001");
    RfK7Ecran ecran{};
    Screen(ecran, "K100", "180", "Marie", "10 10 2010");
    ASSERT_EQ(k7.Modifier(ecran), 0);
    EXPECT_STREQ(k7.identifiant(), "K100");
    // The film itself was not saved again: it follows its cassette through the link, not through a
    // copy of the reference.
    EXPECT_STREQ(Load("Rio Bravo")->refK7(), "K100");
    EXPECT_EQ(OneLine(k7), "K100\t180\tMarie\t10 10 2010");
}

TEST_F(TReferenceK7Test, DeleteKeepsItsThreeFilmsOffAnyCassette) {
    Cassette("K001");
    Cassette("K002");
    // Several films, because taking off only the first would pass with one; the film on K002 shows
    // that no other cassette is touched.
    for (const char* titre : {"Un", "Deux", "Trois"}) {
        ASSERT_EQ(Film(FilmSpec(titre).K7("K001")), 0);
    }
    ASSERT_EQ(Film(FilmSpec("Quatre").K7("K002")), 0);
    TReferenceK7 k7 = Stored("K001");
    ASSERT_EQ(k7.Supprimer(), 0);
    EXPECT_FALSE(Read("K001"));
    for (const char* titre : {"Un", "Deux", "Trois"}) {
        auto film = Load(titre);
        ASSERT_NE(film, nullptr) << titre;
        EXPECT_STREQ(film->refK7(), "");
    }
    EXPECT_STREQ(Load("Quatre")->refK7(), "K002");
}

// The delete loop used to find the same film again for ever when it could not take it off.
TEST_F(TReferenceK7Test, DeleteThatCannotTakeAFilmOffEndsAndChangesNothing) {
    Cassette("K001");
    ASSERT_EQ(Film(FilmSpec("Un").K7("K001")), 0);
    ASSERT_EQ(Film(FilmSpec("Deux").K7("K001")), 0);
    Refuse("DELETE", "set1_ReferenceK7_Film");
    TReferenceK7 k7 = Stored("K001");
    EXPECT_NE(k7.Supprimer(), 0);
    // This also makes K001 the current cassette, which MemberTitles needs on the next line.
    ASSERT_TRUE(Read("K001"));
    // Both films are still there, so the failed delete left no film taken off halfway.
    EXPECT_EQ(MemberTitles(SetK7Film), Names({"Un", "Deux"}));
}

}  // namespace
