// The comparisons and string helpers of lstring.h. The collators are opened once and
// kept (ICU's comparison is const and may be shared between threads). Where two texts
// are printable ASCII up to their first difference, rank tables taken from the same
// collator give its answer without converting to UTF-16; the tables are checked against
// the collator when they are built, and tests compare both paths.
#include "platform/win/kernel/lstring.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "platform/win/kernel/cp1252.h"
#include "platform/win/kernel/fatal.h"
#include "platform/win/kernel/lstring_internal.h"

namespace platform {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;
constexpr const char* kLocale = "fr";

// A CP1252 text as UTF-16, on the stack when it is short.
class Utf16Text {
  public:
    explicit Utf16Text(const char* text) {
        const std::size_t length = std::strlen(text);
        char16_t* out = inline_;
        if (length > kInline) {
            heap_.resize(length);
            out = heap_.data();
        }
        for (std::size_t i = 0; i < length; ++i) {
            out[i] = Cp1252ToUnicode(static_cast<unsigned char>(text[i]));
        }
        data_ = out;
        length_ = static_cast<int32_t>(length);
    }
    Utf16Text(const Utf16Text&) = delete;
    Utf16Text& operator=(const Utf16Text&) = delete;

    const UChar* data() const { return reinterpret_cast<const UChar*>(data_); }
    int32_t length() const { return length_; }

  private:
    static constexpr std::size_t kInline = 128;
    char16_t inline_[kInline];
    std::u16string heap_;
    const char16_t* data_ = nullptr;
    int32_t length_ = 0;
};

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

// One collator per strength, with the ASCII rank tables derived from it.
class FrenchCollation {
  public:
    FrenchCollation() {
        UErrorCode status = U_ZERO_ERROR;
        tertiary_.reset(ucol_open(kLocale, &status));
        secondary_.reset(ucol_open(kLocale, &status));
        primaryOnly_.reset(ucol_open(kLocale, &status));
        BX_ASSERT(U_SUCCESS(status));
        ucol_setStrength(tertiary_.get(), UCOL_TERTIARY);
        ucol_setStrength(secondary_.get(), UCOL_SECONDARY);
        ucol_setStrength(primaryOnly_.get(), UCOL_PRIMARY);
        asciiFast_ = BuildAsciiRanks() && AsciiHasNoContractions();
        if (asciiFast_) {
            BuildPrimaryExpansions();
        }
    }

    UCollator* tertiary() const { return tertiary_.get(); }
    UCollator* secondary() const { return secondary_.get(); }
    bool asciiFast() const { return asciiFast_; }
    unsigned char primaryRank(unsigned char c) const { return primary_[c]; }
    unsigned char tertiaryRank(unsigned char c) const { return tertiaryRank_[c]; }

    // The primary ranks a byte stands for: none for an ignorable byte, one for most, two
    // or three for ligatures such as œ or "…"; kUnmapped when they are not ranks of ASCII
    // characters (the slow path then decides).
    static constexpr unsigned char kUnmapped = 0xFF;
    struct Expansion {
        unsigned char count = kUnmapped;
        unsigned char rank[3] = {};
    };
    const Expansion& expansion(unsigned char c) const { return expansion_[c]; }

