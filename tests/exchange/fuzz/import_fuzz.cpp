// libFuzzer target for the import: the line reader, LIGNE and LigneImport over a real,
// temporary collection. Each input runs inside a transaction that is rolled back, so every
// input starts from the same empty database.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "exchange/lineio.h"
#include "platform/recnet/database.h"

namespace {

void OpenTemporaryCollection() {
    char pattern[] = "/tmp/bobx-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (dir == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    std::filesystem::copy_file(std::filesystem::path(BOBX_SOURCE_ROOT) / "dist" / "bobinot.dbd",
                               std::filesystem::path(dir) / "bobinot.dbd");
    // The database is found in the current directory; once open it holds its files by full
    // path, so the fuzzer goes back to where it was started (its corpus paths are relative).
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    BindDatabase();
    std::filesystem::current_path(started);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenTemporaryCollection();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;  // fmemopen refuses an empty buffer
    }
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return 0;
    }
    DbTransaction outer(DbVdtk);  // never committed: the import's own commit is undone
    exchange::ImportStream(file);
    // A file refused as a whole (a NUL byte) still has its lines read one by one.
    std::rewind(file);
    exchange::LineReader reader(file);
    std::string_view line;
    while (reader.Next(line)) {
        LIGNE ligne(line);
        LigneImport(ligne);
    }
    std::fclose(file);
    return 0;
}
