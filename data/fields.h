// Small helpers the entities share for their fixed-size fields: bounded copies, decimal
// texts, and the walk that lists the titles of an owner's films.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bids/arrays.h"

class DbSet;

// Copies src into a field of `size` bytes, cut so that the closing zero always fits;
// a null src gives the empty text.
void CopyField(char* dest, std::size_t size, const char* src);
template <std::size_t N>
void CopyField(char (&dest)[N], const char* src) {
    CopyField(dest, N, src);
}

// The number a text starts with: leading blanks skipped, an optional sign, the digits up to
// the first other character; 0 when there are none. Kept in 16 bits, as the records are.
std::int16_t ReadDecimal16(const char* text);

// Writes value in decimal into a field of `size` bytes, cut to fit.
void WriteDecimal(char* dest, std::size_t size, long value);
template <std::size_t N>
void WriteDecimal(char (&dest)[N], long value) {
    WriteDecimal(dest, N, value);
}

// Appends a copy of text to list. Returns 1; 0 when the list is full and may not grow
// (the copy is then dropped).
int AppendTitle(BI_TCArrayAsVector& list, const char* text);

// Empties list, then appends the title of every film member of the set's current owner,
// in set order. Returns the status that ended the walk (non-zero).
int ListMemberTitles(DbSet& set, BI_TCArrayAsVector& list);
