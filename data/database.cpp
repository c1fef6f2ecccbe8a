// DATABASE: the operations of the record and set descriptors, and the opening and
// closing of the database that the binding asserts.
#include "data/database.h"

#include "platform/win/kernel/fatal.h"

namespace {

// The database opened or closed, reached under the names of its own calls so that a
// failed assertion shows the call as written.
class DbSession {
  public:
    explicit DbSession(DataBase& db) : db_(db) {}

    void Open(const char* pDbDir, const char* pDbName) { BX_ASSERT(dbopen(D_OPEN, pDbDir, pDbName) == 0); }
    void Close() { BX_ASSERT(db_close() == 0); }

  private:
    int dbopen(int mode, const char* dir, const char* schema) { return db_.dbopen(mode, dir, schema); }
    int db_close() { return db_.db_close(); }

    DataBase& db_;
};

}  // namespace

void OpenDatabase(DataBase& db, const char* pDbDir, const char* pDbName) {
    DbSession(db).Open(pDbDir, pDbName);
}

void CloseDatabase(DataBase& db) {
    DbSession(db).Close();
}

void DbRecord::Unbind() {
    recbuf = nullptr;
    keybuf = nullptr;
}

int DbRecord::GetFirst() {
    return data_base ? data_base->getrecord(D_FIRST, recnbr, fldnbr, recbuf, nullptr) : D_NOTOPEN;
}

int DbRecord::GetNext() {
    return data_base ? data_base->getrecord(D_NEXT, recnbr, fldnbr, recbuf, nullptr) : D_NOTOPEN;
}

int DbRecord::Find() {
    return data_base ? data_base->getrecord(D_FIND, recnbr, fldnbr, recbuf, keybuf) : D_NOTOPEN;
}

int DbRecord::Exists() {
    return data_base ? data_base->findrecord(D_EXISTS, recnbr, fldnbr, keybuf) : D_NOTOPEN;
}

int DbRecord::Add() {
    return data_base ? data_base->addrecord(D_ADD, recnbr, recbuf) : D_NOTOPEN;
}

int DbRecord::Update() {
    return data_base ? data_base->updaterecord(D_UPDATE, recnbr, recbuf) : D_NOTOPEN;
}

int DbRecord::Delete() {
    return data_base ? data_base->deleterecord(D_DELETE, recnbr) : D_NOTOPEN;
}

void DbSet::Unbind() {
    ownbuf = nullptr;
    membuf = nullptr;
}

int DbSet::GetFirst() {
    return data_base ? data_base->getset(D_FIRSTMEM, ownrecnbr, ownmemnbr, memrecnbr, memownnbr, membuf)
                     : D_NOTOPEN;
}

int DbSet::GetNext() {
    return data_base ? data_base->getset(D_NEXTMEM, ownrecnbr, ownmemnbr, memrecnbr, memownnbr, membuf)
                     : D_NOTOPEN;
}

int DbSet::GetOwner() {
    return data_base ? data_base->getsetowner(D_OWNER, ownrecnbr, ownmemnbr, memrecnbr, memownnbr, ownbuf)
                     : D_NOTOPEN;
}

int DbSet::Add() {
    return data_base ? data_base->addordeleteset(D_CONNECT, ownrecnbr, ownmemnbr, memrecnbr, memownnbr)
                     : D_NOTOPEN;
}

int DbSet::Delete() {
    return data_base ? data_base->addordeleteset(D_DISCONNECT, ownrecnbr, ownmemnbr, memrecnbr, memownnbr)
                     : D_NOTOPEN;
}
