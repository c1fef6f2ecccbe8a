// Helpers of the SZDD tests.
#include "tests/platform/lzexpand/lz_test_files.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace lztest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lztest-XXXXXX").string();
    // mkdtemp replaces the X's in place and returns the same buffer, so the pattern has to be a
    // writable string.
    dir_ = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::filesystem::remove_all(dir_);
}

void TempDir::Write(const std::string& name, const Bytes& data) const {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // when Write returns. An existing file is replaced.
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A file that cannot be opened reads as empty; Exists tells the two apart.
Bytes TempDir::Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(const std::string& name) const {
    return std::filesystem::exists(dir_ / name);
}

std::vector<std::string> TempDir::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

int TempDir::Run(const std::string& command) const {
    // The cd happens in the shell that system starts, so the test's own directory does not change.
    int status = std::system(("cd '" + dir_.string() + "' && " + command).c_str());
    // The raw status packs the exit code: 768 stands for exit code 3. A command ended by a signal
    // gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Bytes Text(std::size_t size) {
    static const char* const kWords[] = {
        "la ",    "cassette ", "du ",    "film ", "est ", "prêtée ", "à ",       "Jean ", "depuis ",  "le ",
        "mardi ", "; ",        "durée ", "120 ",  "min",  ".\n",     "Réalisé ", "par ",  "Truffaut "};
    // The fixed seed gives the same bytes on each run, and the few repeated words leave much to
    // compress.
    std::mt19937 random(42);
    Bytes out;
    while (out.size() < size) {
        const std::string word = kWords[random() % std::size(kWords)];
        out.insert(out.end(), word.begin(), word.end());
    }
    // Trims the last word to the exact size, even in the middle of a two-byte letter.
    out.resize(size);
    return out;
}

Bytes Random(std::size_t size) {
    std::mt19937 random(7);
    Bytes out(size);
    for (auto& byte : out) {
        // Keeps the low 8 bits of each number; such bytes offer hardly any repeats to compress.
        byte = static_cast<std::uint8_t>(random());
    }
    return out;
}

Bytes FromString(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace lztest
