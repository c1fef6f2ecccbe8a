// wsprintf: the supported conversions, the ones it refuses, and its output limit.
#include "platform/win/kernel/lstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The buffer has 64 bytes beyond the limit, so a small overshoot shows as a wrong text or length
// rather than as damaged memory. Format keeps the returned length for a later check.
class WsprintfTest : public ::testing::Test {
  protected:
    template <typename... Args>
    std::string Format(const char* format, Args... args) {
        length_ = wsprintf(buffer_, format, args...);
        return buffer_;
    }
    char buffer_[WSPRINTF_LIMIT + 64];
    int length_ = -1;
};

TEST_F(WsprintfTest, IntegerConversionsWithFlagsAndWidths) {
    EXPECT_EQ(Format("[%d|%5d|%-5d|%05d]", -7, 42, 42, 42), "[-7|   42|42   |00042]");
    EXPECT_EQ(Format("%ld %lu %i", LONG{-100000}, DWORD{4000000000u}, 3), "-100000 4000000000 3");
    EXPECT_EQ(Format("%x %X %#x %04X", 255u, 255u, 255u, 0xBu), "ff FF 0xff 000B");
    // "h" narrows to 16 bits: 65535 is 0xFFFF, which is -1 when signed.
    EXPECT_EQ(Format("%hd %hu", 65535, 65535), "-1 65535");
    EXPECT_EQ(length_, 8);
}

TEST_F(WsprintfTest, TextsAndCharacters) {
    EXPECT_EQ(Format("Setup - [%s]", "Bobinex"), "Setup - [Bobinex]");
    EXPECT_EQ(Format("%.3s|%-6s|%6s", "abcdef", "ab",
                     "R\xE9"
                     "f"),
              "abc|ab    |   R\xE9"
              "f");
    EXPECT_EQ(Format("%c%c", 'K', 0xE9), "K\xE9");
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST_F(WsprintfTest, UnsupportedDirectivesAreCopiedAndConsumeNothing) {
    int untouched = 7;
    // "%f" and "%n" lose only their percent sign and take no argument, so the 5 is still there for
    // "%d".
    EXPECT_EQ(Format("%f %n %d 100%%", 5), "f n 5 100%");
    EXPECT_EQ(Format("%s %n", "a", &untouched), "a n");
    EXPECT_EQ(untouched, 7);
    // A percent sign that ends the format is dropped.
    EXPECT_EQ(Format("50%"), "50");
}

TEST_F(WsprintfTest, OutputStopsAtTheLimit) {
    const std::string longText(3000, 'y');
    // The first text alone passes the limit, so "z" never appears; the last byte is kept for the
    // zero.
    EXPECT_EQ(Format("%s%s", longText.c_str(), "z"), std::string(WSPRINTF_LIMIT - 1, 'y'));
    EXPECT_EQ(length_, WSPRINTF_LIMIT - 1);
}

}  // namespace

namespace {

TEST(WnsprintfTest, StopsAtTheGivenSize) {
    char line[8];
    // The result counts the characters written, 7 plus a zero in 8 bytes, not the length the full
    // text would need.
    EXPECT_EQ(wnsprintf(line, sizeof line, "%ld %s", LONG{5}, "evenement"), 7);
    EXPECT_STREQ(line, "5 evene");
    EXPECT_EQ(wnsprintf(line, 0, "%d", 1), 0);
}

}  // namespace
