// KERNEL's string functions on CP1252 bytes: lengths, copies, wsprintf, and the three
// comparisons the programs sort and match with. The locale-aware ones use a real French
// collation (ICU), so "e" < "é" < "f"; the ASCII one is the C library's classic stricmp.
#pragma once

#include <cstdarg>

#include "platform/win/kernel/windef.h"

// Case-sensitive, locale-aware comparison (French collation, lower case before upper
// case where texts differ only by case). Negative, 0 or positive as `a` sorts before,
// with or after `b`; 0 only for identical texts. A null pointer counts as "".
int lstrcmp(LPCSTR a, LPCSTR b);

// Locale-aware comparison without regard to case: accents still count ("e" < "é" < "f").
// 0 when the texts are equal up to letter case. A null pointer counts as "".
int lstrcmpi(LPCSTR a, LPCSTR b);

// ASCII case-insensitive comparison: the letters a-z equal A-Z (both compared as lower
// case), every other byte compares by its unsigned code. Locale-independent.
int stricmp(const char* a, const char* b);

// Length in bytes without the terminating zero; 0 for a null pointer.
int lstrlen(LPCSTR text);

// strcpy / strcat; the caller guarantees room. Return `dest`.
LPSTR lstrcpy(LPSTR dest, LPCSTR source);
LPSTR lstrcat(LPSTR dest, LPCSTR source);

// Formats into `dest` like the platform's wsprintf: the conversions %c %d %i %u %x %X
// %s and %%, with the flags "-", "0", "#", a width, a precision and the size prefixes
// "l" and "h" (%d takes an int, %ld a long). Floating point and %n are not supported:
// an unknown conversion is copied as it stands. Writes at most WSPRINTF_LIMIT - 1
// characters and a terminating zero; returns the number of characters written.
constexpr int WSPRINTF_LIMIT = 1024;
int wsprintf(LPSTR dest, LPCSTR format, ...);
int wvsprintf(LPSTR dest, LPCSTR format, va_list args);
