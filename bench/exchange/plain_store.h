// The baseline of the exchange benchmarks: the same records and links kept in plain SQLite
// tables (one per record type and per set), inserted and read with prepared statements in
// one transaction, and the exchange file read and written line by line with stdio.
#pragma once

#include <string>

struct sqlite3;

namespace bench {

class PlainStore {
  public:
    // Opens (creating) the SQLite file at `path`, with its tables.
    explicit PlainStore(const std::string& path);
    ~PlainStore();
    PlainStore(const PlainStore&) = delete;
    PlainStore& operator=(const PlainStore&) = delete;

    // Reads the exchange file and inserts every record and link it names. Returns the lines read.
    long Import(const std::string& file);
    // Writes every record and link in the exchange file's order. Returns the lines written.
    long Export(const std::string& file);

  private:
    sqlite3* db = nullptr;
};

}  // namespace bench
