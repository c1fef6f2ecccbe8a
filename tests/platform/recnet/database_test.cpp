// Records of the record database: naming, key order, finding, current records, changes,
// and what the file keeps across a close.
#include "platform/recnet/database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/platform/recnet/recnet_fixture.h"

namespace {

using recnet_test::Collection;
using Keys = std::vector<std::string>;

// Gives each test a database of its own: GoogleTest builds a new fixture object per test, so
// neither records nor current records carry over from one test to the next.
class DataBaseTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a database
    // that did not open.
    void SetUp() override { ASSERT_EQ(c.status, 0); }
    // Each add makes the new record current, so the last title given is the current film
    // afterwards. ASSERT_EQ leaves only this helper: a refused add is reported, but the calling
    // test goes on.
    void AddFilms(const Keys& titles) {
        for (const std::string& t : titles) {
            ASSERT_EQ(c.Add(c.film, t), 0) << t;
        }
    }
    // Unlike film titles, the names may repeat; equal ones become separate records.
    void AddCasts(const Keys& names) {
        for (const std::string& n : names) {
            ASSERT_EQ(c.Add(c.cast, n), 0) << n;
        }
    }

    // Holds the folder, the open database and the last record read. LastKey and LastYear tell of
    // the latest read whatever its type, so they have to be checked before another call reads
    // something else.
    Collection c;
};

// The order of calls matters: getrecname selects a type, and the field, member and owner lookups
// after it are answered for that type alone.
TEST_F(DataBaseTest, NamesRefersToTheTypeLastNamed) {
    BYTE rec = 0;
    WORD number = 0;
    ASSERT_EQ(c.db.getrecname("Film", &rec), 0);
    EXPECT_EQ(c.db.getfldname("Annee", &number), 0);   // a field of Film
    EXPECT_NE(c.db.getfldname("RefNbr", &number), 0);  // a field of ReferenceK7
    EXPECT_EQ(c.db.getmemname("Cast", &number), 0);    // Film owns a set of Cast
    EXPECT_NE(c.db.getmemname("Genre", &number), 0);   // but none of Genre
    EXPECT_EQ(c.db.getownname("Genre", &number), 0);   // Film is a member under Genre
    EXPECT_NE(c.db.getownname("Acteur", &number), 0);
    EXPECT_NE(c.db.getrecname("film", &rec), 0);  // names are case-sensitive
    // Titre is a field of Film, so this lookup would succeed if the failed call above had left
    // Film selected.
    EXPECT_NE(c.db.getfldname("Titre", &number), 0) << "no type is named after a failed getrecname";
}

TEST_F(DataBaseTest, NumbersOfDifferentTypesAndFieldsDiffer) {
    EXPECT_NE(c.film.rec, c.cast.rec);
    // Field numbers have to differ across types for a call that pairs one type's record with
    // another type's field to be refused, as the bad-call case "field of another type" expects.
    EXPECT_NE(c.film.fld, c.cast.fld);
    EXPECT_NE(c.acteur.rec, 0);  // 0 stays free: an unbound descriptor names nothing
    EXPECT_NE(c.acteur.fld, 0);
}

TEST_F(DataBaseTest, WalkFollowsTheByteOrderOfTheKey) {
    // "\xC9" is CP1252 for a capital E acute: after every ASCII letter in byte order.
    AddFilms({"Vertigo", "\xC9lephant", "Alien", "alien", "Alien 2", ""});
    // Bytes compare as unsigned: V (0x56) comes before a (0x61), and 0xC9 comes last, where a
    // signed comparison would put it first. The empty title is a valid key and sorts before all
    // others, and a prefix such as "Alien" precedes "Alien 2".
    EXPECT_EQ(c.Keys(c.film), (Keys{"", "Alien", "Alien 2", "Vertigo", "alien", "\xC9lephant"}));
}

// Long enough for the walk to read ahead in growing batches: no record is skipped or
// repeated at a batch's edge.
TEST_F(DataBaseTest, ALongWalkYieldsEveryRecordOnceInOrder) {
    Keys titles;
    for (int i = 0; i < 1500; ++i) {
        // 7919 shares no factor with 1500, so the remainders 0, 419, 838 and so on take each value
        // below 1500 once, in scattered order. Adding 100000 keeps all titles the same length, so
        // text order equals number order.
        titles.push_back("T" + std::to_string(100000 + (i * 7919) % 1500));
    }
    AddFilms(titles);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(c.Keys(c.film), titles);
}

