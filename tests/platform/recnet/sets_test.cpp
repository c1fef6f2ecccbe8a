// Sets of the record database: member order, owners, the set with several owners per
// member, and the refusals that keep links consistent.
#include "platform/recnet/database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/platform/recnet/recnet_fixture.h"

namespace {

using recnet_test::Collection;
using Keys = std::vector<std::string>;

// Each test starts with four films and two genres that are not linked. Set calls name no record:
// they act on the current record of the owner type and of the member type, so the helpers first
// find the records and then connect or walk. The order of the finds therefore matters, and a walk
// moves the current member as it goes. Texts read back pass through the collection's single last
// buffer.
class DataBaseSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on a collection that did not
        // open.
        ASSERT_EQ(c.status, 0);
        for (const char* t : {"Alien", "Brazil", "Casablanca", "Diva"}) {
            ASSERT_EQ(c.Add(c.film, t), 0);
        }
        for (const char* g : {"Drame", "SF"}) {
            ASSERT_EQ(c.Add(c.genre, g), 0);
        }
    }
    // Makes the film current and connects it under the genre.
    int FileUnder(const char* film, const char* genre) {
        // The current record is kept per type, so finding the genre afterwards leaves this film
        // current for the connection.
        EXPECT_EQ(c.Find(c.film, film), 0);
        return c.ConnectUnder(c.genreFilm, c.genre, genre);
    }
    Keys FilmsOf(const char* genre) {
        // Makes the genre the owner whose members are walked. The walk moves the current film, so
        // a caller has to find its film again before connecting it.
        EXPECT_EQ(c.Find(c.genre, genre), 0);
        return c.Members(c.genreFilm, c.film);
    }
    std::string GenreOf(const char* film) {
        EXPECT_EQ(c.Find(c.film, film), 0);
        // Find has already put the film's title in the last buffer and a failing Owner leaves it
        // there, so the key is read only on success.
        return c.Owner(c.genreFilm, c.genre) == 0 ? c.LastKey() : "(none)";
    }

    Collection c;
};

TEST_F(DataBaseSetTest, MembersFollowTheOrderOfConnection) {
    // This order is neither alphabetical nor the order in which the films were added, so a walk
    // sorted by key or by creation would fail.
    for (const char* f : {"Diva", "Alien", "Casablanca"}) {
        ASSERT_EQ(FileUnder(f, "SF"), 0);
    }
    EXPECT_EQ(FilmsOf("SF"), (Keys{"Diva", "Alien", "Casablanca"}));
    EXPECT_EQ(FilmsOf("Drame"), Keys{});
    EXPECT_EQ(GenreOf("Alien"), "SF");
    EXPECT_EQ(GenreOf("Brazil"), "(none)");
}

TEST_F(DataBaseSetTest, AMemberWalkMakesEachMemberCurrent) {
    ASSERT_EQ(FileUnder("Diva", "SF"), 0);
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    ASSERT_EQ(c.FirstMember(c.genreFilm, c.film), 0);
    ASSERT_EQ(c.Update(c.film, "Diva (1981)"), 0);  // the member read is the current film
    EXPECT_EQ(GenreOf("Diva (1981)"), "SF") << "links stay when the key changes";
}

TEST_F(DataBaseSetTest, ASecondOwnerIsRefusedAndChangesNothing) {
    ASSERT_EQ(FileUnder("Alien", "SF"), 0);
    EXPECT_EQ(FileUnder("Alien", "Drame"), D_HASOWNER);
    EXPECT_EQ(FileUnder("Alien", "SF"), D_HASOWNER) << "connected already";
    EXPECT_EQ(GenreOf("Alien"), "SF");
    EXPECT_EQ(FilmsOf("Drame"), Keys{});
    EXPECT_EQ(FilmsOf("SF"), (Keys{"Alien"}));
}

TEST_F(DataBaseSetTest, DisconnectingFreesTheMemberForAnotherOwner) {
    ASSERT_EQ(FileUnder("Alien", "SF"), 0);
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    // Alien is still the current film from FileUnder, so only the genre had to be found. The
    // second call meets the same pair with its link gone.
    ASSERT_EQ(c.Disconnect(c.genreFilm), 0);
    EXPECT_EQ(c.Disconnect(c.genreFilm), D_NOTCONNECTED);
    EXPECT_EQ(FileUnder("Alien", "Drame"), 0);
    EXPECT_EQ(GenreOf("Alien"), "Drame");
}

TEST_F(DataBaseSetTest, DisconnectingEachMemberInTurnEmptiesTheOwner) {
    for (const char* f : {"Alien", "Brazil", "Casablanca"}) {
        ASSERT_EQ(FileUnder(f, "SF"), 0);
    }
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    int removed = 0;
    // Each round starts again at the first member, which the read makes current for Disconnect.
    // The loop ends only because each disconnection shortens the list.
    while (c.FirstMember(c.genreFilm, c.film) == 0) {
        ASSERT_EQ(c.Disconnect(c.genreFilm), 0);
        ++removed;
    }
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(c.Keys(c.film).size(), 4u) << "the films remain";
}

