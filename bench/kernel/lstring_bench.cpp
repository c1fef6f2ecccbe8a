// Sorting 100,000 film titles with the locale-aware comparisons against a plain strcmp
// sort of the same texts: what a list window pays for its collation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/win/kernel/lstring.h"

namespace {

// Titles as a collection holds them, nearly all different: words of a French and
// English vocabulary, some accented (CP1252); without accents, the accented words are
// replaced by plain ones.
std::vector<std::string> Titles(bool accented) {
    // The vocabulary without accents, plain ASCII. It serves both kinds of title, so the accented
    // collection is a mix of the two tables.
    static const char* const plain[] = {
        "le",         "la",    "les",   "Jour",  "nuit", "Retour",  "du",       "Jedi",    "peur",
        "L'Homme",    "2001",  "Alien", "Star",  "Wars", "Dernier", "Tango",    "Paris",   "Les",
        "Aventures",  "Rabbi", "Jacob", "Grand", "Bleu", "Blues",   "Brothers", "Mission", "Impossible",
        "Apocalypse", "Now",   "Rocky", "III",   "de",   "et",      "un",       "Parrain", "Vertigo"};
    // The bytes are CP1252, one per accented letter. "\xC9" "cole" is split because a hex escape
    // takes in as many hex digits as follow, and the c would be read as one.
    static const char* const french[] = {"Am\xE9lie",  "\xE9t\xE9", "Cit\xE9",     "Fr\xE8res",
                                         "Ch\xE2teau", "F\xEAte",   "C\x9Cur",     "No\xEBl",
                                         "Gar\xE7on",  "\xC9" "cole",  "Derni\xE8re", "Po\xE8te"};
    // The fixed seed makes repeated calls return the same titles, so both sides of a comparison
    // sort identical input.
    std::mt19937 random(42);
    std::vector<std::string> titles(100000);
    for (std::string& title : titles) {
        const int count = 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < count; ++i) {
            // The draw is made even when accented is false, and either table then takes one more
            // draw. Both collections therefore have the same word counts and share their plain
            // words, differing only where a French word was picked.
            const bool pickFrench = random() % 4 == 0;
            const char* word = pickFrench && accented ? french[random() % std::size(french)]
                                                      : plain[random() % std::size(plain)];
            if (i > 0) {
                title += ' ';
            }
            title += word;
        }
    }
    return titles;
}

template <typename Less>
void SortTitles(benchmark::State& state, bool accented, Less less) {
    // The vector sorted below holds pointers into these strings, so they must stay alive and
    // unmodified through the loop.
    const std::vector<std::string> titles = Titles(accented);
    std::vector<const char*> order;
    for (auto _ : state) {
        // The previous iteration left the pointers sorted, so they are put back in generated order
        // with the clock stopped. Otherwise later iterations would time an already sorted list.
        state.PauseTiming();
        order.clear();
        for (const std::string& t : titles) {
            order.push_back(t.c_str());
        }
        state.ResumeTiming();
        // Only pointers move, so the time goes to comparisons rather than string copies. Titles
        // that compare equal keep their generated order.
        std::stable_sort(order.begin(), order.end(), less);
        benchmark::DoNotOptimize(order.data());
    }
}

// The test below zero turns a three-way result into the strict less the sort requires: equal
// titles must give false both ways round.
auto Lstrcmpi = [](const char* a, const char* b) { return lstrcmpi(a, b) < 0; };
auto Lstrcmp = [](const char* a, const char* b) { return lstrcmp(a, b) < 0; };
auto Strcmp = [](const char* a, const char* b) { return std::strcmp(a, b) < 0; };

void BM_SortAsciiIgnoreCaseOurs(benchmark::State& s) {
    SortTitles(s, false, Lstrcmpi);
}
void BM_SortAsciiIgnoreCaseBaseline(benchmark::State& s) {
    SortTitles(s, false, Strcmp);
}
void BM_SortAccentedIgnoreCaseOurs(benchmark::State& s) {
    SortTitles(s, true, Lstrcmpi);
}
void BM_SortAccentedIgnoreCaseBaseline(benchmark::State& s) {
    SortTitles(s, true, Strcmp);
}
void BM_SortAccentedCaseSensitiveOurs(benchmark::State& s) {
    SortTitles(s, true, Lstrcmp);
}
void BM_SortAccentedCaseSensitiveBaseline(benchmark::State& s) {
    SortTitles(s, true, Strcmp);
}

}  // namespace

BENCHMARK(BM_SortAsciiIgnoreCaseOurs)->Name("SortAsciiTitlesLstrcmpi/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAsciiIgnoreCaseBaseline)
    ->Name("SortAsciiTitlesLstrcmpi/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAccentedIgnoreCaseOurs)
    ->Name("SortAccentedTitlesLstrcmpi/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAccentedIgnoreCaseBaseline)
    ->Name("SortAccentedTitlesLstrcmpi/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAccentedCaseSensitiveOurs)
    ->Name("SortAccentedTitlesLstrcmp/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAccentedCaseSensitiveBaseline)
    ->Name("SortAccentedTitlesLstrcmp/baseline")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
