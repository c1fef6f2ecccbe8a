// The export into a file it replaces: a write that fails part-way (a file size limit, as a
// full disk) leaves the previous file byte for byte, with no temporary file left beside it;
// a link is followed and kept, and the replaced file keeps its mode and owner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "tests/exchange/test_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_collection.h"

namespace {

using namespace exchange;
using exchange_test::Names;
using exchange_test::ReadBytes;
using exchange_test::WriteBytes;

using test_support::FileSizeLimit;

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

class ExportFileTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ImportCollection(TempCollection::Fixture("exchange/collection.txt").c_str()).Ok());
    }

    // Adds an actor, so that the next export differs from the last.
    void Change() {
        std::memset(&UnActeur, 0, sizeof UnActeur);
        std::strcpy(UnActeur.Nom, "Nouvel Acteur");
        ASSERT_EQ(RcdActeur.Add(), 0);
    }

    // The export's text, written to a file of its own.
    std::string Expected() {
        EXPECT_TRUE(ExportCollection("expected.txt").Ok());
        std::string text = ReadBytes("expected.txt");
        std::filesystem::remove("expected.txt");
        return text;
    }

    TempCollection collection;
};

class FailedExport : public ExportFileTest, public testing::WithParamInterface<std::string> {};

// fopen(path, "wb") emptied the previous export first; a full disk then left a cut file
// that a later import took for a whole one.
TEST_P(FailedExport, LeavesThePreviousFileWholeAndNothingBesideIt) {
    const std::string& name = GetParam();
    ASSERT_TRUE(ExportCollection(name.c_str()).Ok());
    const std::string previous = ReadBytes(name);
    ASSERT_GT(previous.size(), 1024u);
    const std::set<std::string> names = Names(".");
    Change();
    {
        FileSizeLimit limit(1024);
        const ExchangeReport report = ExportCollection(name.c_str());
        EXPECT_EQ(report.status, ExchangeStatus::WriteFailed);
        EXPECT_EQ(report.error, EFBIG);
        EXPECT_TRUE(report.targetUntouched);
    }
    EXPECT_EQ(ReadBytes(name), previous);
    EXPECT_EQ(Names("."), names);

    const std::string now = Expected();
    ASSERT_TRUE(ExportCollection(name.c_str()).Ok());
    EXPECT_EQ(ReadBytes(name), now);
    EXPECT_NE(now, previous);
    EXPECT_EQ(Names("."), names);
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// UTF-8 names, as the frame hands them on; the last is 254 bytes, so the temporary file's
// name must be cut (between two characters) to fit in a folder.
INSTANTIATE_TEST_SUITE_P(Names, FailedExport,
                         testing::Values("export.txt", "Liste compl\xC3\xA8te \xC3\xA9t\xC3\xA9.txt",
                                         Repeated("\xC3\xA9", 125) + ".txt"));

TEST_F(ExportFileTest, ThroughALinkReplacesTheFileItNamesAndKeepsItsModeAndOwner) {
    std::filesystem::create_directory("rangement");
    WriteBytes("rangement/films.txt", "ancien contenu\r\n");
    ASSERT_EQ(chmod("rangement/films.txt", 0604), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown("rangement/films.txt", 65534, 65534), 0);
    }
    ASSERT_EQ(symlink("rangement/films.txt", "films.txt"), 0);
    const std::set<std::string> here = Names(".");

    const std::string now = Expected();
    ASSERT_TRUE(ExportCollection("films.txt").Ok());
    EXPECT_EQ(ReadBytes("rangement/films.txt"), now);
    EXPECT_EQ(std::filesystem::read_symlink("films.txt"), "rangement/films.txt");
    EXPECT_EQ(ModeOf("rangement/films.txt"), 0604u);
    if (root) {
        struct stat st {};
        ASSERT_EQ(stat("rangement/films.txt", &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(Names("."), here);
    EXPECT_EQ(Names("rangement"), std::set<std::string>{"films.txt"});
}

TEST_F(ExportFileTest, ANewFileGetsTheModeTheUmaskGives) {
    const mode_t saved = umask(027);
    const ExchangeReport report = ExportCollection("nouveau.txt");
    umask(saved);
    ASSERT_TRUE(report.Ok());
    EXPECT_EQ(ModeOf("nouveau.txt"), 0640u);
}

// A pipe is written into, not replaced by a regular file of that name. The export (1.5 KB)
// fits in the pipe: it is read once written, without a second thread.
TEST_F(ExportFileTest, APipeIsWrittenDirectly) {
    ASSERT_EQ(mkfifo("tube", 0600), 0);
    const std::string now = Expected();
    const int reader = open("tube", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ExchangeReport report = ExportCollection("tube");
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    close(reader);
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(received, now);
    struct stat st {};
    ASSERT_EQ(lstat("tube", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
