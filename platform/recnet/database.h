// The record database (RECNET): a network-model database of typed records and sets,
// reached through class DataBase. Records live in an SQLite file beside the schema file;
// the schema (see dist/bobinot.dbd) names the record types, their fields and key, and the
// sets that tie owner records to member records.
//
// Rules callers rely on:
//  - Each record type has one current record, set by every read, find, add and walk;
//    set operations work on the current records of the owner and member types.
//  - Key order is the byte order of the zero-terminated key text; equal keys (allowed
//    where the schema says the key repeats) follow in the order they were added.
//  - D_NEXT continues after the position the current record had when it became current,
//    so a walk goes on correctly after updaterecord changed the current record's key.
//  - Members of a set follow in the order they were connected. A member has at most one
//    owner in a set, unless the schema gives the set several owners ("many").
//  - A record still connected in a set (as owner or member) cannot be deleted.
//  - Every change runs inside a transaction: within the innermost open DbTransaction,
//    otherwise alone, committed as soon as it is made. A commit is durable (synchronous).
//  - A statement that fails for a reason of the file (full disk, I/O, read-only, lock,
//    damage) fails its scope: every later change in it returns D_TXERROR and the scope's
//    end rolls it back. When SQLite has ended the transaction itself (as it does on a full
//    disk), every open scope fails: nothing is ever committed piecemeal.
// Every operation returns 0 (D_OKAY) on success and one of the statuses below otherwise;
// a failed operation changes neither the database, the current records nor the buffer.
// One thread; one DataBase object per open database.
#pragma once

#include <memory>
#include <string>

#include "platform/win/kernel/windef.h"

// Operation codes.
constexpr int D_OPEN = 0;
constexpr int D_NOMORE = 8;  // also the status at the end of a walk
constexpr int D_EXISTS = 9;
constexpr int D_FIRST = 10;
constexpr int D_NEXT = 12;
constexpr int D_FIND = 14;
constexpr int D_ADD = 16;
constexpr int D_UPDATE = 17;
constexpr int D_DELETE = 18;
constexpr int D_FIRSTMEM = 23;
constexpr int D_NEXTMEM = 25;
constexpr int D_OWNER = 27;
constexpr int D_CONNECT = 28;
constexpr int D_DISCONNECT = 29;

// Statuses.
constexpr int D_OKAY = 0;
constexpr int D_NOTFOUND = 1;   // no record with that key, no such name, no owner
constexpr int D_DUPLICATE = 2;  // the key exists already in a type whose key does not repeat
constexpr int D_NOCURRENT = 3;  // the operation needs a current record (or walk) the type lacks
constexpr int D_BADARG = 4;     // unknown code or number, a null buffer, numbers that do not agree
constexpr int D_NOTOPEN = 5;    // no database is open (or one is open already, for dbopen)
constexpr int D_INUSE = 6;      // the record is still connected in a set
constexpr int D_HASOWNER = 7;   // the member has an owner in this set already (or is connected to this one)
constexpr int D_NOTCONNECTED = 30;  // disconnecting a member that is not connected to the owner
constexpr int D_SCHEMAERROR = 31;   // the schema file cannot be read or is not valid
constexpr int D_LAYOUTERROR = 32;   // the data file was made for another layout
constexpr int D_IOERROR = 33;       // the data file cannot be read or written
constexpr int D_TXERROR = 34;       // a scope ended out of order, or a change inside a failed scope
constexpr int D_DISKFULL = 35;      // no room left for the data file (full disk, quota, file size limit)
constexpr int D_READONLY = 36;      // the data file or its folder cannot be written
constexpr int D_BUSY = 37;          // another program held the database's lock longer than the wait
constexpr int D_DAMAGED = 38;       // the data file is damaged (not a database, or a page is corrupt)

class DbTransaction;
class DbReadTransaction;

// One field as a program lays out its record buffer (see DataBase::checkrecord).
struct DbFieldLayout {
    const char* name;
    int offset;
    int size;
};

namespace recnet {
struct RecordTable;
}

class DataBase {
  public:
    // Constant-initialised, so that a global DataBase can be used from any static
    // initialiser, whatever the order of initialisation across files.
    constexpr DataBase() noexcept = default;
    ~DataBase();  // closes the database; an open transaction is rolled back
    DataBase(const DataBase&) = delete;
    DataBase& operator=(const DataBase&) = delete;

    // Opens the schema file `schema` in directory `dir` (backslashes are taken as '/'; an
    // empty directory is the current one) with mode D_OPEN, and the data file beside it
    // (the schema's name with the extension ".db"), creating that empty on the first open.
    // On failure prints one line to standard error naming the file (and the line of the
    // schema) and returns D_SCHEMAERROR, D_LAYOUTERROR, D_IOERROR, D_BADARG or D_NOTOPEN.
    int dbopen(int mode, const char* dir, const char* schema);
    // Closes the database, rolling back any open transaction. D_NOTOPEN when none is open.
    int db_close();

    // Number of a record type; later getfldname, getmemname and getownname refer to it.
    int getrecname(const char* name, BYTE* recnbr);
    // Number of a field of the type last named by getrecname.
    int getfldname(const char* name, WORD* fldnbr);
    // Number, among the sets the last named type owns, of the set whose members are `member`.
    int getmemname(const char* member, WORD* ownmemnbr);
    // Number, among the sets the last named type is a member of, of the set owned by `owner`.
    int getownname(const char* owner, WORD* memownnbr);

