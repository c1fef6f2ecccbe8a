// CP1252 <-> UTF-8 for the names handed to and taken from the system (see sysname.h).
#include "platform/win/kernel/sysname.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/win/kernel/cp1252.h"

namespace platform {
std::string SystemName(std::string_view name) {
    std::string out = Cp1252ToUtf8(name);
    // Replacing after the conversion is sound because UTF-8 spells non-ASCII characters with bytes
    // of 0x80 and up, so a matching byte here is a real backslash.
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
        // The loop has no step of its own; NextUtf8Strict moves i past the character it reads.
        const long c = NextUtf8Strict(name, i);
        const int byte = c < 0 ? -1 : UnicodeToCp1252(static_cast<char32_t>(c));
        // Zero is refused along with the failures, so a converted name holds no zero byte that
        // would cut it short as a C string.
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
            // The blank in the format also matches a tab, and %o reads octal digits: "0022" gives
            // 18.
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        }
        std::fclose(status);
        if (found) {
            return mask & 0777;
        }
    }
    // Without the lock, a second caller could read the temporary 022 as the mask and then restore
    // that.
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<unsigned>(mask) & 0777;
}

}  // namespace platform
