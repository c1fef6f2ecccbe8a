// lstrcmp and lstrcmpi. A comparison walks both texts through the collation's rank
// tables (collation.h) while they decide it: printable ASCII at all levels, any mapped
// byte at the primary level, where the first difference decides. Everything else goes
// to ICU itself, on the texts converted to UTF-16. Tests compare both paths.
#include "platform/win/kernel/lstring.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/win/kernel/collation.h"
#include "platform/win/kernel/cp1252.h"
#include "platform/win/kernel/lstring_internal.h"

namespace platform {
namespace {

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
    return Collation().tablesValid();
}

// The walk of WalkPrimary as bytes: where the primary ranks of two texts differ, the first
// difference decides, and a text whose ranks end first sorts first. Only the bytes that
// give the first `size` ranks are read: what follows cannot change a difference before.
bool SortPrefix(LPCSTR text, unsigned char* prefix, std::size_t size) {
    std::memset(prefix, 0, size);
    const FrenchCollation& c = Collation();
    if (text == nullptr || !c.tablesValid()) {
        return false;
    }
    PrimaryStream ranks(c, text);
    std::size_t filled = 0;
    while (filled < size) {
        const int rank = ranks.Next();
        if (rank < 0) {
            std::memset(prefix, 0, size);
            return false;
        }
        if (rank == 0) {
            break;
        }
        prefix[filled++] = static_cast<unsigned char>(rank);
    }
    return filled > 0;
}

unsigned __int128 SortKey(LPCSTR text) {
    unsigned char prefix[16];
    if (!SortPrefix(text, prefix, sizeof prefix)) {
        return 0;
    }
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, prefix, 8);
    std::memcpy(&low, prefix + 8, 8);
    return static_cast<unsigned __int128>(__builtin_bswap64(high)) << 64 | __builtin_bswap64(low);
}

}  // namespace platform

using namespace platform;

namespace {

// The two locale-aware comparisons differ only in how they settle texts whose letters
// agree: by case (lstrcmp) or not at all (lstrcmpi).
int CompareCollated(LPCSTR a, LPCSTR b, bool caseSensitive) {
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    if (std::strcmp(a, b) == 0) {
        return 0;  // the same bytes: quickest answered here (lists hold many equal keys)
    }
    const FrenchCollation& c = Collation();
    int order = 0;
    int tertiary = 0;
    const char* restA = a;
    const char* restB = b;
    switch (c.tablesValid() ? WalkAscii(c, restA, restB, order, tertiary) : AsciiWalk::kNotAscii) {
        case AsciiWalk::kDecided:
            return order;
        case AsciiWalk::kEqualPrimary:
            if (!caseSensitive) {
                return AsciiFolded(a, b);
            }
            return tertiary != 0 ? tertiary : CompareBytes(a, b);
        case AsciiWalk::kNotAscii:
            if (c.tablesValid() && WalkPrimary(c, restA, restB, order)) {
                return order;  // the primaries up to the rests were equal
            }
            break;
    }
    return caseSensitive ? CollateCaseSensitiveSlow(a, b) : CollateIgnoreCaseSlow(a, b);
}

}  // namespace

int lstrcmp(LPCSTR a, LPCSTR b) { return CompareCollated(a, b, true); }

int lstrcmpi(LPCSTR a, LPCSTR b) { return CompareCollated(a, b, false); }
