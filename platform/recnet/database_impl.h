// The inside of DataBase: the SQLite connection, one table object per record type and set
// with its prepared statements, the current records, and the stack of transaction scopes.
// Internal to the record database.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/recnet/database.h"
#include "platform/recnet/schema.h"
#include "platform/recnet/statement.h"

namespace recnet {

// Where a record stood in key order when it became current: D_NEXT continues after it.
struct Position {
    bool valid = false;
    std::string key;
    std::int64_t id = 0;

    bool Same(const Position& o) const { return valid && o.valid && id == o.id && key == o.key; }
};

struct TypeState {
    std::int64_t current = 0;  // row id of the current record, 0 when none
    Position pos;
};

// A walk of a set's members: the owner it belongs to and the last link it reached.
struct SetCursor {
    std::int64_t owner = 0;  // 0 when no walk was started
    std::int64_t link = 0;
};

struct Currency {
    std::vector<TypeState> types;
    std::vector<SetCursor> sets;
};

// Rows read ahead of a key-order walk, so that D_NEXT does not seek for every record.
// Valid only for a walk that stands exactly where it left off, while the table and the
// transaction are unchanged since the rows were read, and, outside a scope (where another
// process may commit), for kReadAheadFreshness at most: a walk sees another process's
// commits at most that late, as one reading through a single SQLite statement would see
// none of them.
constexpr std::chrono::milliseconds kReadAheadFreshness{50};

struct ReadAhead {
    std::vector<std::int64_t> ids;
    std::vector<unsigned char> data;  // ids.size() records of the type's size
    std::size_t next = 0;
    int batch = 0;            // rows asked for by the last fill
    bool reachedEnd = false;  // the last fill returned fewer rows than asked
    Position from;            // the position of the record served before ids[next]
    std::uint64_t version = 0;
    std::uint64_t serial = 0;
    std::chrono::steady_clock::time_point filled;
    bool valid = false;
};

struct RecordTable {
    const RecordDef* def = nullptr;
    std::string name;  // SQL table name
    Statement first, next, find, insert, update, remove, exists;
    std::uint64_t version = 0;  // bumped by every change to the table and every rollback
    ReadAhead ahead;
};

struct SetTable {
    const SetDef* def = nullptr;
    std::string name;
    Statement firstMember, nextMember, owner, connect, disconnect;
};

// The statements that begin and end a scope, prepared on first use: level 0 is the
// outermost scope (BEGIN IMMEDIATE, COMMIT, ROLLBACK), level n the savepoint recnet_n.
struct ScopeStatements {
    Statement begin, commit, rollback, release;
};

struct Scope {
    unsigned long id = 0;
    bool failed = false;  // BEGIN or SAVEPOINT did not succeed
    Currency saved;
};

struct DataBaseImpl {
    sqlite3* db = nullptr;
    Schema schema;
    std::string dataPath;
    std::vector<std::unique_ptr<RecordTable>> records;
    std::vector<std::unique_ptr<SetTable>> sets;
    Currency cur;
    int named = -1;  // record type last named by getrecname
    std::string refusedLayout[2];  // the first difference of the last refused data file

    std::vector<Scope> scopes;
    std::vector<std::unique_ptr<ScopeStatements>> scopeSql;
    unsigned long nextScopeId = 1;
    std::uint64_t serial = 0;  // bumped when an outermost scope begins or ends

    // storage.cpp
    int Open(const std::string& schemaPath);
    int CheckOrCreateLayout(bool create);
    bool PrepareAll();
    bool PrepareRecord(RecordTable& t);
    bool PrepareSet(SetTable& t);
    void Close();
    int SqlError(const char* what);  // prints the SQLite error, returns D_IOERROR
    bool Exec(const char* sql);

    // database.cpp
    int CheckRecord(BYTE rec, RecordTable** table);
    int Walk(RecordTable& t, bool fromPosition, void* buf);
    bool ReadAheadServes(RecordTable& t);
    int Serve(RecordTable& t, void* buf);
    int Find(RecordTable& t, const void* key, void* buf);
    void MakeCurrent(RecordTable& t, std::int64_t id, const unsigned char* key, int keyLength);
    // Copies a stored record (bytes long) into buf and makes it current.
    void Deliver(RecordTable& t, std::int64_t id, const void* stored, int bytes, void* buf);

    // transaction.cpp
    unsigned long Begin();
    int Commit(unsigned long id);
    void Rollback(unsigned long id);
    bool HasScope(unsigned long id) const;
    void InvalidateReadAhead();
    ScopeStatements* ScopeSql(std::size_t level);  // null when SQLite refuses them
    bool Run(Statement& s);
    bool ChangesRefused() const { return !scopes.empty() && scopes.back().failed; }

    RecordTable* Table(BYTE rec) {
        return rec >= 1 && rec <= records.size() ? records[rec - 1].get() : nullptr;
    }
    TypeState& State(const RecordTable& t) { return cur.types[t.def - schema.records.data()]; }
};

// The key text inside a record: its bytes up to the first zero, within the key field.
inline int KeyLength(const unsigned char* key, int size) {
    int n = 0;
    while (n < size && key[n] != 0) {
        ++n;
    }
    return n;
}

}  // namespace recnet

struct DataBase::Impl : recnet::DataBaseImpl {};
