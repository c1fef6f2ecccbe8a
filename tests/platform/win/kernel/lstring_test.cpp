// The three comparisons on CP1252 bytes: French collation order, case handling, the
// ASCII comparison's byte order, and the ASCII fast path agreeing with ICU itself.
#include "platform/win/kernel/lstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/win/kernel/lstring_internal.h"

namespace {

using Compare = int (*)(LPCSTR, LPCSTR);

struct Ordered {
    const char* name;
    Compare compare;
    const char* a;
    const char* b;
    int sign;  // expected sign of compare(a, b)
};

void PrintTo(const Ordered& c, std::ostream* out) {
    *out << c.name << "(\"" << (c.a ? c.a : "<null>") << "\", \"" << (c.b ? c.b : "<null>") << "\")";
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

class ComparisonTest : public ::testing::TestWithParam<Ordered> {};

TEST_P(ComparisonTest, OrdersBothWays) {
    const Ordered& c = GetParam();
    EXPECT_EQ(Sign(c.compare(c.a, c.b)), c.sign);
    EXPECT_EQ(Sign(c.compare(c.b, c.a)), -c.sign) << "reversed";
}

// CP1252 bytes: \xE9 é, \xC9 É, \xF4 ô, \x9C œ, \x8C Œ, \xE7 ç.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComparisonTest,
    ::testing::Values(
        Ordered{"lstrcmp", lstrcmp, "e", "\xE9", -1}, Ordered{"lstrcmp", lstrcmp, "\xE9", "f", -1},
        Ordered{"lstrcmp", lstrcmp, "a", "A", -1},  // lower case first when only case differs
        Ordered{"lstrcmp", lstrcmp, "A", "b", -1},  // but case never outranks letters
        Ordered{"lstrcmp", lstrcmp, "\xC9lan", "elle", -1},
        Ordered{"lstrcmp", lstrcmp, "cot\xE9", "c\xF4te", -1},  // accents compared left to right
        Ordered{"lstrcmp", lstrcmp, "\x9Cuvre", "oz", -1},      // œ sorts as "oe"
        Ordered{"lstrcmp", lstrcmp, "Dupont", "Dupont", 0},
        Ordered{"lstrcmp", lstrcmp,
                "a\x01"
                "b",
                "ab", -1},  // ignorable byte: still not identical
        Ordered{"lstrcmp", lstrcmp, "", "a", -1}, Ordered{"lstrcmp", lstrcmp, nullptr, "", 0},
        Ordered{"lstrcmp", lstrcmp, "Le Jour", "Le-Jour", -1}, Ordered{"lstrcmpi", lstrcmpi, "e", "\xC9", -1},
        Ordered{"lstrcmpi", lstrcmpi, "\xC9", "f", -1},
        Ordered{"lstrcmpi", lstrcmpi, "\xC9LAN", "\xE9lan", 0},
        Ordered{"lstrcmpi", lstrcmpi,
                "\x8C"
                "UVRE",
                "\x9Cuvre", 0},
        Ordered{"lstrcmpi", lstrcmpi, "Alien", "alien", 0}, Ordered{"lstrcmpi", lstrcmpi, "Zo\xE9", "zoe", 1},
        Ordered{"lstrcmpi", lstrcmpi, "gar\xE7on", "garcon", 1}, Ordered{"lstrcmpi", lstrcmpi, "B", "a", 1},
        Ordered{"lstrcmpi", lstrcmpi, "a\x01", "A", 1}, Ordered{"lstrcmpi", lstrcmpi, "x", nullptr, 1},
        Ordered{"stricmp", stricmp, "abc", "ABC", 0}, Ordered{"stricmp", stricmp, "Z", "a", 1},
        Ordered{"stricmp", stricmp, "_", "a", -1},       // letters compare as lower case
        Ordered{"stricmp", stricmp, "\xE9", "\xC9", 1},  // accented letters keep their codes
        Ordered{"stricmp", stricmp, "\xE9", "f", 1},     // and sort after every ASCII byte
        Ordered{"stricmp", stricmp, "K7-1", "k7-10", -1}));

TEST(LstringTest, LengthCopyAndConcatenate) {
    char buffer[32];
    EXPECT_EQ(lstrcpy(buffer,
                      "R\xE9"
                      "f."),
              buffer);
    EXPECT_EQ(lstrcat(buffer, " K7"), buffer);
    EXPECT_STREQ(buffer,
                 "R\xE9"
                 "f. K7");
    EXPECT_EQ(lstrlen(buffer), 7);
    EXPECT_EQ(lstrlen(nullptr), 0);
}

// The rank tables must give exactly the collator's answer, or a sort mixing ASCII and
// accented titles would not be consistent. Texts are drawn from ASCII, French letters,
// ligatures, typographic signs, ignorable bytes and letters the tables cannot map.
TEST(LstringTest, FastPathsAgreeWithTheCollator) {
    ASSERT_TRUE(platform::AsciiFastPathAvailable());
    std::mt19937 random(1252);
    const std::string alphabet =
        " !'-.,09AaBbEeOoSsZz_zyYx()&/"
        "\xE9\xC9\xE8\xEA\xEB\xE0\xE2\xE7\xF4\x9C\x8C\xE6\xC6\xDF\xFF\x9F\xE9\xE8"
        "\x80\x85\x96\x97\x91\x92\xAB\xBB\xB0\xB2\xA0\xAD\x01\x1F\x7F\xB5\xDE\xF0\xD7";
    auto text = [&] {
        std::string s;
        const int length = std::uniform_int_distribution<>(0, 6)(random);
        for (int i = 0; i < length; ++i) {
            s += random() % 5 == 0 ? static_cast<char>(1 + random() % 255)
                                   : alphabet[random() % alphabet.size()];
        }
        return s;
    };
    for (int i = 0; i < 40000; ++i) {
        const std::string a = text();
        const std::string b = i % 3 == 0 ? a.substr(0, a.size() / 2) + text() : text();
        ASSERT_EQ(lstrcmp(a.c_str(), b.c_str()), platform::CollateCaseSensitiveSlow(a.c_str(), b.c_str()))
            << '"' << a << "\" \"" << b << '"';
        ASSERT_EQ(lstrcmpi(a.c_str(), b.c_str()), platform::CollateIgnoreCaseSlow(a.c_str(), b.c_str()))
            << '"' << a << "\" \"" << b << '"';
    }
}

// Sorted list boxes decide most comparisons by these prefixes: where two differ, they must
// order their texts as lstrcmpi does, accented letters, ligatures and ignorable bytes
// among them; a text whose first ranks pass a tab or a symbol without ranks has none.
TEST(LstringTest, SortPrefixesOrderAsLstrcmpi) {
    std::mt19937 random(1997);
    const std::string alphabet =
        " !'-.,0189AaBbEeOoSsZz_zyYx()&/~"
        "\xE9\xE8\xC9\xEA\xE0\xE7\xF4\xD6\xFF"  // é è É ê à ç ô Ö ÿ
        "\x9C\xC6\xDF\x85\xAD";                     // œ Æ ß … and a soft hyphen (ignorable)
    auto text = [&](int most) {
        std::string s;
        const int length = std::uniform_int_distribution<>(0, most)(random);
        for (int i = 0; i < length; ++i) {
            s += alphabet[random() % alphabet.size()];
        }
        return s;
    };
    int decided = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::string a = text(20);
        const std::string b = i % 2 == 0 ? a.substr(0, a.size() / 2) + text(20) : text(20);
        unsigned char pa[16], pb[16];
        const bool ka = platform::SortPrefix(a.c_str(), pa, sizeof pa);
        const bool kb = platform::SortPrefix(b.c_str(), pb, sizeof pb);
        ASSERT_EQ(ka, a.find_first_not_of('\xAD') != std::string::npos) << '"' << a << '"';
        const int order = std::memcmp(pa, pb, sizeof pa);
        if (ka && kb && order != 0) {
            ++decided;
            ASSERT_EQ(order < 0, lstrcmpi(a.c_str(), b.c_str()) < 0) << '"' << a << "\" \"" << b << '"';
            ASSERT_EQ(order < 0, platform::CollateIgnoreCaseSlow(a.c_str(), b.c_str()) < 0)
                << '"' << a << "\" \"" << b << '"';
        }
    }
    EXPECT_GT(decided, 20000);
    unsigned char cafe[4], accented[4];
    ASSERT_TRUE(platform::SortPrefix("cafe", cafe, sizeof cafe));
    ASSERT_TRUE(platform::SortPrefix("CAF\xC9", accented, sizeof accented));
    EXPECT_EQ(std::memcmp(cafe, accented, sizeof cafe), 0) << "accents and case are left to lstrcmpi";
    unsigned char p[4] = {1, 1, 1, 1};
    EXPECT_FALSE(platform::SortPrefix("caf\t\xE9", p, sizeof p));
    EXPECT_EQ(p[0], 0);
    EXPECT_TRUE(platform::SortPrefix("cafe\t", p, sizeof p)) << "a tab after the first ranks";
}

