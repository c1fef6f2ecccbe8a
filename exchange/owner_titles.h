// During one import, the titles of the films of every cassette, director and genre the file
// names, so that a link line learns whether its owner already has a film of that title
// without walking the owner's films again: a genre of thousands of films would otherwise
// make the import quadratic. Titles are kept in ASCII lower case, the form in which the
// ASCII case-insensitive comparison finds them equal.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

class DbSet;

namespace exchange {

class OwnerTitles {
  public:
    // Whether the current owner of `set`, whose key is `ownerKey`, has a film titled `titre`
    // up to ASCII letter case. The first question about an owner walks its films once (the
    // owner must be current; the walk uses the film buffer). Valid while only this import
    // changes the sets.
    bool Has(DbSet& set, const char* ownerKey, const char* titre);

    // Notes that the film `titre` was just connected to that owner.
    void Add(DbSet& set, const char* ownerKey, const char* titre);

  private:
    using Titles = std::unordered_set<std::string>;
    Titles& Of(DbSet& set, const char* ownerKey);

    std::unordered_map<const DbSet*, std::unordered_map<std::string, Titles>> owners;
};

// The ASCII lower-case form of `text`: two texts are equal by the ASCII case-insensitive
// comparison exactly when their forms are equal.
std::string AsciiFolded(const char* text);

}  // namespace exchange
