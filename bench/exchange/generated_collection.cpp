// Generates the benchmark collection: keys are numbered so that their key order is the order
// in which they are written, and links are spread with a fixed multiplicative step.
#include "bench/exchange/generated_collection.h"

#include <cstdio>

namespace bench {
namespace {

// Writes an exchange file line by line: first the records (codes 01 to 05), then the links (11 to
// 14), so that a reader meets each key before a link names it. The small helpers turn a number
// into a key, and records and links both use them, so the texts match exactly.
constexpr int kKeySize = 64;  // every generated key fits its record field

void Actor(char* out, int i) {
    std::snprintf(out, kKeySize, "Acteur%05d Jean", i);
}
void Film(char* out, int i) {
    std::snprintf(out, kKeySize, "Film numéro %06d de la collection", i);
}
void Genre(char* out, int i) {
    std::snprintf(out, kKeySize, "Genre %02d", i);
}
void Director(char* out, int i) {
    std::snprintf(out, kKeySize, "Réalisateur %04d", i);
}
void K7(char* out, int i) {
    std::snprintf(out, kKeySize, "K%05d", i);
}

}  // namespace

bool WriteGeneratedCollection(const std::string& path, const CollectionSize& size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    char a[kKeySize], b[kKeySize];
    // Rounds up, so a last, partly filled cassette is counted: 5 films at 2 per cassette need 3.
    const int k7s = (size.films + size.filmsPerK7 - 1) / size.filmsPerK7;
    for (int i = 0; i < size.actors; ++i) {
        Actor(a, i);
        std::fprintf(file, "\"01\",\"%s\"\r\n", a);
    }
    for (int i = 0; i < size.films; ++i) {
        Film(a, i);
        // Film 0 gets year 1930, flags 0 and 1, length 80, both optional texts and value 0; film 1
        // gets 1931, flags 1 and 0, length 81, two empty texts and 1.5.
        std::fprintf(file, "\"02\",\"%s\",\"%d\",\"%d\",\"%d\",\"%d\",\"%s\",\"%s\",\"%g\"\r\n", a,
                     1930 + i % 90, i % 2, i % 7 == 0, 80 + i % 100, i % 3 ? "" : "14 07 1995",
                     i % 5 ? "" : "Copie restaurée", (i % 11) * 1.5);
    }
    for (int i = 0; i < size.genres; ++i) {
        Genre(a, i);
        std::fprintf(file, "\"03\",\"%s\"\r\n", a);
    }
    for (int i = 0; i < size.directors; ++i) {
        Director(a, i);
        std::fprintf(file, "\"04\",\"%s\"\r\n", a);
    }
    for (int i = 0; i < k7s; ++i) {
        K7(a, i);
        std::fprintf(file, "\"05\",\"%s\",\"%d\",\"%s\",\"%s\"\r\n", a, 180, i % 4 ? "" : "Dupont",
                     i % 4 ? "" : "03 02 1996");
    }
    for (int i = 0; i < size.films; ++i) {
        // Integer division puts films 0 and 1 on K00000 and films 2 and 3 on K00001.
        K7(a, i / size.filmsPerK7);
        Film(b, i);
        std::fprintf(file, "\"11\",\"%s\",\"%s\"\r\n", a, b);
    }
    for (int i = 0; i < size.films; ++i) {
        Film(a, i);
        Director(b, i % size.directors);
        std::fprintf(file, "\"12\",\"%s\",\"%s\"\r\n", a, b);
        for (int c = 0; c < size.castPerFilm; ++c) {
            // With 30,000 actors, film 1 gets actors 7919, 22648 and 7377. The modulus keeps each
            // number among the actors written above.
            Actor(b, static_cast<int>((i * 7919L + c * 104729L) % size.actors));
            std::fprintf(file, "\"13\",\"%s\",\"%s\"\r\n", a, b);
        }
        Genre(b, i % size.genres);
        std::fprintf(file, "\"14\",\"%s\",\"%s\"\r\n", a, b);
    }
    // fclose writes out what is still buffered, so its result also reports a failure at the very
    // end.
    return std::fclose(file) == 0;
}

}  // namespace bench
