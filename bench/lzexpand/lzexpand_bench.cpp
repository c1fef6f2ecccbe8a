// SZDD figures on a 50 MB mixed file made here (text, random bytes, runs, fixed records):
//   Expand50MB/ours      LZOpenFile + LZCopy
//   Expand50MB/baseline  libmspack's one-step decompress with its default (stdio) file I/O
//   Compress50MB/ours    CompressSzddFile
//   Compress50MB/baseline mscompress, timed on the first 5 MB and scaled by 10: it moves one
//                        byte per system call, so its time grows linearly (about 1 MB/s).
// Counters: compressed sizes, and on the 5 MB slice ours against mscompress's.
#include "platform/lzexpand/lzexpand.h"
#include "platform/lzexpand/szdd_writer.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileSize = 50 * 1024 * 1024;
// The slice is the first tenth of the same data, so its time scales to the whole by exactly 50 / 5
// = 10.
constexpr std::size_t kSliceSize = 5 * 1024 * 1024;

// Prose of a few thousand made-up words drawn with Zipf frequencies, as natural language is.
class Prose {
  public:
    // Keeps a reference to the caller's generator, which must outlive this object. Building the
    // vocabulary draws from it too, so the order of construction affects the data that follows.
    explicit Prose(std::mt19937& random) : random_(random) {
        static const char* const kSyllables[] = {
            "ca", "sse", "tte", "fil", "m",  "ac",  "teur", "gen",  "re",   "du",  "rée",  "réa",
            "li", "sa",  "pré", "tée", "an", "née", "va",   "leur", "col",  "lec", "tion", "de",
            "la", "le",  "et",  "bo",  "bi", "nex", "mar",  "di",   "jean", "pa",  "ris",  "mon",
            "ta", "gne", "ro",  "man", "ce", "ci",  "né",   "ma",   "ou"};
        std::vector<double> weights;
        // Word number rank gets the weight 1/rank: the first is drawn twice as often as the second
        // and 3000 times as often as the last. The weights need not add up to 1, as
        // discrete_distribution normalises them. The same word may be generated at two ranks.
        for (int rank = 1; rank <= 3000; ++rank) {
            std::string word;
            for (int n = 1 + static_cast<int>(random_() % 4); n > 0; --n) {
                word += kSyllables[random_() % std::size(kSyllables)];
            }
            words_.push_back(word);
            weights.push_back(1.0 / rank);
        }
        pick_ = std::discrete_distribution<int>(weights.begin(), weights.end());
    }

    // Appends 8 to 20 words. The countdown ends at n = 1, where the last word gets a full stop
    // instead of a space; one sentence in five on average then ends its line.
    void Sentence(std::vector<std::uint8_t>& out) {
        for (int n = 8 + static_cast<int>(random_() % 13); n > 0; --n) {
            const std::string& word = words_[static_cast<std::size_t>(pick_(random_))];
            out.insert(out.end(), word.begin(), word.end());
            out.push_back(n > 1 ? ' ' : '.');
        }
        out.push_back(random_() % 5 == 0 ? '\n' : ' ');
    }

  private:
    std::mt19937& random_;
    std::vector<std::string> words_;
    std::discrete_distribution<int> pick_;
};

// Blocks are drawn with odds of 4 in 8 for prose, 2 in 8 for random bytes and 1 in 8 each for runs
// and records. These are odds per block, not shares of the bytes, since the block lengths differ.
// The seed is fixed, so the same build makes the same file again.
std::vector<std::uint8_t> MixedData(std::size_t size) {
    std::mt19937 random(20261230);
    Prose prose(random);
    std::vector<std::uint8_t> out;
    // The loop tests the size only between blocks, so the last one usually runs past the end. The
    // extra room is meant to spare a reallocation then, and the resize below cuts the surplus.
    out.reserve(size + 65536);
    while (out.size() < size) {
        switch (random() % 8) {
            case 0:
            case 1:
            case 2:
            case 3:
                for (int i = 0; i < 200; ++i) {
                    prose.Sentence(out);
                }
                break;
            case 4:
            case 5:  // incompressible
                for (int i = 0; i < 8192; ++i) {
                    out.push_back(static_cast<std::uint8_t>(random()));
                }
                break;
            case 6:  // a run
                // A single byte value repeated 100 to 20,099 times.
                out.insert(out.end(), 100 + random() % 20000, static_cast<std::uint8_t>(random()));
                break;
            default:  // fixed-size records: counters, random fields, padding
                // A record is 24 bytes: a 4-byte counter, a 4-byte random field and 16 zeros, so
                // the block adds 600 * 24 = 14,400 bytes. The counter restarts at 0 in the next
                // such block.
                for (std::uint32_t i = 0; i < 600; ++i) {
                    const std::uint32_t field = static_cast<std::uint32_t>(random());
                    out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(&i),
                               reinterpret_cast<const std::uint8_t*>(&i) + 4);
                    out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(&field),
                               reinterpret_cast<const std::uint8_t*>(&field) + 4);
                    out.insert(out.end(), 16, 0);
                }
        }
    }
    out.resize(size);
    return out;
}

