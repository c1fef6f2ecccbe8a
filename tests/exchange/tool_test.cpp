// bobx-exchange export and import, run as a user runs them in the directory of a collection:
// exit statuses, messages, and an import killed half-way that leaves the collection as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "data/bobxdat.h"
#include "tests/exchange/test_files.h"
#include "tests/support/temp_collection.h"

namespace {

using exchange_test::Count;
using exchange_test::ReadBytes;

// Each test works in the collection's own directory, so the relative names in the commands, the
// logs and the files read back all meet there. out and err hold the last run's output, since each
// run overwrites both logs.
class BobxExchangeTool : public testing::Test {
  protected:
    // Runs the tool with `arguments` in the collection's directory; keeps what it printed.
    int Run(const std::string& arguments) {
        // The line goes through the shell. The binary's path is quoted here, but a caller must
        // quote its own arguments, as the import of the fixture does.
        const int status =
            std::system(("'" BOBX_EXCHANGE_BINARY "' " + arguments + " >out.log 2>err.log").c_str());
        out = ReadBytes("out.log");
        err = ReadBytes("err.log");
        // A shell that did not exit normally gives -1, which no exit status can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempCollection collection;
    std::string out;
    std::string err;
};

TEST_F(BobxExchangeTool, ImportsThenExportsTheSameFile) {
    const std::string fixture = TempCollection::Fixture("exchange/collection.txt");
    ASSERT_EQ(Run("import '" + fixture + "'"), 0) << err;
    EXPECT_EQ(out, "21 records and 16 links added, 0 lines skipped\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(Count(RcdFilm), 5);

    ASSERT_EQ(Run("export copy.txt"), 0) << err;
    EXPECT_EQ(out, "21 records and 16 links written\n");
    EXPECT_EQ(ReadBytes("copy.txt"), ReadBytes(fixture));

    // The 37 skipped lines are the 21 records and 16 links of the first import, each now a
    // duplicate.
    ASSERT_EQ(Run("import copy.txt"), 0) << err;
    EXPECT_EQ(out,
              "0 records and 0 links added, 37 lines skipped\n"
              "  21 lines whose record was already there\n"
              "  16 lines whose link was already there\n");
}

TEST_F(BobxExchangeTool, FailuresSayWhyAndExitNonZero) {
    EXPECT_EQ(Run("export no-such-dir/copy.txt"), 1);
    EXPECT_EQ(err, "bobx-exchange: cannot create no-such-dir/copy.txt: No such file or directory\n");

    std::ofstream("one.txt") << "\"03\",\"Drame\"\r\n";
    ASSERT_EQ(Run("import one.txt"), 0) << err;
    // /dev/full can be opened, but every write to it fails for lack of space, so the failure comes
    // after the file was created.
    EXPECT_EQ(Run("export /dev/full"), 1);
    EXPECT_EQ(
        err, "bobx-exchange: writing failed on /dev/full: No space left on device; the file is incomplete\n");

    EXPECT_EQ(Run("import missing.txt"), 1);
    EXPECT_EQ(err, "bobx-exchange: cannot open missing.txt: No such file or directory\n");

    // A directory can be opened for reading but not read, which leads to the reading message
    // instead of the opening one.
    EXPECT_EQ(Run("import ."), 1);
    EXPECT_EQ(err, "bobx-exchange: reading failed on .: Is a directory; nothing was imported\n");

    EXPECT_EQ(Run("import"), 2);
    EXPECT_NE(err.find("usage: bobx-exchange"), std::string::npos);
}

TEST_F(BobxExchangeTool, ExportWarnsOfDoubleQuotesItCannotWrite) {
    std::memset(&UnGenre, 0, sizeof UnGenre);
    std::strcpy(UnGenre.Libelle, "Film \"noir\"");
    ASSERT_EQ(RcdGenre.Add(), 0);
    ASSERT_EQ(Run("export copy.txt"), 0) << err;
    EXPECT_EQ(err,
              "bobx-exchange: warning: 2 double quote(s) written as apostrophes, the exchange format cannot "
              "carry them\n");
    EXPECT_EQ(ReadBytes("copy.txt"), "\"03\",\"Film 'noir'\"\r\n");
}

// Bytes the process has read so far, from /proc/PID/io.
long BytesRead(pid_t pid) {
    // Each line of that file is a name and a number, such as "rchar: 65536". A file that cannot be
    // opened gives 0, so the caller's wait goes on.
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return 0;
}

TEST_F(BobxExchangeTool, ImportKilledHalfWayLeavesTheCollectionAsItWas) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(fds[0], 0);
        close(fds[1]);
        execl(BOBX_EXCHANGE_BINARY, "bobx-exchange", "import", "/dev/stdin", static_cast<char*>(nullptr));
        // Reached when execl fails. The child then ends by itself, and the WIFSIGNALED check below
        // reports it.
        _exit(127);
    }
    close(fds[0]);
    // More than the import's first read block, so that it takes these lines and then waits.
    std::string lines;
    for (int i = 0; lines.size() < 100000; ++i) {
        lines += "\"01\",\"Acteur " + std::to_string(i) + "\"\r\n";
    }
    // A Linux pipe holds 65536 bytes by default, so this blocking write returns once the tool has
    // taken the rest, at least 34464 bytes.
    ASSERT_EQ(write(fds[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    for (int i = 0; i < 100 && BytesRead(pid) < 65536; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(BytesRead(pid), 65536);  // it had taken the first block of lines
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // The write end stays open until the tool is dead: closing it earlier would signal the end of
    // the file and let the import finish.
    close(fds[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Count(RcdActeur), 0);
}

}  // namespace
