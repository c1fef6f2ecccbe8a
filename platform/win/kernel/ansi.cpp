// The byte-level string helpers of lstring.h: the ASCII comparison, lengths and copies,
// and the letter case of code page 1252.
#include "platform/win/kernel/lstring.h"

#include <algorithm>
#include <cstring>

// Handles text as CP1252 bytes, one at a time, with no state between calls. IsUpperByte and
// IsLowerByte decide which bytes have a case; UpperByte and LowerByte ask them first and then
// shift the code, and the public functions wrap these four. Bytes pass through unsigned char
// before any test, since a plain char from 0x80 up may be negative. The comparison folds only A to
// Z, so É and é differ in it although AnsiLower makes them equal.
int stricmp(const char* a, const char* b) {
    auto lower = [](unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch; };
    for (;; ++a, ++b) {
        const int ca = lower(static_cast<unsigned char>(*a));
        const int cb = lower(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0) {
            return ca - cb;
        }
    }
}

int lstrlen(LPCSTR text) {
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

LPSTR lstrcpy(LPSTR dest, LPCSTR source) {
    return std::strcpy(dest, source);
}

LPSTR lstrcat(LPSTR dest, LPCSTR source) {
    return std::strcat(dest, source);
}

LPSTR lstrcpyn(LPSTR dest, LPCSTR source, int size) {
    if (size <= 0) {
        return dest;
    }
    // One byte is kept for the zero: with size 4, "abcdef" gives length 3, so "abc" is copied and
    // dest[3] ends it.
    const std::size_t length = std::min<std::size_t>(lstrlen(source), static_cast<std::size_t>(size) - 1);
    // memmove allows source and dest to overlap.
    std::memmove(dest, source, length);
    dest[length] = '\0';
    return dest;
}

namespace {

// Case pairs of code page 1252 outside ASCII: Š/š, Œ/œ, Ž/ž, Ÿ/ÿ and À-Þ/à-þ but × and ÷.
bool IsUpperByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
           (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool IsLowerByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xFF || c == 0xDF ||
           (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

unsigned char UpperByte(unsigned char c) {
    if (!IsLowerByte(c) || c == 0xDF) {
        return c;  // ß has no single upper-case letter in this code page
    }
    // ÿ and Ÿ lie apart from the regular pairs: 0xFF - 0x20 would give 0xDF, which is ß.
    if (c == 0xFF) {
        return 0x9F;
    }
    // The two blocks have different distances: š 0x9A becomes 0x8A, é 0xE9 becomes 0xC9.
    return static_cast<unsigned char>(c >= 0x9A && c <= 0x9E ? c - 0x10 : c - 0x20);
}

unsigned char LowerByte(unsigned char c) {
    if (!IsUpperByte(c)) {
        return c;
    }
    if (c == 0x9F) {
        return 0xFF;
    }
    return static_cast<unsigned char>(c >= 0x8A && c <= 0x8E ? c + 0x10 : c + 0x20);
}

}  // namespace

BOOL IsCharUpper(char c) {
    return IsUpperByte(static_cast<unsigned char>(c)) ? TRUE : FALSE;
}
BOOL IsCharLower(char c) {
    return IsLowerByte(static_cast<unsigned char>(c)) ? TRUE : FALSE;
}
BOOL IsCharAlpha(char c) {
    // 0xB5 is µ, a letter that neither case test accepts.
    return IsCharUpper(c) || IsCharLower(c) || static_cast<unsigned char>(c) == 0xB5 ? TRUE : FALSE;
}
BOOL IsCharAlphaNumeric(char c) {
    return IsCharAlpha(c) || (c >= '0' && c <= '9') ? TRUE : FALSE;
}

UINT AnsiUpperBuff(LPSTR text, UINT length) {
    for (UINT i = 0; i < length; ++i) {
        text[i] = static_cast<char>(UpperByte(static_cast<unsigned char>(text[i])));
    }
    return length;
}

UINT AnsiLowerBuff(LPSTR text, UINT length) {
    for (UINT i = 0; i < length; ++i) {
        text[i] = static_cast<char>(LowerByte(static_cast<unsigned char>(text[i])));
    }
    return length;
}

LPSTR AnsiUpper(LPSTR text) {
    // A null text has length 0, so the loop does not run and null is returned.
    AnsiUpperBuff(text, static_cast<UINT>(lstrlen(text)));
    return text;
}

LPSTR AnsiLower(LPSTR text) {
    AnsiLowerBuff(text, static_cast<UINT>(lstrlen(text)));
    return text;
}
