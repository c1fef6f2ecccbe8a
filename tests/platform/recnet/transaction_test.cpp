// Transaction scopes of the record database: rollback leaves no trace, scopes nest,
// changes outside a scope commit alone, and a killed process loses only what it had
// not committed.
#include "platform/recnet/database.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/platform/recnet/recnet_fixture.h"

namespace {

using recnet_test::Collection;
using Keys = std::vector<std::string>;

// Checks what a DbTransaction leaves behind, both through the fixture's connection and through a
// second one opened on the same directory. Only Commit keeps a scope's changes; a scope destroyed
// without it rolls them back, together with the current records. Scopes nest, and an inner commit
// lasts only if the outer scope commits too. The later tests let a second DataBase object or a
// forked child play the other process, and the last one kills that child in the middle of a
// transaction.
class DbTransactionTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(c.status, 0); }

    // A second connection on the same files, as another process would have.
    Keys FilmsSeenFromOutside() {
        // Opened anew on each call, so it holds no rows read earlier. Tests call it while the
        // fixture has a scope open, so opening and reading have to succeed then and give only
        // committed films, in key order.
        DataBase other;
        EXPECT_EQ(other.dbopen(D_OPEN, c.dir.path().c_str(), "bobinot.dbd"), 0);
        recnet_test::Type t = recnet_test::BindType(other, "Film", "Titre", 123);
        Keys keys;
        std::vector<char> buf(123);
        for (int s = other.getrecord(D_FIRST, t.rec, t.fld, buf.data(), nullptr); s == 0;
             s = other.getrecord(D_NEXT, t.rec, t.fld, buf.data(), nullptr)) {
            keys.push_back(buf.data());
        }
        return keys;
    }

    Collection c;
};

TEST_F(DbTransactionTest, AScopeEndingWithoutCommitLeavesNoTrace) {
    ASSERT_EQ(c.Add(c.film, "Alien"), 0);
    ASSERT_EQ(c.Add(c.genre, "SF"), 0);
    ASSERT_EQ(c.Find(c.film, "Alien"), 0);
    {
        DbTransaction t(c.db);
        ASSERT_EQ(c.Add(c.film, "Brazil"), 0);
        ASSERT_EQ(c.ConnectUnder(c.genreFilm, c.genre, "SF"), 0);  // Brazil under SF
        ASSERT_EQ(c.Find(c.film, "Alien"), 0);
        ASSERT_EQ(c.Update(c.film, "Alien 2"), 0);
        // The refused duplicate does not itself undo the earlier changes; they go at the closing
        // brace, because Commit was never called.
        ASSERT_EQ(c.Add(c.film, "Brazil"), D_DUPLICATE);  // the failure that ends the scope
    }
    EXPECT_EQ(c.Keys(c.film), (Keys{"Alien"}));
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    // The link made inside the scope has to vanish along with Brazil.
    EXPECT_EQ(c.Members(c.genreFilm, c.film), Keys{});
    EXPECT_EQ(FilmsSeenFromOutside(), (Keys{"Alien"}));
}

TEST_F(DbTransactionTest, RollbackRestoresTheCurrentRecords) {
    ASSERT_EQ(c.Add(c.film, "A"), 0);
    ASSERT_EQ(c.Add(c.film, "B"), 0);
    ASSERT_EQ(c.Find(c.film, "A"), 0);
    {
        DbTransaction t(c.db);
        ASSERT_EQ(c.Add(c.film, "C"), 0);  // C becomes current, then vanishes
    }
    // Update rewrites whichever film is current, so it succeeds on A only if the rollback put A
    // back in place of the vanished C. The new key sorts before A, and the next step still has to
    // give B.
    ASSERT_EQ(c.Update(c.film, "0"), 0) << "A is current again";
    ASSERT_EQ(c.Next(c.film), 0);
    EXPECT_EQ(c.LastKey(), "B") << "and the walk stands where A stood";
    EXPECT_EQ(c.Keys(c.film), (Keys{"0", "B"}));
}

