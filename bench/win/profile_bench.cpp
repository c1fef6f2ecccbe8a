// Profile reads of large files: one lookup in a section of 80,000 keys (the goal: under a
// millisecond, once the file is indexed) and the key list of a 32,000-key section, against
// a lookup in a small file as the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/kernel/profile.h"

namespace {

std::string MakeProfile(const char* name, int keys) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "[first]\r\nx=1\r\n[big]\r\n";
    for (int i = 0; i < keys; ++i) {
        out << "key" << i << "=value " << i << "\r\n";
    }
    return path;
}

void Lookup(benchmark::State& state, int keys) {
    const std::string path = MakeProfile(keys > 100 ? "bench80k.ini" : "bench10.ini", keys);
    char buffer[64];
    GetPrivateProfileString("big", "key0", "", buffer, sizeof buffer, path.c_str());  // indexed once
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            GetPrivateProfileString("big", "missing key", "", buffer, sizeof buffer, path.c_str()));
        benchmark::DoNotOptimize(
            GetPrivateProfileString("BIG", "key79999", "", buffer, sizeof buffer, path.c_str()));
    }
    std::remove(path.c_str());
}

void BM_ProfileLookup_ours(benchmark::State& state) {
    Lookup(state, 80000);
}
void BM_ProfileLookup_baseline(benchmark::State& state) {
    Lookup(state, 10);
}

// The first read of a file (reading and indexing it) and the listing of its keys.
void BM_ProfileReadAndList32000(benchmark::State& state) {
    const std::string path = MakeProfile("bench32k.ini", 32000);
    std::vector<char> buffer(32000 * 16);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::app) << "k=v\r\n";  // a changed file is read again
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetPrivateProfileString("big", nullptr, "", buffer.data(),
                                                         static_cast<int>(buffer.size()), path.c_str()));
    }
    std::remove(path.c_str());
}

BENCHMARK(BM_ProfileLookup_ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileLookup_baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileReadAndList32000)->Unit(benchmark::kMillisecond);

}  // namespace
