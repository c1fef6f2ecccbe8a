// Set operations of the record database: walking the members of the current owner,
// finding the owner of the current member, connecting and disconnecting.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

#include "platform/recnet/database.h"
#include "platform/recnet/database_impl.h"

using recnet::CopyRecord;
using recnet::DataBaseImpl;
using recnet::MemberAhead;
using recnet::RecordDef;
using recnet::RecordTable;
using recnet::ResetOnExit;
using recnet::SetCursor;
using recnet::SetTable;
using recnet::Statement;

namespace {

// The set named by its number at the owner type and at the member type; null when the
// numbers do not name one and the same set.
SetTable* ResolveSet(DataBaseImpl& d, BYTE ownrec, WORD ownmem, BYTE memrec, WORD memown) {
    RecordTable* owner = d.Table(ownrec);
    RecordTable* member = d.Table(memrec);
    if (owner == nullptr || member == nullptr) {
        return nullptr;
    }
    const RecordDef& o = *owner->def;
    const RecordDef& m = *member->def;
    // The numbers count from 1 and are range-checked before they index. With ownmem 2 and memown
    // 1, owns[1] and memberOf[0] must hold the same set index.
    if (ownmem < 1 || ownmem > o.owns.size() || memown < 1 || memown > m.memberOf.size() ||
        o.owns[ownmem - 1] != m.memberOf[memown - 1]) {
        return nullptr;
    }
    return d.sets[o.owns[ownmem - 1]].get();
}

// A closed database is told apart before the numbers are looked at; set is written only when it is
// open.
int Resolve(DataBaseImpl& d, BYTE ownrec, WORD ownmem, BYTE memrec, WORD memown, SetTable** set) {
    if (d.db == nullptr) {
        return D_NOTOPEN;
    }
    *set = ResolveSet(d, ownrec, ownmem, memrec, memown);
    return *set != nullptr ? D_OKAY : D_BADARG;
}

RecordTable& OwnerTable(DataBaseImpl& d, const SetTable& s) {
    return *d.records[s.def->owner];
}
RecordTable& MemberTable(DataBaseImpl& d, const SetTable& s) {
    return *d.records[s.def->member];
}
// s.def points into schema.sets, so the difference is the set's index, which cur.sets shares. That
// vector must not be reallocated while tables point into it.
SetCursor& Cursor(DataBaseImpl& d, const SetTable& s) {
    return d.cur.sets[s.def - d.schema.sets.data()];
}

// Members read per query: enough for a film's cast at once, growing for a long walk.
constexpr int kFirstMembers = 8;
// Each batch is four times the last up to this limit: 8, 32, 128, 256.
constexpr int kMemberBatch = 256;

// Whether the members read ahead continue the walk where the cursor stands.
bool AheadServes(const DataBaseImpl& d, const SetTable& s, const RecordTable& members, const SetCursor& cursor) {
    const MemberAhead& a = s.ahead;
    // The test of next protects links[next - 1]: after a fill that found no rows, next is 0 and
    // the query has to run again.
    return a.Serves(d.serial, !d.scopes.empty()) && a.owner == cursor.owner && a.next != 0 &&
           a.links[a.next - 1] == cursor.link && a.setVersion == s.version && a.memberVersion == members.version;
}

// The next member read ahead into buf, made current; D_NOMORE after the last.
int ServeMember(DataBaseImpl& d, SetTable& s, RecordTable& members, SetCursor& cursor, void* buf) {
    MemberAhead& a = s.ahead;
    // The cursor stays at the last link, so asking again does not restart the walk.
    if (a.next == a.ids.size()) {
        return D_NOMORE;
    }
    const int size = members.def->size;
    // The cursor and next must advance together, because AheadServes compares the cursor with
    // links[next - 1].
    cursor = {a.owner, a.links[a.next]};
    d.Deliver(members, a.ids[a.next], &a.data[a.next * size], size, buf);
    ++a.next;
    return D_OKAY;
}

}  // namespace

