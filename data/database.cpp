// DATABASE: the operations of the record and set descriptors, and the opening and
// closing of the database that the binding asserts.
#include "data/database.h"

#include "platform/win/kernel/fatal.h"

namespace {

// The database opened or closed, reached under the names of its own calls so that a
// failed assertion shows the call as written.
class DbSession {
  public:
    // Keeps only a reference and has no closing destructor, so the temporary in OpenDatabase can
    // go while the database stays open.
    explicit DbSession(DataBase& db) : db_(db) {}

    void Open(const char* pDbDir, const char* pDbName) { BX_ASSERT(dbopen(D_OPEN, pDbDir, pDbName) == 0); }
    void Close() { BX_ASSERT(db_close() == 0); }

  private:
    int dbopen(int mode, const char* dir, const char* schema) { return db_.dbopen(mode, dir, schema); }
    int db_close() { return db_.db_close(); }

    DataBase& db_;
};

// There is one slot: setting a hook replaces the previous one, and nullptr turns reporting off.
DbRefusalHook refusalHook = nullptr;

// The operation has already run when its status arrives here as an argument. An Add on an unbound
// RcdFilm calls the hook with D_ADD, D_NOTOPEN, &RcdFilm and nullptr, then returns D_NOTOPEN.
// Reads do not pass through here.
int Refused(int code, int status, const DbRecord* record, const DbSet* set) {
    if (status != 0 && refusalHook) {
        refusalHook(code, status, record, set);
    }
    return status;
}

}  // namespace

void SetDbRefusalHook(DbRefusalHook hook) {
    refusalHook = hook;
}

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

// The caller writes the key into the record buffer first. Since keybuf equals recbuf, a record
// that is found overwrites the key that was searched for.
int DbRecord::Find() {
    return data_base ? data_base->getrecord(D_FIND, recnbr, fldnbr, recbuf, keybuf) : D_NOTOPEN;
}

int DbRecord::Exists() {
    return data_base ? data_base->findrecord(D_EXISTS, recnbr, fldnbr, keybuf) : D_NOTOPEN;
}

int DbRecord::Add() {
    return Refused(D_ADD, data_base ? data_base->addrecord(D_ADD, recnbr, recbuf) : D_NOTOPEN, this, nullptr);
}

int DbRecord::Update() {
    return Refused(D_UPDATE, data_base ? data_base->updaterecord(D_UPDATE, recnbr, recbuf) : D_NOTOPEN, this,
                   nullptr);
}

// Takes no buffer: the record to delete is the current one, so a Find, Exists or walk must have
// selected it.
int DbRecord::Delete() {
    return Refused(D_DELETE, data_base ? data_base->deleterecord(D_DELETE, recnbr) : D_NOTOPEN, this, nullptr);
}

void DbSet::Unbind() {
    ownbuf = nullptr;
    membuf = nullptr;
}

// Owner and member are not passed as data, only the set's four numbers, so the right owner must be
// current before the walk starts.
int DbSet::GetFirst() {
    return data_base ? data_base->getset(D_FIRSTMEM, ownrecnbr, ownmemnbr, memrecnbr, memownnbr, membuf)
                     : D_NOTOPEN;
}

int DbSet::GetNext() {
    return data_base ? data_base->getset(D_NEXTMEM, ownrecnbr, ownmemnbr, memrecnbr, memownnbr, membuf)
                     : D_NOTOPEN;
}

// Fills the owner's buffer: SetFilmCast.GetOwner() replaces UnFilm with the film of the current
// Cast record.
int DbSet::GetOwner() {
    return data_base ? data_base->getsetowner(D_OWNER, ownrecnbr, ownmemnbr, memrecnbr, memownnbr, ownbuf)
                     : D_NOTOPEN;
}

int DbSet::Add() {
    return Refused(D_CONNECT,
                   data_base ? data_base->addordeleteset(D_CONNECT, ownrecnbr, ownmemnbr, memrecnbr, memownnbr)
                             : D_NOTOPEN,
                   nullptr, this);
}

// Makes the same call as Add, with D_DISCONNECT choosing the opposite effect and telling the hook
// which one was refused.
int DbSet::Delete() {
    return Refused(D_DISCONNECT,
                   data_base ? data_base->addordeleteset(D_DISCONNECT, ownrecnbr, ownmemnbr, memrecnbr, memownnbr)
                             : D_NOTOPEN,
                   nullptr, this);
}
