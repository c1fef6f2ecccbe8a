// The schema binding: descriptors bound to their buffers in order, the record layouts as
// the database returns them, and the assertion that stops a program whose schema lacks a
// type, a key field or a set.
#include "data/bobxdat.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/kernel/fatal.h"
#include "tests/support/temp_collection.h"

namespace {

// Exercises the global descriptors and the record buffers they share: a test fills a buffer, calls
// a verb on its descriptor and reads the result back from the same buffer. The current record
// matters as much as the buffer, since a set links the records last added or found, so the order
// of the helpers' calls counts. BindingTest works on a bound collection that already holds a
// director, a genre and a cassette. The death tests let a child process fail and match its exit
// code 3 and its standard error.
DbRecord* const kRecords[] = {&RcdActeur, &RcdCast, &RcdFilm, &RcdGenre, &RcdRealisateur, &RcdReferenceK7};
// The checks pair both arrays by index with lists of buffers, so a change of order here has to be
// made there too.
DbSet* const kSets[] = {&SetK7Film, &SetRealFilm, &SetFilmCast, &SetCastFilm, &SetGenreFilm};

class BindingTest : public ::testing::Test {
  protected:
    // Verbs on the record buffers: compose, then store or look up through a descriptor.
    static int AddFilm(const char* titre, int16_t annee = 0) {
        // Clearing the whole record keeps the values of an earlier film out of the fields that are
        // not set here.
        std::memset(&UnFilm, 0, sizeof UnFilm);
        std::strcpy(UnFilm.Titre, titre);
        UnFilm.Annee = annee;
        return RcdFilm.Add();
    }
    static int FindFilm(const char* titre) {
        std::memset(&UnFilm, 0, sizeof UnFilm);
        std::strcpy(UnFilm.Titre, titre);
        return RcdFilm.Find();
    }
    static int AddNamed(DbRecord& rcd, char* field, const char* name) {
        // The clearing goes through recbuf and the copy through field, so field must lie in the
        // buffer of this same descriptor. The name must fit in 20 characters and its terminator.
        std::memset(rcd.recbuf, 0, 21);
        std::strcpy(field, name);
        return rcd.Add();
    }
    static int FindNamed(DbRecord& rcd, char* field, const char* name) {
        // Only the name is written and the rest of the buffer keeps its old content. Find takes
        // its key from the buffer, so field has to be the key field of rcd.
        std::strcpy(field, name);
        return rcd.Find();
    }
    // A film on a cassette, by a director, of a genre, with actors, made through the sets
    // in the order the film entity uses.
    static void AddLinkedFilm(const char* titre, std::initializer_list<const char*> actors) {
        // The new film becomes the current record and stays the member while each owner below is
        // found and linked to it. The owners must already be stored, as SetUp does, or the lookup
        // fails.
        ASSERT_EQ(AddFilm(titre), 0);
        ASSERT_EQ(FindNamed(RcdRealisateur, UnRealisateur.Nom, "Curtiz, Michael"), 0);
        ASSERT_EQ(SetRealFilm.Add(), 0);
        ASSERT_EQ(FindNamed(RcdGenre, UnGenre.Libelle, "Drame"), 0);
        ASSERT_EQ(SetGenreFilm.Add(), 0);
        ASSERT_EQ(FindNamed(RcdReferenceK7, UneReferenceK7.RefNbr, "K001"), 0);
        ASSERT_EQ(SetK7Film.Add(), 0);
        for (const char* actor : actors) {
            ASSERT_EQ(AddNamed(RcdCast, UnCast.Nom, actor), 0);
            // The new Cast record is the owner here and the member on the next line, so one Cast
            // record joins one name to one film. The same actor in a second film gets a second
            // Cast record.
            ASSERT_EQ(SetCastFilm.Add(), 0);
            ASSERT_EQ(SetFilmCast.Add(), 0);
        }
    }
    void SetUp() override {
        // The collection member is constructed before SetUp runs, so the descriptors are already
        // bound when these owners are stored.
        ASSERT_EQ(AddNamed(RcdRealisateur, UnRealisateur.Nom, "Curtiz, Michael"), 0);
        ASSERT_EQ(AddNamed(RcdGenre, UnGenre.Libelle, "Drame"), 0);
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        std::strcpy(UneReferenceK7.RefNbr, "K001");
        UneReferenceK7.Duree = 240;
        ASSERT_EQ(RcdReferenceK7.Add(), 0);
    }

