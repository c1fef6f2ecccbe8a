// Files by name beyond the 16-bit set (see fileinfo.h) on POSIX calls.
#include "platform/win/kernel/fileinfo.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/win/kernel/sysname.h"

// Carries out operations on named files through POSIX calls, translating at the border: names from
// the program go through SystemName before a system call, and paths that come back go through
// ProgramName, which can refuse them. No state is kept between calls, so they can come in any
// order.
DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) {
    // With a null buffer getcwd allocates the result itself, so it must be released with free.
    const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    std::string name;
    if (cwd == nullptr || !platform::ProgramName(cwd.get(), &name)) {
        return 0;
    }
    // The size counts the final zero: "/home" with size 5 returns 6 and copies nothing, with size
    // 6 it copies and returns 5.
    if (buffer == nullptr || name.size() + 1 > size) {
        return static_cast<DWORD>(name.size() + 1);
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return static_cast<DWORD>(name.size());
}

BOOL DeleteFile(LPCSTR name) {
    return name != nullptr && ::unlink(platform::SystemName(name).c_str()) == 0 ? TRUE : FALSE;
}

BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags) {
    if (from == nullptr || to == nullptr) {
        errno = EINVAL;
        return FALSE;
    }
    const std::string source = platform::SystemName(from);
    const std::string target = platform::SystemName(to);
    // The kernel tests and renames in one step, so no other process can create the target in
    // between.
    const unsigned how = (flags & MOVEFILE_REPLACE_EXISTING) != 0 ? 0 : RENAME_NOREPLACE;
    return ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), how) == 0 ? TRUE : FALSE;
}

namespace platform {

bool StatName(const char* name, struct stat* info, bool followLinks) {
    if (name == nullptr) {
        errno = EINVAL;
        return false;
    }
    const std::string path = SystemName(name);
    return (followLinks ? ::stat(path.c_str(), info) : ::lstat(path.c_str(), info)) == 0;
}

bool RealPathName(const char* name, std::string* out) {
    if (name == nullptr) {
        return false;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(SystemName(name).c_str(), nullptr),
                                                               &std::free);
    return resolved != nullptr && ProgramName(resolved.get(), out);
}

HFILE CreateUniqueFile(const char* directory, const char* stem, std::string* created) {
    // An empty directory stays empty, which places the file in the current directory.
    std::string pattern = SystemName(directory);
    if (!pattern.empty() && pattern.back() != '/') {
        pattern += '/';
    }
    // mkostemp needs the six X at the very end and overwrites them in place, so afterwards
    // `pattern` holds the real name.
    pattern += "." + SystemName(stem) + "-XXXXXX";
    // mkstemp opens with O_CREAT | O_EXCL: an existing name, link or not, is never used.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return HFILE_ERROR;
    }
    if (!ProgramName(pattern, created)) {  // the directory came from CP1252: cannot happen
        ::close(fd);
        ::unlink(pattern.c_str());
        // Set last, because close and unlink may change errno themselves.
        errno = EILSEQ;
        return HFILE_ERROR;
    }
    return fd;
}

}  // namespace platform
