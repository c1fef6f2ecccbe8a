// Runs every file of the import fuzzer's corpus through the import over a temporary
// collection: no input may crash it, every line of an exchange file gets an outcome and a
// second import adds nothing, and a file refused as no exchange file adds nothing (its lines
// still go through LigneImport one by one, so that the line code meets every input). Each
// file is imported inside a transaction that is then rolled back, so that every file starts
// from the same empty collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "exchange/lineio.h"
#include "platform/recnet/database.h"
#include "tests/exchange/test_files.h"
#include "tests/support/temp_collection.h"

namespace {

namespace fs = std::filesystem;
using exchange_test::Records;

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

// Every line of the file through LigneImport, whatever the file holds; the number of lines.
long EveryLineThroughLigneImport(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    exchange::LineReader reader(file);
    std::string_view line;
    long lines = 0;
    while (reader.Next(line)) {
        LIGNE ligne(line);
        LigneImport(ligne);
        ++lines;
    }
    std::fclose(file);
    return lines;
}

TEST(ImportCorpus, EveryInputImportsOnceAndOnlyOnce) {
    const std::vector<std::string> files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    TempCollection collection;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        DbTransaction undone(DbVdtk);
        const exchange::ExchangeReport first = exchange::ImportCollection(file.c_str());
        if (first.status == exchange::ExchangeStatus::NotExchangeFile) {
            EXPECT_EQ(first.lines, 0) << "refused before any line was taken";
            EXPECT_EQ(Records(), 0);
            EXPECT_GT(EveryLineThroughLigneImport(file), 0);
            continue;
        }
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
