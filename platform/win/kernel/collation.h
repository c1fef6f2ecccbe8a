// The French collation behind lstrcmp and lstrcmpi: ICU collators opened once for the
// process, and rank tables derived from them that let most comparisons be decided
// without ICU's full compare. Internal to KERNEL.
#pragma once

#include <unicode/ucol.h>

#include <array>
#include <memory>
#include <string>

namespace platform {

class FrenchCollation {
  public:
    FrenchCollation();
    FrenchCollation(const FrenchCollation&) = delete;
    FrenchCollation& operator=(const FrenchCollation&) = delete;

    // Collators of tertiary strength (case counts) and of secondary strength (accents
    // count, case does not). ICU's comparison is const and may be shared by threads.
    UCollator* tertiary() const { return tertiary_.get(); }
    UCollator* secondary() const { return secondary_.get(); }

    // Whether the tables below hold (true for French; false would mean ICU decides all).
    bool tablesValid() const { return tablesValid_; }

    // Printable ASCII only (0 for every other byte): the primary rank is the class of
    // characters equal at secondary strength, numbered in collation order from 1; the
    // tertiary rank orders the members of a class (lower case before upper case).
    unsigned char primaryRank(unsigned char c) const { return primary_[c]; }
    unsigned char tertiaryRank(unsigned char c) const { return tertiaryRank_[c]; }

    // The primary ranks any byte stands for: none for an ignorable byte, one for most,
    // two or three for ligatures such as œ or "…"; kUnmapped when they are not ranks of
    // printable ASCII characters.
    static constexpr unsigned char kUnmapped = 0xFF;
    struct Expansion {
        unsigned char count = kUnmapped;
        unsigned char rank[3] = {};
    };
    const Expansion& expansion(unsigned char c) const { return expansion_[c]; }

  private:
    struct CollatorCloser {
        void operator()(UCollator* collator) const { ucol_close(collator); }
    };
    using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

    bool BuildAsciiRanks();
    int32_t SingleElement(char16_t c) const;
    bool ContractionStarters(std::u16string& starters) const;
    void BuildExpansions(const std::u16string& starters);
    void MapToAscii(char16_t u, Expansion& e) const;

    CollatorPtr tertiary_;
    CollatorPtr secondary_;
    CollatorPtr primaryOnly_;
    bool tablesValid_ = false;
    std::array<unsigned char, 256> primary_{};
    std::array<unsigned char, 256> tertiaryRank_{};
    std::array<Expansion, 256> expansion_{};
};

// The process's collation, made on first use and never destroyed (static destructors
// may still compare texts).
const FrenchCollation& Collation();

}  // namespace platform
