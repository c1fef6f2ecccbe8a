// Fixed-size field helpers of the entities.
#include "data/fields.h"

#include <cstdio>
#include <cstring>

#include "data/bobxdat.h"
#include "data/database.h"

// Moves text and numbers in and out of fixed-size fields, and gathers film titles into a list.
// Writers take the full field size, keep one byte for the closing zero and do nothing when the
// size is 0. ListMemberTitles copies each title out of UnFilm before the next read replaces it.
void CopyField(char* dest, std::size_t size, const char* src) {
    if (size == 0) {
        return;
    }
    std::size_t n = src == nullptr ? 0 : strnlen(src, size - 1);
    std::memmove(dest, src == nullptr ? "" : src, n);
    dest[n] = '\0';
}

std::int16_t ReadDecimal16(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* p = text;
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    // Arithmetic modulo 2^16, so that overlong digit strings wrap instead of overflowing.
    std::uint16_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // "70000" wraps to 70000 - 65536 = 4464.
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
    }
    if (negative) {
        value = static_cast<std::uint16_t>(0u - value);
    }
    return static_cast<std::int16_t>(value);
}

// As snprintf's "%ld" writes it (cut to size - 1 characters), without its cost: a list of
// films writes two numbers per film.
void WriteDecimal(char* dest, std::size_t size, long value) {
    if (size == 0) {
        return;
    }
    char digits[24];
    std::size_t n = 0;
    // Negated as unsigned, because the lowest long has no positive counterpart.
    unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // The body runs at least once, so 0 gives "0".
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits[n++] = '-';
    }
    std::size_t written = 0;
    // Digits were stored last first; reading backwards puts the sign first, and a cut loses the
    // final digits: -123 in 4 bytes gives "-12".
    while (n > 0 && written + 1 < size) {
        dest[written++] = digits[--n];
    }
    dest[written] = '\0';
}

int AppendTitle(BI_TCArrayAsVector& list, const char* text) {
    auto* title = new String(text);
    // An accepted String stays with the list; only a refused one is deleted here.
    if (!list.add(title)) {
        delete title;
        return 0;
    }
    return 1;
}

int ListMemberTitles(DbSet& set, BI_TCArrayAsVector& list) {
    list.flush();
    int status = set.GetFirst();
    while (status == 0) {
        char title[sizeof UnFilm.Titre];
        CopyField(title, UnFilm.Titre);
        AppendTitle(list, title);
        status = set.GetNext();
    }
    return status;
}
