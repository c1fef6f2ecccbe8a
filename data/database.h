// Record and set descriptors: the numbers of one record type or set in the schema and the
// addresses of the record buffers it reads into, so that entity code, list loading,
// field checks and the exchange file call the database through them. Each operation makes
// one call of DataBase and returns its status unchanged (0 on success); an unbound
// descriptor (no database) returns D_NOTOPEN.
#pragma once

#include "platform/recnet/database.h"

class DbRecord {
  public:
    DataBase* data_base = nullptr;
    BYTE recnbr = 0;
    WORD fldnbr = 0;         // the key field
    void* recbuf = nullptr;  // the type's record buffer
    void* keybuf = nullptr;  // the key field inside the buffer: equals recbuf

    // Binds the descriptor to the type `recname` and its key field `fldname`, reading into
    // `buf`; a step that fails stops the program with an assertion (bobxdat.cpp).
    void Bind(DataBase* db, const char* recname, const char* fldname, void* buf);
    // Clears the buffer addresses.
    void Unbind();

    int GetFirst();  // first record in key order into the buffer
    int GetNext();   // next record in key order; D_NOMORE at the end
    int Find();      // first record whose key equals the key written in the buffer
    int Exists();    // the same, made current without touching the buffer
    int Add();       // stores the composed buffer
    int Update();    // rewrites the current record from the buffer
    int Delete();    // deletes the current record
};

class DbSet {
  public:
    DataBase* data_base = nullptr;
    BYTE ownrecnbr = 0;
    WORD ownmemnbr = 0;  // the set among the owner type's sets
    BYTE memrecnbr = 0;
    WORD memownnbr = 0;      // the set among the member type's sets
    void* ownbuf = nullptr;  // the owner type's record buffer
    void* membuf = nullptr;  // the member type's record buffer

    // Binds the set from `ownname` to `memname`; a step that fails stops the program with
    // an assertion (bobxdat.cpp).
    void Bind(DataBase* db, const char* ownname, const char* memname, void* owner, void* member);
    // Clears the buffer addresses.
    void Unbind();

    int GetFirst();  // first member of the current owner into the member buffer
    int GetNext();   // next member; D_NOMORE at the end
    int GetOwner();  // owner of the current member into the owner buffer
    int Add();       // connects the current member to the current owner
    int Delete();    // disconnects the current member from the current owner
};

// The refusal hook, when one is set, hears of every change the database refused: an Add,
// Update or Delete of a record descriptor, or an Add or Delete of a set descriptor, that
// returned a status other than 0. `code` is the operation (D_ADD, D_UPDATE, D_DELETE,
// D_CONNECT, D_DISCONNECT); exactly one of `record` and `set` names the descriptor. The
// hook only observes: the caller still gets the status. None by default.
using DbRefusalHook = void (*)(int code, int status, const DbRecord* record, const DbSet* set);
void SetDbRefusalHook(DbRefusalHook hook);

// Opens the database (schema pDbName in directory pDbDir) and closes it; a failure stops
// the program with an assertion.
void OpenDatabase(DataBase& db, const char* pDbDir, const char* pDbName);
void CloseDatabase(DataBase& db);