TEST_F(DataBaseTest, AWalkEndsWithNoMoreAndLeavesTheBufferAlone) {
    // An empty type answers like a finished walk, not with an error of its own.
    EXPECT_EQ(c.First(c.film), D_NOMORE);
    AddFilms({"B", "A"});
    ASSERT_EQ(c.First(c.film), 0);
    EXPECT_EQ(c.LastKey(), "A");
    ASSERT_EQ(c.Next(c.film), 0);
    // 123 is the size of a Film record. The filler shows whether a read that finds nothing writes
    // even one byte into the caller's buffer.
    std::vector<char> buf(123, 'x');
    EXPECT_EQ(c.db.getrecord(D_NEXT, c.film.rec, c.film.fld, buf.data(), nullptr), D_NOMORE);
    EXPECT_EQ(buf, std::vector<char>(123, 'x'));
    EXPECT_EQ(c.Next(c.film), D_NOMORE) << "stays at the end";
}

TEST_F(DataBaseTest, ARecordComesBackByteForByte) {
    std::vector<char> film(123);
    for (int i = 0; i < 123; ++i) {
        // The values climb by 7 and wrap past 255, so neighbouring bytes differ and a shifted,
        // shortened or text-converted record would show.
        film[i] = static_cast<char>(i * 7 + 1);
    }
    film[5] = '\0';  // the title ends here; the bytes after it carry no meaning but stay
    ASSERT_EQ(c.db.addrecord(D_ADD, c.film.rec, film.data()), 0);
    std::vector<char> back(123);
    // The original record serves as the key. Its title stops at the zero in byte 5, so the bytes
    // behind that take no part in the search, yet the comparison below wants them back too.
    ASSERT_EQ(c.db.getrecord(D_FIND, c.film.rec, c.film.fld, back.data(), film.data()), 0);
    EXPECT_EQ(back, film);
}

TEST_F(DataBaseTest, FindTakesTheFirstOfRepeatedKeysAndNextYieldsTheOthers) {
    AddCasts({"Gabin, Jean", "Arletty", "Gabin, Jean", "Gabin, Jeanne", "Gabin, Jean"});
    std::vector<char> probe = recnet_test::Record(c.cast, "Gabin, Jean");
    // The same buffer is both key and destination, so the key has to be taken from it before the
    // record found is written there.
    ASSERT_EQ(c.db.getrecord(D_FIND, c.cast.rec, c.cast.fld, probe.data(), probe.data()), 0);
    Keys after;
    while (c.Next(c.cast) == 0) {
        after.push_back(c.LastKey());
    }
    // Three records carry the name. The find stands on the first, so two are left, and the walk
    // then runs on into the next key instead of stopping with the equal ones.
    EXPECT_EQ(after, (Keys{"Gabin, Jean", "Gabin, Jean", "Gabin, Jeanne"}));
    EXPECT_EQ(c.Find(c.cast, "Gabin"), D_NOTFOUND) << "the whole key must be equal";
}

TEST_F(DataBaseTest, EqualKeysFollowTheOrderOfAddition) {
    // Cast records of one name under three films: walking the name gives the films in
    // the order the records were added.
    AddFilms({"C", "A", "B"});
    for (const char* title : {"C", "A", "B"}) {
        ASSERT_EQ(c.Add(c.cast, "Gabin, Jean"), 0);
        // Connects the current Cast record, the one just added, under the film with this title.
        // The add therefore has to come directly before.
        ASSERT_EQ(c.ConnectUnder(c.filmCast, c.film, title), 0);
    }
    Keys films;
    for (int s = c.Find(c.cast, "Gabin, Jean"); s == 0; s = c.Next(c.cast)) {
        // Reads the owning film, so LastKey now gives a title and not the actor's name. The Cast
        // position is untouched, which lets the loop go on with Next.
        ASSERT_EQ(c.Owner(c.filmCast, c.film), 0);
        films.push_back(c.LastKey());
    }
    EXPECT_EQ(films, (Keys{"C", "A", "B"}));
}

TEST_F(DataBaseTest, ExistsMakesCurrentWithoutReading) {
    AddFilms({"A", "B"});
    // Adding left B current. Had Exists not moved to A, the Next below would find nothing after B.
    ASSERT_EQ(c.Exists(c.film, "A"), 0);
    EXPECT_EQ(c.Next(c.film), 0);
    EXPECT_EQ(c.LastKey(), "B") << "A became current";
    EXPECT_EQ(c.Exists(c.film, "Z"), D_NOTFOUND);
}

