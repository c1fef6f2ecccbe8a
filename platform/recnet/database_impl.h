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
    // pos.key is the current record's own key; after updaterecord gave it another one, that
    // key is in rewrittenKey. Changes to the current record name it by id and key, so that a
    // record another process put under the same id is never taken for it.
    bool keyIsCurrent = false;
    std::string rewrittenKey;

    const std::string& Key() const { return keyIsCurrent ? pos.key : rewrittenKey; }
    // The serial of the write transaction in which the record became current (0 when none):
    // while that transaction lasts, only this connection writes, so the record exists as
    // long as it stays current (see DataBaseImpl::Verified).
    std::uint64_t verifiedIn = 0;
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

// How long rows read ahead serve outside a scope (see ReadAhead).
constexpr std::chrono::milliseconds kReadAheadFreshness{50};

// Copies a stored record into a buffer of the record's size; a stored record of another
// length (only a damaged file has one) is cut or padded with zero bytes.
void CopyRecord(void* buf, const void* stored, int bytes, int size);

// What the read-ahead of a key-order walk and of a member walk have in common: the rows,
// how far the walk has taken them, and when and in which transaction they were read.
struct RowsAhead {
    std::vector<std::int64_t> ids;
    std::vector<unsigned char> data;  // ids.size() records of the type's size
    std::size_t next = 0;
    int batch = 0;            // rows asked for by the last fill
    bool reachedEnd = false;  // the last fill returned fewer rows than asked
    std::uint64_t serial = 0;
    std::chrono::steady_clock::time_point filled;
    bool valid = false;

    // Whether the rows can serve the walk in transaction `current`: rows are left, or the last
    // fill reached the end; outside a scope another process may have committed since the
    // rows were read, so they serve for kReadAheadFreshness only.
    bool Serves(std::uint64_t current, bool inScope) const {
        if (!valid || serial != current || (next == ids.size() && !reachedEnd)) {
            return false;
        }
        return inScope || std::chrono::steady_clock::now() - filled < kReadAheadFreshness;
    }
};

// Rows read ahead of a key-order walk, so that D_NEXT does not seek for every record.
// Valid only for a walk that stands exactly where it left off, while the table and the
// transaction are unchanged since the rows were read, and, outside a scope (where another
// process may commit), for kReadAheadFreshness at most: a walk sees another process's
// commits at most that late, as one reading through a single SQLite statement would see
// none of them.
struct ReadAhead : RowsAhead {
    Position from;  // the position of the record served before ids[next]
    std::uint64_t version = 0;
};

struct RecordTable {
    const RecordDef* def = nullptr;
    std::string name;  // SQL table name
    Statement first, next, find, insert, update, remove, exists;
    std::uint64_t version = 0;  // bumped by every change to the table and every rollback
    ReadAhead ahead;
};

// Members read ahead of a member walk, so that D_NEXTMEM does not run a query for every
// member. Valid for the walk of the same owner that stands exactly at the link served last,
// while the set, the member type and the transaction are unchanged since the rows were read,
// and outside a scope for kReadAheadFreshness at most, as for the key-order walk.
struct MemberAhead : RowsAhead {
    std::int64_t owner = 0;
    std::vector<std::int64_t> links;  // beside ids
    std::uint64_t setVersion = 0, memberVersion = 0;
};

struct SetTable {
    const SetDef* def = nullptr;
    std::string name;
    Statement firstMember, nextMember, owner, bothExist, connect, disconnect;
    std::uint64_t version = 0;  // bumped by every connection, disconnection and rollback
    MemberAhead ahead;
};

// The statements that begin and end a scope, prepared on first use: level 0 is the
// outermost scope (BEGIN IMMEDIATE, or BEGIN and a first read for a read scope; COMMIT,
// ROLLBACK), level n the savepoint recnet_n.
struct ScopeStatements {
    Statement begin, beginRead, snapshot, commit, rollback, release;
};

struct Scope {
    unsigned long id = 0;
    bool write = true;   // a DbTransaction; false for a DbReadTransaction
    bool begun = false;  // its BEGIN or SAVEPOINT ran and SQLite still holds it
    int failure = 0;     // status of the first failure inside it, 0 while sound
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
    int SetUp(const char** failed, int* rc);
    int CheckOrCreateLayout(bool create, const char** failed, int* rc);
    int SetUpFailed(const char** failed, int* rc, const char* what, int code);
    bool PrepareAll();
    bool PrepareRecord(RecordTable& t);
    bool PrepareSet(SetTable& t);
    void Close();
    // Prints the SQLite error `rc` and returns its status (D_DISKFULL, D_READONLY, D_BUSY,
    // D_DAMAGED, D_IOERROR); fails the innermost scope, or every scope when SQLite has
    // ended the transaction itself.
    int SqlError(const char* what, int rc);
    int ReportSql(const char* what, int rc);  // prints and maps only
    int StatusOf(int rc) const;              // maps only, a full disk told apart
    void FailScopes(int status);
    bool Exec(const char* sql);

    // database.cpp
    int CheckRecord(BYTE rec, RecordTable** table);
    int Walk(RecordTable& t, bool fromPosition, void* buf);
    bool ReadAheadServes(RecordTable& t);
    int Serve(RecordTable& t, void* buf);
    int Find(RecordTable& t, const void* key, void* buf);
    void MakeCurrent(RecordTable& t, std::int64_t id, const unsigned char* key, int keyLength);
    bool KnownCurrent(RecordTable& t, const unsigned char* key, int keyLength);
    // Copies a stored record (bytes long) into buf and makes it current.
    void Deliver(RecordTable& t, std::int64_t id, const void* stored, int bytes, void* buf);

    // transaction.cpp
    unsigned long Begin(bool write);
    int BeginSql(Scope& s);  // runs the scope's BEGIN or SAVEPOINT; 0 or the failure
    int Commit(unsigned long id);
    void Rollback(unsigned long id);
    bool HasScope(unsigned long id) const;
    int ScopeStatus(unsigned long id) const;  // the scope's failure, D_NOTOPEN when gone
    void InvalidateReadAhead();
    ScopeStatements* ScopeSql(std::size_t level);  // null when SQLite refuses them
    int Run(Statement& s);                         // SQLITE_DONE or the error code
    // Whether the current record of a type is known to exist without asking SQLite.
    bool Verified(const TypeState& st) const {
        return st.current != 0 && st.verifiedIn != 0 && st.verifiedIn == serial && InWriteTransaction();
    }
    bool InWriteTransaction() const {
        return !scopes.empty() && scopes.front().write && scopes.front().begun && scopes.back().failure == 0;
    }
    bool ChangesRefused() const {
        return !scopes.empty() && (scopes.back().failure != 0 || !scopes.back().write);
    }

    RecordTable* Table(BYTE rec) {
        return rec >= 1 && rec <= records.size() ? records[rec - 1].get() : nullptr;
    }
    TypeState& State(const RecordTable& t) { return cur.types[t.def - schema.records.data()]; }
};

// The record database's status for an SQLite result code (and the system's errno).
int StatusOfSqlite(int rc, int systemErrno);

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
