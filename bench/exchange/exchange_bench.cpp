// Export and import of a generated collection of 100,000 films against plain SQLite
// statements over the same rows, measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/exchange/generated_collection.h"
#include "bench/exchange/plain_store.h"
#include "data/bobxdat.h"
#include "exchange/exchange.h"

namespace {

namespace fs = std::filesystem;

// A working directory for the run, holding the generated file and the databases.
class Workspace {
  public:
    // Times the import and export of one generated exchange file, each beside a plain SQLite
    // version of the same job. The workspace writes that file once, when first asked for, and
    // every benchmark reads it. Opening a collection moves the current directory before binding
    // the database, and closing goes back to the root, so the two calls have to be paired. Any
    // setup failure here aborts, since nothing could be measured without the file.
    Workspace() {
        char pattern[] = "/tmp/bobx-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (dir == nullptr) {
            std::abort();
        }
        root = dir;
        file = (root / "collection.txt").string();
        if (!bench::WriteGeneratedCollection(file)) {
            std::abort();
        }
    }
    ~Workspace() { fs::remove_all(root); }

    // A fresh, empty collection directory with the schema; the current directory moves there.
    void OpenCollection(const std::string& name) {
        const fs::path dir = root / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(BOBX_SOURCE_ROOT) / "dist" / "bobinot.dbd", dir / "bobinot.dbd");
        fs::current_path(dir);
        BindDatabase();
    }
    // Leaving the directory matters because the next OpenCollection of the same name deletes it.
    void CloseCollection() {
        UnbindDatabase();
        fs::current_path(root);
    }

    fs::path root;
    std::string file;
};

Workspace& TheWorkspace() {
    static Workspace workspace;
    return workspace;
}

// Each iteration imports into a new empty collection. Only ImportCollection itself is timed;
// opening, checking and closing happen while the clock is paused.
void ImportOurs(benchmark::State& state) {
    Workspace& ws = TheWorkspace();
    long lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ws.OpenCollection("import-ours");
        state.ResumeTiming();
        const exchange::ExchangeReport report = exchange::ImportCollection(ws.file.c_str());
        state.PauseTiming();
        if (!report.Ok()) {
            state.SkipWithError("import failed");
        }
        lines = report.lines;
        ws.CloseCollection();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void ImportBaseline(benchmark::State& state) {
    Workspace& ws = TheWorkspace();
    long lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path db = ws.root / "import-baseline.sqlite";
        fs::remove(db);
        {
            // The inner block destroys the store while timing is paused, so closing the database
            // is not counted and the file is closed before the next iteration removes it.
            bench::PlainStore store(db.string());
            state.ResumeTiming();
            lines = store.Import(ws.file);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void ExportOurs(benchmark::State& state) {
    Workspace& ws = TheWorkspace();
    // The collection is filled once, before the loop, because an export can be repeated on the
    // same data.
    ws.OpenCollection("export-ours");
    if (!exchange::ImportCollection(ws.file.c_str()).Ok()) {
        state.SkipWithError("import failed");
    }
    long lines = 0;
    for (auto _ : state) {
        const exchange::ExchangeReport report =
            exchange::ExportCollection((ws.root / "export-ours.txt").c_str());
        if (!report.Ok()) {
            state.SkipWithError("export failed");
        }
        lines = report.lines;
    }
    ws.CloseCollection();
    state.counters["lines"] = static_cast<double>(lines);
}

void ExportBaseline(benchmark::State& state) {
    Workspace& ws = TheWorkspace();
    const fs::path db = ws.root / "export-baseline.sqlite";
    fs::remove(db);
    bench::PlainStore store(db.string());
    // Loads the same rows as the other export benchmark, outside the timed loop.
    store.Import(ws.file);
    long lines = 0;
    for (auto _ : state) {
        lines = store.Export((ws.root / "export-baseline.txt").string());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

}  // namespace

// The iteration count is fixed instead of being chosen by the library. UseRealTime reports
// wall-clock time, so waiting for the disk counts too.
BENCHMARK(ImportOurs)->Name("Import/ours")->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(ImportBaseline)
    ->Name("Import/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK(ExportOurs)->Name("Export/ours")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(ExportBaseline)
    ->Name("Export/baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

BENCHMARK_MAIN();
