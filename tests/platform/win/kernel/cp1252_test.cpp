// CP1252 conversions: the French letters and the 0x80-0x9F block that Latin-1 gets wrong.
#include "platform/win/kernel/cp1252.h"

#include <gtest/gtest.h>

namespace {

using platform::Cp1252ToUtf8;
using platform::Utf8ToCp1252;

struct Pair {
    const char* cp1252;
    const char* utf8;
};

class Cp1252Test : public ::testing::TestWithParam<Pair> {};

TEST_P(Cp1252Test, ConvertsBothWays) {
    EXPECT_EQ(Cp1252ToUtf8(GetParam().cp1252), GetParam().utf8);
    EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(Texts, Cp1252Test,
                         ::testing::Values(Pair{"R\xE9\x66. K7", "Réf. K7"},
                                           Pair{"\x9C"
                                                "uvre \x80 \x93"
                                                "cit\xE9\x94",
                                                "œuvre € “cité”"},
                                           Pair{"\x8C\x9F\xFF", "ŒŸÿ"}, Pair{"", ""}));

TEST(Cp1252Test, UndefinedBytesSurviveARoundTrip) {
    const std::string bytes = "\x81\x8D\x8F\x90\x9D";
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(platform::Utf16ToCp1252(platform::Cp1252ToUtf16(bytes)), bytes);
}

TEST(Cp1252Test, CharactersOutsideTheCodePageBecomeTheReplacement) {
    EXPECT_EQ(Utf8ToCp1252("a\xE2\x82\xBD"
                           "b"),
              "a?b");                                            // ruble sign
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x8E\xAC", '_'), "_");       // clapper board emoji
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");                        // truncated sequence
    EXPECT_EQ(platform::Utf16ToCp1252(u"\xD83C\xDFAC!"), "?!");  // surrogate pair
}

// The boundaries of strict decoding: the last accepted form on each side of every rule, and
// how far a valid character advances.
TEST(Cp1252Test, StrictDecodingAcceptsOnlyShortestFormsOfScalarValues) {
    struct Case {
        std::string_view bytes;
        long character;  // -1: refused
    };
    const Case cases[] = {
        {"A", 'A'},
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
        {"\xC1\xBF", -1},          // overlong two-byte lead
        {"\xE0\x9F\xBF", -1},      // overlong three bytes
        {"\xF0\x8F\xBF\xBF", -1},  // overlong four bytes
        {"\xED\xA0\x80", -1},      // surrogate
        {"\xED\xBF\xBF", -1},      // surrogate
        {"\xF4\x90\x80\x80", -1},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", -1},  // lead beyond F4
        {"\x80", -1},              // continuation without lead
        {"\xE9", -1},              // a CP1252 accent
        {"\xE2\x82", -1},          // truncated
        {"\xE2\x28\xAC", -1},      // not a continuation
    };
    for (const Case& c : cases) {
        std::size_t i = 0;
        const long decoded = platform::NextUtf8Strict(c.bytes, i);
        EXPECT_EQ(decoded, c.character) << testing::PrintToString(std::string(c.bytes));
        if (c.character >= 0) {
            EXPECT_EQ(i, c.bytes.size());
        }
    }
}

}  // namespace