// D_FIRSTMEM always runs its query; D_NEXTMEM is served from the rows read ahead while they still
// fit, and otherwise queries from the cursor's link. Either way the member delivered becomes the
// current record of its type.
int DataBase::getset(int code, BYTE& ownrec, WORD& ownmem, BYTE& memrec, WORD& memown, void* buf) {
    if (!IsOpen()) {
        return D_NOTOPEN;
    }
    Impl& d = *impl_;
    SetTable* s = nullptr;
    if (const int status = Resolve(d, ownrec, ownmem, memrec, memown, &s)) {
        return status;
    }
    if (buf == nullptr || (code != D_FIRSTMEM && code != D_NEXTMEM)) {
        return D_BADARG;
    }
    const std::int64_t owner = d.State(OwnerTable(d, *s)).current;
    SetCursor& cursor = Cursor(d, *s);
    // D_NEXTMEM continues only a walk begun for the owner that is current now; after a change of
    // owner it needs D_FIRSTMEM first.
    if (owner == 0 || (code == D_NEXTMEM && cursor.owner != owner)) {
        return D_NOCURRENT;
    }
    RecordTable& members = MemberTable(d, *s);
    MemberAhead& a = s->ahead;
    if (code == D_NEXTMEM && AheadServes(d, *s, members, cursor)) {
        return ServeMember(d, *s, members, cursor, buf);
    }
    // A walk that goes on through whole batches reads more at a time.
    const bool goesOn = code == D_NEXTMEM && a.valid && a.owner == owner && a.next == a.ids.size() &&
                        a.next > 0 && a.links[a.next - 1] == cursor.link;
    // Rows that went stale halfway through a batch do not count as going on, so the size falls
    // back to 8.
    const int batch = goesOn ? std::min(a.batch * 4, kMemberBatch) : kFirstMembers;
    Statement& q = code == D_FIRSTMEM ? s->firstMember : s->nextMember;
    ResetOnExit reset(q);
    q.Bind(1, owner);
    if (code == D_NEXTMEM) {
        q.Bind(2, cursor.link).Bind(3, batch);
    } else {
        q.Bind(2, batch);
    }
    // Cleared before the refill: if a step fails, the partial rows are never served. The cursor
    // has not moved, so a later D_NEXTMEM resumes from the same link.
    a.valid = false;
    a.links.clear();
    a.ids.clear();
    a.data.clear();
    a.next = 0;
    a.batch = batch;
    const int size = members.def->size;
    int rc;
    while ((rc = q.Step()) == SQLITE_ROW) {
        a.links.push_back(q.Int(0));
        a.ids.push_back(q.Int(1));
        // An offset rather than a pointer, since resize may move the data. Each record takes
        // exactly size bytes, as ServeMember relies on when it computes next * size.
        const std::size_t offset = a.data.size();
        a.data.resize(offset + size);
        CopyRecord(&a.data[offset], q.Blob(2), q.Bytes(2), size);
    }
    if (rc != SQLITE_DONE) {
        return d.SqlError("cannot read the members of a set", rc);
    }
    a.owner = owner;
    // Five rows for a batch of 8 show the end, so a sixth request can answer D_NOMORE without a
    // query. Exactly eight rows leave it open, and the ninth request queries again.
    a.reachedEnd = static_cast<int>(a.ids.size()) < batch;
    a.setVersion = s->version;
    a.memberVersion = members.version;
    a.serial = d.serial;
    a.filled = std::chrono::steady_clock::now();
    a.valid = true;
    if (a.ids.empty()) {
        if (code == D_FIRSTMEM) {
            // Records the owner even though it has no members, so that a following D_NEXTMEM
            // passes the owner test above instead of answering D_NOCURRENT.
            cursor = {owner, std::numeric_limits<std::int64_t>::max()};
        }
        return D_NOMORE;
    }
    return ServeMember(d, *s, members, cursor, buf);
}