    TempCollection collection;
};

TEST_F(BindingTest, EachDescriptorReadsIntoItsTypesBuffer) {
    const void* buffers[] = {&UnActeur, &UnCast, &UnFilm, &UnGenre, &UnRealisateur, &UneReferenceK7};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(kRecords[i]->data_base, &DbVdtk);
        EXPECT_EQ(kRecords[i]->recbuf, buffers[i]) << i;
        // The key opens each record, so the key and the record start at the same address.
        EXPECT_EQ(kRecords[i]->keybuf, kRecords[i]->recbuf) << i;
        EXPECT_NE(kRecords[i]->recnbr, 0) << i;
    }
    // Both lists follow kSets: index 3 is SetCastFilm, whose owner is read into UnCast and whose
    // member into UnFilm.
    const void* owners[] = {&UneReferenceK7, &UnRealisateur, &UnFilm, &UnCast, &UnGenre};
    const void* members[] = {&UnFilm, &UnFilm, &UnCast, &UnFilm, &UnFilm};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kSets[i]->ownbuf, owners[i]) << i;
        EXPECT_EQ(kSets[i]->membuf, members[i]) << i;
    }
    // The numbers come from the schema, so they are compared with the record descriptors and not
    // with constants.
    EXPECT_EQ(SetCastFilm.ownrecnbr, RcdCast.recnbr);
    EXPECT_EQ(SetCastFilm.memrecnbr, RcdFilm.recnbr);
}

TEST_F(BindingTest, AFilmComesBackFieldForField) {
    std::memset(&UnFilm, 0, sizeof UnFilm);
    std::strcpy(UnFilm.Titre, "Casablanca");
    UnFilm.Annee = 1942;
    UnFilm.Vo = 1;
    UnFilm.NB = 1;
    UnFilm.Duree = 102;
    UnFilm.Date = 2451545;
    std::strcpy(UnFilm.Texte, "Play it, Sam");
    UnFilm.Valeur = 12.5f;
    // The copy is taken before the lookup because FindFilm clears the buffer and puts back only
    // the title: the other fields can match only if they were read from the database. The
    // comparison covers every byte, which is why the record is zeroed whole before it is filled.
    const RecFilm stored = UnFilm;
    ASSERT_EQ(RcdFilm.Add(), 0);
    ASSERT_EQ(FindFilm("Casablanca"), 0);
    EXPECT_EQ(std::memcmp(&UnFilm, &stored, sizeof stored), 0);
}

TEST_F(BindingTest, AWalkPutsEachTitleAtTheStartOfTheBuffer) {
    for (const char* t : {"Vertigo", "Alien", "Brazil"}) {
        ASSERT_EQ(AddFilm(t), 0);
    }
    // The walk follows the key and not the order of storing: Vertigo, Alien, Brazil come back as
    // Alien, Brazil, Vertigo, and the step after the third gives D_NOMORE.
    ASSERT_EQ(RcdFilm.GetFirst(), 0);
    // Reading from the start of the buffer, not through Titre, checks where the title lies as well
    // as its text.
    EXPECT_STREQ(reinterpret_cast<const char*>(&UnFilm), "Alien");
    ASSERT_EQ(RcdFilm.GetNext(), 0);
    ASSERT_EQ(RcdFilm.GetNext(), 0);
    EXPECT_STREQ(UnFilm.Titre, "Vertigo");
    EXPECT_EQ(RcdFilm.GetNext(), D_NOMORE);
}

