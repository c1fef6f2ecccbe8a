// The szdd command: compressing and expanding beside each file, its messages and exit codes.
#include "tests/platform/lzexpand/lz_test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using lztest::Bytes;

class SzddToolTest : public ::testing::Test {
  protected:
    // Runs szdd with `arguments` in the test directory; its standard error goes to errors_.
    int Szdd(const std::string& arguments) {
        int status = dir_.Run("'" SZDD_BINARY "' " + arguments + " 2>errors.log");
        std::ifstream in(dir_.Path("errors.log"));
        errors_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::filesystem::remove(dir_.Path("errors.log"));
        return status;
    }

    lztest::TempDir dir_;
    std::string errors_;
};

TEST_F(SzddToolTest, CompressesAndExpandsEachFileBesideItself) {
    const Bytes text = lztest::Text(20000);
    const Bytes program = lztest::Random(5000);
    dir_.Write("a.txt", text);
    dir_.Write("bobx", program);
    dir_.Write("notes_", text);

    ASSERT_EQ(Szdd("a.txt bobx notes_"), 0) << errors_;
    EXPECT_EQ(dir_.Names(),
              (std::vector<std::string>{"a.tx_", "a.txt", "bob_", "bobx", "notes_", "notes__"}));
    EXPECT_EQ(dir_.Read("a.txt"), text);  // the originals stay
    for (const char* name : {"a.txt", "bobx", "notes_"}) {
        std::filesystem::remove(dir_.Path(name));
    }

    ASSERT_EQ(Szdd("-d a.tx_ bob_ notes__"), 0) << errors_;
    EXPECT_EQ(dir_.Read("a.txt"), text);
    EXPECT_EQ(dir_.Read("bobx"), program);
    EXPECT_EQ(dir_.Read("notes_"), text);
    EXPECT_EQ(errors_, "");
}

TEST_F(SzddToolTest, ExpandsWhatMscompressWritesUnderTheNameWithoutUnderscore) {
    const Bytes text = lztest::Text(3000);
    dir_.Write("readme.txt", text);
    ASSERT_EQ(dir_.Run("mscompress readme.txt && rm readme.txt"), 0);
    ASSERT_EQ(Szdd("-d readme.txt_"), 0) << errors_;
    EXPECT_EQ(dir_.Read("readme.txt"), text);
}

TEST_F(SzddToolTest, AFailedFileIsNamedAndTheOthersAreStillDone) {
    dir_.Write("a.txt", lztest::Text(100));
    dir_.Write("broken.tx_",
               Bytes{'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 't', 100, 0, 0, 0, 0xFF, 'x'});

    EXPECT_EQ(Szdd("missing.txt a.txt"), 1);
    EXPECT_EQ(errors_, "szdd: missing.txt: cannot open: No such file or directory\n");
    EXPECT_TRUE(dir_.Exists("a.tx_"));

    EXPECT_EQ(Szdd("-d broken.tx_"), 1);
    EXPECT_EQ(errors_, "szdd: broken.tx_: truncated or corrupt compressed data\n");
    EXPECT_FALSE(dir_.Exists("broken.txt"));
}

// The temporary file once took the result's name plus a suffix: names near the system's
// limit failed. Accented names are the system's own UTF-8 and come back unchanged.
TEST_F(SzddToolTest, LongAndAccentedNamesRoundTrip) {
    const Bytes text = lztest::Text(500);
    for (const std::string& name : {std::string(254, 'n'), std::string("Vidéos œuvre €.txt")}) {
        dir_.Write(name, text);
        ASSERT_EQ(Szdd("'" + name + "'"), 0) << errors_;
        std::filesystem::remove(dir_.Path(name));
        const std::string compressed = name.substr(0, name.size() - 1) + "_";
        ASSERT_EQ(Szdd("-d '" + compressed + "'"), 0) << errors_;
        EXPECT_EQ(dir_.Read(name), text) << name;
    }
}

// A FIFO was opened before its type was checked, and the open waited for a writer for ever.
TEST_F(SzddToolTest, AFifoIsRefusedInBothDirections) {
    ASSERT_EQ(dir_.Run("mkfifo pipe.txt pipe.tx_"), 0);
    EXPECT_EQ(Szdd("pipe.txt"), 1);
    EXPECT_EQ(errors_, "szdd: pipe.txt: not a regular file\n");
    EXPECT_EQ(Szdd("-d pipe.tx_"), 1);
    EXPECT_EQ(errors_, "szdd: pipe.tx_: not a regular file\n");
}

// mscompress writes a stray literal after the header of an empty file; it is the empty file.
TEST_F(SzddToolTest, MscompressEmptyFileExpandsToNothing) {
    ASSERT_EQ(dir_.Run(": > empty.txt && mscompress empty.txt && rm empty.txt"), 0);
    ASSERT_EQ(Szdd("-d empty.txt_"), 0) << errors_;
    ASSERT_TRUE(dir_.Exists("empty.txt"));
    EXPECT_TRUE(dir_.Read("empty.txt").empty());
}

TEST_F(SzddToolTest, UsageErrorsExitWithTwo) {
    EXPECT_EQ(Szdd(""), 2);
    EXPECT_NE(errors_.find("usage: szdd [-d] FILE..."), std::string::npos);
    EXPECT_EQ(Szdd("-x a.txt"), 2);
    EXPECT_NE(errors_.find("unknown option -x"), std::string::npos);
    EXPECT_EQ(Szdd("--help"), 0);
}

}  // namespace
