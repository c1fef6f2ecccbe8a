// Test support: a temporary collection bound for one test (see temp_collection.h).
#include "tests/support/temp_collection.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/bobxdat.h"

namespace {

// Aborts instead of throwing or recording a failure, so no test runs on in the wrong directory. No
// destructors run, so a directory already made stays behind.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "TempCollection: %s\n", what.c_str());
    std::abort();
}

}  // namespace

std::string TempCollection::ShippedSchema() {
    return BOBX_DIST_DIR "/bobinot.dbd";
}

std::string TempCollection::Fixture(const std::string& relative) {
    return BOBX_FIXTURES_DIR "/" + relative;
}

std::string TempCollection::Program(const std::string& name) {
    return BOBX_BIN_DIR "/" + name;
}

TempCollection::TempCollection() : TempCollection(ShippedSchema()) {}

TempCollection::TempCollection(const std::string& schemaPath) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bobx-XXXXXX").string();
    // mkdtemp replaces the six X's inside the string itself, so pattern holds the real name from
    // here on.
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot make a temporary directory");
    }
    path_ = pattern;
    std::error_code error;
    std::filesystem::copy_file(schemaPath, path_ + "/bobinot.dbd", error);
    if (error) {
        Fail("cannot copy " + schemaPath + ": " + error.message());
    }
    // The old directory must be read before the change, and the change must come before
    // BindDatabase, which is given no path.
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
    BindDatabase();
}

TempCollection::~TempCollection() {
    UnbindDatabase();
    std::error_code error;
    // Leave the directory before removing it. The error_code overloads report failures without
    // throwing, which a destructor must not do.
    std::filesystem::current_path(previous_, error);
    std::filesystem::remove_all(path_, error);
}
