// The record database against faults of its file: a full disk inside a scope, several
// programs opening one new collection at once, a read-only file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/recnet/database.h"
#include "tests/platform/recnet/recnet_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

using recnet_test::Collection;
using Keys = std::vector<std::string>;

using test_support::FileSizeLimit;

// SQLite rolls a transaction back by itself when the disk is full while it spills pages;
// every change after that committed alone while the scope believed itself open. Records of
// 60,000 bytes make a transaction outgrow the page cache soon.
TEST(RecnetFaults, AFullDiskFailsTheScopeAndNothingIsCommittedPiecemeal) {
    recnet_test::TempDir dir;
    dir.Write("blob.dbd", "record Blob\nfield K char 60000\nkey K\n");
    DataBase db;
    ASSERT_EQ(db.dbopen(D_OPEN, dir.path().c_str(), "blob.dbd"), 0);
    recnet_test::Type blob = recnet_test::BindType(db, "Blob", "K", 60000);
    auto add = [&](const std::string& key) { return db.addrecord(D_ADD, blob.rec, recnet_test::Record(blob, key).data()); };
    auto keys = [&] {
        Keys k;
        std::vector<char> buf(blob.size);
        for (int s = db.getrecord(D_FIRST, blob.rec, blob.fld, buf.data(), nullptr); s == 0;
             s = db.getrecord(D_NEXT, blob.rec, blob.fld, buf.data(), nullptr)) {
            k.push_back(buf.data());
        }
        return k;
    };
    ASSERT_EQ(add("Avant"), 0);
    testing::internal::CaptureStderr();
    int failure = 0;
    int afterwards = 0;
    int commit = 0;
    bool ended = false;
    {
        FileSizeLimit limit(8 << 20);
        DbTransaction t(db);
        for (int i = 0; i < 5000 && failure == 0; ++i) {
            failure = add("Blob " + std::to_string(i));
        }
        afterwards = add("Après");
        EXPECT_EQ(t.Status(), failure);
        commit = t.Commit();
        ended = true;
    }
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_EQ(failure, D_DISKFULL);
    EXPECT_EQ(afterwards, D_TXERROR) << "a failed scope refuses every later change";
    EXPECT_EQ(commit, D_DISKFULL) << "and its end says why";
    EXPECT_EQ(keys(), Keys{"Avant"});
    ASSERT_EQ(db.db_close(), 0);
    ASSERT_EQ(db.dbopen(D_OPEN, dir.path().c_str(), "blob.dbd"), 0);
    blob = recnet_test::BindType(db, "Blob", "K", 60000);
    EXPECT_EQ(keys(), Keys{"Avant"});
    EXPECT_EQ(add("Après"), 0) << "the next change works again";
}

// The same limit met by the commit: the scope is rolled back and says why.
TEST(RecnetFaults, AFullDiskAtTheCommitRollsTheScopeBack) {
    Collection c;
    ASSERT_EQ(c.status, 0);
    ASSERT_EQ(c.Add(c.film, "Avant"), 0);
    testing::internal::CaptureStderr();
    int commit = 0;
    {
        FileSizeLimit limit(256 << 10);
        DbTransaction t(c.db);
        for (int i = 0; i < 5000; ++i) {
            ASSERT_EQ(c.Add(c.film, "Film " + std::to_string(i)), 0);
        }
        commit = t.Commit();
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(commit, D_DISKFULL);
    EXPECT_EQ(c.Keys(c.film), Keys{"Avant"});
    EXPECT_EQ(c.Add(c.film, "Après"), 0);
}

// Switching a new file to WAL did not wait for the lock: a quarter of the tries of two
// programs opening one new collection at once failed with "database is locked".
TEST(RecnetFaults, ManyProgramsOpenOneNewCollectionAtOnce) {
    for (int programs : {2, 4, 8}) {
        for (int round = 0; round < 4; ++round) {
            recnet_test::TempDir dir;
            dir.Write("bobinot.dbd", recnet_test::ShippedSchema());
            int go[2];
            ASSERT_EQ(pipe(go), 0);
            std::vector<pid_t> children;
            for (int i = 0; i < programs; ++i) {
                const pid_t pid = fork();
                if (pid == 0) {
                    close(go[1]);
                    char byte;
                    (void)!read(go[0], &byte, 1);  // all start together, when the pipe closes
                    DataBase db;
                    BYTE rec = 0;
                    _exit(db.dbopen(D_OPEN, dir.path().c_str(), "bobinot.dbd") == 0 &&
                                  db.getrecname("Film", &rec) == 0
                              ? 0
                              : 1);
                }
                children.push_back(pid);
            }
            close(go[0]);
            close(go[1]);
            int opened = 0;
            for (pid_t pid : children) {
                int status = 0;
                waitpid(pid, &status, 0);
                opened += WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            EXPECT_EQ(opened, programs) << programs << " programs, round " << round;
        }
    }
}

// A new collection that cannot be made for lack of room says so, whichever of its first
// writes meets the limit, and the log gives that write's error, not a later rollback's.
TEST(RecnetFaults, ANewCollectionWithoutRoomIsADiskFull) {
    for (rlim_t bytes : {rlim_t{4096}, rlim_t{16384}, rlim_t{40000}, rlim_t{80000}}) {
        recnet_test::TempDir dir;
        dir.Write("bobinot.dbd", recnet_test::ShippedSchema());
        testing::internal::CaptureStderr();
        int status = 0;
        {
            FileSizeLimit limit(bytes);
            DataBase db;
            status = db.dbopen(D_OPEN, dir.path().c_str(), "bobinot.dbd");
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, D_DISKFULL) << bytes << " bytes: " << said;
        EXPECT_NE(said.find(": disk I/O error"), std::string::npos) << "the failed write's own message: " << said;
    }
}

// Writes to a file the process may not write were refused with a generic I/O status.
TEST(RecnetFaults, AReadOnlyFileRefusesChangesWithItsOwnStatus) {
    recnet_test::TempDir dir;
    dir.Write("bobinot.dbd", recnet_test::ShippedSchema());
    {
        DataBase db;
        ASSERT_EQ(db.dbopen(D_OPEN, dir.path().c_str(), "bobinot.dbd"), 0);
    }
    ASSERT_EQ(chmod(dir.File("bobinot.db").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(10);
        }
        DataBase db;
        if (db.dbopen(D_OPEN, dir.path().c_str(), "bobinot.dbd") != 0) {
            _exit(11);
        }
        recnet_test::Type film = recnet_test::BindType(db, "Film", "Titre", 123);
        std::vector<char> buf = recnet_test::Record(film, "Alien");
        const int outside = db.addrecord(D_ADD, film.rec, buf.data());
        DbTransaction t(db);
        const int inside = db.addrecord(D_ADD, film.rec, buf.data());
        const int later = db.addrecord(D_ADD, film.rec, buf.data());
        _exit(outside == D_READONLY && inside == D_READONLY && later == D_TXERROR && t.Commit() == D_READONLY
                  ? 0
                  : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
