// The comparisons' slow paths, exposed so that tests can check the ASCII fast path
// against the collator itself. Not for the programs.
#pragma once

namespace platform {

// lstrcmp and lstrcmpi computed through ICU for every text, without the rank tables.
int CollateCaseSensitiveSlow(const char* a, const char* b);
int CollateIgnoreCaseSlow(const char* a, const char* b);

// Whether the collation's rank tables hold (true for French).
bool AsciiFastPathAvailable();

}  // namespace platform
