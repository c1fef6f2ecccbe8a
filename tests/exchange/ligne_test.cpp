// The field cursor: fields found by their quotes, cut to their target, missing ones empty.
#include "exchange/ligne.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that the cursor takes a line apart by its double quotes alone and that successive reads,
// into strings or char arrays, go on from where the last one stopped. ReadAll makes a fixed number
// of reads without asking UsedUp, so a table case can read past the last field and expect "".
std::vector<std::string> ReadAll(std::string_view line, int count) {
    LIGNE ligne(line);
    std::vector<std::string> fields(count);
    for (auto& field : fields) {
        ligne >> field;
    }
    return fields;
}

struct FieldCase {
    const char* line;
    std::vector<std::string> fields;  // the first reads; "" past the end
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << '[' << c.line << ']';
}

class LigneFields : public testing::TestWithParam<FieldCase> {};

TEST_P(LigneFields, ReadsFieldsByTheirQuotes) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(ReadAll(c.line, static_cast<int>(c.fields.size())), c.fields) << c.line;
}

// Whatever stands between a closing quote and the next opening one is passed over: the third line
// has a semicolon, junk and an x there and still gives three fields.
INSTANTIATE_TEST_SUITE_P(Lines, LigneFields,
                         testing::Values(FieldCase{R"("01","Gabin Jean")", {"01", "Gabin Jean", ""}},
                                         FieldCase{R"("05","A12","180","","")",
                                                   {"05", "A12", "180", "", "", ""}},
                                         FieldCase{R"(  "13" ; junk "Titre"x"Nom")", {"13", "Titre", "Nom"}},
                                         FieldCase{R"("14","unclosed field, to the end)",
                                                   {"14", "unclosed field, to the end", ""}},
                                         FieldCase{R"("")", {"", ""}}, FieldCase{"no quote at all", {"", ""}},
                                         FieldCase{"", {""}}));

TEST(Ligne, CutsAFieldToItsTargetAndChains) {
    LIGNE ligne(R"("012345678901234567890123456789","Court","suite")");
    char nom[21];
    char court[21];
    ligne >> nom >> court;
    // Of 30 digits, 20 fit beside the zero byte. The other ten go with their field, so the next
    // read gives Court and not the rest.
    EXPECT_STREQ(nom, "01234567890123456789");
    EXPECT_STREQ(court, "Court");
    char un[2];
    ligne >> un;
    EXPECT_STREQ(un, "s");
}

TEST(Ligne, IsUsedUpOnlyWhenAReadFindsNoField) {
    LIGNE ligne(R"("01")");
    std::string field;
    ligne >> field;
    // "" can be an empty field or a missing one. UsedUp tells them apart, but only after the read
    // that found nothing, so read first and ask afterwards.
    EXPECT_FALSE(ligne.UsedUp());
    ligne >> field;
    EXPECT_TRUE(ligne.UsedUp());
    EXPECT_EQ(field, "");

    LIGNE blank("  ,  ");
    blank >> field;
    EXPECT_TRUE(blank.UsedUp());
}

TEST(Ligne, AMissingFieldClearsATargetThatHeldText) {
    LIGNE ligne(R"("01")");
    char code[6];
    char nom[21] = "ancien";
    ligne >> code >> nom;
    EXPECT_STREQ(nom, "");
}

}  // namespace
