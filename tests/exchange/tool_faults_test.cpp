// bobx-exchange against real faults: a full disk (a file size limit), a read-only data file,
// an export running beside imports, /dev/zero and an endless line, a dry run, files that
// are not exchange files. Each checks the exit status, what the tool says, and the collection.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "tests/exchange/generated_films.h"
#include "tests/exchange/test_files.h"
#include "tests/support/temp_collection.h"

namespace {

using exchange_test::ReadBytes;

struct ToolRun {
    int exit = -1;
    std::string out, err;
    long maxRssKiB = 0;
};

// What a child does between fork and exec: limits, another user.
using Prepare = void (*)();

// Runs the tool with `args` in the current directory, its standard input from `input`.
ToolRun RunTool(const std::vector<std::string>& args, Prepare prepare = nullptr, const char* input = "/dev/null") {
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(input, O_RDONLY);
        const int out = open("out.log", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = open("err.log", O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
            _exit(126);
        }
        if (prepare != nullptr) {
            prepare();
        }
        std::vector<char*> argv{const_cast<char*>("bobx-exchange")};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(BOBX_EXCHANGE_BINARY, argv.data());
        _exit(127);
    }
    ToolRun run;
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.maxRssKiB = usage.ru_maxrss;
    }
    run.out = ReadBytes("out.log");
    run.err = ReadBytes("err.log");
    return run;
}

std::string Exported() {
    EXPECT_TRUE(exchange::ExportCollection("state.txt").Ok());
    return ReadBytes("state.txt");
}

class ToolFaults : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(exchange::ImportCollection(TempCollection::Fixture("exchange/collection.txt").c_str()).Ok());
        before = Exported();
    }

    TempCollection collection;
    std::string before;
};

// The most memory the tool takes for a file of one line, in KiB: what a bounded import may
// add to it is a few MiB (under AddressSanitizer the tool starts much larger).
long SmallRunKiB() {
    std::ofstream("small.txt") << "\"03\",\"Drame\"\r\n";
    return RunTool({"import", "--dry-run", "small.txt"}).maxRssKiB;
}

void LimitFileSize() {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
    const rlimit limit{1 << 20, 1 << 20};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// SQLite rolled the transaction back by itself on the full disk; the record layer went on
// and committed every later line alone (952 films stayed of an import that "failed").
TEST_F(ToolFaults, AFullDiskLeavesTheCollectionExactlyAsBefore) {
    ASSERT_TRUE(exchange_test::WriteGeneratedFilms("big.txt", 0, 8000));
    const ToolRun run = RunTool({"import", "big.txt"}, LimitFileSize);
    EXPECT_EQ(run.exit, 1);
    // At the line whose write met the limit, or at the commit.
    EXPECT_NE(run.err.find("the disk is full (disque plein); nothing was imported"), std::string::npos) << run.err;
    EXPECT_EQ(Exported(), before);
}

void AsAnotherUser() {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        _exit(125);
    }
}

