// A generated collection for the exchange benchmarks: 100,000 films, each on a cassette
// (two films a cassette), with a director, a genre and three actors, written as an
// exchange file in the order the export writes it.
#pragma once

#include <string>

namespace bench {

struct CollectionSize {
    int films = 100000;
    int actors = 30000;
    int directors = 5000;
    int genres = 20;
    int filmsPerK7 = 2;
    int castPerFilm = 3;
};

// Writes the collection to `path` as an exchange file; returns false when it cannot.
bool WriteGeneratedCollection(const std::string& path, const CollectionSize& size = {});

}  // namespace bench