TEST_F(DataBaseTest, AFailedFindKeepsTheCurrentRecord) {
    AddFilms({"A", "B", "C"});
    ASSERT_EQ(c.Find(c.film, "B"), 0);
    // Q would sort after C, so a search that moved the position to where Q belongs would make the
    // next step run off the end.
    EXPECT_NE(c.Find(c.film, "Q"), 0);
    ASSERT_EQ(c.Next(c.film), 0);
    EXPECT_EQ(c.LastKey(), "C");
}

TEST_F(DataBaseTest, AKeyThatDoesNotRepeatIsRefusedTwice) {
    // The key of Film must be unique while that of Cast may repeat; the same double add is refused
    // for one and accepted for the other.
    AddFilms({"Alien"});
    EXPECT_EQ(c.Add(c.film, "Alien"), D_DUPLICATE);
    EXPECT_EQ(c.Add(c.film, "alien"), 0) << "keys compare byte for byte";
    AddCasts({"Gabin, Jean", "Gabin, Jean"});
    EXPECT_EQ(c.Keys(c.film), (Keys{"Alien", "alien"}));
}

TEST_F(DataBaseTest, UpdateRewritesTheCurrentRecordKeyIncluded) {
    AddFilms({"A", "B"});
    ASSERT_EQ(c.Find(c.film, "A"), 0);
    ASSERT_EQ(c.Update(c.film, "C", 1999), 0);
    EXPECT_EQ(c.Keys(c.film), (Keys{"B", "C"}));
    ASSERT_EQ(c.Find(c.film, "C"), 0);
    EXPECT_EQ(c.LastYear(), 1999);
}

TEST_F(DataBaseTest, UpdateToAKeyInUseIsRefusedAndChangesNothing) {
    AddFilms({"A", "B"});
    ASSERT_EQ(c.Find(c.film, "A"), 0);
    EXPECT_EQ(c.Update(c.film, "B", 1999), D_DUPLICATE);
    EXPECT_EQ(c.Keys(c.film), (Keys{"A", "B"}));
    ASSERT_EQ(c.Find(c.film, "A"), 0);
    // The refused update carried the year 1999. Reading 0 shows that the other fields were not
    // written either, not just the key.
    EXPECT_EQ(c.LastYear(), 0);
}

// An actor renamed: every Cast record of the old name gets the new one while walking.
TEST_F(DataBaseTest, AWalkSurvivesAnUpdateOfTheKey) {
    AddCasts({"Arletty", "Gabin, Jean", "Gabin, Jean", "Gabin, Jean", "Morgan, Mich\xE8le"});
    int renamed = 0;
    // Each update moves the record behind all the others. If Next went on from the new key, the
    // walk would end after one rename; it goes on from the old place, finds the other two, and
    // stops at Morgan.
    for (int s = c.Find(c.cast, "Gabin, Jean"); s == 0 && c.LastKey() == "Gabin, Jean"; s = c.Next(c.cast)) {
        ASSERT_EQ(c.Update(c.cast, "Zed, Jean"), 0);
        ++renamed;
    }
    EXPECT_EQ(renamed, 3);
    EXPECT_EQ(c.Keys(c.cast), (Keys{"Arletty", "Morgan, Mich\xE8le", "Zed, Jean", "Zed, Jean", "Zed, Jean"}));
}

TEST_F(DataBaseTest, NextAfterAnUpdateContinuesWhereTheRecordStood) {
    AddFilms({"B", "D", "F", "H"});
    // The new keys land before B, between F and H, and after H. Going on from the new key would
    // give B, H or the end of the walk; going on from the old place gives F each time.
    for (const char* newKey : {"A", "G", "Z"}) {
        ASSERT_EQ(c.Find(c.film, "D"), 0);
        ASSERT_EQ(c.Update(c.film, newKey), 0);
        ASSERT_EQ(c.Next(c.film), 0);
        EXPECT_EQ(c.LastKey(), "F") << "after renaming D to " << newKey;
        // Puts the record back under D, so that the next round starts from the same four titles.
        ASSERT_EQ(c.Find(c.film, newKey), 0);
        ASSERT_EQ(c.Update(c.film, "D"), 0);
    }
}

