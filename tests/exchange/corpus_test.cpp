// Runs every file of the import fuzzer's corpus through the line reader and LigneImport over
// a temporary collection: no input may crash the import, every line gets an outcome, and a
// second import of the same file adds nothing. Each file is imported inside a transaction
// that is then rolled back, so that every file starts from the same empty collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "platform/recnet/database.h"
#include "tests/support/temp_collection.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    const char* fixtures = std::getenv("BOBX_TEST_FIXTURES");
    if (fixtures == nullptr) {
        return files;
    }
    for (const auto& entry : fs::directory_iterator(fs::path(fixtures) / "exchange" / "corpus")) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ImportCorpus, EveryInputImportsOnceAndOnlyOnce) {
    const std::vector<std::string> files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    TempCollection collection;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        DbTransaction undone(DbVdtk);
        const exchange::ExchangeReport first = exchange::ImportCollection(file.c_str());
        ASSERT_TRUE(first.Ok());
        long counted = 0;
        for (long count : first.outcomes) {
            counted += count;
        }
        EXPECT_EQ(counted, first.lines);
        const exchange::ExchangeReport second = exchange::ImportCollection(file.c_str());
        ASSERT_TRUE(second.Ok());
        EXPECT_EQ(second.records, 0);
        EXPECT_EQ(second.links, 0);
        EXPECT_EQ(second.lines, first.lines);
    }
}

}  // namespace