TEST_F(DbTransactionTest, ACommittedScopeIsSeenFromOutsideOnlyAfterItsCommit) {
    DbTransaction t(c.db);
    ASSERT_EQ(c.Add(c.film, "Alien"), 0);
    EXPECT_EQ(FilmsSeenFromOutside(), Keys{});
    ASSERT_EQ(t.Commit(), 0);
    EXPECT_EQ(FilmsSeenFromOutside(), (Keys{"Alien"}));
    EXPECT_NE(t.Commit(), 0) << "a scope commits once";
}

TEST_F(DbTransactionTest, AChangeOutsideAnyScopeCommitsAtOnce) {
    ASSERT_EQ(c.Add(c.film, "Alien"), 0);
    EXPECT_EQ(FilmsSeenFromOutside(), (Keys{"Alien"}));
    ASSERT_EQ(c.Find(c.film, "Alien"), 0);
    ASSERT_EQ(c.Delete(c.film), 0);
    EXPECT_EQ(FilmsSeenFromOutside(), Keys{});
}

TEST_F(DbTransactionTest, AnInnerScopeRollsBackOnlyItsOwnChanges) {
    DbTransaction outer(c.db);
    ASSERT_EQ(c.Add(c.film, "A"), 0);
    {
        DbTransaction inner(c.db);
        // B goes when this scope ends without a commit, while A, added in the outer scope, stays.
        ASSERT_EQ(c.Add(c.film, "B"), 0);
    }
    {
        DbTransaction inner(c.db);
        ASSERT_EQ(c.Add(c.film, "C"), 0);
        ASSERT_EQ(inner.Commit(), 0);
    }
    EXPECT_EQ(FilmsSeenFromOutside(), Keys{}) << "an inner commit is not durable yet";
    ASSERT_EQ(outer.Commit(), 0);
    EXPECT_EQ(FilmsSeenFromOutside(), (Keys{"A", "C"}));
}

TEST_F(DbTransactionTest, AnOuterRollbackUndoesCommittedInnerScopes) {
    {
        DbTransaction outer(c.db);
        // Declared after the outer scope and so destroyed before it, which keeps the nesting in
        // order.
        DbTransaction inner(c.db);
        ASSERT_EQ(c.Add(c.film, "A"), 0);
        // The refusal leaves both scopes open, so the inner one can still commit. The outer one
        // never commits successfully, and its end takes A away.
        EXPECT_EQ(outer.Commit(), D_TXERROR) << "the inner scope is still open";
        ASSERT_EQ(inner.Commit(), 0);
    }
    EXPECT_EQ(c.Keys(c.film), Keys{});
}

TEST_F(DbTransactionTest, AScopeCannotOutliveItsDatabase) {
    {
        DbTransaction t(c.db);
        ASSERT_EQ(c.Add(c.film, "A"), 0);
        ASSERT_EQ(c.Reopen(), 0);  // closing rolls back
        // The database is open again by now, but the scope belonged to the opening that was closed
        // and does not attach to the new one.
        EXPECT_EQ(t.Commit(), D_NOTOPEN);
        // B commits alone, and the old scope's destructor, which runs after it, must not undo it.
        ASSERT_EQ(c.Add(c.film, "B"), 0);  // outside any scope again
    }
    EXPECT_EQ(FilmsSeenFromOutside(), (Keys{"B"}));
}

TEST_F(DbTransactionTest, AScopeThatCannotBeginRefusesEveryChange) {
    DataBase other;
    ASSERT_EQ(other.dbopen(D_OPEN, c.dir.path().c_str(), "bobinot.dbd"), 0);
    DbTransaction holder(other);  // takes the write lock and keeps it
    ::testing::internal::CaptureStderr();
    {
        DbTransaction t(c.db);  // waits for the lock, then gives up
        EXPECT_EQ(t.Status(), D_BUSY);
        // The change is refused rather than run as if there were no scope, where it would commit
        // alone.
        EXPECT_EQ(c.Add(c.film, "A"), D_TXERROR);
        EXPECT_EQ(t.Commit(), D_BUSY) << "the cause, for the caller to tell";
    }
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot begin a transaction"), std::string::npos);
    // Frees the write lock, after which the addition below also shows that the failed scope left
    // nothing blocking this connection.
    ASSERT_EQ(holder.Commit(), 0);
    EXPECT_EQ(c.Add(c.film, "A"), 0);
}

