// Test support: a collection of its own for one test. Makes a temporary directory holding
// a copy of the shipped schema (or of another schema file), changes into it and binds the
// database, as the programs do at start-up; the destructor unbinds, changes back and
// removes the directory. Use it as a member of a test fixture.
#pragma once

#include <string>

class TempCollection {
  public:
    TempCollection();
    // Binds with the schema file at schemaPath (for instance a fixture) instead.
    explicit TempCollection(const std::string& schemaPath);
    ~TempCollection();
    TempCollection(const TempCollection&) = delete;
    TempCollection& operator=(const TempCollection&) = delete;

    // The directory of the collection (the current directory while the object lives).
    const std::string& path() const { return path_; }

    // The shipped schema file, dist/bobinot.dbd.
    static std::string ShippedSchema();
    // A file of tests/fixtures, by its path below that folder.
    static std::string Fixture(const std::string& relative);
    // A program of the build (build/bin), by its name.
    static std::string Program(const std::string& name);

  private:
    std::string path_;
    std::string previous_;
};