TEST_F(DataBaseSetTest, ADisconnectionDuringAWalkDoesNotLoseItsPlace) {
    for (const char* f : {"Alien", "Brazil", "Casablanca"}) {
        ASSERT_EQ(FileUnder(f, "SF"), 0);
    }
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    ASSERT_EQ(c.FirstMember(c.genreFilm, c.film), 0);
    ASSERT_EQ(c.NextMember(c.genreFilm, c.film), 0);
    ASSERT_EQ(c.Disconnect(c.genreFilm), 0);  // Brazil
    // The walk has to go on from the place Brazil held, although the link that marked it no longer
    // exists.
    ASSERT_EQ(c.NextMember(c.genreFilm, c.film), 0);
    EXPECT_EQ(c.LastKey(), "Casablanca");
    EXPECT_EQ(c.NextMember(c.genreFilm, c.film), D_NOMORE);
}

// The members a walk reads ahead are not served once the set or a member changed, inside a
// transaction scope (where nothing else expires them) and outside one.
TEST_F(DataBaseSetTest, AMemberWalkSeesWhatChangedSinceItBegan) {
    for (const char* f : {"Alien", "Brazil"}) {
        ASSERT_EQ(FileUnder(f, "SF"), 0);
    }
    // The passes build on each other: the first renames Brazil, adds Casablanca and commits, and
    // the second renames it back and adds Diva. That is why the second pass finds one member more.
    for (const bool scoped : {true, false}) {
        SCOPED_TRACE(scoped ? "in a scope" : "outside a scope");
        std::unique_ptr<DbTransaction> scope;
        if (scoped) {
            scope = std::make_unique<DbTransaction>(c.db);
        }
        ASSERT_EQ(c.Find(c.genre, "SF"), 0);
        ASSERT_EQ(c.FirstMember(c.genreFilm, c.film), 0);
        EXPECT_EQ(c.LastKey(), "Alien");
        // This find and the FileUnder below change the current film while the walk stands at
        // Alien. The walk has to keep its own place, and finding the same genre again must not end
        // it.
        ASSERT_EQ(c.Find(c.film, scoped ? "Brazil" : "Brazil (1985)"), 0);
        ASSERT_EQ(c.Update(c.film, scoped ? "Brazil (1985)" : "Brazil"), 0);
        ASSERT_EQ(FileUnder(scoped ? "Casablanca" : "Diva", "SF"), 0);
        ASSERT_EQ(c.NextMember(c.genreFilm, c.film), 0);
        EXPECT_EQ(c.LastKey(), scoped ? "Brazil (1985)" : "Brazil");
        ASSERT_EQ(c.NextMember(c.genreFilm, c.film), 0);
        EXPECT_EQ(c.LastKey(), "Casablanca");
        if (!scoped) {
            ASSERT_EQ(c.NextMember(c.genreFilm, c.film), 0);
            EXPECT_EQ(c.LastKey(), "Diva");
        }
        EXPECT_EQ(c.NextMember(c.genreFilm, c.film), D_NOMORE);
        if (scope) {
            // Without the commit the destructor would undo the pass, and the next one would not
            // find "Brazil (1985)".
            ASSERT_EQ(scope->Commit(), 0);
        }
    }
}

// A rolled-back connection is not served from members read inside the rolled-back scope.
TEST_F(DataBaseSetTest, AMemberWalkForgetsWhatARollbackUndid) {
    ASSERT_EQ(FileUnder("Alien", "SF"), 0);
    DbTransaction outer(c.db);
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    ASSERT_EQ(c.FirstMember(c.genreFilm, c.film), 0);
    {
        DbTransaction inner(c.db);
        ASSERT_EQ(FileUnder("Brazil", "SF"), 0);
        EXPECT_EQ(FilmsOf("SF"), (Keys{"Alien", "Brazil"}));
        // Leaves the walk at Alien with Brazil next in line just before the inner scope ends
        // without a commit. Members kept from this reading would make the next step return Brazil
        // instead of D_NOMORE.
        ASSERT_EQ(c.FirstMember(c.genreFilm, c.film), 0);
    }  // rolled back: the walk stands at Alien again
    EXPECT_EQ(c.NextMember(c.genreFilm, c.film), D_NOMORE);
    EXPECT_EQ(FilmsOf("SF"), (Keys{"Alien"}));
}

