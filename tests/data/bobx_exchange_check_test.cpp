// The command-line tool's check: run in a collection's directory, it counts the records
// of each type through the binding.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "data/bobxdat.h"
#include "tests/support/temp_collection.h"

namespace {

// Stores records through the global descriptors, then runs the tool as a separate process and
// compares its exit code and whole output. No path is passed, so the tool works from the directory
// it inherits from the test. RunTool returns both results in a ToolRun, whose exit code stays -1
// unless the process started and exited normally.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs the tool in the current directory and collects its standard output.
ToolRun RunTool(const std::string& arguments) {
    ToolRun run;
    const std::string command = TempCollection::Program("bobx-exchange") + " " + arguments + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
        return run;
    }
    char chunk[256];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) {
        run.output.append(chunk, n);
    }
    const int status = pclose(out);
    // pclose gives a wait status, not an exit code, so a usage error has to be unpacked to read as
    // 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class BobxExchangeCheckTest : public ::testing::Test {
  protected:
    static void Add(DbRecord& rcd, const char* key) {
        // The key must fit in 20 characters and its terminator: "Bogart, Humphrey" takes 17 of
        // these 21 bytes.
        std::memset(rcd.recbuf, 0, 21);
        std::strcpy(static_cast<char*>(rcd.recbuf), key);
        ASSERT_EQ(rcd.Add(), 0) << key;
    }

    TempCollection collection;
};

TEST_F(BobxExchangeCheckTest, CountsTheRecordsOfEachType) {
    for (const char* f : {"Alien", "Brazil", "Casablanca"}) {
        std::memset(&UnFilm, 0, sizeof UnFilm);
        std::strcpy(UnFilm.Titre, f);
        ASSERT_EQ(RcdFilm.Add(), 0);
    }
    Add(RcdCast, "Bogart, Humphrey");
    // Cast accepts a repeated key and both records count, hence the 2 below.
    Add(RcdCast, "Bogart, Humphrey");
    Add(RcdGenre, "Drame");
    const ToolRun run = RunTool("check");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output,
              "Acteur       0\n"
              "Cast         2\n"
              "Film         3\n"
              "Genre        1\n"
              "Realisateur  0\n"
              "ReferenceK7  0\n");
}

TEST_F(BobxExchangeCheckTest, AnUnknownCommandIsAUsageError) {
    EXPECT_EQ(RunTool("").exitCode, 2);
    EXPECT_EQ(RunTool("export-all").exitCode, 2);
}

}  // namespace
