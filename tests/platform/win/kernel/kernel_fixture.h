// Helpers of the KERNEL tests: a temporary directory removed with its contents, files
// read and written whole, and the fixtures' place.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kernel_test {

// Gives the tests their surroundings: the environment variable, when set, takes precedence over
// the built-in fixtures directory, and TempDir owns a fresh directory from construction to
// destruction. ReadAll and WriteAll work in binary mode, so bytes pass unchanged.
inline std::string FixturesDir() {
    const char* dir = std::getenv("BOBX_TEST_FIXTURES");
    return dir != nullptr ? dir : BOBX_FIXTURES_DIR;
}

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kernel-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so on success the pattern has become
        // the real path.
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace kernel_test
