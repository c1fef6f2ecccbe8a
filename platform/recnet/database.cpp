// Record operations of the record database: opening, naming, key-order reads and walks,
// and changes to records. Set operations are in sets.cpp, transactions in transaction.cpp.
#include "platform/recnet/database.h"

#include <algorithm>
#include <cstring>

#include "platform/recnet/database_impl.h"

using recnet::FieldDef;
using recnet::KeyLength;
using recnet::RecordDef;
using recnet::SetDef;
using recnet::RecordTable;
using recnet::ResetOnExit;
using recnet::TypeState;

namespace {

// Rows read per seek: a few for a walk that may stop soon (or whose rows keep changing),
// growing while the walk goes on through whole batches.
constexpr int kFirstBatch = 16;
constexpr int kWalkBatch = 256;

// A null text counts as an empty one, which lets dbopen take a null directory as the current one.
std::string WithSlashes(const char* text) {
    std::string s = text != nullptr ? text : "";
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

}  // namespace

namespace recnet {

// Fills exactly `size` bytes of buf whatever the stored length: with size 40, a stored 36 bytes
// are copied and 4 zeroed, while a stored 50 are cut to 40. The test of n keeps memcpy away from
// the null pointer SQLite gives for an empty blob.
void CopyRecord(void* buf, const void* stored, int bytes, int size) {
    const int n = std::min(bytes, size);
    if (n > 0) {
        std::memcpy(buf, stored, n);
    }
    if (n < size) {
        std::memset(static_cast<unsigned char*>(buf) + n, 0, size - n);
    }
}

int DataBaseImpl::CheckRecord(BYTE rec, RecordTable** table) {
    if (db == nullptr) {
        return D_NOTOPEN;
    }
    *table = Table(rec);
    return *table != nullptr ? D_OKAY : D_BADARG;
}

// The position is the pair of key and id, as the key alone could not tell equal keys apart. It is
// stored separately from `current`, so it can outlive the record. Only a read inside a write
// transaction is stamped with the serial; KnownCurrent depends on that stamp through Verified.
void DataBaseImpl::MakeCurrent(RecordTable& t, std::int64_t id, const unsigned char* key, int keyLength) {
    TypeState& st = State(t);
    st.current = id;
    st.pos.valid = true;
    st.pos.key.assign(reinterpret_cast<const char*>(key), keyLength);
    st.pos.id = id;
    st.keyIsCurrent = true;
    st.verifiedIn = InWriteTransaction() ? serial : 0;
}

// D_EXISTS of the key the current record bears, in a type whose keys do not repeat,
// inside the write transaction that read it: the answer is known (a link line names the
// film the line before it named).
bool DataBaseImpl::KnownCurrent(RecordTable& t, const unsigned char* key, int keyLength) {
    // Repeating keys are excluded because a find must land on the first record of the key, while
    // the current one may be a later one. The lengths are compared first, so memcmp stays within
    // both keys.
    const TypeState& st = State(t);
    return !t.def->keyRepeats && st.keyIsCurrent && Verified(st) &&
           st.pos.key.size() == static_cast<std::size_t>(keyLength) &&
           std::memcmp(st.pos.key.data(), key, keyLength) == 0;
}

// The key is taken from buf after the copy, so the position matches the record exactly as the
// caller receives it, padding included.
void DataBaseImpl::Deliver(RecordTable& t, std::int64_t id, const void* stored, int bytes, void* buf) {
    const RecordDef& r = *t.def;
    CopyRecord(buf, stored, bytes, r.size);
    const FieldDef& k = r.keyField();
    const unsigned char* key = static_cast<const unsigned char*>(buf) + k.offset;
    MakeCurrent(t, id, key, KeyLength(key, k.size));
}

// Rows read ahead are used only while nothing has moved underneath them: an add, update or delete
// through this object raises t.version, and a find in between moves the position away from a.from.
// In either case Walk queries again.
bool DataBaseImpl::ReadAheadServes(RecordTable& t) {
    const ReadAhead& a = t.ahead;
    return a.Serves(serial, !scopes.empty()) && a.version == t.version && a.from.Same(State(t).pos);
}

// Hands out the next row of the batch. With none left it returns before Deliver, so buf and the
// current record keep their contents at the end of a walk.
int DataBaseImpl::Serve(RecordTable& t, void* buf) {
    ReadAhead& a = t.ahead;
    if (a.next == a.ids.size()) {
        return D_NOMORE;
    }
    const int size = t.def->size;
    // Rows lie at a fixed stride of the record size: with 40-byte records, row 2 starts at byte
    // 80.
    Deliver(t, a.ids[a.next], &a.data[a.next * size], size, buf);
    a.from = State(t).pos;
    ++a.next;
    return D_OKAY;
}

// D_FIRST always queries; D_NEXT does so only when the batch cannot serve it. The new rows go into
// the read-ahead first, and Serve then delivers one of them, so a failing query leaves buf and the
// current record alone.
int DataBaseImpl::Walk(RecordTable& t, bool fromPosition, void* buf) {
    if (fromPosition && ReadAheadServes(t)) {
        return Serve(t, buf);
    }
    TypeState& st = State(t);
    ReadAhead& a = t.ahead;
    const int size = t.def->size;
    // The batch grows only when the previous one was used to its last row and the walk stands
    // right there: 16, 64, 256, then 256 each time. A walk that was interrupted or repositioned
    // starts again at 16.
    const bool goesOn = fromPosition && a.valid && a.next == a.ids.size() && a.from.Same(st.pos);
    const int batch = goesOn ? std::min(a.batch * 4, kWalkBatch) : kFirstBatch;
    a.batch = batch;
    Statement& q = fromPosition ? t.next : t.first;
    ResetOnExit reset(q);
    if (fromPosition) {
        q.BindBlob(1, st.pos.key.data(), static_cast<int>(st.pos.key.size()))
            .Bind(2, st.pos.id)
            .Bind(3, batch);
    } else {
        q.Bind(1, batch);
    }
    // Marked invalid before the refill, so that a step failing halfway leaves no partial batch for
    // a later D_NEXT to serve.
    a.valid = false;
    a.ids.clear();
    a.data.clear();
    a.next = 0;
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        a.ids.push_back(q.Int(0));
        const std::size_t offset = a.data.size();
        a.data.resize(offset + size);
        CopyRecord(&a.data[offset], q.Blob(1), q.Bytes(1), size);
    }
    if (rc != SQLITE_DONE) {
        return SqlError("cannot read records", rc);
    }
    // Only a short batch proves the end: 10 rows out of 16 do, but a type of exactly 16 records
    // fills the batch and leaves the question open.
    a.reachedEnd = static_cast<int>(a.ids.size()) < batch;
    a.version = t.version;
    a.serial = serial;
    a.filled = std::chrono::steady_clock::now();
    a.from = fromPosition ? st.pos : Position{};
    a.valid = true;
    return Serve(t, buf);
}

int DataBaseImpl::Find(RecordTable& t, const void* key, void* buf) {
    const FieldDef& k = t.def->keyField();
    const auto* bytes = static_cast<const unsigned char*>(key);
    const int length = KeyLength(bytes, k.size);
    // Without a buffer there is nothing to deliver, so if the current record is known to bear this
    // key the query can be skipped. A call with a buffer always reads the row.
    if (buf == nullptr && KnownCurrent(t, bytes, length)) {
        return D_OKAY;
    }
    ResetOnExit reset(t.find);
    t.find.BindBlob(1, bytes, length);
    const int rc = t.find.Step();
    // No match returns before MakeCurrent, so the earlier current record and walk position stay.
    if (rc == SQLITE_DONE) {
        return D_NOTFOUND;
    }
    if (rc != SQLITE_ROW) {
        return SqlError("cannot read a record", rc);
    }
    // The key may lie inside buf: take the position before the record overwrites it.
    MakeCurrent(t, t.find.Int(0), bytes, length);
    if (buf != nullptr) {
        CopyRecord(buf, t.find.Blob(1), t.find.Bytes(1), t.def->size);
    }
    return D_OKAY;
}

}  // namespace recnet

