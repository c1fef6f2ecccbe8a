// Whole files compressed and expanded beside themselves.
#include "platform/lzexpand/szdd_file.h"

#include "platform/lzexpand/szdd_writer.h"
#include "tests/platform/lzexpand/lz_test_files.h"
#include "tests/support/terminal_open.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using lztest::Bytes;

// One source path with the compressed path and header character that CompressedNameFor must derive
// from it. The paths are plain strings, and no file is created for them. The file tests further
// down use the same derivation on real files, compress and expand them beside themselves, and
// compare contents, mode and time.
struct NameCase {
    const char* path;
    const char* compressed;
    unsigned char stored;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.path; }
};

class SzddNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SzddNameTest, LastCharacterIsStoredUnlessItCannotBe) {
    lzexpand::SzddName name = lzexpand::CompressedNameFor(GetParam().path);
    EXPECT_EQ(name.path, GetParam().compressed);
    EXPECT_EQ(name.storedChar, GetParam().stored);
}

// Normally the last character moves into the header and "_" takes its place. A final underscore, a
// non-ASCII byte or a blank is not stored: the underscore is appended and 0 recorded. In UTF-8 the
// last letter of "café" is two bytes, so replacing only the final byte would split it.
INSTANTIATE_TEST_SUITE_P(Names, SzddNameTest,
                         ::testing::Values(NameCase{"a.txt", "a.tx_", 't'},
                                           NameCase{"dist/bobx", "dist/bob_", 'x'}, NameCase{"x", "_", 'x'},
                                           NameCase{"notes_", "notes__", 0}, NameCase{"café", "café_", 0},
                                           NameCase{"odd ", "odd _", 0}));

class SzddFileTest : public ::testing::Test {
  protected:
    // A failed stat is recorded as a test failure but still returns, with a zeroed structure.
    struct stat Stat(const std::string& name) {
        struct stat info {};
        EXPECT_EQ(::stat(dir_.Path(name).c_str(), &info), 0) << name;
        return info;
    }

    lztest::TempDir dir_;
};

TEST_F(SzddFileTest, CompressThenExpandRestoresContentsModeAndTimes) {
    // The two names take the two ways of naming: "bobx" becomes "bob_" with 'x' stored, and
    // "notes_" becomes "notes__" with nothing stored.
    for (const std::string name : {"bobx", "notes_"}) {
        const Bytes data = lztest::Text(10000);
        dir_.Write(name, data);
        ASSERT_EQ(::chmod(dir_.Path(name).c_str(), 0755), 0);
        const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir_.Path(name).c_str(), times, 0), 0);

        lzexpand::SzddFileResult packed = lzexpand::CompressBeside(dir_.Path(name));
        ASSERT_TRUE(packed.ok) << packed.error;
        EXPECT_EQ(packed.target, lzexpand::CompressedNameFor(dir_.Path(name)).path);
        // The target is a full path, while the helpers expect a name inside the directory, so
        // everything up to the last slash is cut off.
        EXPECT_EQ(Stat(packed.target.substr(packed.target.rfind('/') + 1)).st_mode & 0777, 0755u);
        // With the original gone, the contents, mode and time checked below can only come from the
        // expansion.
        std::filesystem::remove(dir_.Path(name));

        lzexpand::SzddFileResult unpacked = lzexpand::ExpandBeside(packed.target);
        ASSERT_TRUE(unpacked.ok) << unpacked.error;
        EXPECT_EQ(unpacked.target, dir_.Path(name));
        EXPECT_EQ(dir_.Read(name), data);
        EXPECT_EQ(Stat(name).st_mode & 0777, 0755u);
        EXPECT_EQ(Stat(name).st_mtim.tv_sec, 1000000000);
    }
}

TEST_F(SzddFileTest, ExpansionOntoTheCompressedFileItselfIsRefused) {
    // With no character to put back and no underscore to drop, the expanded name equals the
    // compressed one, and writing it would destroy the source.
    dir_.Write("plain.dat", lzexpand::CompressSzdd(lztest::Text(100), 0));  // nothing stored, no "_"
    const Bytes before = dir_.Read("plain.dat");
    lzexpand::SzddFileResult result = lzexpand::ExpandBeside(dir_.Path("plain.dat"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("name"), std::string::npos) << result.error;
    EXPECT_EQ(dir_.Read("plain.dat"), before);
}

// A device given as the file is refused without being opened (a terminal opened so would
// become the controlling terminal of a process that has none).
TEST_F(SzddFileTest, ADeviceIsRefusedUnopened) {
    const std::optional<bool> taken = test_support::OpeningTakesATerminal([](const std::string& terminal) {
        // ExpandBeside is tried only after CompressBeside has refused. If either accepts the
        // terminal, the process ends at once, without running exit handlers.
        if (lzexpand::CompressBeside(terminal).ok || lzexpand::ExpandBeside(terminal).ok) {
            ::_exit(2);
        }
    });
    if (!taken) {
        GTEST_SKIP() << "no pseudo-terminal here";
    }
    EXPECT_FALSE(*taken);
}

TEST_F(SzddFileTest, FailuresLeaveNothingBehind) {
    Bytes truncated = lzexpand::CompressSzdd(lztest::Text(5000), 't');
    // The header still promises 5000 bytes, so the loss shows only once expansion has begun.
    truncated.resize(truncated.size() - 10);
    dir_.Write("a.tx_", truncated);
    std::filesystem::create_directories(dir_.Path("folder"));

    lzexpand::SzddFileResult expanded = lzexpand::ExpandBeside(dir_.Path("a.tx_"));
    EXPECT_FALSE(expanded.ok);
    EXPECT_EQ(expanded.error, "truncated or corrupt compressed data");
    lzexpand::SzddFileResult missing = lzexpand::CompressBeside(dir_.Path("missing.txt"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
    EXPECT_FALSE(lzexpand::CompressBeside(dir_.Path("folder")).ok);

    // The list is sorted and complete: neither a partial a.txt nor a compressed file for the
    // folder or the missing input may remain after the three failures.
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"a.tx_", "folder"}));
}

}  // namespace
