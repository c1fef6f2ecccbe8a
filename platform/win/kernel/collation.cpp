// Building the French collation's rank tables (see collation.h). Each table entry is
// taken from the collator itself, and a table is only trusted where the collator's
// structure allows it: single collation elements for printable ASCII, no contraction
// starting with a character the tables describe.
#include "platform/win/kernel/collation.h"

#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>

#include "platform/win/kernel/cp1252.h"
#include "platform/win/kernel/fatal.h"

namespace platform {
namespace {

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7E;
constexpr const char* kLocale = "fr";

bool IsPrintableAscii(char16_t c) {
    return c >= kFirstPrintable && c <= kLastPrintable;
}

}  // namespace

FrenchCollation::FrenchCollation() {
    UErrorCode status = U_ZERO_ERROR;
    tertiary_.reset(ucol_open(kLocale, &status));
    secondary_.reset(ucol_open(kLocale, &status));
    primaryOnly_.reset(ucol_open(kLocale, &status));
    BX_ASSERT(U_SUCCESS(status));
    ucol_setStrength(tertiary_.get(), UCOL_TERTIARY);
    ucol_setStrength(secondary_.get(), UCOL_SECONDARY);
    ucol_setStrength(primaryOnly_.get(), UCOL_PRIMARY);
    std::u16string starters;
    tablesValid_ = ContractionStarters(starters) &&
                   std::none_of(starters.begin(), starters.end(), IsPrintableAscii) && BuildAsciiRanks();
    if (tablesValid_) {
        BuildExpansions(starters);
    }
}

// Sorts the printable ASCII characters with the collator and numbers them. Fails when a
// character is not exactly one collation element, or the elements do not share one
// secondary weight, or two characters collate as identical: the ranks could not
// express those.
bool FrenchCollation::BuildAsciiRanks() {
    std::array<char16_t, kLastPrintable - kFirstPrintable + 1> chars{};
    int32_t commonSecondary = -1;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        chars[i] = static_cast<char16_t>(kFirstPrintable + i);
        const int32_t element = SingleElement(chars[i]);
        if (element == UCOL_NULLORDER || ucol_primaryOrder(element) == 0 ||
            (i > 0 && ucol_secondaryOrder(element) != commonSecondary)) {
            return false;
        }
        commonSecondary = ucol_secondaryOrder(element);
    }
    auto compare = [](UCollator* collator, char16_t a, char16_t b) {
        const UChar ua = a;
        const UChar ub = b;
        return ucol_strcoll(collator, &ua, 1, &ub, 1);
    };
    std::stable_sort(chars.begin(), chars.end(),
                     [&](char16_t a, char16_t b) { return compare(tertiary(), a, b) == UCOL_LESS; });
    int primary = 0;
    int tertiary = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i > 0) {
            if (compare(tertiary_.get(), chars[i - 1], chars[i]) != UCOL_LESS) {
                return false;
            }
            if (compare(secondary(), chars[i - 1], chars[i]) == UCOL_EQUAL) {
                ++tertiary;
            } else {
                ++primary;
                tertiary = 0;
            }
        }
        primary_[chars[i]] = static_cast<unsigned char>(primary + 1);
        tertiaryRank_[chars[i]] = static_cast<unsigned char>(tertiary);
    }
    return true;
}

// The one collation element of `c`, or UCOL_NULLORDER when there is none or several.
int32_t FrenchCollation::SingleElement(char16_t c) const {
    UErrorCode status = U_ZERO_ERROR;
    const UChar text = c;
    UCollationElements* elements = ucol_openElements(tertiary(), &text, 1, &status);
    if (U_FAILURE(status)) {
        return UCOL_NULLORDER;
    }
    const int32_t first = ucol_next(elements, &status);
    const int32_t second = ucol_next(elements, &status);
    ucol_closeElements(elements);
    return U_SUCCESS(status) && second == UCOL_NULLORDER ? first : UCOL_NULLORDER;
}

// The first characters of the collator's contractions (a contraction makes a character
// and what follows it one element). False when the set cannot be read whole.
bool FrenchCollation::ContractionStarters(std::u16string& starters) const {
    UErrorCode status = U_ZERO_ERROR;
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(tertiary(), contractions, nullptr, false, &status);
    UChar buffer[256];
    for (int32_t i = 0; U_SUCCESS(status) && i < uset_getItemCount(contractions); ++i) {
        UChar32 start = 0;
        UChar32 end = 0;
        const int32_t length = uset_getItem(contractions, i, &start, &end, buffer, 256, &status);
        if (length > 0) {
            starters += static_cast<char16_t>(buffer[0]);
        }
        for (UChar32 c = start; length == 0 && c <= end && c <= 0xFFFF; ++c) {
            starters += static_cast<char16_t>(c);
        }
    }
    uset_close(contractions);
    return U_SUCCESS(status);
}

// Every byte whose character is, at primary strength, equal to nothing or to a text of
// printable ASCII gets that text's ranks; contraction starters stay kUnmapped.
void FrenchCollation::BuildExpansions(const std::u16string& starters) {
    for (int byte = 1; byte < 256; ++byte) {
        Expansion& e = expansion_[byte];
        const char16_t u = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        if (IsPrintableAscii(u)) {
            e.count = 1;
            e.rank[0] = primary_[byte];
        } else if (starters.find(u) == std::u16string::npos) {
            MapToAscii(u, e);
        }
    }
}

void FrenchCollation::MapToAscii(char16_t u, Expansion& e) const {
    const UChar character = u;
    auto primaryEqual = [&](const char16_t* text, int32_t length) {
        return ucol_strcoll(primaryOnly_.get(), &character, 1, reinterpret_cast<const UChar*>(text),
                            length) == UCOL_EQUAL;
    };
    if (primaryEqual(u"", 0)) {
        e.count = 0;
        return;
    }
    for (char16_t c = kFirstPrintable; c <= kLastPrintable; ++c) {
        if (primaryEqual(&c, 1)) {
            e.count = 1;
            e.rank[0] = primary_[c];
            return;
        }
    }
    for (const char16_t* text : {u"oe", u"ae", u"ss", u"..."}) {
        const auto length = static_cast<int32_t>(std::char_traits<char16_t>::length(text));
        if (primaryEqual(text, length)) {
            e.count = static_cast<unsigned char>(length);
            for (int32_t i = 0; i < length; ++i) {
                e.rank[i] = primary_[text[i]];
            }
            return;
        }
    }
}

const FrenchCollation& Collation() {
    static const FrenchCollation* collation = new FrenchCollation;
    return *collation;
}

}  // namespace platform
