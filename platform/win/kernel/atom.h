// KERNEL's global atom table: small numbers standing for texts, shared by every window of
// the process (the DDE service and topic names). Texts compare without regard to ASCII
// case; integer atoms ("#123" or MAKEINTATOM(123)) stand for their own number.
#pragma once

#include "platform/win/kernel/windef.h"

constexpr ATOM MAXINTATOM = 0xC000;
inline LPCSTR MAKEINTATOM(WORD value) {
    return MAKEINTRESOURCE(value);
}

// The atom of `name`, adding it or counting one more use. Integer atoms are returned as
// they are (1 to 0xBFFF). 0 for an empty or too long (over 255 bytes) name, an integer
// out of range, or a full table.
ATOM GlobalAddAtom(LPCSTR name);

// The atom of `name` without adding it; 0 when it is not in the table.
ATOM GlobalFindAtom(LPCSTR name);

// One use less; the text leaves the table with its last use. Returns 0 on success, the
// atom itself when it names nothing. Integer atoms always succeed.
ATOM GlobalDeleteAtom(ATOM atom);

// Copies the atom's text (an integer atom reads "#123") into `buffer` of `size` bytes,
// cut to fit with a terminating zero. Returns the length copied; 0 when the atom names
// nothing or size is 0.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
