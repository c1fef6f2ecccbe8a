// Escapes and quoting of desktop entry values, read back with the format's own rules: no
// text can leave its value, add a key, add a command argument or a field code.
#include "platform/progman/desktop_entry.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/platform/progman/desktop_reader.h"

namespace {

using progman::EscapeStringValue;
using progman::ExecValue;
using progman::FileStem;
using progman_test::ReadEntry;
using progman_test::SplitExec;
using progman_test::UnescapeString;

// Checks the text made by EscapeStringValue, ExecValue and FileStem, mainly by reading it back. A
// value is placed in a small entry, parsed by ReadEntry, then undone by UnescapeString and, for
// program paths, by SplitExec, and must equal the input. Separate tests cover inputs that give no
// value at all. File stems cannot be read back, so they are checked for their characters, for some
// exact results and for being distinct.
class StringValueTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StringValueTest, StaysOneValueAndReadsBackUnchanged) {
    const std::string text = GetParam();
    const std::optional<std::string> escaped = EscapeStringValue(text);
    ASSERT_TRUE(escaped);
    const auto keys = ReadEntry("[Desktop Entry]\nName=" + *escaped + "\nType=Application\n");
    ASSERT_TRUE(keys) << *escaped;
    // Unescaped, "Films\nExec=/bin/sh" would give three keys: Name, Exec and Type.
    EXPECT_EQ(keys->size(), 2u) << *escaped;
    EXPECT_EQ(UnescapeString(keys->at("Name")), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringValueTest,
                         ::testing::Values("Bobinex", "Films\nExec=/bin/sh", "a=b",
                                           "\r\n[Desktop Entry]\nX=1", " lead and trail ", "back\\slash\\n",
                                           "tab\there", "Vidéothèque €", ""));

// Tabs and line breaks have escapes in the format; other control characters have none, so the
// whole value is refused rather than the character dropped.
TEST(StringValueRefusalTest, RefusesControlsTheFormatCannotCarry) {
    EXPECT_FALSE(EscapeStringValue("bell\x07"));
    EXPECT_FALSE(EscapeStringValue("del\x7F"));
    EXPECT_FALSE(EscapeStringValue("c1\xC2\x85"));  // NEXT LINE, a line break to some readers
}

class ExecValueTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ExecValueTest, RunsExactlyTheProgramWithNoArgument) {
    const std::string program = GetParam();
    const std::optional<std::string> exec = ExecValue(program);
    ASSERT_TRUE(exec) << program;
    const auto keys = ReadEntry("[Desktop Entry]\nExec=" + *exec + "\n");
    ASSERT_TRUE(keys) << *exec;
    // The string escapes must be undone before the quoting, the reverse of the order in which they
    // were applied. SplitExec rejects a lone "%", so "100%" has to be written with the sign
    // doubled.
    const auto args = SplitExec(UnescapeString(keys->at("Exec")));
    ASSERT_TRUE(args) << *exec;
    EXPECT_EQ(*args, std::vector<std::string>{program}) << *exec;
}

INSTANTIATE_TEST_SUITE_P(Paths, ExecValueTest,
                         ::testing::Values("/opt/bobinex/bobx", "/home/u/mes films/bobx", "/opt/a\"b\"/bobx",
                                           "/opt/$HOME/bobx", "/opt/100%/bobx", "/opt/%f %u/bobx",
                                           "/opt/`id`/bobx", "/opt/a\\b/bobx", "/opt/x;rm -rf ~/bobx",
                                           "/opt/l'été/bobx", "/opt/a|b&c>d<e*f?g#h(i)/bobx"));

TEST(ExecValueRefusalTest, RefusesWhatAnExecutablePathCannotHold) {
    EXPECT_FALSE(ExecValue(""));
    // An equals sign is fine in a string value but not in the path of a program to run.
    EXPECT_FALSE(ExecValue("/opt/a=b/bobx"));
    EXPECT_FALSE(ExecValue("/opt/a\nb/bobx"));
}

TEST(ExecValueTest, UsesTheFourBackslashFormForALiteralBackslash) {
    // Quoting turns the backslash into two and puts one before the "$"; the string escape then
    // doubles each of them, giving four and two.
    EXPECT_EQ(ExecValue("/a\\b$c"), "\"/a\\\\\\\\b\\\\$c\"");
}

struct StemCase {
    const char* title;
    const char* stem;  // nullptr: any safe stem
};

class FileStemTest : public ::testing::TestWithParam<StemCase> {};

TEST_P(FileStemTest, IsASafeFileName) {
    const std::string stem = FileStem(GetParam().title);
    if (GetParam().stem != nullptr) {
        EXPECT_EQ(stem, GetParam().stem);
    }
    EXPECT_FALSE(stem.empty());
    EXPECT_EQ(stem.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
              std::string::npos)
        << stem;
}

// Letters and digits stay, and any other byte becomes "_" with two hex digits: "-" gives _2D and
// "_" itself gives _5F.
INSTANTIATE_TEST_SUITE_P(
    Titles, FileStemTest,
    ::testing::Values(StemCase{"Bobinex", "Bobinex"}, StemCase{"Aide-en_ligne2", "Aide_2Den_5Fligne2"},
                      StemCase{"", "_"}, StemCase{"../../etc/passwd", nullptr}, StemCase{"..", "_2E_2E"},
                      StemCase{"a/b", "a_2Fb"}, StemCase{"Vid\xC3\xA9o", "Vid_C3_A9o"},
                      StemCase{"a very long title that goes on and on past any sane length", nullptr}));

TEST(FileStemTest, DistinctTitlesKeepDistinctFiles) {
    // A blank becomes _20, so "a b" and "a_20b" would meet if underscores were not escaped. The
    // runs of 60 and 61 letters would meet if long titles were merely cut.
    const std::vector<std::string> titles = {
        "a b", "a_b", "a/b", "a.b", "a:b", "ab", "a_20b", std::string(60, 'x'), std::string(61, 'x')};
    std::set<std::string> stems;
    for (const std::string& title : titles) {
        stems.insert(FileStem(title));
    }
    EXPECT_EQ(stems.size(), titles.size());
}

}  // namespace
