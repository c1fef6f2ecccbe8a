// Path splitting and joining (see path.h).
#include "platform/win/kernel/path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

struct Parts {
    std::string drive, dir, fname, ext;
};

// Expects "/" as the only separator, so both callers normalize first. "/usr/lib/a.tar.gz" gives
// "/", "usr/lib/", "a.tar" and ".gz".
Parts Split(const std::string& path) {
    Parts parts;
    std::size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        parts.drive = "/";
        start = 1;
    }
    const std::size_t slash = path.rfind('/');
    // For "/a" the last slash is at 0, before start (1), so the name begins at 1 and the directory
    // stays empty: that slash belongs to the drive alone.
    const std::size_t nameStart = slash == std::string::npos || slash < start ? start : slash + 1;
    parts.dir = path.substr(start, nameStart - start);
    const std::string name = path.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    const bool allDots = name.find_first_not_of('.') == std::string::npos;
    // ".profile" is caught by dot == 0, but ".." has its last dot at 1 and needs allDots to stay a
    // whole name.
    if (dot == std::string::npos || dot == 0 || allDots) {
        parts.fname = name;
    } else {
        parts.fname = name.substr(0, dot);
        parts.ext = name.substr(dot);
    }
    return parts;
}

// Copies `text` into `out` of `size` bytes; false when it does not fit.
bool Put(const std::string& text, char* out, std::size_t size) {
    // An output the caller did not ask for counts as success, whatever its size.
    if (out == nullptr) {
        return true;
    }
    // The + 1 is the terminating zero: three characters need a size of 4, and a size of 0 fails
    // even for an empty text.
    if (text.size() + 1 > size) {
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// `size` must be at least 1, since size - 1 would wrap around at 0.
void PutCut(const std::string& text, char* out, std::size_t size) {
    if (out != nullptr) {
        const std::size_t n = std::min(text.size(), size - 1);
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
}

void Clear(char* out, std::size_t size) {
    if (out != nullptr && size > 0) {
        out[0] = '\0';
    }
}

// Null parts become empty through NormalizePath. No separator is added after the drive: "/",
// "usr", "a" and "txt" give "/usr/a.txt".
std::string Join(const char* drive, const char* dir, const char* fname, const char* ext) {
    std::string path = platform::NormalizePath(drive);
    const std::string directory = platform::NormalizePath(dir);
    path += directory;
    if (!directory.empty() && directory.back() != '/') {
        path += '/';
    }
    path += platform::NormalizePath(fname);
    const std::string extension = platform::NormalizePath(ext);
    if (!extension.empty() && extension[0] != '.') {
        path += '.';
    }
    return path + extension;
}

}  // namespace

namespace platform {

std::string NormalizePath(const char* path) {
    std::string out = path != nullptr ? path : "";
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

}  // namespace platform

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    const Parts parts = Split(platform::NormalizePath(path));
    PutCut(parts.drive, drive, _MAX_DRIVE);
    PutCut(parts.dir, dir, _MAX_DIR);
    PutCut(parts.fname, fname, _MAX_FNAME);
    PutCut(parts.ext, ext, _MAX_EXT);
}

int _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir, std::size_t dirSize,
                 char* fname, std::size_t fnameSize, char* ext, std::size_t extSize) {
    const auto clearAll = [&] {
        Clear(drive, driveSize);
        Clear(dir, dirSize);
        Clear(fname, fnameSize);
        Clear(ext, extSize);
    };
    if (path == nullptr) {
        clearAll();
        return EINVAL;
    }
    const Parts parts = Split(platform::NormalizePath(path));
    // Parts are written in turn until one fails, so earlier outputs may already be filled when
    // clearAll empties them.
    if (!Put(parts.drive, drive, driveSize) || !Put(parts.dir, dir, dirSize) ||
        !Put(parts.fname, fname, fnameSize) || !Put(parts.ext, ext, extSize)) {
        clearAll();
        return ERANGE;
    }
    return 0;
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
    // Join completes its own string before `path` is written, so `path` may also be one of the
    // parts.
    PutCut(Join(drive, dir, fname, ext), path, _MAX_PATH);
}

int _makepath_s(char* path, std::size_t size, const char* drive, const char* dir, const char* fname,
                const char* ext) {
    // Checked first because Put accepts a null output, and the failure branch below writes
    // path[0].
    if (path == nullptr || size == 0) {
        return EINVAL;
    }
    if (!Put(Join(drive, dir, fname, ext), path, size)) {
        path[0] = '\0';
        return ERANGE;
    }
    return 0;
}
