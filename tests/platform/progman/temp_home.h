// A temporary home for the program manager tests: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME
// point into a fresh directory holding an installation (an executable "bobx", an image
// "bobx.png" and a text file); everything is removed and the variables restored after.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace progman_test {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class TempHome {
  public:
    TempHome() {
        char pattern[] = "/tmp/progman-test-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        root = pattern;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        install = root / "home" / "bobinex";
        WriteText(install / "bobx", "#!/bin/sh\n");
        fs::permissions(install / "bobx",
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
        WriteText(install / "bobx.png", "\x89PNG\r\n\x1A\n");
        WriteText(install / "LISEZMOI.TXT", "texte\n");
    }

    ~TempHome() {
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    // Every file under the root that is not part of the installation, in order.
    std::vector<fs::path> WrittenFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_directory() && entry.path().parent_path() != install) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path root;
    fs::path install;

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace progman_test
