// Test support for the exchange tests: whole files read and written as bytes, the names in
// a folder, and the number of records of a type by a key-order walk, and of all types together.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "data/bobxdat.h"
#include "data/database.h"

namespace exchange_test {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline long Count(DbRecord& rcd) {
    long count = 0;
    for (int status = rcd.GetFirst(); status == 0; status = rcd.GetNext()) {
        ++count;
    }
    return count;
}

inline long Records() {
    return Count(RcdActeur) + Count(RcdCast) + Count(RcdFilm) + Count(RcdGenre) + Count(RcdRealisateur) +
           Count(RcdReferenceK7);
}

}  // namespace exchange_test