    // D_FIRST, D_NEXT (key absent) or D_FIND (key: the key text) on the key field `fld`:
    // reads the record into buf (the record's size) and makes it current.
    int getrecord(int code, BYTE& rec, WORD& fld, void* buf, const void* key);
    // D_EXISTS: makes the first record with this key current; buf is not touched.
    int findrecord(int code, BYTE& rec, WORD& fld, const void* key);
    // D_ADD: stores the record in buf and makes it current. D_DUPLICATE when the key exists.
    int addrecord(int code, BYTE& rec, const void* buf);
    // D_UPDATE: rewrites the current record, key included, from buf.
    int updaterecord(int code, BYTE& rec, const void* buf);
    // D_DELETE: deletes the current record; afterwards the type has no current record,
    // but D_NEXT still continues after its position. D_INUSE while it is in a set.
    int deleterecord(int code, BYTE& rec);

    // D_FIRSTMEM, D_NEXTMEM: the members of the owner type's current record, read into buf
    // and made current. D_NEXTMEM continues the walk last started with D_FIRSTMEM in this
    // set, for the same owner (D_NOCURRENT when the owner changed).
    int getset(int code, BYTE& ownrec, WORD& ownmem, BYTE& memrec, WORD& memown, void* buf);
    // D_OWNER: the owner of the member type's current record, read into buf and made
    // current (the first connected where the set allows several). D_NOTFOUND when none.
    int getsetowner(int code, BYTE& ownrec, WORD& ownmem, BYTE& memrec, WORD& memown, void* buf);
    // D_CONNECT or D_DISCONNECT: the current member to or from the current owner.
    // D_HASOWNER when the member has an owner already in a set of one owner, or is
    // connected to this owner already; D_NOTCONNECTED when disconnecting what is not.
    int addordeleteset(int code, BYTE& ownrec, WORD& ownmem, BYTE& memrec, WORD& memown);

    bool IsOpen() const;
    // After a dbopen refused a data file made for another layout (D_LAYOUTERROR): the first
    // line of the file's layout that differs (which 0) and the schema's line in its place
    // (which 1), "(nothing)" for a line one of them lacks; "" otherwise.
    const char* RefusedLayoutLine(int which) const;

    // Compares record type `rec` with the layout a program expects: the record's size and,
    // in stored order, each field's name, offset and size. 0 when they agree; otherwise
    // D_LAYOUTERROR with the first difference in *difference (when not null).
    int checkrecord(BYTE rec, int size, const DbFieldLayout* fields, int count, std::string* difference);

  private:
    friend class DbTransaction;
    friend class DbReadTransaction;
    struct Impl;
    int FindSetNumber(const char* other, WORD* number, bool asOwner);
    int OpenRecord(BYTE rec, recnet::RecordTable** table);
    Impl* impl_ = nullptr;  // owned; made by the first dbopen, deleted with the object
};

// A transaction scope: the changes made while it is the innermost open scope are kept
// only when it commits. Scopes nest; an inner scope that ends without Commit undoes only
// its own changes, an outer one all of them. Ending the scope without Commit rolls back
// (the current records come back to what they were when the scope began). Scopes end in
// the reverse order of their creation; rolling back an outer scope ends the inner ones.
// A scope that could not begin, or in which a statement failed, refuses every change
// with D_TXERROR; its end rolls back.
class DbTransaction {
  public:
    explicit DbTransaction(DataBase& db);
    ~DbTransaction();  // rolls back unless committed
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // Makes the scope's changes part of the enclosing scope, or durable for the outermost.
    // 0 on success. D_TXERROR when an inner scope is still open (nothing happens). When
    // the scope failed (it could not begin, a statement inside it failed) or the commit
    // itself fails, the scope is rolled back and the status of the first failure returned
    // (D_BUSY, D_DISKFULL, D_READONLY, D_IOERROR, D_DAMAGED, or D_TXERROR when an
    // enclosing scope had failed). D_NOTOPEN when the database was closed meanwhile.
    int Commit();

    // 0 while the scope is sound; else the status of its first failure (see Commit).
    int Status() const;

  private:
    DataBase& db_;
    unsigned long id_ = 0;  // names the scope in the database's stack; 0 when none
    bool done_ = false;
};

// A read scope: the reads made while it is open see one state of the database, the one
// committed when it began, and never wait for a writer nor hold one up (a snapshot of the
// write-ahead log, without the write lock). Changes inside it are refused with D_TXERROR.
// Inside another scope it reads what that scope sees. Used by the export.
class DbReadTransaction {
  public:
    explicit DbReadTransaction(DataBase& db);
    ~DbReadTransaction();  // ends the snapshot
    DbReadTransaction(const DbReadTransaction&) = delete;
    DbReadTransaction& operator=(const DbReadTransaction&) = delete;

    // 0 when the snapshot is held; otherwise why it could not be taken (D_BUSY,
    // D_IOERROR, D_DAMAGED, D_NOTOPEN), and reads must not be trusted to be consistent.
    int Status() const;

  private:
    DataBase& db_;
    unsigned long id_ = 0;
};
