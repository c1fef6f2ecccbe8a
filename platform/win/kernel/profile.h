// KERNEL's profile files: "[section]" lines followed by "key=value" lines, as the
// programs keep their settings (BOBX.INI, SETUP.INI) and as the platform keeps its own
// (WIN.INI, for the default printer).
//
// Rules. Section and key names compare without regard to case (CP1252 letters included)
// and blanks around them and around values do not count; a value in matching single or
// double quotes loses them. The first matching section, and in it the first matching
// key, wins. Lines that are neither a section, a key nor a ";" comment are ignored by
// reads and kept by writes, as is everything a write does not change. A write replaces
// the file atomically (a new file renamed over the old one), keeping its line endings.
//
// Files. Paths are CP1252, as the programs hold them (the system's name is their UTF-8
// spelling). Backslashes in a path count as "/". A bare file name (no directory) is a file of
// the platform's profile directory, $XDG_CONFIG_HOME/bobinex (default ~/.config/bobinex),
// where the platform's own profile WIN.INI lives.
#pragma once

#include <string>

#include "platform/win/kernel/windef.h"

// Copies the value of `key` in `section` (or `fallback` when there is none; nullptr
// counts as "") into `buffer` of `size` bytes, cut to size - 1 bytes. Returns the length
// copied. With `key` nullptr, copies the section's key names instead (each ended by a
// zero, the list by one more zero; each name once, in file order); with `section`
// nullptr, the file's section names the same way. A list that does not fit is cut after
// a whole name where possible, and the return value is then size - 2. A missing or
// unreadable file reads as an empty one.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int size, LPCSTR file);

// The value as a decimal number (an optional sign, then the leading digits; 0 when the
// value has none); `fallback` when the key is missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int fallback, LPCSTR file);

// Sets `key` in `section` to `value`, adding the key at the end of the section and the
// section at the end of the file when needed. `value` nullptr removes the key; `key`
// nullptr removes the whole section. Returns FALSE, leaving the file as it was, when the
// file cannot be written, `section` is nullptr, or a name or value would break the file's
// lines (a line break; "=" in a key or a key starting with "[" or ";"; "]" in a section).
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// The same on the platform's own profile WIN.INI (its directory is made on first write).
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int fallback);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

namespace platform {

// The platform's profile directory and its WIN.INI (see above).
std::string ProfileDirectory();
std::string PlatformProfilePath();

// The platform's own extension (KERNEL has no such call): GetProfileString's value of
// `key` in `section` of WIN.INI (or `fallback` when there is none), whole however long.
std::string GetProfileValue(LPCSTR section, LPCSTR key, LPCSTR fallback);

}  // namespace platform