TEST_F(DataBaseTest, EachTypeKeepsItsOwnCurrentRecord) {
    AddFilms({"A", "B"});
    AddCasts({"X", "Y"});
    ASSERT_EQ(c.Find(c.film, "A"), 0);
    ASSERT_EQ(c.Find(c.cast, "Y"), 0);
    // The Cast search came last, yet the update must reach film A. One current record shared by
    // all types would fail here.
    ASSERT_EQ(c.Update(c.film, "A2", 2001), 0);
    EXPECT_EQ(c.Keys(c.film), (Keys{"A2", "B"}));
    EXPECT_EQ(c.Keys(c.cast), (Keys{"X", "Y"}));
}

TEST_F(DataBaseTest, DeleteRemovesTheCurrentRecordAndTheWalkGoesOn) {
    AddFilms({"A", "B", "C"});
    ASSERT_EQ(c.Find(c.film, "B"), 0);
    ASSERT_EQ(c.Delete(c.film), 0);
    // After a delete there is no current record to change or delete, but the position remains, so
    // Next below still reaches C.
    EXPECT_EQ(c.Delete(c.film), D_NOCURRENT);
    EXPECT_EQ(c.Update(c.film, "Q"), D_NOCURRENT);
    ASSERT_EQ(c.Next(c.film), 0);
    EXPECT_EQ(c.LastKey(), "C");
    EXPECT_EQ(c.Keys(c.film), (Keys{"A", "C"}));
}

// Deleting every record while walking: each D_NEXT lands on a record still there.
TEST_F(DataBaseTest, AWalkDeletingEveryRecordVisitsThemAll) {
    Keys titles;
    for (int i = 0; i < 700; ++i) {  // more than one read-ahead batch
        // The numbers all have four digits, so the order of adding is also the key order and
        // titles[deleted] is the record the walk should reach next.
        titles.push_back("T" + std::to_string(1000 + i));
    }
    AddFilms(titles);
    int deleted = 0;
    for (int s = c.First(c.film); s == 0; s = c.Next(c.film)) {
        ASSERT_EQ(c.LastKey(), titles[deleted]);
        ASSERT_EQ(c.Delete(c.film), 0);
        ++deleted;
    }
    EXPECT_EQ(deleted, 700);
    EXPECT_EQ(c.First(c.film), D_NOMORE);
}

TEST_F(DataBaseTest, RecordsAddedDuringAWalkAheadOfItAreReached) {
    AddFilms({"A", "C"});
    ASSERT_EQ(c.First(c.film), 0);
    ASSERT_EQ(c.Add(c.genre, "Drame"), 0);  // another type: the film walk is not moved
    ASSERT_EQ(c.Add(c.film, "B"), 0);       // the film walk now stands at B
    ASSERT_EQ(c.Next(c.film), 0);
    EXPECT_EQ(c.LastKey(), "C");
}

TEST_F(DataBaseTest, NextWithoutAPositionIsRefused) {
    AddFilms({"A"});
    // Reopening drops all positions. Without it, A would still be current from the add, and Next
    // would report the end of the walk instead.
    ASSERT_EQ(c.Reopen(), 0);
    EXPECT_EQ(c.Next(c.film), D_NOCURRENT);
}

// One call that must be refused, with the status expected. The lambdas below capture nothing, so
// they convert to plain function pointers and get the collection as their argument.
struct BadCall {
    const char* what;
    int (*call)(Collection&);
    int status;
};

class DataBaseBadCallTest : public ::testing::TestWithParam<BadCall> {};

// Film A is added first, so it is the current film when the call runs. Afterwards it must still be
// the only one, which needs an open database: a case that closes it has to reopen it.
TEST_P(DataBaseBadCallTest, IsRefusedWithAStatus) {
    Collection c;
    ASSERT_EQ(c.status, 0);
    ASSERT_EQ(c.Add(c.film, "A"), 0);
    EXPECT_EQ(GetParam().call(c), GetParam().status);
    EXPECT_EQ(c.Keys(c.film), (Keys{"A"}));
}

// Shared by the cases because a lambda without captures can still use a variable of static
// storage. It is larger than the 123 bytes of a Film record.
char g_buf[200];