TEST_F(BindingTest, FindOnARepeatedCastNameTakesTheFirstAndNextTheOthers) {
    AddLinkedFilm("Casablanca", {"Bogart, Humphrey"});
    AddLinkedFilm("Le port de l'angoisse", {"Bogart, Humphrey", "Bacall, Lauren"});
    AddLinkedFilm("Sabrina", {"Bogart, Humphrey"});
    std::vector<std::string> films;
    // GetNext goes on through the Cast records in key order and does not stop at the end of a
    // name, so the name is compared at each step. Reading the owning film in the loop does not
    // disturb this walk.
    for (int s = FindNamed(RcdCast, UnCast.Nom, "Bogart, Humphrey");
         s == 0 && std::strcmp(UnCast.Nom, "Bogart, Humphrey") == 0; s = RcdCast.GetNext()) {
        ASSERT_EQ(SetFilmCast.GetOwner(), 0);
        films.push_back(UnFilm.Titre);
    }
    EXPECT_EQ(films, (std::vector<std::string>{"Casablanca", "Le port de l'angoisse", "Sabrina"}));
}

TEST_F(BindingTest, SetDescriptorsReadOwnersAndMembersIntoTheirBuffers) {
    AddLinkedFilm("Casablanca", {"Bogart, Humphrey", "Bergman, Ingrid"});
    ASSERT_EQ(FindFilm("Casablanca"), 0);
    // Cleared so that K001 and 240 cannot be left over from SetUp and must come from GetOwner.
    std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
    ASSERT_EQ(SetK7Film.GetOwner(), 0);
    EXPECT_STREQ(UneReferenceK7.RefNbr, "K001");
    EXPECT_EQ(UneReferenceK7.Duree, 240);
    ASSERT_EQ(SetRealFilm.GetOwner(), 0);
    EXPECT_STREQ(UnRealisateur.Nom, "Curtiz, Michael");
    ASSERT_EQ(SetGenreFilm.GetOwner(), 0);
    EXPECT_STREQ(UnGenre.Libelle, "Drame");
    std::vector<std::string> cast;
    for (int s = SetFilmCast.GetFirst(); s == 0; s = SetFilmCast.GetNext()) {
        cast.push_back(UnCast.Nom);
    }
    // Members come back in the order they were linked: Bogart precedes Bergman, where key order
    // would give the reverse.
    EXPECT_EQ(cast, (std::vector<std::string>{"Bogart, Humphrey", "Bergman, Ingrid"}));
    std::memset(&UnFilm, 0, sizeof UnFilm);
    ASSERT_EQ(SetCastFilm.GetFirst(), 0);  // the film of the last Cast record read
    EXPECT_STREQ(UnFilm.Titre, "Casablanca");
    EXPECT_EQ(SetCastFilm.GetNext(), D_NOMORE);
}

TEST_F(BindingTest, ExistsLeavesTheBufferAsItWas) {
    ASSERT_EQ(AddFilm("Alien", 1979), 0);
    std::memset(&UnFilm, 0, sizeof UnFilm);
    std::strcpy(UnFilm.Titre, "Alien");
    ASSERT_EQ(RcdFilm.Exists(), 0);
    // The stored year is 1979, so a 0 shows that the record was not read into the buffer.
    EXPECT_EQ(UnFilm.Annee, 0);
    UnFilm.Annee = 1986;
    ASSERT_EQ(RcdFilm.Update(), 0);  // Exists made it current
    ASSERT_EQ(FindFilm("Alien"), 0);
    EXPECT_EQ(UnFilm.Annee, 1986);
    // A stored key that is only the beginning of the one sought, Alien for Aliens, is no match.
    std::strcpy(UnFilm.Titre, "Aliens");
    EXPECT_NE(RcdFilm.Exists(), 0);
}