DataBase::~DataBase() {
    if (impl_ != nullptr) {
        impl_->Close();
        delete impl_;
    }
}

// The Impl object survives db_close and a failed dbopen, so its presence alone does not mean that
// a database is open.
bool DataBase::IsOpen() const {
    return impl_ != nullptr && impl_->db != nullptr;
}

// The pointer leads into a string held by impl_, so it must not be used after this object is
// destroyed or that string changes.
const char* DataBase::RefusedLayoutLine(int which) const {
    return impl_ != nullptr && (which == 0 || which == 1) ? impl_->refusedLayout[which].c_str() : "";
}

int DataBase::dbopen(int mode, const char* dir, const char* schema) {
    if (mode != D_OPEN || schema == nullptr || *schema == '\0') {
        return D_BADARG;
    }
    if (impl_ == nullptr) {
        impl_ = new Impl();
    }
    if (impl_->db != nullptr) {
        return D_NOTOPEN;
    }
    // The slash is added only where needed: `data\film` with `x.dbd` gives `data/film/x.dbd`,
    // while an empty directory leaves `x.dbd` relative, not at the root.
    std::string path = WithSlashes(dir);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return impl_->Open(path + WithSlashes(schema));
}

int DataBase::db_close() {
    if (!IsOpen()) {
        return D_NOTOPEN;
    }
    impl_->Close();
    return D_OKAY;
}