TEST(LstringTest, LongTextsCompareBeyondTheStackBuffer) {
    const std::string common(300, 'x');
    EXPECT_LT(lstrcmp((common + "e").c_str(), (common + "\xE9").c_str()), 0);
    EXPECT_EQ(lstrcmpi((common + "\xC9").c_str(), (common + "\xE9").c_str()), 0);
}

}  // namespace

namespace {

TEST(AnsiCaseTest, ConvertsTheLettersOfTheCodePageOnly) {
    // é è ç à œ š ž ÿ and ß, µ, ×, ÷, digits and punctuation.
    char text[] = "\xE9\xE8\xE7\xE0\x9C\x9A\x9E\xFF\xDF\xB5\xD7\xF7 k7-1";
    EXPECT_STREQ(AnsiUpper(text), "\xC9\xC8\xC7\xC0\x8C\x8A\x8E\x9F\xDF\xB5\xD7\xF7 K7-1");
    EXPECT_STREQ(AnsiLower(text), "\xE9\xE8\xE7\xE0\x9C\x9A\x9E\xFF\xDF\xB5\xD7\xF7 k7-1");
    char zeros[3] = {'a', '\0', 'b'};
    EXPECT_EQ(AnsiUpperBuff(zeros, 3), 3u);
    EXPECT_EQ(zeros[2], 'B');
    EXPECT_TRUE(IsCharUpper('\xC9') && IsCharLower('\xDF') && IsCharAlpha('\xB5') && IsCharAlphaNumeric('7'));
    EXPECT_FALSE(IsCharAlpha('\xD7') || IsCharUpper('\xB5') || IsCharAlpha('-') || IsCharAlphaNumeric(' '));
}

TEST(LstringTest, CopyWithALimitAlwaysTerminates) {
    char buffer[8] = "xxxxxxx";
    EXPECT_STREQ(lstrcpyn(buffer, "Bobinex 1.10", 8), "Bobinex");
    EXPECT_STREQ(lstrcpyn(buffer, "K7", 8), "K7");
    EXPECT_STREQ(lstrcpyn(buffer, "ignored", 0), "K7");
}

}  // namespace
