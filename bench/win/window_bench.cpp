// The window layer under volume: 100,000 adds to a sorted list box against as many to an
// unsorted one (the goal: within twice its time), in random order (the names share a long
// prefix, as the worst case of the sort prefixes) and in their sorted order (as a list is
// filled from the database's index), and 100,000 windows made and destroyed
// under a loop of PeekMessage only, whose memory must stay flat (counter rss_growth_kb,
// the resident size after the cycles less that after the first thousand).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/win/kernel/lstring.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/winuser.h"

namespace {

std::vector<std::string> Names(int count) {
    std::mt19937 random(11);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("Acteur " + std::to_string(random() % 1000000) + " " + std::to_string(i));
    }
    return names;
}

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

void Adds(benchmark::State& state, DWORD style, bool inOrder = false) {
    platform::user::EnsureApplication();
    std::vector<std::string> names = Names(100000);
    if (inOrder) {
        std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return lstrcmpi(a.c_str(), b.c_str()) < 0;
        });
        // Copied, so that the texts lie in memory in the order they are read, as in random order.
        names = std::vector<std::string>(names.begin(), names.end());
    }
    const HWND frame = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 300, 300, 0, 0, 0, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VSCROLL | style, 0, 0, 200, 200, frame,
                                       static_cast<HMENU>(1), 0, nullptr);
        state.ResumeTiming();
        for (const std::string& name : names) {
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        benchmark::DoNotOptimize(SendMessage(list, LB_GETCOUNT, 0, 0));
        state.PauseTiming();  // only the adds are measured
        DestroyWindow(list);
        Pump();
        state.ResumeTiming();
    }
    DestroyWindow(frame);
}

void BM_ListBoxAdds_ours(benchmark::State& state) {
    Adds(state, LBS_SORT);
}
void BM_ListBoxAdds_baseline(benchmark::State& state) {
    Adds(state, 0);
}
void BM_ListBoxAddsInOrder_ours(benchmark::State& state) {
    Adds(state, LBS_SORT, true);
}
void BM_ListBoxAddsInOrder_baseline(benchmark::State& state) {
    Adds(state, 0, true);
}

// What no sorted list can save, for the same names: each one's sort prefix and a binary
// search (without a branch per step) among all 100,000 prefixes in one sorted array, with
// nothing inserted: the floor under BM_ListBoxAdds_ours less BM_ListBoxAdds_baseline.
void BM_SortedAddsSearchFloor(benchmark::State& state) {
    using Key = unsigned __int128;
    const std::vector<std::string> names = Names(100000);
    std::vector<Key> sorted;
    for (const std::string& name : names) {
        sorted.push_back(platform::SortKey(name.c_str()));
    }
    std::sort(sorted.begin(), sorted.end());
    for (auto _ : state) {
        std::size_t sum = 0;
        for (const std::string& name : names) {
            const Key mine = platform::SortKey(name.c_str());
            const Key* base = sorted.data();
            for (std::size_t n = sorted.size(); n > 1;) {
                const std::size_t half = n / 2;
                __builtin_prefetch(base + half / 2);
                __builtin_prefetch(base + half + half / 2);
                base = mine < base[half] ? base : base + half;
                n -= half;
            }
            sum += static_cast<std::size_t>(base - sorted.data());
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Deleting the first item of a list of 1,000,000 (each deletion moves one chunk, not the
// whole list).
void BM_ListBoxDeleteFirstOf1M(benchmark::State& state) {
    platform::user::EnsureApplication();
    const HWND frame = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 300, 300, 0, 0, 0, nullptr);
    const HWND list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VSCROLL, 0, 0, 200, 200, frame,
                                   static_cast<HMENU>(1), 0, nullptr);
    for (int i = 0; i < 1000000; ++i) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Acteur"));
    }
    for (auto _ : state) {
        SendMessage(list, LB_DELETESTRING, 0, 0);
        state.PauseTiming();
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Acteur"));
        state.ResumeTiming();
    }
    DestroyWindow(frame);
    Pump();
}

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return resident * 4;
}

void BM_CreateDestroyPeekOnly(benchmark::State& state) {
    platform::user::EnsureApplication();
    const HWND frame = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 300, 300, 0, 0, 0, nullptr);
    long growth = 0;
    for (auto _ : state) {
        long after1000 = 0;
        for (int i = 0; i < 100000; ++i) {
            const HWND child = CreateWindow("STATIC", "x", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, frame,
                                            static_cast<HMENU>(2), 0, nullptr);
            DestroyWindow(child);
            Pump();
            if (i == 1000) {
                after1000 = ResidentKb();
            }
        }
        growth = ResidentKb() - after1000;
    }
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
    DestroyWindow(frame);
}

// 8,000 windows destroyed at once (in one handler), then the one loop turn that frees them
// all: linear, where it was quadratic.
void BM_FreeManyAtOnce(benchmark::State& state) {
    platform::user::EnsureApplication();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const HWND frame = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 300, 300, 0, 0, 0, nullptr);
        std::vector<HWND> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(CreateWindow("STATIC", "x", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, frame,
                                            static_cast<HMENU>(2), 0, nullptr));
        }
        state.ResumeTiming();
        for (HWND child : children) {
            DestroyWindow(child);
        }
        Pump();
        state.PauseTiming();
        DestroyWindow(frame);
        Pump();
        state.ResumeTiming();
    }
}

// The Down key and the line messages in a several-line edit holding 1 MB: each answers
// from the document's lines, without a copy of the text.
void BM_EditLineMessagesIn1MB(benchmark::State& state) {
    platform::user::EnsureApplication();
    std::string text;
    while (text.size() < 1000000) {
        text += "Une ligne de texte assez longue pour remplir la fen\xEAtre.\r\n";
    }
    const HWND frame = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 300, 300, 0, 0, 0, nullptr);
    const HWND edit = CreateWindow("EDIT", text.c_str(), WS_CHILD | ES_MULTILINE | WS_VSCROLL, 0, 0, 280, 280,
                                   frame, static_cast<HMENU>(3), 0, nullptr);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(60000, 60000));  // positions are 16-bit
    for (auto _ : state) {
        SendMessage(edit, WM_KEYDOWN, VK_DOWN, 0);
        benchmark::DoNotOptimize(SendMessage(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
        benchmark::DoNotOptimize(SendMessage(edit, EM_GETSEL, 0, 0));
        SendMessage(edit, WM_KEYDOWN, VK_UP, 0);
    }
    DestroyWindow(frame);
    Pump();
}

BENCHMARK(BM_EditLineMessagesIn1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeManyAtOnce)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBoxAdds_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListBoxAdds_baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListBoxAddsInOrder_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListBoxAddsInOrder_baseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortedAddsSearchFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListBoxDeleteFirstOf1M)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_CreateDestroyPeekOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
