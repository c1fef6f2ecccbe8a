// Test support for the import tests: an exchange file of generated films with their
// cassette, director, genre and two actors each, in the order an export writes it.
#pragma once

#include <cstdio>
#include <string>

namespace exchange_test {

// Writes films first .. first + count - 1 (their names carry the number, so files with
// other numbers hold other records); false when the file cannot be written.
inline bool WriteGeneratedFilms(const std::string& path, int first, int count) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const int last = first + count;
    for (int i = first; i < last; ++i) {
        std::fprintf(f, "\"01\",\"Acteur %06d\"\r\n", i);
    }
    for (int i = first; i < last; ++i) {
        std::fprintf(f, "\"02\",\"Film numéro %06d\",\"1990\",\"1\",\"0\",\"95\",\"\",\"Copie restaurée\",\"2.5\"\r\n",
                     i);
    }
    for (int i = first; i < last; ++i) {
        if (i == first || i % 50 == 0) {
            std::fprintf(f, "\"03\",\"Genre %06d\"\r\n", i / 50);
        }
    }
    for (int i = first; i < last; ++i) {
        std::fprintf(f, "\"04\",\"Réal %06d\"\r\n", i);
    }
    for (int i = first; i < last; ++i) {
        std::fprintf(f, "\"05\",\"%06d\",\"180\",\"\",\"\"\r\n", i);
    }
    for (int i = first; i < last; ++i) {
        std::fprintf(f, "\"11\",\"%06d\",\"Film numéro %06d\"\r\n", i, i);
    }
    for (int i = first; i < last; ++i) {
        std::fprintf(f,
                     "\"12\",\"Film numéro %06d\",\"Réal %06d\"\r\n\"13\",\"Film numéro %06d\",\"Acteur %06d\"\r\n"
                     "\"13\",\"Film numéro %06d\",\"Acteur %06d\"\r\n\"14\",\"Film numéro %06d\",\"Genre %06d\"\r\n",
                     i, i, i, i, i, (i + 1 - first) % count + first, i, i / 50);
    }
    return std::fclose(f) == 0;
}

}  // namespace exchange_test