// A walk outside any scope sees what another process committed between two steps, once
// the rows it read ahead are older than their freshness limit.
TEST_F(DbTransactionTest, AWalkSeesChangesCommittedByAnotherConnection) {
    for (const char* t : {"A", "B", "C"}) {
        ASSERT_EQ(c.Add(c.film, t), 0);
    }
    DataBase other;
    ASSERT_EQ(other.dbopen(D_OPEN, c.dir.path().c_str(), "bobinot.dbd"), 0);
    recnet_test::Type film = recnet_test::BindType(other, "Film", "Titre", 123);
    // The walk stands at A and may already have read B ahead when the other connection deletes it.
    ASSERT_EQ(c.First(c.film), 0);
    std::vector<char> b = recnet_test::Record(film, "B");
    // Finding the record this way also makes it current in the other connection, which the
    // deletion needs.
    ASSERT_EQ(other.findrecord(D_EXISTS, film.rec, film.fld, b.data()), 0);
    ASSERT_EQ(other.deleterecord(D_DELETE, film.rec), 0);
    // The pause has to outlast the freshness limit of rows read ahead, or the next step could
    // still serve B.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    ASSERT_EQ(c.Next(c.film), 0);
    EXPECT_EQ(c.LastKey(), "C");
}

// A record deleted by another process since it became current is not linked.
TEST_F(DbTransactionTest, ARecordDeletedElsewhereCannotBeConnected) {
    ASSERT_EQ(c.Add(c.genre, "SF"), 0);
    // The two additions leave SF and Alien current in the fixture's connection, which is the pair
    // the connection below tries to link.
    ASSERT_EQ(c.Add(c.film, "Alien"), 0);
    DataBase other;
    ASSERT_EQ(other.dbopen(D_OPEN, c.dir.path().c_str(), "bobinot.dbd"), 0);
    recnet_test::Type film = recnet_test::BindType(other, "Film", "Titre", 123);
    std::vector<char> alien = recnet_test::Record(film, "Alien");
    ASSERT_EQ(other.findrecord(D_EXISTS, film.rec, film.fld, alien.data()), 0);
    ASSERT_EQ(other.deleterecord(D_DELETE, film.rec), 0);
    // The deletion went through the other connection, so this one still has Alien as its current
    // film and has to find out for itself that the record is gone.
    EXPECT_EQ(c.Connect(c.genreFilm), D_NOCURRENT);
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    EXPECT_EQ(c.Members(c.genreFilm, c.film), Keys{});
}

// Another process deleted the current record, the one added last, and added one that took
// its id: the record that took the id is neither rewritten, deleted nor connected for it.
TEST_F(DbTransactionTest, ARecordThatTookADeletedOnesIdIsNotTakenForIt) {
    ASSERT_EQ(c.Add(c.genre, "SF"), 0);
    ASSERT_EQ(c.Add(c.film, "A"), 0);
    ASSERT_EQ(c.Add(c.film, "B"), 0);
    // B and SF become this connection's current records and stay so while the block below replaces
    // B with C.
    ASSERT_EQ(c.Find(c.film, "B"), 0);
    ASSERT_EQ(c.Find(c.genre, "SF"), 0);
    {
        DataBase other;
        ASSERT_EQ(other.dbopen(D_OPEN, c.dir.path().c_str(), "bobinot.dbd"), 0);
        recnet_test::Type film = recnet_test::BindType(other, "Film", "Titre", 123);
        std::vector<char> b = recnet_test::Record(film, "B");
        ASSERT_EQ(other.findrecord(D_EXISTS, film.rec, film.fld, b.data()), 0);
        ASSERT_EQ(other.deleterecord(D_DELETE, film.rec), 0);
        ASSERT_EQ(other.addrecord(D_ADD, film.rec, recnet_test::Record(film, "C").data()), 0);
    }
    // The current film is still B, whose id now belongs to C. A check of the id alone would put C
    // under SF here and rename C to B2 in the next step.
    EXPECT_EQ(c.Connect(c.genreFilm), D_NOCURRENT);
    EXPECT_EQ(c.Update(c.film, "B2"), D_NOCURRENT);
    ASSERT_EQ(c.Find(c.film, "C"), 0);
    EXPECT_EQ(c.Owner(c.genreFilm, c.genre), D_NOTFOUND) << "C was not put under SF";
    EXPECT_EQ(c.Keys(c.film), (Keys{"A", "C"}));
    // After the refusals, this connection can still delete and add: A goes, D comes and C stays.
    ASSERT_EQ(c.Find(c.film, "A"), 0);
    ASSERT_EQ(c.Delete(c.film), 0);
    ASSERT_EQ(c.Add(c.film, "D"), 0);
    EXPECT_EQ(c.Keys(c.film), (Keys{"C", "D"}));
}

