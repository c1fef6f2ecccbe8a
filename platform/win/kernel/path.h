// KERNEL's path rules on this platform. Backslashes count as "/". The "drive" of an
// absolute path is "/", and its directory is the rest up to and including the last "/";
// a relative path has an empty drive. So drive + directory + name + extension is the
// path again (with "/" for "\"). The extension starts at the name's last "." and keeps
// it; a name that starts with its only dot (".profile") or is all dots has none.
#pragma once

#include <cstddef>
#include <string>

constexpr int _MAX_PATH = 260;
constexpr int _MAX_DRIVE = 3;
constexpr int _MAX_DIR = 256;
constexpr int _MAX_FNAME = 256;
constexpr int _MAX_EXT = 256;

// Splits `path` into the four parts; any output may be nullptr. Each part is cut to fit
// its _MAX_ size (zero included): callers with longer paths use _splitpath_s.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);

// The same with the size of each output (0 for an output that is nullptr). Returns 0, or
// EINVAL for a null path and ERANGE when a part does not fit; then every output given is
// made empty.
int _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir, std::size_t dirSize,
                 char* fname, std::size_t fnameSize, char* ext, std::size_t extSize);

// Joins the parts (any may be nullptr or empty): a "/" is added after a directory that
// lacks one and a "." before an extension that lacks one. `path` takes _MAX_PATH bytes;
// the result is cut to fit: callers with longer paths use _makepath_s.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// The same into `size` bytes: 0, or ERANGE (and an empty `path`) when it does not fit.
int _makepath_s(char* path, std::size_t size, const char* drive, const char* dir, const char* fname,
                const char* ext);

namespace platform {

// `path` with every "\" turned into "/"; "" for nullptr.
std::string NormalizePath(const char* path);

}  // namespace platform