int DataBase::getsetowner(int code, BYTE& ownrec, WORD& ownmem, BYTE& memrec, WORD& memown, void* buf) {
    if (!IsOpen()) {
        return D_NOTOPEN;
    }
    Impl& d = *impl_;
    SetTable* s = nullptr;
    if (const int status = Resolve(d, ownrec, ownmem, memrec, memown, &s)) {
        return status;
    }
    if (buf == nullptr || code != D_OWNER) {
        return D_BADARG;
    }
    const std::int64_t member = d.State(MemberTable(d, *s)).current;
    if (member == 0) {
        return D_NOCURRENT;
    }
    ResetOnExit reset(s->owner);
    s->owner.Bind(1, member);
    const int rc = s->owner.Step();
    // No row means the member has no owner in this set, an ordinary answer that does not go
    // through SqlError and so fails no scope.
    if (rc == SQLITE_DONE) {
        return D_NOTFOUND;
    }
    if (rc != SQLITE_ROW) {
        return d.SqlError("cannot read the owner in a set", rc);
    }
    // Only the first row is delivered, even in a set that allows many owners. That owner becomes
    // current, so getset can walk its members next.
    d.Deliver(OwnerTable(d, *s), s->owner.Int(1), s->owner.Blob(2), s->owner.Bytes(2), buf);
    return D_OKAY;
}

int DataBase::addordeleteset(int code, BYTE& ownrec, WORD& ownmem, BYTE& memrec, WORD& memown) {
    if (!IsOpen()) {
        return D_NOTOPEN;
    }
    Impl& d = *impl_;
    SetTable* s = nullptr;
    if (const int status = Resolve(d, ownrec, ownmem, memrec, memown, &s)) {
        return status;
    }
    if (code != D_CONNECT && code != D_DISCONNECT) {
        return D_BADARG;
    }
    // Refuses inside a read scope or one that has already failed; outside any scope the change
    // goes ahead.
    if (d.ChangesRefused()) {
        return D_TXERROR;
    }
    const recnet::TypeState& ownerState = d.State(OwnerTable(d, *s));
    const recnet::TypeState& memberState = d.State(MemberTable(d, *s));
    const std::int64_t owner = ownerState.current;
    const std::int64_t member = memberState.current;
    if (owner == 0 || member == 0) {
        return D_NOCURRENT;
    }
    // The query is skipped when both records became current in the write transaction still
    // running. Disconnecting needs no such check: a missing link shows as zero changed rows below.
    if (code == D_CONNECT && !(d.Verified(ownerState) && d.Verified(memberState))) {
        // Another process may have deleted either since it became current.
        ResetOnExit reset(s->bothExist);
        s->bothExist.Bind(1, owner)
            .Bind(2, member)
            .BindBlob(3, ownerState.Key().data(), static_cast<int>(ownerState.Key().size()))
            .BindBlob(4, memberState.Key().data(), static_cast<int>(memberState.Key().size()));
        const int rc = s->bothExist.Step();
        if (rc != SQLITE_ROW) {
            return d.SqlError("cannot connect in a set", rc);
        }
        if (s->bothExist.Int(0) == 0) {
            return D_NOCURRENT;
        }
    }
    Statement& q = code == D_CONNECT ? s->connect : s->disconnect;
    ResetOnExit reset(q);
    q.Bind(1, owner).Bind(2, member);
    const int rc = q.Step();
    // Handled before SqlError, so a refused connection leaves the enclosing scope sound.
    if (rc == SQLITE_CONSTRAINT_UNIQUE) {
        return D_HASOWNER;  // the unique index allows one owner, or one link per owner
    }
    if (rc != SQLITE_DONE) {
        return d.SqlError(code == D_CONNECT ? "cannot connect in a set" : "cannot disconnect in a set", rc);
    }
    // A DELETE that matches nothing still ends with SQLITE_DONE; only the change count tells.
    // Returning here leaves the version alone, so rows read ahead keep serving.
    if (code == D_DISCONNECT && sqlite3_changes(d.db) == 0) {
        return D_NOTCONNECTED;
    }
    // Makes AheadServes reject the rows read before the change. A walk in progress then queries
    // again from its cursor, so it can go on after its current member was disconnected.
    ++s->version;
    return D_OKAY;
}