// The child adds committed films, then fills a long transaction until it is killed.
[[noreturn]] void FillUntilKilled(const std::string& dir, int ready) {
    DataBase db;
    BYTE rec = 0;
    WORD fld = 0;
    if (db.dbopen(D_OPEN, dir.c_str(), "bobinot.dbd") != 0 || db.getrecname("Film", &rec) != 0 ||
        db.getfldname("Titre", &fld) != 0) {
        // Leaves without running destructors: the child holds a copy of the fixture, whose
        // destructor would remove the directory the parent still needs.
        _exit(1);
    }
    char film[123] = {};
    for (int i = 0; i < 50; ++i) {
        // The zero-padded number makes key order the same as numeric order, which the parent's
        // expected list relies on.
        std::snprintf(film, sizeof film, "Committed %03d", i);
        if (db.addrecord(D_ADD, rec, film) != 0) {
            _exit(1);
        }
    }
    {
        DbTransaction t(db);
        for (int i = 0; i < 20; ++i) {
            std::snprintf(film, sizeof film, "Scope %03d", i);
            // The status is not looked at here, because a failed change makes the scope's Commit
            // fail as well.
            db.addrecord(D_ADD, rec, film);
        }
        if (t.Commit() != 0) {
            _exit(1);
        }
    }
    DbTransaction t(db);
    // The loop has no end of its own; the child leaves it by being killed, or through _exit when a
    // call fails.
    for (long i = 0;; ++i) {
        std::snprintf(film, sizeof film, "Lost %09ld", i);
        if (db.addrecord(D_ADD, rec, film) != 0) {
            _exit(1);
        }
        // Tells the parent once that 5001 uncommitted films are in the transaction, then goes on
        // adding, so that the kill lands while the scope is still open.
        if (i == 5000 && write(ready, "x", 1) != 1) {
            _exit(1);
        }
    }
}

TEST_F(DbTransactionTest, AKilledProcessLeavesExactlyWhatItCommitted) {
    // An SQLite connection must not be carried across a fork, so the database is closed first and
    // the child opens its own.
    c.db.db_close();
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipefd[0]);
        FillUntilKilled(c.dir.path(), pipefd[1]);
    }
    // With the parent's write end closed, a child that exits early makes the read return 0 instead
    // of blocking for good.
    close(pipefd[1]);
    char signal = 0;
    ASSERT_EQ(read(pipefd[0], &signal, 1), 1) << "the child failed before its long transaction";
    close(pipefd[0]);
    // SIGKILL cannot be caught, so neither the scope's destructor nor any other cleanup runs in
    // the child.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left through _exit on an error would not count as signaled, and the test would
    // stop here.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_EQ(c.Reopen(), 0);
    Keys expected;
    for (int i = 0; i < 50; ++i) {
        // Builds the same three digits as the child's format: 7 gives "007" and 42 gives "042".
        expected.push_back("Committed " + std::string(i < 10 ? "00" : "0") + std::to_string(i));
    }
    for (int i = 0; i < 20; ++i) {
        expected.push_back("Scope " + std::string(i < 10 ? "00" : "0") + std::to_string(i));
    }
    // "Lost" sorts between "Committed" and "Scope", so a film surviving from the killed
    // transaction would show up in the middle of the list.
    EXPECT_EQ(c.Keys(c.film), expected);
    EXPECT_EQ(c.Add(c.film, "After the crash"), 0) << "the file is writable again";
}

}  // namespace
