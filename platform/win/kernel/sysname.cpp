// CP1252 <-> UTF-8 for the names handed to and taken from the system (see sysname.h).
#include "platform/win/kernel/sysname.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/win/kernel/cp1252.h"

namespace platform {
namespace {

// One strictly decoded UTF-8 character at text[i], advancing i; -1 for a malformed,
// overlong or surrogate sequence.
long NextCharacter(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    const int extra = lead >= 0xC2 && lead < 0xE0   ? 1
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xF0 && lead < 0xF5 ? 3
                                                    : -1;
    if (extra < 0) {
        return -1;
    }
    long c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return -1;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    const long smallest = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        return -1;
    }
    return c;
}

}  // namespace

std::string SystemName(std::string_view name) {
    std::string out = Cp1252ToUtf8(name);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string SystemName(const char* name) {
    return name != nullptr ? SystemName(std::string_view(name)) : std::string();
}

bool ProgramName(std::string_view name, std::string* out) {
    std::string converted;
    converted.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const long c = NextCharacter(name, i);
        const int byte = c < 0 ? -1 : UnicodeToCp1252(static_cast<char32_t>(c));
        if (byte <= 0) {
            return false;
        }
        converted += static_cast<char>(byte);
    }
    *out = std::move(converted);
    return true;
}

std::string CommandLineText(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        std::string argument;
        if (!ProgramName(argv[i], &argument)) {
            return "";
        }
        line += (i > 1 ? " " : "") + argument;
    }
    return line;
}

unsigned CurrentUmask() {
    // /proc gives it without the set-and-restore race of umask(2).
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr) {
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        }
        std::fclose(status);
        if (found) {
            return mask & 0777;
        }
    }
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<unsigned>(mask) & 0777;
}

}  // namespace platform