// The files every benchmark works on, made once in a temporary directory.
struct Files {
    fs::path dir;
    fs::path plain, packed, slice, slicePacked;
    // Makes the input once, outside any timing. The streams are temporaries closed at the end of
    // their own statement, so the files are complete before a benchmark opens them by name.
    Files() {
        char pattern[] = "/tmp/bench-lzexpand-XXXXXX";
        dir = ::mkdtemp(pattern);
        plain = dir / "mixed.bin";
        packed = dir / "mixed.bi_";
        slice = dir / "slice.bin";
        const std::vector<std::uint8_t> data = MixedData(kFileSize);
        std::ofstream(plain, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), kFileSize);
        std::ofstream(slice, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), kSliceSize);
        // Both expanders read this one packed file, so they do the same work. The 'n' is the
        // letter that the underscore replaces in mixed.bi_.
        const std::vector<std::uint8_t> compressed = lzexpand::CompressSzdd(data, 'n');
        std::ofstream(packed, std::ios::binary)
            .write(reinterpret_cast<const char*>(compressed.data()),
                   static_cast<std::streamsize>(compressed.size()));
    }
    ~Files() { fs::remove_all(dir); }
};

// The files are made on the first call, which the benchmarks place before their timed loops, and
// are removed when the static is destroyed at normal exit.
Files& TheFiles() {
    static Files files;
    return files;
}

void ExpandOurs(benchmark::State& state) {
    Files& files = TheFiles();
    const std::string target = (files.dir / "ours.out").string();
    // Opening, creating and closing the files are timed with the copy, as the baseline's
    // decompress call also opens and closes its files by name.
    for (auto _ : state) {
        OFSTRUCT of{};
        HFILE source = LZOpenFile(files.packed.c_str(), &of, OF_READ);
        HFILE dest = LZOpenFile(target.c_str(), &of, OF_CREATE);
        LONG copied = LZCopy(source, dest);
        LZClose(source);
        LZClose(dest);
        // LZCopy returns the number of bytes written or a negative error, so this comparison
        // catches both a failure and a short output.
        if (copied != static_cast<LONG>(kFileSize)) {
            state.SkipWithError("LZCopy failed");
        }
    }
    // Counts expanded bytes, not packed ones, so the throughput of the two expanders can be
    // compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void ExpandBaseline(benchmark::State& state) {
    Files& files = TheFiles();
    const std::string target = (files.dir / "mspack.out").string();
    msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(nullptr);
    for (auto _ : state) {
        if (decompressor->decompress(decompressor, files.packed.c_str(), target.c_str()) != MSPACK_ERR_OK) {
            state.SkipWithError("libmspack failed");
        }
    }
    mspack_destroy_szdd_decompressor(decompressor);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// Returns the compressed size, or 0 if the compressor reports anything but kOk. The descriptors
// are opened and closed here, and O_TRUNC lets a later iteration write over the earlier output.
std::uint64_t CompressWithOurs(const fs::path& from, const fs::path& to) {
    int in = ::open(from.c_str(), O_RDONLY);
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    lzexpand::SzddWriteResult result = lzexpand::CompressSzddFile(in, out, 'n');
    ::close(in);
    ::close(out);
    return result.status == lzexpand::SzddWriteStatus::kOk ? result.outputBytes : 0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void CompressOurs(benchmark::State& state) {
    Files& files = TheFiles();
    std::uint64_t size = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        size = CompressWithOurs(files.plain, files.dir / "ours.bi_");
        // With manual timing the library reports this value instead of its own clock.
        state.SetIterationTime(Seconds(start));
    }
    state.counters["bytes_out"] = static_cast<double>(size);
    // The slice is compressed after the loop, so it adds a size to set beside mscompress's without
    // entering the time.
    state.counters["slice_bytes_out"] =
        static_cast<double>(CompressWithOurs(files.slice, files.dir / "slice.bi_"));
}

void CompressBaseline(benchmark::State& state) {
    Files& files = TheFiles();
    const fs::path output = files.dir / "slice.bin_";  // mscompress appends "_"
    const std::string command = "mscompress '" + files.slice.string() + "'";
    for (auto _ : state) {
        fs::remove(output);  // mscompress will not replace a file
        // The clock starts after the old output is removed. It covers the shell and process start
        // as well as the compression, and all of it is scaled: 5 s measured here is reported as 50
        // s.
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("mscompress failed");
        }
        state.SetIterationTime(Seconds(start) * (static_cast<double>(kFileSize) / kSliceSize));
    }
    state.counters["slice_bytes_out"] = static_cast<double>(fs::file_size(output));
}

}  // namespace

// Iterations are repeated until at least 3 seconds have been measured.
BENCHMARK(ExpandOurs)->Name("Expand50MB/ours")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(ExpandBaseline)->Name("Expand50MB/baseline")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(CompressOurs)
    ->Name("Compress50MB/ours")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
// UseManualTime is what makes the scaled figure count. The count is fixed at 2 because a run is
// slow, and the library would otherwise choose the number itself.
BENCHMARK(CompressBaseline)
    ->Name("Compress50MB/baseline")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

BENCHMARK_MAIN();