// Refused writes were counted as skipped lines and the import ended with success.
TEST_F(ToolFaults, AReadOnlyDataFileIsRefusedWithExitOne) {
    std::ofstream("more.txt") << "\"03\",\"Western\"\r\n";
    UnbindDatabase();  // the tool is the only program on the file
    ASSERT_EQ(chmod("bobinot.db", 0444), 0);
    ASSERT_EQ(chmod(".", 0777), 0);  // its journal files may be made beside it
    const ToolRun run = RunTool({"import", "more.txt"}, AsAnotherUser);
    ASSERT_EQ(chmod("bobinot.db", 0644), 0);
    BindDatabase();
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.err.find("line 1: the database refused the change: the database is read-only (base en lecture "
                           "seule)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Exported(), before);
}

// fopen(path, "wb") emptied the previous export at once: a killed export left a cut file.
TEST_F(ToolFaults, AnExportKilledHalfWayLeavesThePreviousFileWhole) {
    ASSERT_TRUE(exchange_test::WriteGeneratedFilms("big.txt", 0, 8000));
    ASSERT_TRUE(exchange::ImportCollection("big.txt").Ok());
    exchange_test::WriteBytes("export.txt", before);
    const pid_t pid = fork();
    if (pid == 0) {
        execl(BOBX_EXCHANGE_BINARY, "bobx-exchange", "export", "export.txt", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Killed as soon as the new text has started to reach the disk, wherever it goes.
    std::string started;
    while (started.empty() && waitpid(pid, nullptr, WNOHANG) == 0) {
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            const std::string name = entry.path().filename().string();
            const bool changed = name == "export.txt" && entry.file_size() != before.size();
            if (changed || (name.rfind(".export.txt.", 0) == 0 && entry.file_size() > 0)) {
                started = name;
            }
        }
    }
    ASSERT_FALSE(started.empty()) << "the export ended before it could be killed";
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(ReadBytes("export.txt"), before);
    EXPECT_TRUE(std::filesystem::exists(started)) << "what a killed export leaves: its hidden temporary file";
}

// A folder where no file can be made: a file in it that may be written is still written
// (in place); a file that may not be written is still refused, though it could be replaced.
TEST_F(ToolFaults, AClosedFolderStillTakesTheExportAndAReadOnlyFileStillRefusesIt) {
    UnbindDatabase();  // the tool, perhaps as another user, reads the collection
    ASSERT_EQ(chmod("bobinot.db", 0666), 0);
    ASSERT_EQ(chmod(".", 0777), 0);
    ASSERT_EQ(mkdir("ferme", 0755), 0);
    exchange_test::WriteBytes("ferme/export.txt", "ancien\r\n");
    exchange_test::WriteBytes("lecture.txt", "ancien\r\n");
    ASSERT_EQ(chmod("ferme/export.txt", 0666), 0);
    ASSERT_EQ(chmod("ferme", 0555), 0);
    ASSERT_EQ(chmod("lecture.txt", 0444), 0);
    const ToolRun closed = RunTool({"export", "ferme/export.txt"}, AsAnotherUser);
    const ToolRun readOnly = RunTool({"export", "lecture.txt"}, AsAnotherUser);
    ASSERT_EQ(chmod("ferme", 0755), 0);
    BindDatabase();
    EXPECT_EQ(closed.exit, 0) << closed.err;
    EXPECT_EQ(ReadBytes("ferme/export.txt"), before);
    EXPECT_EQ(exchange_test::Names("ferme"), std::set<std::string>{"export.txt"});
    EXPECT_EQ(readOnly.exit, 1);
    EXPECT_EQ(readOnly.err, "bobx-exchange: cannot create lecture.txt: Permission denied\n");
    EXPECT_EQ(ReadBytes("lecture.txt"), "ancien\r\n");
}

// The lines of an export, as sets of the keys of its record sections; false when a link
// line names a record its own sections lack.
bool Consistent(const std::string& text, long* films) {
    std::set<std::string> keys[6];
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        for (std::size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at + 1)) {
            const std::size_t end = line.find('"', at + 1);
            f.push_back(line.substr(at + 1, end - at - 1));
            at = end;
        }
        const int code = std::stoi(f.at(0));
        if (code <= 5) {
            keys[code].insert(f.at(1));
            continue;
        }
        const std::string& title = code == 11 ? f.at(2) : f.at(1);
        const std::string& other = code == 11 ? f.at(1) : f.at(2);
        const int owner = code == 11 ? 5 : code == 12 ? 4 : code == 14 ? 3 : 0;
        if (keys[2].count(title) == 0 || (owner != 0 && keys[owner].count(other) == 0)) {
            return false;
        }
    }
    *films = static_cast<long>(keys[2].size());
    return true;
}

// The export read outside any transaction when it could not take the write lock, and its
// link lines named films its film lines did not have; it also held every writer up.
TEST_F(ToolFaults, AnExportBesideImportsIsConsistentAndHoldsNoImportUp) {
    std::string script = "set -e\n";
    for (int i = 0; i < 5; ++i) {
        const std::string name = "part" + std::to_string(i) + ".txt";
        ASSERT_TRUE(exchange_test::WriteGeneratedFilms(name, i * 1500, 1500));
        script += "'" BOBX_EXCHANGE_BINARY "' import " + name + " >/dev/null\n";
    }
    std::ofstream("imports.sh") << script;
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "imports.sh", static_cast<char*>(nullptr));
        _exit(127);
    }
    int exports = 0;
    int status = 0;
    long films = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const exchange::ExchangeReport report = exchange::ExportCollection("beside.txt");
        ASSERT_TRUE(report.Ok());
        ASSERT_TRUE(Consistent(ReadBytes("beside.txt"), &films)) << "export " << exports;
        ++exports;
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "every import went through";
    EXPECT_GE(exports, 2);
    ASSERT_TRUE(Consistent(Exported(), &films));
    EXPECT_EQ(films, 5 + 5 * 1500);
}

