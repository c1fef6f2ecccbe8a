// KERNEL's string functions on CP1252 bytes: lengths, copies, wsprintf, and the three
// comparisons the programs sort and match with. The locale-aware ones use a real French
// collation (ICU), so "e" < "é" < "f"; the ASCII one is the C library's classic stricmp.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "platform/win/kernel/windef.h"

// Case-sensitive, locale-aware comparison (French collation, lower case before upper
// case where texts differ only by case). Negative, 0 or positive as `a` sorts before,
// with or after `b`; 0 only for identical texts. A null pointer counts as "".
int lstrcmp(LPCSTR a, LPCSTR b);

// Locale-aware comparison without regard to case: accents still count ("e" < "é" < "f").
// 0 when the texts are equal up to letter case. A null pointer counts as "".
int lstrcmpi(LPCSTR a, LPCSTR b);

namespace platform {

// A sort prefix for lstrcmpi, for lists that sort many texts: the text's first `size`
// primary ranks (never 0; zeros after its last rank), accented letters and ligatures
// ranked as the letters they sort as. Of two texts with prefixes that differ, the one
// with the lesser prefix (memcmp) sorts first by lstrcmpi; equal prefixes leave the order
// to lstrcmpi. False, with `prefix` all zeros, for a text that has no rank (empty, or only
// ignorable bytes) or whose first ranks pass a byte the ranks cannot express (a control
// character such as a tab, most symbols).
bool SortPrefix(LPCSTR text, unsigned char* prefix, std::size_t size);

// The 16-byte sort prefix read as one big-endian number, so that prefixes compare as
// numbers: 0 for a text without a prefix (any other key has a non-zero first byte).
unsigned __int128 SortKey(LPCSTR text);

}  // namespace platform

// ASCII case-insensitive comparison: the letters a-z equal A-Z (both compared as lower
// case), every other byte compares by its unsigned code. Locale-independent.
int stricmp(const char* a, const char* b);

// Length in bytes without the terminating zero; 0 for a null pointer.
int lstrlen(LPCSTR text);

// strcpy / strcat; the caller guarantees room. Return `dest`.
LPSTR lstrcpy(LPSTR dest, LPCSTR source);
LPSTR lstrcat(LPSTR dest, LPCSTR source);

// Copies at most size - 1 bytes of `source` and a terminating zero (nothing when size is
// 0 or less). Returns `dest`.
LPSTR lstrcpyn(LPSTR dest, LPCSTR source, int size);

// Letters of code page 1252 (ASCII, the accented Latin-1 letters, Š Œ Ž Ÿ and their
// lower cases; ß has no upper case in it, µ is a letter without case).
BOOL IsCharAlpha(char c);
BOOL IsCharAlphaNumeric(char c);
BOOL IsCharUpper(char c);
BOOL IsCharLower(char c);

// Converts a text in place to upper or lower case (CP1252 letters) and returns it.
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);
// The same for `length` bytes, zeros included; returns `length`.
UINT AnsiUpperBuff(LPSTR text, UINT length);
UINT AnsiLowerBuff(LPSTR text, UINT length);

// Formats into `dest` like the platform's wsprintf: the conversions %c %d %i %u %x %X
// %s and %%, with the flags "-", "0", "#", a width, a precision and the size prefixes
// "l" and "h". %d and %ld both take 32 bits (an int, or the platform's LONG / DWORD;
// pass a 64-bit long cast to LONG); "h" keeps the low 16 bits. Floating point and %n
// are not supported: an unknown conversion is copied as it stands and takes no argument. Writes at most WSPRINTF_LIMIT - 1
// characters and a terminating zero; returns the number of characters written.
constexpr int WSPRINTF_LIMIT = 1024;
int wsprintf(LPSTR dest, LPCSTR format, ...);
int wvsprintf(LPSTR dest, LPCSTR format, va_list args);

// The same into `size` bytes (at most WSPRINTF_LIMIT): at most size - 1 characters and a
// zero. Returns the number of characters written; 0 and nothing written when size <= 0.
int wnsprintf(LPSTR dest, int size, LPCSTR format, ...);
int wvnsprintf(LPSTR dest, int size, LPCSTR format, va_list args);