TEST_F(BindingTest, UnbindingClearsTheBuffersAndClosesTheDatabase) {
    UnbindDatabase();
    EXPECT_FALSE(DbVdtk.IsOpen());
    for (DbRecord* r : kRecords) {
        EXPECT_EQ(r->recbuf, nullptr);
        EXPECT_EQ(r->keybuf, nullptr);
    }
    for (DbSet* s : kSets) {
        EXPECT_EQ(s->ownbuf, nullptr);
        EXPECT_EQ(s->membuf, nullptr);
    }
    // A verb on an unbound descriptor returns an error and does not stop the program, unlike a
    // second UnbindDatabase.
    EXPECT_NE(RcdFilm.GetFirst(), 0);
    BindDatabase();  // as the collection expects to find it
    ASSERT_EQ(RcdReferenceK7.GetFirst(), 0) << "the records stayed in the file";
    EXPECT_STREQ(UneReferenceK7.RefNbr, "K001");
}

// The death tests start from unbound descriptors, as a program does.
void ForgetBindings() {
    // Whole descriptors are reset, not just their buffers: a number left from an earlier binding
    // in the same process would be counted by ReportBound.
    for (DbRecord* r : kRecords) {
        *r = DbRecord{};
    }
    for (DbSet* s : kSets) {
        *s = DbSet{};
    }
}

// Shown after the assertion message: how far the binding had come.
void ReportBound(const char*) {
    int records = 0;
    int sets = 0;
    for (DbRecord* r : kRecords) {
        // A type counts once both its record number and its field number are known, so one whose
        // field lookup failed is left out.
        records += r->recnbr != 0 && r->fldnbr != 0;
    }
    for (DbSet* s : kSets) {
        sets += s->memownnbr != 0;
    }
    std::fprintf(stderr, "bound: %d records, %d sets\n", records, sets);
}

// A dying program leaves its collection behind: the death tests give the child a
// temporary directory of their own (TMPDIR) and remove it afterwards.
class BindingDeathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp_ = (std::filesystem::temp_directory_path() / "bobx-death-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the string must be writable and end with them.
        ASSERT_NE(mkdtemp(tmp_.data()), nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(tmp_); }
    // Called only inside EXPECT_EXIT blocks, so the variable changes in the child and the parent
    // keeps its own.
    void UseOwnTemp() const { setenv("TMPDIR", tmp_.c_str(), 1); }

    std::string tmp_;
};

// The hook is set before the collection is made because making it runs the binding. All 6 types
// are bound before the sets, and SetCastFilm is the fourth of kSets, so 3 sets are complete when
// it fails.
TEST_F(BindingDeathTest, ASchemaWithoutTheSetFromCastToFilmStopsAtSetCastFilm) {
    EXPECT_EXIT(
        {
            UseOwnTemp();
            ForgetBindings();
            platform::SetFatalMessageHook(ReportBound);
            TempCollection c(TempCollection::Fixture("schemas/no_cast_film.dbd"));
        },
        ::testing::ExitedWithCode(3),
        "Assertion failed: data_base->getmemname\\(memname, &ownmemnbr\\) == 0, file bobxdat\\.cpp, line "
        "[0-9]+\n"
        "bound: 6 records, 3 sets\n");
}

// BindDatabase is called directly in the empty temporary directory, without a TempCollection, so
// there is no bobinot.dbd to read.
TEST_F(BindingDeathTest, AMissingSchemaStopsAtTheOpening) {
    EXPECT_EXIT(
        {
            if (chdir(tmp_.c_str()) != 0) {
                // An exit code other than 3 keeps a failed chdir from passing for the expected
                // assertion.
                std::_Exit(1);
            }
            BindDatabase();
        },
        ::testing::ExitedWithCode(3),
        "recnet: \\./bobinot\\.dbd: cannot read the schema.*\n"
        "Assertion failed: dbopen\\(D_OPEN, pDbDir, pDbName\\) == 0, file database\\.cpp, line [0-9]+\n");
}

