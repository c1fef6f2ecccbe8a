// Number forms of the exchange file, both directions.
#include "exchange/numform.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace exchange;

// Checks how floats, 16-bit numbers and line codes become text and are read back from the start of
// a field. Tables pin single values, and round trips feed the written text to the reader. This
// helper also checks that the returned length agrees with the terminated text, so the tests that
// call it cover both results of FormatValeur.
std::string Valeur(float value) {
    char text[kValeurTextSize];
    const std::size_t length = FormatValeur(value, text);
    EXPECT_EQ(length, std::string(text).size());
    return text;
}

struct ValeurCase {
    float value;
    const char* text;
};

void PrintTo(const ValeurCase& c, std::ostream* os) {
    *os << c.text;
}

class ValeurForm : public testing::TestWithParam<ValeurCase> {};

TEST_P(ValeurForm, WritesTheGeneralNumericForm) {
    EXPECT_EQ(Valeur(GetParam().value), GetParam().text);
}

// Six significant digits are kept, so 1234567 becomes 1.23457e+06. The exponent form starts at
// 1e+06 and below 0.0001, which is why 123456 and 0.0001 stay plain and their neighbours do not.
INSTANTIATE_TEST_SUITE_P(Values, ValeurForm,
                         testing::Values(ValeurCase{0.0f, "0"}, ValeurCase{2.5f, "2.5"},
                                         ValeurCase{100.0f, "100"}, ValeurCase{-3.25f, "-3.25"},
                                         ValeurCase{123456.0f, "123456"},
                                         ValeurCase{1234567.0f, "1.23457e+06"}, ValeurCase{1e6f, "1e+06"},
                                         ValeurCase{0.0001f, "0.0001"}, ValeurCase{0.00001f, "1e-05"},
                                         ValeurCase{0.1f, "0.1"}, ValeurCase{1.5e-5f, "1.5e-05"},
                                         ValeurCase{-1.17549435e-38f, "-1.17549e-38"},
                                         ValeurCase{3.40282347e38f, "3.40282e+38"}));

TEST(ValeurForm, IsTheSameUnderAFrenchLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no French locale installed";
    }
    // This locale has a decimal comma, so code that followed it would write 2,5 and read "2.5" as
    // 2. EXPECT rather than ASSERT lets a failure go on to the line that restores the process-wide
    // locale.
    EXPECT_EQ(Valeur(2.5f), "2.5");
    EXPECT_EQ(LeadingValeur("2.5"), 2.5f);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ValeurForm, ReadingTheWrittenTextGivesTheSameText) {
    for (float value : {0.0f, 1.0f / 3.0f, -2.0f / 7.0f, 9.999995e5f, 1.0e-4f, 6.02214e23f, 12.5f, -0.0f}) {
        const std::string text = Valeur(value);
        // Texts are compared, not floats, since six digits lose precision: 1/3 is written
        // 0.333333, which reads as a slightly different float but is written the same again.
        // 999999.5 lies halfway between 999999 and 1e+06, where rounding can change the form.
        EXPECT_EQ(Valeur(LeadingValeur(text)), text) << value;
    }
}

struct ReadCase {
    const char* text;
    float value;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ValeurRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ValeurRead, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(LeadingValeur(GetParam().text), GetParam().value);
}

// The number must start at the first character, so " 3" gives 0. An exponent without digits is
// left out ("1e+" is 1), "0x10" stops after its 0, words such as nan and inf are no numbers, and a
// value too small for a float becomes 0.
INSTANTIATE_TEST_SUITE_P(Texts, ValeurRead,
                         testing::Values(ReadCase{"", 0.0f}, ReadCase{"abc", 0.0f}, ReadCase{"2.5", 2.5f},
                                         ReadCase{"+2.5", 2.5f}, ReadCase{"-2.5", -2.5f},
                                         ReadCase{".5", 0.5f}, ReadCase{"5.", 5.0f}, ReadCase{"1e+06", 1e6f},
                                         ReadCase{"1e", 1.0f}, ReadCase{"1e+", 1.0f},
                                         ReadCase{"1.5E-3x", 1.5e-3f}, ReadCase{"12 francs", 12.0f},
                                         ReadCase{" 3", 0.0f}, ReadCase{".", 0.0f}, ReadCase{"-", 0.0f},
                                         ReadCase{"nan", 0.0f}, ReadCase{"inf", 0.0f}, ReadCase{"0x10", 0.0f},
                                         ReadCase{"1e-999", 0.0f}, ReadCase{"0.0000001e-400", 0.0f}));

TEST(ValeurRead, GivesInfinityBeyondTheFloatRange) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(LeadingValeur("1e39"), inf);
    // 1e39 is too large for a float but not for a double, 1e999 for both. Either way the result is
    // infinity with its sign, unlike 1e-999, which is out of range at the other end and gives 0.
    EXPECT_EQ(LeadingValeur("1e999"), inf);
    EXPECT_EQ(LeadingValeur("-1e999"), -inf);
    EXPECT_EQ(LeadingValeur(std::string(400, '9')), inf);
}

struct DigitsCase {
    const char* text;
    int value;
};

void PrintTo(const DigitsCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class Digits16 : public testing::TestWithParam<DigitsCase> {};

TEST_P(Digits16, ReadsTheLeadingDigitsAsSixteenBits) {
    EXPECT_EQ(LeadingDigits16(GetParam().text), GetParam().value);
}

// The low 16 bits are kept and taken as signed: 65535 gives -1, 32768 gives -32768, and 65536
// wraps to 0. A minus sign is no digit, so "-5" gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, Digits16,
                         testing::Values(DigitsCase{"", 0}, DigitsCase{"abc", 0}, DigitsCase{"1993", 1993},
                                         DigitsCase{"95min", 95}, DigitsCase{"65535", -1},
                                         DigitsCase{"32768", -32768}, DigitsCase{"65536", 0},
                                         DigitsCase{"-5", 0}, DigitsCase{" 5", 0}));

TEST(Unsigned16Form, WritesTheBitsAsAnUnsignedNumber) {
    // Room for the five digits of 65535 and the zero byte.
    char text[6];
    for (auto [value, expected] : {std::pair<std::int16_t, const char*>{0, "0"},
                                   {95, "95"},
                                   {-1, "65535"},
                                   {32767, "32767"},
                                   {-32768, "32768"}}) {
        FormatUnsigned16(value, text);
        EXPECT_STREQ(text, expected);
        // The unsigned text brings the signed value back: -1 is written as 65535, whose 16 bits
        // read as -1 again.
        EXPECT_EQ(LeadingDigits16(text), value);
    }
}

TEST(LineCode, TakesTheLeadingDigits) {
    EXPECT_EQ(LeadingCode("01"), 1);
    EXPECT_EQ(LeadingCode("1"), 1);
    EXPECT_EQ(LeadingCode("0013"), 13);
    EXPECT_EQ(LeadingCode("14x"), 14);
    EXPECT_EQ(LeadingCode("x1"), 0);
    EXPECT_EQ(LeadingCode(""), 0);
    // Too many digits for the number give -1 instead of a wrapped value, which might equal a real
    // code; 0 stands for no leading digits.
    EXPECT_EQ(LeadingCode("99999999999999999999"), -1);
}

}  // namespace