INSTANTIATE_TEST_SUITE_P(
    Calls, DataBaseBadCallTest,
    ::testing::Values(
        BadCall{"unknown code",
                [](Collection& c) { return c.db.getrecord(D_ADD, c.film.rec, c.film.fld, g_buf, g_buf); },
                D_BADARG},
        BadCall{"record number 0",
                [](Collection& c) {
                    BYTE r = 0;
                    return c.db.getrecord(D_FIRST, r, c.film.fld, g_buf, nullptr);
                },
                D_BADARG},
        BadCall{"unknown record number",
                [](Collection& c) {
                    BYTE r = 200;
                    return c.db.addrecord(D_ADD, r, g_buf);
                },
                D_BADARG},
        BadCall{"field of another type",
                [](Collection& c) { return c.db.getrecord(D_FIRST, c.film.rec, c.cast.fld, g_buf, nullptr); },
                D_BADARG},
        BadCall{
            "null buffer",
            [](Collection& c) { return c.db.getrecord(D_FIRST, c.film.rec, c.film.fld, nullptr, nullptr); },
            D_BADARG},
        BadCall{"find without key",
                [](Collection& c) { return c.db.getrecord(D_FIND, c.film.rec, c.film.fld, g_buf, nullptr); },
                D_BADARG},
        BadCall{"exists with another code",
                [](Collection& c) { return c.db.findrecord(D_FIND, c.film.rec, c.film.fld, g_buf); },
                D_BADARG},
        BadCall{"add with the update code",
                [](Collection& c) { return c.db.addrecord(D_UPDATE, c.film.rec, g_buf); }, D_BADARG},
        BadCall{"update with nothing current",
                [](Collection& c) {
                    // The test body left film A current; reopening clears that, so the update has
                    // nothing to work on.
                    c.Reopen();
                    return c.Update(c.film, "B");
                },
                D_NOCURRENT},
        BadCall{"delete with nothing current",
                [](Collection& c) {
                    c.Reopen();
                    return c.Delete(c.film);
                },
                D_NOCURRENT},
        BadCall{"set numbers of two sets",
                [](Collection& c) {
                    // Each pair of numbers is valid by itself, but the first belongs to k7Film and
                    // the second to realFilm. Only checking them against each other reveals the
                    // mismatch.
                    return c.db.getset(D_FIRSTMEM, c.k7Film.ownrec, c.k7Film.ownmem, c.realFilm.memrec,
                                       c.realFilm.memown, g_buf);
                },
                D_BADARG},
        BadCall{"set number 0",
                [](Collection& c) {
                    WORD zero = 0;
                    return c.db.addordeleteset(D_CONNECT, c.k7Film.ownrec, zero, c.k7Film.memrec,
                                               c.k7Film.memown);
                },
                D_BADARG},
        BadCall{"a second open",
                [](Collection& c) { return c.db.dbopen(D_OPEN, c.dir.path().c_str(), "bobinot.dbd"); },
                D_NOTOPEN},
        BadCall{"an unknown open mode",
                [](Collection& c) {
                    // Closed first because an open database refuses another dbopen with D_NOTOPEN,
                    // which could hide the answer about the mode. The status is kept before
                    // reopening, and the reopening lets the test read the films again.
                    c.db.db_close();
                    int s = c.db.dbopen(3, c.dir.path().c_str(), "bobinot.dbd");
                    c.Reopen();
                    return s;
                },
                D_BADARG}),
    [](const auto& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            // GoogleTest accepts only letters, digits and underscores here, so "record number 0"
            // becomes "record_number_0". Descriptions must stay distinct after this change. The
            // cast is needed because isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(DataBaseClosedTest, EveryOperationSaysItIsNotOpen) {
    DataBase db;
    // Nonzero numbers and a real buffer, so that being closed is the plain reason for each
    // refusal.
    BYTE rec = 1;
    WORD number = 1;
    char buf[200] = {};
    EXPECT_EQ(db.getrecname("Film", &rec), D_NOTOPEN);
    EXPECT_EQ(db.getrecord(D_FIRST, rec, number, buf, nullptr), D_NOTOPEN);
    EXPECT_EQ(db.addrecord(D_ADD, rec, buf), D_NOTOPEN);
    EXPECT_EQ(db.getset(D_FIRSTMEM, rec, number, rec, number, buf), D_NOTOPEN);
    EXPECT_EQ(db.db_close(), D_NOTOPEN);
}

TEST_F(DataBaseTest, TheFileKeepsRecordsAndLinksAcrossAClose) {
    AddFilms({"Alien", "Brazil"});
    ASSERT_EQ(c.Add(c.genre, "SF"), 0);
    ASSERT_EQ(c.Find(c.film, "Brazil"), 0);
    // Links the current film, Brazil, under the genre. Alien stays unlinked, so the member list at
    // the end can tell a kept link from a list of all films.
    ASSERT_EQ(c.ConnectUnder(c.genreFilm, c.genre, "SF"), 0);
    ASSERT_EQ(c.Reopen(), 0);
    EXPECT_EQ(c.Keys(c.film), (Keys{"Alien", "Brazil"}));
    // The genre has to be found again, since its current record did not outlast the reopening and
    // the member walk starts from it.
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    EXPECT_EQ(c.Members(c.genreFilm, c.film), (Keys{"Brazil"}));
}

TEST(DataBaseOpenTest, CreatesTheDataFileBesideTheSchemaAndTakesBackslashes) {
    Collection c;
    ASSERT_EQ(c.status, 0);
    EXPECT_TRUE(std::filesystem::exists(c.dir.File("bobinot.db")));
    // A second dbopen on an open database is refused, so the close has to come before the path
    // with the backslash is tried.
    c.db.db_close();
    const std::string windowsStyle = c.dir.path() + "\\";
    EXPECT_EQ(c.db.dbopen(D_OPEN, windowsStyle.c_str(), "bobinot.dbd"), 0);
}

TEST(DataBaseOpenTest, AMissingSchemaIsNamedOnStandardError) {
    recnet_test::TempDir dir;
    DataBase db;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(db.dbopen(D_OPEN, dir.path().c_str(), "bobinot.dbd"), D_SCHEMAERROR);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(dir.File("bobinot.dbd") + ": cannot read the schema"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("bobinot.db"))) << "no data file without a schema";
}

