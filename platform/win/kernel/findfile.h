// KERNEL's directory listing: FindFirstFile / FindNextFile / FindClose over a pattern
// such as "aide/*.html" ("*" and "?" in the last part only, "?" one CP1252 character, any
// other character itself; "\" counts as "/"). Names come back in CP1252; a name CP1252
// cannot spell is left out of the listing, since the program could not name that file
// again. "." and ".." are listed as the system lists them.
#pragma once

#include <cstdint>

#include "platform/win/kernel/file.h"
#include "platform/win/kernel/windef.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x0001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x0002;  // a name starting with "."
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x0010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x0080;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x0400;  // a symbolic link (not followed)
constexpr HANDLE INVALID_FIND_HANDLE = 0;

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    char cFileName[260];  // CP1252, without its directory
};

// Opens a listing and gives its first match: a handle for FindNextFile, or
// INVALID_FIND_HANDLE when the directory cannot be read or nothing matches.
HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* found);
// The next match; FALSE at the end of the listing.
BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* found);
// Ends a listing; FALSE for a handle that is not open.
BOOL FindClose(HANDLE find);