// The first call closes the database normally; the second one fails its assertion.
TEST_F(BindingDeathTest, ClosingAClosedDatabaseStopsTheProgram) {
    EXPECT_EXIT(
        {
            UseOwnTemp();
            TempCollection c;
            UnbindDatabase();
            UnbindDatabase();
        },
        ::testing::ExitedWithCode(3),
        "Assertion failed: db_close\\(\\) == 0, file database\\.cpp, line [0-9]+\n");
}

struct BrokenSchema {
    const char* name;
    const char* from;  // a text of the shipped schema ...
    const char* to;    // ... replaced by this one
    // A regular expression searched for in standard error, hence the doubled backslashes, whereas
    // from and to are plain text.
    const char* condition;
};

// BindingDeathTest is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenSchemaTest : public BindingDeathTest, public ::testing::WithParamInterface<BrokenSchema> {};

TEST_P(BrokenSchemaTest, StopsTheBindingWithItsCondition) {
    std::ifstream in(TempCollection::ShippedSchema());
    std::ostringstream text;
    text << in.rdbuf();
    std::string schema = text.str();
    // Replaces each occurrence and resumes after the inserted text. Without that step, "record
    // Film" becoming "record Film Film" would match itself again and never end. A text that the
    // schema does not contain changes nothing, and the test then fails because the child does not
    // stop as expected.
    for (std::size_t at = 0; (at = schema.find(GetParam().from, at)) != std::string::npos;
         at += std::strlen(GetParam().to)) {
        schema.replace(at, std::strlen(GetParam().from), GetParam().to);
    }
    const std::string file = tmp_ + "/broken.dbd";
    std::ofstream(file) << schema;
    EXPECT_EXIT(
        {
            UseOwnTemp();
            TempCollection c(file);
        },
        ::testing::ExitedWithCode(3), GetParam().condition);
}

// The first three schemas open but lack a name the binding looks up, the next two are refused for
// their layout, and the last cannot be parsed, so it stops at the opening. FilmFlagsSwapped
// exchanges two int16 fields: offset 38 and size 2 stay the same, so only comparing field names
// reveals it.
INSTANTIATE_TEST_SUITE_P(
    Schemas, BrokenSchemaTest,
    ::testing::Values(
        BrokenSchema{
            "NoGenreType", "Genre", "Kind",
            "Assertion failed: data_base->getrecname\\(recname, &recnbr\\) == 0, file bobxdat\\.cpp"},
        BrokenSchema{
            "NoKeyFieldLibelle", "Libelle", "Label",
            "Assertion failed: data_base->getfldname\\(fldname, &fldnbr\\) == 0, file bobxdat\\.cpp"},
        BrokenSchema{
            "NoSetFromGenre", "set Genre Film", "set Genre Genre",
            "Assertion failed: data_base->getmemname\\(memname, &ownmemnbr\\) == 0, file bobxdat\\.cpp"},
        // A schema whose records are laid out otherwise than the program's buffers is refused
        // before any record is read into them (a wider name overflowed UnActeur).
        BrokenSchema{"WiderActeurName", "first\n    field Nom char 21", "first\n    field Nom char 40",
                     "bobinot\\.dbd: the schema does not describe the program's records: record Acteur has 40 "
                     "bytes in the schema, 21 in the program\n"
                     "Assertion failed: CheckRecordLayouts\\(\\) == 0, file bobxdat\\.cpp"},
        BrokenSchema{"FilmFlagsSwapped", "field Vo int16           # 1: not dubbed\n    field NB int16",
                     "field NB int16\n    field Vo int16",
                     "field 3 of Film is NB at offset 38, 2 bytes in the schema; Vo at offset 38, 2 bytes in "
                     "the program\n"
                     "Assertion failed: CheckRecordLayouts"},
        BrokenSchema{"UnreadableSchema", "record Film", "record Film Film",
                     "bobinot\\.dbd:[0-9]+: expected 'record NAME'.*\n"
                     "Assertion failed: dbopen\\(D_OPEN, pDbDir, pDbName\\) == 0, file database\\.cpp"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
