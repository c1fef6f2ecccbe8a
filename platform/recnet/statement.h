// A prepared SQLite statement that is prepared once and reused: the record database
// keeps one per operation and table, so no SQL is compiled while records are read.
// Internal to the record database.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace recnet {

class Statement {
  public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Compiles sql; false (with the reason in *error) when SQLite refuses it.
    bool Prepare(sqlite3* db, const std::string& sql, std::string* error);
    void Finalize();

    // Bind parameters (numbered from 1). A blob is bound without a copy: the bytes must
    // stay valid until the statement is reset.
    Statement& Bind(int index, std::int64_t value);
    Statement& BindBlob(int index, const void* bytes, int size);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(stmt_); }
    // Forgets the bindings' use and makes the statement ready for the next run.
    void Reset() { sqlite3_reset(stmt_); }

    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    const void* Blob(int column) const { return sqlite3_column_blob(stmt_, column); }
    int Bytes(int column) const { return sqlite3_column_bytes(stmt_, column); }
    sqlite3_stmt* Raw() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends, whatever path leaves it.
class ResetOnExit {
  public:
    explicit ResetOnExit(Statement& s) : s_(s) {}
    ~ResetOnExit() { s_.Reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    Statement& s_;
};

}  // namespace recnet
