// Day numbers and date texts: what a person types into a date field, and the round trips
// that records, forms and the exchange file rely on.
#include "platform/datevld/datevld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Month comes before day in the arguments, but the text puts the day first: (3, 5, 1995) gives "05
// 03 1995". An impossible date gives the empty string.
std::string StrDate(int month, int day, int year) {
    char text[DATE_TEXT_SIZE];
    STRDATE(text, month, day, year);
    return text;
}

std::string ToDate(int32_t julian) {
    char text[DATE_TEXT_SIZE];
    TODATE(text, julian);
    return text;
}

TEST(DateTest, KnownDayNumbers) {
    EXPECT_EQ(TOJUL("01 01 2000"), 2451545);
    EXPECT_EQ(TOJUL("15 10 1582"), 0);  // before the first accepted year
    EXPECT_EQ(TOJUL("01 01 1583"), 2299239);
    EXPECT_EQ(ToDate(2451545), "01 01 2000");
    // Checks the count over leap years: 2460000 - 2451545 = 8455 days, which is 23 years of 365, 6
    // leap days and 54 days into 2023.
    EXPECT_EQ(ToDate(2460000), "24 02 2023");
}

TEST(DateTest, StrDateWritesDayMonthYear) {
    EXPECT_EQ(StrDate(3, 5, 1995), "05 03 1995");
    EXPECT_EQ(StrDate(12, 31, 9999), "31 12 9999");
    EXPECT_EQ(TOJUL(StrDate(2, 29, 2024).c_str()), TOJUL("29 02 2024"));
}

TEST(DateTest, StrDateOfAnImpossibleDayIsEmpty) {
    // Each line breaks one limit: a 29 February outside a leap year, month 13, day 0, and a year
    // above 9999.
    EXPECT_EQ(StrDate(2, 29, 2023), "");
    EXPECT_EQ(StrDate(13, 1, 2000), "");
    EXPECT_EQ(StrDate(1, 0, 2000), "");
    EXPECT_EQ(StrDate(1, 1, 10000), "");
}

TEST(DateTest, ZeroAndTheEmptyTextStandForNoDate) {
    EXPECT_EQ(ToDate(0), "");
    EXPECT_EQ(TOJUL(""), 0);
    EXPECT_EQ(TOJUL("   "), 0);
    EXPECT_EQ(TOJUL(nullptr), 0);
}

TEST(DateTest, NumbersOutsideTheAcceptedYearsGiveTheEmptyText) {
    // One day before the first accepted date and one after the last, so the limits themselves are
    // tested, not just distant numbers.
    EXPECT_EQ(ToDate(TOJUL("01 01 1583") - 1), "");
    EXPECT_EQ(ToDate(TOJUL("31 12 9999") + 1), "");
    EXPECT_EQ(ToDate(-5), "");
}

// Every day of the accepted years survives text and back, and consecutive days have
// consecutive numbers (no gap or overlap at month, year or century ends).
TEST(DateTest, EveryDayRoundTrips) {
    const int32_t first = TOJUL("01 01 1583");
    const int32_t last = TOJUL("31 12 9999");
    // Zero would mean the limit itself was refused, and the loop would then run over the wrong
    // range.
    ASSERT_NE(first, 0);
    ASSERT_NE(last, 0);
    // One below the first day, so that the check for consecutive numbers also holds on the first
    // pass.
    int32_t previous = first - 1;
    for (int32_t day = first; day <= last; ++day) {
        const std::string text = ToDate(day);
        ASSERT_EQ(text.size(), 10u) << day;
        const int32_t back = TOJUL(text.c_str());
        // Assertions rather than expectations: the loop covers some three million days, and one
        // fault could otherwise print as many messages.
        ASSERT_EQ(back, day) << text;
        ASSERT_EQ(back, previous + 1) << text;
        previous = back;
    }
}

struct Typed {
    const char* text;
    const char* as;  // the canonical text of the same day, or "" when refused
};

class TypedDateTest : public ::testing::TestWithParam<Typed> {};

TEST_P(TypedDateTest, ReadsWhatAPersonTypes) {
    const Typed& c = GetParam();
    const int32_t julian = TOJUL(c.text);
    // A refused text gives 0, which is written back as the empty text, so one comparison serves
    // both groups.
    EXPECT_EQ(ToDate(julian), c.as) << '"' << c.text << '"';
    if (*c.as == '\0') {
        // Needed as well, because ToDate also gives the empty text for numbers outside the
        // accepted years, not just for 0.
        EXPECT_EQ(julian, 0);
    }
}

// Day and month may have one digit and spaces may repeat; without spaces all eight digits are
// needed. 2000 is a leap year because 400 divides it.
INSTANTIATE_TEST_SUITE_P(Accepted, TypedDateTest,
                         ::testing::Values(Typed{"05 03 1995", "05 03 1995"}, Typed{"5 3 1995", "05 03 1995"},
                                           Typed{"  05 03 1995  ", "05 03 1995"},
                                           Typed{"5   3    1995", "05 03 1995"},
                                           Typed{"05031995", "05 03 1995"}, Typed{" 29022000 ", "29 02 2000"},
                                           Typed{"29 2 2024", "29 02 2024"},
                                           Typed{"31 12 9999", "31 12 9999"}));

// 1900 is divisible by 100 but not by 400, so it has no 29 February. The year needs exactly four
// digits, and only spaces separate: tabs, slashes and signs are refused.
INSTANTIATE_TEST_SUITE_P(
    Refused, TypedDateTest,
    ::testing::Values(Typed{"29 02 2023", ""}, Typed{"29 02 1900", ""}, Typed{"31 04 2000", ""},
                      Typed{"00 01 2000", ""}, Typed{"01 00 2000", ""}, Typed{"01 13 2000", ""},
                      Typed{"01 01 1582", ""}, Typed{"05 03 95", ""}, Typed{"05 03 01995", ""},
                      Typed{"005 03 1995", ""}, Typed{"0503195", ""}, Typed{"050319950", ""},
                      Typed{"05/03/1995", ""}, Typed{"05 03 1995 1", ""}, Typed{"05 03", ""},
                      Typed{"05\t03 1995", ""}, Typed{"a5 03 1995", ""}, Typed{"-5 03 1995", ""}));

}  // namespace