// A file without any line end was held whole in memory (/dev/zero grew until bad_alloc).
TEST_F(ToolFaults, DevZeroIsRefusedAsNoExchangeFileInBoundedMemory) {
    const long small = SmallRunKiB();
    const ToolRun run = RunTool({"import", "/dev/zero"});
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.err.find("not an exchange file: /dev/zero"), std::string::npos) << run.err;
    EXPECT_LT(run.maxRssKiB, small + 32 * 1024);
    EXPECT_EQ(Exported(), before);
}

TEST_F(ToolFaults, AnEndlessLineIsSkippedInBoundedMemory) {
    const long small = SmallRunKiB();
    ASSERT_EQ(mkfifo("endless", 0600), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        const int fd = open("endless", O_WRONLY);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 192; ++i) {
            if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
                _exit(1);
            }
        }
        const std::string tail = "\r\n\"03\",\"Western\"\r\n";
        _exit(write(fd, tail.data(), tail.size()) == static_cast<ssize_t>(tail.size()) ? 0 : 1);
    }
    const ToolRun run = RunTool({"import", "/dev/stdin"}, nullptr, "endless");
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("1 records and 0 links added, 1 lines skipped\n  1 lines longer than 1 MiB\n"),
              std::string::npos)
        << run.out;
    EXPECT_LT(run.maxRssKiB, small + 32 * 1024) << "192 MiB went through";
}

TEST_F(ToolFaults, ADryRunSaysWhatAnImportWouldDoAndChangesNothing) {
    std::ofstream("more.txt") << "\"03\",\"Western\"\r\n\"03\",\"Western\"\r\n\"14\",\"Absent\",\"Western\"\r\n";
    const ToolRun dry = RunTool({"import", "--dry-run", "more.txt"});
    EXPECT_EQ(dry.exit, 0) << dry.err;
    EXPECT_EQ(dry.out,
              "dry run: 1 records and 0 links would be added, 2 lines skipped\n"
              "  1 lines whose record was already there\n"
              "  1 lines whose film is missing\n"
              "nothing was changed\n");
    EXPECT_EQ(Exported(), before);
    const ToolRun real = RunTool({"import", "more.txt"});
    EXPECT_EQ(real.exit, 0);
    EXPECT_EQ(real.out.substr(real.out.find('\n')), dry.out.substr(dry.out.find('\n'), real.out.size() - real.out.find('\n')));
}

TEST_F(ToolFaults, AFileThatIsNoExchangeFileIsRefused) {
    std::ofstream("notes.txt") << "Liste de mes films\r\nCasablanca, 1942\r\n";
    const ToolRun run = RunTool({"import", "notes.txt"});
    EXPECT_EQ(run.exit, 1);
    EXPECT_EQ(run.err,
              "bobx-exchange: not an exchange file: notes.txt (a NUL byte, or no line starts with a quoted code); "
              "nothing was imported\n");
    EXPECT_EQ(Exported(), before);
}

TEST_F(ToolFaults, AUtf8FileIsSaidToBeReadAsUtf8) {
    std::ofstream("utf8.txt") << "\"03\",\"Com\xC3\xA9" "die musicale\"\r\n\"02\",\"" << std::string(40, 'T') << "\"\r\n";
    const ToolRun run = RunTool({"import", "utf8.txt"});
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.out,
              "utf8.txt was read as UTF-8 and converted to Windows ANSI (CP1252)\n"
              "2 records and 0 links added, 0 lines skipped\n"
              "  1 fields cut to the size of their record field\n");
}

}  // namespace