int DataBase::getrecname(const char* name, BYTE* recnbr) {
    if (!IsOpen()) {
        return D_NOTOPEN;
    }
    Impl& d = *impl_;
    if (name == nullptr || recnbr == nullptr) {
        return D_BADARG;
    }
    // `named` is an index from 0, whereas callers get numbers from 1. A failed lookup leaves it
    // negative, so later getfldname, getmemname and getownname calls are refused with D_BADARG
    // instead of answering for the type named before.
    d.named = d.schema.FindRecord(name);
    if (d.named < 0) {
        return D_NOTFOUND;
    }
    *recnbr = static_cast<BYTE>(d.named + 1);
    return D_OKAY;
}

int DataBase::getfldname(const char* name, WORD* fldnbr) {
    if (!IsOpen()) {
        return D_NOTOPEN;
    }
    Impl& d = *impl_;
    if (name == nullptr || fldnbr == nullptr || d.named < 0) {
        return D_BADARG;
    }
    // Field numbers run on from the type's firstFieldNumber: if that is 5, the third field gets 7.
    const RecordDef& r = d.schema.records[d.named];
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        if (r.fields[i].name == name) {
            *fldnbr = static_cast<WORD>(r.firstFieldNumber + i);
            return D_OKAY;
        }
    }
    return D_NOTFOUND;
}

int DataBase::getmemname(const char* member, WORD* ownmemnbr) {
    return FindSetNumber(member, ownmemnbr, true);
}

int DataBase::getownname(const char* owner, WORD* memownnbr) {
    return FindSetNumber(owner, memownnbr, false);
}

// The set of the type named last whose other end is the type `other`: among the sets it
// owns (its members are `other`) or among those it is a member of (owned by `other`).
// Sets are numbered from 1 in the order the schema gives them for that type.
int DataBase::FindSetNumber(const char* other, WORD* number, bool asOwner) {
    if (!IsOpen()) {
        return D_NOTOPEN;
    }
    Impl& d = *impl_;
    if (other == nullptr || number == nullptr || d.named < 0) {
        return D_BADARG;
    }
    const int type = d.schema.FindRecord(other);
    const RecordDef& named = d.schema.records[d.named];
    const std::vector<int>& sets = asOwner ? named.owns : named.memberOf;
    // The number is the place in this type's own list, not in schema.sets: if the type owns sets
    // with members A and B, asking for B gives 2. Where two sets join the same two types, the
    // first is found.
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const SetDef& set = d.schema.sets[sets[i]];
        if ((asOwner ? set.member : set.owner) == type) {
            *number = static_cast<WORD>(i + 1);
            return D_OKAY;
        }
    }
    return D_NOTFOUND;
}

// The table of record type `rec` of the open database, or the status that refuses them.
int DataBase::OpenRecord(BYTE rec, RecordTable** table) {
    // Tested here because impl_ is null before the first dbopen, and CheckRecord needs an object
    // to be called on.
    if (!IsOpen()) {
        return D_NOTOPEN;
    }
    return impl_->CheckRecord(rec, table);
}

