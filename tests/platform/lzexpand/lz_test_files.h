// Helpers of the SZDD tests: a temporary directory, whole-file reads and writes, sample
// contents, and running the mscompress / msexpand tools on files in that directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lztest {

using Bytes = std::vector<std::uint8_t>;

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const Bytes& data) const;
    Bytes Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    std::vector<std::string> Names() const;  // sorted

    // Runs a shell command inside the directory; returns its exit status.
    int Run(const std::string& command) const;

  private:
    std::filesystem::path dir_;
};

Bytes Text(std::size_t size);    // French-looking prose, repetitive as real text is
Bytes Random(std::size_t size);  // incompressible
Bytes FromString(const std::string& text);

}  // namespace lztest
