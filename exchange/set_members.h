// During one import, the keys of the members of every owner the link lines name (the titles
// of a cassette's, director's or genre's films, the names of a film's Cast records), so that
// a link line learns whether its link is already there without walking the owner's members
// again: a genre of thousands of films would otherwise make the import quadratic.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

class DbSet;

namespace exchange {

class SetMembers {
  public:
    // Members of `set`; `memberKey` is the key field of the set's member buffer, read after
    // each step of a walk. With `foldCase`, keys that are equal by the ASCII case-insensitive
    // comparison count as the same key; without it, only identical keys do.
    SetMembers(DbSet& set, const char* memberKey, bool foldCase);
    SetMembers(const SetMembers&) = delete;
    SetMembers& operator=(const SetMembers&) = delete;

    // Whether the current owner of the set, whose key is `ownerKey`, has a member `key`. The
    // first question about an owner walks its members once (the owner must be current; the
    // walk overwrites the member buffer). Valid while only this import changes the set.
    bool Has(const char* ownerKey, const char* key);

    // Notes that the member `key` was just connected to that owner.
    void Add(const char* ownerKey, const char* key);

  private:
    using Keys = std::unordered_set<std::string>;
    Keys& Of(const char* ownerKey);
    const std::string& Form(const char* key);  // in `form`, valid until the next call

    DbSet& set;
    const char* memberKey;
    bool foldCase;
    std::unordered_map<std::string, Keys> owners;
    // Consecutive link lines mostly name the same owner: the last one asked for, and texts
    // reused from line to line, so that a line allocates nothing.
    std::string lastOwner;
    Keys* lastKeys = nullptr;
    std::string form;
};

}  // namespace exchange
