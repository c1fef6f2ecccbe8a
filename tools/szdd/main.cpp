// szdd FILE...     compresses each file beside itself (last character of the name -> "_")
// szdd -d FILE...  expands each SZDD file beside itself under the name stored in it
// Exit status: 0 when every file succeeded, 1 when one failed, 2 on a usage error.
#include "platform/lzexpand/szdd_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: szdd [-d] FILE...\n"
    "  without -d: compress each FILE to SZDD beside it, the last character of its name\n"
    "              replaced by \"_\" and kept in the file (a name ending in \"_\" gets \"_\" added)\n"
    "  -d:         expand each SZDD FILE beside it under the name stored in it\n";

}  // namespace

int main(int argc, char** argv) {
    bool expand = false;
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
        } else if (options && std::strcmp(arg, "-d") == 0) {
            expand = true;
        } else if (options && (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "szdd: unknown option %s\n%s", arg, kUsage);
            return 2;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int status = 0;
    for (const std::string& file : files) {
        lzexpand::SzddFileResult result =
            expand ? lzexpand::ExpandBeside(file) : lzexpand::CompressBeside(file);
        if (!result.ok) {
            std::fprintf(stderr, "szdd: %s: %s\n", file.c_str(), result.error.c_str());
            status = 1;
        }
    }
    return status;
}
