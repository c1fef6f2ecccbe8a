// KERNEL's calls on files by name beyond the 16-bit set: the current directory, deleting,
// renaming over a file, and the facts an installer checks before it writes (what a name is
// without following a link, who owns it, the canonical path, a new file of a unique name).
// Names are CP1252 (see sysname.h); "\" counts as "/".
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/win/kernel/windef.h"

// The current directory in `buffer`: its length, or the size needed (zero included) when
// `size` is too small; 0 on failure, also when CP1252 cannot spell the directory.
DWORD GetCurrentDirectory(DWORD size, LPSTR buffer);

// Removes a file (a link itself, never what it names). FALSE with errno on failure.
BOOL DeleteFile(LPCSTR name);

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
// Renames `from` to `to` in one step. With MOVEFILE_REPLACE_EXISTING a file or link at `to`
// is replaced (a link is never followed); without it an existing `to` fails with EEXIST.
// FALSE with errno on failure.
BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags);

namespace platform {

// stat(2) of a name, or lstat(2) when `followLinks` is false. false with errno on failure.
bool StatName(const char* name, struct stat* info, bool followLinks);

// The absolute path of an existing name with every link resolved, in CP1252. false when it
// does not exist or CP1252 cannot spell the result.
bool RealPathName(const char* name, std::string* out);

// Creates a new, empty file "<directory>/.<stem>-XXXXXX" (X random) of mode 0600, never
// through an existing name or link. Returns its descriptor, open for reading and writing,
// and its name in *created; HFILE_ERROR with errno on failure.
HFILE CreateUniqueFile(const char* directory, const char* stem, std::string* created);

}  // namespace platform
