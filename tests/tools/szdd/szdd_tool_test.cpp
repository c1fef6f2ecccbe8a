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

TEST_F(SzddToolTest, UsageErrorsExitWithTwo) {
    EXPECT_EQ(Szdd(""), 2);
    EXPECT_NE(errors_.find("usage: szdd [-d] FILE..."), std::string::npos);
    EXPECT_EQ(Szdd("-x a.txt"), 2);
    EXPECT_NE(errors_.find("unknown option -x"), std::string::npos);
    EXPECT_EQ(Szdd("--help"), 0);
}

}  // namespace
