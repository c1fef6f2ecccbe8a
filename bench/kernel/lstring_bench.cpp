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

// Titles as the collection holds them: mostly ASCII words, some accented (CP1252).
std::vector<std::string> Titles(bool accented) {
    static const char* const words[] = {"le",     "la", "les",  "Jour",    "nuit", "Am\xE9lie", "\xE9t\xE9",
                                        "Retour", "du", "Jedi", "Cit\xE9", "peur", "L'Homme",   "2001"};
    std::mt19937 random(42);
    std::vector<std::string> titles(100000);
    for (std::string& title : titles) {
        const int count = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < count; ++i) {
            const char* word = words[random() % std::size(words)];
            if (!accented && std::strpbrk(word, "\xE9") != nullptr) {
                word = "Alien";
            }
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
    const std::vector<std::string> titles = Titles(accented);
    std::vector<const char*> order;
    for (auto _ : state) {
        state.PauseTiming();
        order.clear();
        for (const std::string& t : titles) {
            order.push_back(t.c_str());
        }
        state.ResumeTiming();
        std::stable_sort(order.begin(), order.end(), less);
        benchmark::DoNotOptimize(order.data());
    }
}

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