// A long walk reads its members in growing batches and keeps the order of connection.
TEST_F(DataBaseSetTest, ALongMemberWalkKeepsTheOrderOfConnection) {
    Keys connected;
    for (int i = 0; i < 300; ++i) {
        // 7 and 300 have no common factor, so the 300 titles are all different, and adding 1000
        // keeps them at four digits. The numbers run 1000, 1007, 1014 and wrap to 1001 at i = 43,
        // so the order of connection differs from the key order.
        const std::string title = "Film " + std::to_string((i * 7) % 300 + 1000);
        ASSERT_EQ(c.Add(c.film, title), 0);
        // Add has made the new film current, so only the genre has to be found.
        ASSERT_EQ(c.ConnectUnder(c.genreFilm, c.genre, "Drame"), 0);
        connected.push_back(title);
    }
    EXPECT_EQ(FilmsOf("Drame"), connected);
    DbTransaction scope(c.db);
    EXPECT_EQ(FilmsOf("Drame"), connected);
}

TEST_F(DataBaseSetTest, NextMemberBelongsToTheOwnerItStartedWith) {
    ASSERT_EQ(FileUnder("Alien", "SF"), 0);
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    ASSERT_EQ(c.FirstMember(c.genreFilm, c.film), 0);
    // With another genre current, the step neither continues in SF nor starts on Drame's members.
    ASSERT_EQ(c.Find(c.genre, "Drame"), 0);
    EXPECT_EQ(c.NextMember(c.genreFilm, c.film), D_NOCURRENT);
}

TEST_F(DataBaseSetTest, SetOperationsNeedCurrentRecords) {
    // The additions in SetUp left a current film and genre; reopening clears them.
    ASSERT_EQ(c.Reopen(), 0);
    EXPECT_EQ(c.FirstMember(c.genreFilm, c.film), D_NOCURRENT);
    EXPECT_EQ(c.Owner(c.genreFilm, c.genre), D_NOCURRENT);
    ASSERT_EQ(c.Find(c.film, "Alien"), 0);
    // A current member is not enough: no genre has been found since the reopening.
    EXPECT_EQ(c.Connect(c.genreFilm), D_NOCURRENT);
}

// A film is a member under each of its Cast records at once; each Cast record has one film.
TEST_F(DataBaseSetTest, AFilmHasSeveralOwnersInTheSetFromCast) {
    ASSERT_EQ(c.Find(c.film, "Casablanca"), 0);
    // Casablanca stays the current film through both rounds, while each Add makes its new Cast
    // record current. The two connections belong to different sets, one owned by Cast and one by
    // Film.
    for (const char* actor : {"Bogart, Humphrey", "Bergman, Ingrid"}) {
        ASSERT_EQ(c.Add(c.cast, actor), 0);
        ASSERT_EQ(c.Connect(c.castFilm), 0);  // the film under the new Cast record
        ASSERT_EQ(c.Connect(c.filmCast), 0);  // the new Cast record under the film
    }
    // The current pair is Bergman and Casablanca. A set that allows several owners still refuses
    // the same pair twice.
    EXPECT_EQ(c.Connect(c.castFilm), D_HASOWNER) << "the same link twice";
    EXPECT_EQ(c.Members(c.filmCast, c.cast), (Keys{"Bogart, Humphrey", "Bergman, Ingrid"}));
    for (const char* actor : {"Bogart, Humphrey", "Bergman, Ingrid"}) {
        ASSERT_EQ(c.Find(c.cast, actor), 0);
        EXPECT_EQ(c.Members(c.castFilm, c.film), (Keys{"Casablanca"})) << actor;
    }
    ASSERT_EQ(c.Find(c.cast, "Bogart, Humphrey"), 0);
    ASSERT_EQ(c.Find(c.film, "Diva"), 0);
    // Bogart's record is already under Casablanca, and the set from Film allows one owner per
    // member.
    EXPECT_EQ(c.Connect(c.filmCast), D_HASOWNER) << "a Cast record belongs to one film";
}

TEST_F(DataBaseSetTest, ARecordStillInASetCannotBeDeleted) {
    ASSERT_EQ(FileUnder("Alien", "SF"), 0);
    ASSERT_EQ(c.Find(c.film, "Alien"), 0);
    EXPECT_EQ(c.Delete(c.film), D_INUSE) << "as a member";
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    EXPECT_EQ(c.Delete(c.genre), D_INUSE) << "as an owner";
    EXPECT_EQ(GenreOf("Alien"), "SF");
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    // Disconnect needs both ends current: GenreOf left Alien as the film, and SF has just been
    // found. Once the link is gone, both records can be deleted.
    ASSERT_EQ(c.Disconnect(c.genreFilm), 0);
    EXPECT_EQ(c.Delete(c.genre), 0);
    ASSERT_EQ(c.Find(c.film, "Alien"), 0);
    EXPECT_EQ(c.Delete(c.film), 0);
}

}  // namespace
