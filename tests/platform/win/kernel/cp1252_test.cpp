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

}  // namespace
