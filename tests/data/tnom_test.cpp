// The stored (last name first) and shown (first names first) forms of persons' names.
#include "data/tnom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One row for either direction: the text put in the field and the text expected there afterwards.
struct Conversion {
    const char* input;
    const char* output;
};

// The conversion works in place, so the text is copied into a field of the real size. strcpy does
// not check the length: inputs must fit, 20 characters at most.
std::string Recomposed(const char* text) {
    char field[kTailleNom] = {};
    std::strcpy(field, text);
    recomposeNom(field);
    return field;
}

std::string Decomposed(const char* text) {
    char field[kTailleNom] = {};
    std::strcpy(field, text);
    decomposeNom(field);
    return field;
}

// Each direction has its own fixture because a table of values runs through all the tests of its
// fixture.
class RecomposeTest : public ::testing::TestWithParam<Conversion> {};
class DecomposeTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(RecomposeTest, ShownToStored) {
    EXPECT_EQ(Recomposed(GetParam().input), GetParam().output);
}
TEST_P(DecomposeTest, StoredToShown) {
    EXPECT_EQ(Decomposed(GetParam().input), GetParam().output);
}

// The text is split at its last blank: "Jean Paul Belmondo" gives "Belmondo, Jean Paul". A blank
// in first position does not split, while one at the end leaves an empty last name before the
// comma.
INSTANTIATE_TEST_SUITE_P(Names, RecomposeTest,
                         ::testing::Values(Conversion{"Jean Gabin", "Gabin, Jean"},
                                           Conversion{"Jean Paul Belmondo", "Belmondo, Jean Paul"},
                                           Conversion{"Fernandel", "Fernandel"},
                                           Conversion{" Fernandel", " Fernandel"},
                                           Conversion{"Fernandel ", ", Fernandel"}, Conversion{"", ""}));

// The text is split at the comma, the character after it is dropped unread, and a second comma
// ends the first names. With a single part, as in ",Gabin", that part is returned alone.
INSTANTIATE_TEST_SUITE_P(Names, DecomposeTest,
                         ::testing::Values(Conversion{"Gabin, Jean", "Jean Gabin"},
                                           Conversion{"Belmondo, Jean Paul", "Jean Paul Belmondo"},
                                           Conversion{"Gabin,Jean", "ean Gabin"},
                                           Conversion{"Gabin, Jean, X", "Jean Gabin"},
                                           Conversion{"Fernandel", "Fernandel"}, Conversion{"", ""},
                                           Conversion{",,", ",,"}, Conversion{",Gabin", "Gabin"}));

TEST(NomTest, RoundTripGivesBackShownNamesWithABlank) {
    for (const char* shown : {"Jean Gabin", "Jean Paul Belmondo", "Anne Marie de Broca", "Émile Zola"}) {
        char field[kTailleNom] = {};
        std::strcpy(field, shown);
        recomposeNom(field);
        decomposeNom(field);
        EXPECT_STREQ(field, shown);
    }
}

// A 20-character shown name with a blank grows by one when recomposed; the field holds 20.
TEST(NomTest, RecomposingAFullLengthNameIsCutInsideItsField) {
    // Four extra bytes behind the field act as a guard that shows any write past its end.
    char field[kTailleNom + 4];
    std::memset(field, '#', sizeof field);
    std::strcpy(field, "Jean-Pierre Dupontel");
    ASSERT_EQ(std::strlen(field), 20u);
    EXPECT_TRUE(recomposeNom(field));
    // "Dupontel, Jean-Pierre" needs 21 characters, one more than the shown form because of the
    // comma, so the last letter is cut and true is returned.
    EXPECT_STREQ(field, "Dupontel, Jean-Pierr");
    EXPECT_EQ(std::string(field + kTailleNom, 4), "####") << "nothing written past the field";
}

TEST(NomTest, RecomposingAShortNameIsNotReportedAsCut) {
    char field[kTailleNom] = "Jean Gabin";
    EXPECT_FALSE(recomposeNom(field));
}

}  // namespace