int DataBase::getrecord(int code, BYTE& rec, WORD& fld, void* buf, const void* key) {
    RecordTable* t = nullptr;
    if (const int status = OpenRecord(rec, &t)) {
        return status;
    }
    Impl& d = *impl_;
    // Only the key field is accepted: with firstFieldNumber 5 and the key at index 1, `fld` must
    // be 6.
    if (buf == nullptr || fld != t->def->firstFieldNumber + t->def->key) {
        return D_BADARG;
    }
    switch (code) {
        case D_FIRST:
            return d.Walk(*t, false, buf);
        case D_NEXT:
            // The test is on the position, not on `current`, so a loop that reads and deletes can
            // go on after deleterecord has cleared the current record.
            return d.State(*t).pos.valid ? d.Walk(*t, true, buf) : D_NOCURRENT;
        case D_FIND:
            return key != nullptr ? d.Find(*t, key, buf) : D_BADARG;
        default:
            return D_BADARG;
    }
}

int DataBase::findrecord(int code, BYTE& rec, WORD& fld, const void* key) {
    RecordTable* t = nullptr;
    if (const int status = OpenRecord(rec, &t)) {
        return status;
    }
    Impl& d = *impl_;
    if (code != D_EXISTS || key == nullptr || fld != t->def->firstFieldNumber + t->def->key) {
        return D_BADARG;
    }
    // The null buffer tells Find to set the current record and position without copying anything.
    return d.Find(*t, key, nullptr);
}

int DataBase::addrecord(int code, BYTE& rec, const void* buf) {
    RecordTable* t = nullptr;
    if (const int status = OpenRecord(rec, &t)) {
        return status;
    }
    Impl& d = *impl_;
    if (code != D_ADD || buf == nullptr) {
        return D_BADARG;
    }
    if (d.ChangesRefused()) {
        return D_TXERROR;
    }
    const auto* record = static_cast<const unsigned char*>(buf);
    const FieldDef& k = t->def->keyField();
    const int keyLength = KeyLength(record + k.offset, k.size);
    ResetOnExit reset(t->insert);
    t->insert.BindBlob(1, record + k.offset, keyLength).BindBlob(2, record, t->def->size);
    const int rc = t->insert.Step();
    // SQLITE_CONSTRAINT_UNIQUE is an extended result code, so the connection must have extended
    // codes switched on; the plain SQLITE_CONSTRAINT would end in SqlError below.
    if (rc == SQLITE_CONSTRAINT_UNIQUE) {
        return D_DUPLICATE;
    }
    if (rc != SQLITE_DONE) {
        return d.SqlError("cannot add a record", rc);
    }
    // The new record may belong among rows already read ahead, so the version change makes the
    // next D_NEXT query afresh.
    ++t->version;
    d.MakeCurrent(*t, sqlite3_last_insert_rowid(d.db), record + k.offset, keyLength);
    return D_OKAY;
}

int DataBase::updaterecord(int code, BYTE& rec, const void* buf) {
    RecordTable* t = nullptr;
    if (const int status = OpenRecord(rec, &t)) {
        return status;
    }
    Impl& d = *impl_;
    if (code != D_UPDATE || buf == nullptr) {
        return D_BADARG;
    }
    if (d.ChangesRefused()) {
        return D_TXERROR;
    }
    TypeState& st = d.State(*t);
    // An id of 0 stands for no current record.
    if (st.current == 0) {
        return D_NOCURRENT;
    }
    const auto* record = static_cast<const unsigned char*>(buf);
    const FieldDef& k = t->def->keyField();
    ResetOnExit reset(t->update);
    const std::string& oldKey = st.Key();
    const int newKeyLength = KeyLength(record + k.offset, k.size);
    // The old key is bound beside the id, so the statement can tell the record that was read from
    // another that has since taken the same id.
    t->update.Bind(1, st.current)
        .BindBlob(2, record + k.offset, newKeyLength)
        .BindBlob(3, record, t->def->size)
        .BindBlob(4, oldKey.data(), static_cast<int>(oldKey.size()));
    const int rc = t->update.Step();
    if (rc == SQLITE_CONSTRAINT_UNIQUE) {
        return D_DUPLICATE;
    }
    if (rc != SQLITE_DONE) {
        return d.SqlError("cannot rewrite a record", rc);
    }
    // Raised before the row count is looked at: if the record has vanished, rows read ahead are
    // out of date as well.
    ++t->version;
    if (sqlite3_changes(d.db) == 0) {  // deleted meanwhile by another process
        st.current = 0;
        return D_NOCURRENT;
    }
    // pos.key keeps the old key for the walk, so the new one is stored apart, and clearing
    // keyIsCurrent stops KnownCurrent from vouching for the old key. After ALPHA is rewritten as
    // ZULU, D_NEXT goes on after ALPHA and can meet the record again at ZULU.
    st.rewrittenKey.assign(reinterpret_cast<const char*>(record + k.offset), newKeyLength);
    st.keyIsCurrent = false;
    return D_OKAY;  // the position stays where the record was: D_NEXT goes on from there
}