TEST(DataBaseOpenTest, ASchemaNamingAnUnknownTypeNamesFileAndLine) {
    std::string schema = recnet_test::ShippedSchema();
    // The replaced text and its replacement are both 14 characters long. If the shipped schema no
    // longer held this line, replace would throw and the test would fail at once.
    schema.replace(schema.find("set Genre Film"), 14, "set Genre Flim");
    const int line =
        1 + static_cast<int>(std::count(schema.begin(), schema.begin() + schema.find("Flim"), '\n'));
    ::testing::internal::CaptureStderr();
    // The constructor opens the database, so capturing has to begin before this object is created.
    Collection c(schema);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.status, D_SCHEMAERROR);
    EXPECT_NE(err.find("bobinot.dbd:" + std::to_string(line) + ": set names unknown record type 'Flim'"),
              std::string::npos)
        << err;
}

TEST(DataBaseOpenTest, ADataFileOfAnotherLayoutIsRefused) {
    Collection c;
    ASSERT_EQ(c.status, 0);
    ASSERT_EQ(c.Add(c.film, "Alien"), 0);
    c.db.db_close();
    std::string schema = recnet_test::ShippedSchema();
    // Widening the title changes the Film layout, while the data file still describes the one it
    // was created with.
    schema.replace(schema.find("Titre char 36"), 13, "Titre char 40");
    c.dir.Write("bobinot.dbd", schema);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(c.db.dbopen(D_OPEN, c.dir.path().c_str(), "bobinot.dbd"), D_LAYOUTERROR);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bobinot.db: the record layout differs from the schema"), std::string::npos) << err;
    EXPECT_NE(err.find("the file has 'record Film size 123 key Titre'"), std::string::npos) << err;
    // With the first schema back in place the same file must open and still hold its film, which
    // shows that the refusal neither rewrote nor emptied it.
    c.dir.Write("bobinot.dbd", recnet_test::ShippedSchema());
    ASSERT_EQ(c.Reopen(), 0);
    EXPECT_EQ(c.Keys(c.film), (Keys{"Alien"})) << "the refused file was left as it was";
}

TEST(DataBaseOpenTest, AFileThatIsNotADataFileIsRefused) {
    recnet_test::TempDir dir;
    dir.Write("bobinot.dbd", recnet_test::ShippedSchema());
    dir.Write("bobinot.db", "these are not the records you are looking for\n");
    DataBase db;
    ::testing::internal::CaptureStderr();
    // Any failure status will do, and the message below need only name the file, so the test does
    // not depend on how the content is recognised as foreign.
    EXPECT_NE(db.dbopen(D_OPEN, dir.path().c_str(), "bobinot.dbd"), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("bobinot.db"), std::string::npos);
    // A failed open must leave the object closed, not half open.
    EXPECT_FALSE(db.IsOpen());
}

}  // namespace