  private:
    // Sorts the printable ASCII characters with the collator and numbers them: the
    // primary rank is the class of characters equal at secondary strength, the tertiary
    // rank the position inside that class. Fails when a character is not exactly one
    // collation element, or the elements do not share one secondary weight, since the
    // tables cannot express either.
    bool BuildAsciiRanks() {
        std::array<UChar, kLastPrintable - kFirstPrintable + 1> chars{};
        int32_t commonSecondary = -1;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            chars[i] = static_cast<UChar>(kFirstPrintable + i);
            const int32_t element = SingleElement(chars[i]);
            if (element == UCOL_NULLORDER || ucol_primaryOrder(element) == 0) {
                return false;
            }
            if (i > 0 && ucol_secondaryOrder(element) != commonSecondary) {
                return false;
            }
            commonSecondary = ucol_secondaryOrder(element);
        }
        auto compare = [](UCollator* collator, UChar a, UChar b) {
            return ucol_strcoll(collator, &a, 1, &b, 1);
        };
        std::stable_sort(chars.begin(), chars.end(),
                         [&](UChar a, UChar b) { return compare(tertiary(), a, b) == UCOL_LESS; });
        int primary = 0;
        int tertiary = 0;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (i > 0) {
                if (compare(tertiary_.get(), chars[i - 1], chars[i]) != UCOL_LESS) {
                    return false;  // two printable characters that collate as identical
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
    int32_t SingleElement(UChar c) const {
        UErrorCode status = U_ZERO_ERROR;
        UCollationElements* elements = ucol_openElements(tertiary(), &c, 1, &status);
        if (U_FAILURE(status)) {
            return UCOL_NULLORDER;
        }
        const int32_t first = ucol_next(elements, &status);
        const int32_t second = ucol_next(elements, &status);
        ucol_closeElements(elements);
        return U_SUCCESS(status) && second == UCOL_NULLORDER ? first : UCOL_NULLORDER;
    }

    // A contraction starting in ASCII would make two characters one element.
    bool AsciiHasNoContractions() {
        UErrorCode status = U_ZERO_ERROR;
        USet* contractions = uset_openEmpty();
        ucol_getContractionsAndExpansions(tertiary(), contractions, nullptr, false, &status);
        bool none = U_SUCCESS(status);
        UChar buffer[16];
        for (int32_t i = 0; none && i < uset_getItemCount(contractions); ++i) {
            UChar32 start = 0;
            UChar32 end = 0;
            const int32_t length = uset_getItem(contractions, i, &start, &end, buffer, 16, &status);
            if (length > 0 && buffer[0] >= kFirstPrintable && buffer[0] <= kLastPrintable) {
                none = false;
            }
        }
        uset_close(contractions);
        return none && U_SUCCESS(status);
    }

    // Every byte whose character is, at primary strength, equal to nothing or to a text
    // of printable ASCII gets that text's ranks. Characters that begin a contraction keep
    // kUnmapped: their elements depend on what follows.
    void BuildPrimaryExpansions() {
        const std::u16string starters = ContractionStarters();
        for (int byte = 1; byte < 256; ++byte) {
            Expansion& e = expansion_[byte];
            const UChar u = Cp1252ToUnicode(static_cast<unsigned char>(byte));
            if (byte >= kFirstPrintable && byte <= kLastPrintable) {
                e.count = 1;
                e.rank[0] = primary_[byte];
            } else if (starters.find(u) == std::u16string::npos) {
                MapToAscii(u, e);
            }
        }
    }

    void MapToAscii(UChar u, Expansion& e) const {
        auto primaryEqual = [this, u](const char16_t* text, int32_t length) {
            return ucol_strcoll(primaryOnly_.get(), &u, 1, reinterpret_cast<const UChar*>(text), length) ==
                   UCOL_EQUAL;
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

    // The first characters of the collator's contractions.
    std::u16string ContractionStarters() const {
        UErrorCode status = U_ZERO_ERROR;
        USet* contractions = uset_openEmpty();
        ucol_getContractionsAndExpansions(tertiary(), contractions, nullptr, false, &status);
        std::u16string starters;
        UChar buffer[32];
        for (int32_t i = 0; U_SUCCESS(status) && i < uset_getItemCount(contractions); ++i) {
            UChar32 start = 0;
            UChar32 end = 0;
            const int32_t length = uset_getItem(contractions, i, &start, &end, buffer, 32, &status);
            if (length > 0) {
                starters += static_cast<char16_t>(buffer[0]);
            } else if (length == 0) {
                for (UChar32 c = start; c <= end && c <= 0xFFFF; ++c) {
                    starters += static_cast<char16_t>(c);
                }
            }
        }
        uset_close(contractions);
        return starters;
    }

    CollatorPtr tertiary_;
    CollatorPtr secondary_;
    CollatorPtr primaryOnly_;
    bool asciiFast_ = false;
    std::array<Expansion, 256> expansion_{};
    // Indexed by any byte; 0 for the zero byte and every byte outside printable ASCII.
    std::array<unsigned char, 256> primary_{};
    std::array<unsigned char, 256> tertiaryRank_{};
};

const FrenchCollation& Collation() {
    static const FrenchCollation* collation = new FrenchCollation;  // usable by static destructors
    return *collation;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

int CompareBytes(const char* a, const char* b) {
    return Sign(std::strcmp(a, b));
}

// Byte order after folding Unicode case; the tie-break of lstrcmpi.
int CompareFolded(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const UChar32 ca = u_foldCase(Cp1252ToUnicode(static_cast<unsigned char>(*a)), U_FOLD_CASE_DEFAULT);
        const UChar32 cb = u_foldCase(Cp1252ToUnicode(static_cast<unsigned char>(*b)), U_FOLD_CASE_DEFAULT);
        if (ca != cb || ca == 0) {
            return Sign(ca - cb);
        }
    }
}

int Collate(UCollator* collator, const char* a, const char* b) {
    const Utf16Text ua(a);
    const Utf16Text ub(b);
    return Sign(ucol_strcoll(collator, ua.data(), ua.length(), ub.data(), ub.length()));
}

// Result of walking two texts while both hold printable ASCII characters.
enum class AsciiWalk { kDecided, kEqualPrimary, kNotAscii };

// Compares primary ranks position by position. The first primary difference decides
// the collator's answer (no ASCII character joins a neighbour into one element), so the
// walk stops there; `tertiary` receives the first tertiary difference met on the way.
// kNotAscii as soon as either text has any other byte at the current position.
// `a` and `b` are left where the walk stopped.
AsciiWalk WalkAscii(const FrenchCollation& c, const char*& a, const char*& b, int& order, int& tertiary) {
    tertiary = 0;
    // Identical printable characters add nothing at any level: skip them first.
    while (*a == *b && c.primaryRank(*a) != 0) {
        ++a;
        ++b;
    }
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        if (ca == 0 && cb == 0) {
            return AsciiWalk::kEqualPrimary;
        }
        const int ra = c.primaryRank(ca);
        const int rb = c.primaryRank(cb);
        if ((ra == 0 && ca != 0) || (rb == 0 && cb != 0)) {
            return AsciiWalk::kNotAscii;
        }
        if (ra != rb) {
            order = Sign(ra - rb);
            return AsciiWalk::kDecided;
        }
        if (tertiary == 0) {
            tertiary = Sign(c.tertiaryRank(ca) - c.tertiaryRank(cb));
        }
    }
}

// Yields the primary ranks of a text one by one: 0 at its end, -1 at a byte that has no
// ranks (kUnmapped).
class PrimaryStream {
  public:
    PrimaryStream(const FrenchCollation& c, const char* text)
        : c_(c), p_(reinterpret_cast<const unsigned char*>(text)) {}
    int Next() {
        while (left_ == 0) {
            if (*p_ == 0) {
                return 0;
            }
            const FrenchCollation::Expansion& e = c_.expansion(*p_++);
            if (e.count == FrenchCollation::kUnmapped) {
                return -1;
            }
            pending_ = e.rank;
            left_ = e.count;
        }
        --left_;
        return *pending_++;
    }

  private:
    const FrenchCollation& c_;
    const unsigned char* p_;
    const unsigned char* pending_ = nullptr;
    int left_ = 0;
};

// Compares the primary ranks of two texts of any bytes. True when a primary difference
// decides (the first one does, whatever follows), false when the primaries are equal
// or a byte without ranks is met: then the collator itself must decide.
bool WalkPrimary(const FrenchCollation& c, const char* a, const char* b, int& order) {
    PrimaryStream sa(c, a);
    PrimaryStream sb(c, b);
    for (;;) {
        const int ra = sa.Next();
        const int rb = sb.Next();
        if (ra < 0 || rb < 0 || (ra == 0 && rb == 0)) {
            return false;
        }
        if (ra != rb) {
            order = Sign(ra - rb);
            return true;
        }
    }
}

int AsciiFolded(const char* a, const char* b) {
    return Sign(stricmp(a, b));
}

}  // namespace

int CollateCaseSensitiveSlow(const char* a, const char* b) {
    const int order = Collate(Collation().tertiary(), a, b);
    return order != 0 ? order : CompareBytes(a, b);
}

int CollateIgnoreCaseSlow(const char* a, const char* b) {
    const int order = Collate(Collation().secondary(), a, b);
    return order != 0 ? order : CompareFolded(a, b);
}

bool AsciiFastPathAvailable() {
    return Collation().asciiFast();
}

}  // namespace platform

using namespace platform;

int lstrcmp(LPCSTR a, LPCSTR b) {
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    const FrenchCollation& c = Collation();
    int order = 0;
    int tertiary = 0;
    const char* restA = a;
    const char* restB = b;
    switch (c.asciiFast() ? WalkAscii(c, restA, restB, order, tertiary) : AsciiWalk::kNotAscii) {
        case AsciiWalk::kDecided:
            return order;
        case AsciiWalk::kEqualPrimary:
            return tertiary != 0 ? tertiary : CompareBytes(a, b);
        case AsciiWalk::kNotAscii:
            if (c.asciiFast() && WalkPrimary(c, restA, restB, order)) {
                return order;  // the primaries up to the rests were equal
            }
            break;
    }
    return CollateCaseSensitiveSlow(a, b);
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    const FrenchCollation& c = Collation();
    int order = 0;
    int tertiary = 0;
    const char* restA = a;
    const char* restB = b;
    switch (c.asciiFast() ? WalkAscii(c, restA, restB, order, tertiary) : AsciiWalk::kNotAscii) {
        case AsciiWalk::kDecided:
            return order;
        case AsciiWalk::kEqualPrimary:
            return AsciiFolded(a, b);
        case AsciiWalk::kNotAscii:
            if (c.asciiFast() && WalkPrimary(c, restA, restB, order)) {
                return order;  // the primaries up to the rests were equal
            }
            break;
    }
    return CollateIgnoreCaseSlow(a, b);
}