int DataBase::deleterecord(int code, BYTE& rec) {
    RecordTable* t = nullptr;
    if (const int status = OpenRecord(rec, &t)) {
        return status;
    }
    Impl& d = *impl_;
    if (code != D_DELETE) {
        return D_BADARG;
    }
    if (d.ChangesRefused()) {
        return D_TXERROR;
    }
    TypeState& st = d.State(*t);
    if (st.current == 0) {
        return D_NOCURRENT;
    }
    {
        // The inner block resets the delete statement before the `exists` query below runs.
        ResetOnExit reset(t->remove);
        t->remove.Bind(1, st.current).BindBlob(2, st.Key().data(), static_cast<int>(st.Key().size()));
        const int rc = t->remove.Step();
        if (rc != SQLITE_DONE) {
            return d.SqlError("cannot delete a record", rc);
        }
    }
    // No row deleted can mean two things: the record is still there because a set holds it, or it
    // is gone already. The second query tells them apart, and only a vanished record clears
    // `current`.
    if (sqlite3_changes(d.db) == 0) {
        ResetOnExit reset(t->exists);
        t->exists.Bind(1, st.current).BindBlob(2, st.Key().data(), static_cast<int>(st.Key().size()));
        const int rc = t->exists.Step();
        if (rc == SQLITE_ROW) {
            return D_INUSE;
        }
        if (rc != SQLITE_DONE) {
            return d.SqlError("cannot delete a record", rc);
        }
        st.current = 0;
        return D_NOCURRENT;
    }
    ++t->version;
    // Only `current` is cleared; st.pos stays, which is what D_NEXT continues from.
    st.current = 0;
    return D_OKAY;
}

int DataBase::checkrecord(BYTE rec, int size, const DbFieldLayout* fields, int count, std::string* difference) {
    RecordTable* t = nullptr;
    if (const int status = OpenRecord(rec, &t)) {
        return status;
    }
    const RecordDef& r = *t->def;
    std::string what;
    if (r.size != size) {
        what = "record " + r.name + " has " + std::to_string(r.size) + " bytes in the schema, " +
               std::to_string(size) + " in the program";
    }
    // Stops at the first difference and compares only the fields both sides have, so neither list
    // is read past its end. `fields` must hold at least `count` entries with non-null names.
    for (int i = 0; what.empty() && i < count && i < static_cast<int>(r.fields.size()); ++i) {
        const FieldDef& f = r.fields[i];
        const DbFieldLayout& p = fields[i];
        if (f.name != p.name || f.offset != p.offset || f.size != p.size) {
            what = "field " + std::to_string(i + 1) + " of " + r.name + " is " + f.name + " at offset " +
                   std::to_string(f.offset) + ", " + std::to_string(f.size) + " bytes in the schema; " +
                   p.name + " at offset " + std::to_string(p.offset) + ", " + std::to_string(p.size) +
                   " bytes in the program";
        }
    }
    // Checked last, so that a differing field is named in preference to a mere count. With 5
    // fields in the schema and 4 matching ones in the program, this is the line reported.
    if (what.empty() && static_cast<int>(r.fields.size()) != count) {
        what = "record " + r.name + " has " + std::to_string(r.fields.size()) + " fields in the schema, " +
               std::to_string(count) + " in the program";
    }
    if (what.empty()) {
        return D_OKAY;
    }
    // The text is optional; the status reports the mismatch either way.
    if (difference != nullptr) {
        *difference = what;
    }
    return D_LAYOUTERROR;
}
