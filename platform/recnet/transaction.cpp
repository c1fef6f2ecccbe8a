// Transaction scopes of the record database: the outermost is an SQLite transaction that
// takes the write lock at once (BEGIN IMMEDIATE), inner ones are savepoints. Each scope
// keeps the current records as they were when it began, to restore them on rollback.
#include <string>

#include "platform/recnet/database.h"
#include "platform/recnet/database_impl.h"

namespace recnet {
namespace {

std::string SavepointName(std::size_t level) {
    return "recnet_" + std::to_string(level);
}

}  // namespace

void DataBaseImpl::InvalidateReadAhead() {
    for (auto& t : records) {
        ++t->version;
    }
}

bool DataBaseImpl::HasScope(unsigned long id) const {
    for (const Scope& s : scopes) {
        if (s.id == id) {
            return true;
        }
    }
    return false;
}

unsigned long DataBaseImpl::Begin() {
    Scope s;
    s.id = nextScopeId++;
    s.saved = cur;
    if (ChangesRefused()) {
        s.failed = true;  // nothing to nest in
    } else if (scopes.empty()) {
        s.failed = !Exec("BEGIN IMMEDIATE");
        if (!s.failed) {
            ++serial;
        }
    } else {
        s.failed = !Exec(("SAVEPOINT " + SavepointName(scopes.size())).c_str());
    }
    if (s.failed) {
        SqlError("cannot begin a transaction");
    }
    scopes.push_back(std::move(s));
    return scopes.back().id;
}

int DataBaseImpl::Commit(unsigned long id) {
    if (scopes.empty() || scopes.back().id != id) {
        return HasScope(id) ? D_TXERROR : D_NOTOPEN;
    }
    if (scopes.back().failed) {
        scopes.pop_back();
        return D_TXERROR;
    }
    const bool outermost = scopes.size() == 1;
    const bool ok =
        outermost ? Exec("COMMIT") : Exec(("RELEASE " + SavepointName(scopes.size() - 1)).c_str());
    if (!ok) {
        const int status = SqlError("cannot commit a transaction");
        Rollback(id);
        return status;
    }
    scopes.pop_back();
    if (outermost) {
        ++serial;
    }
    return D_OKAY;
}

void DataBaseImpl::Rollback(unsigned long id) {
    std::size_t level = 0;
    while (level < scopes.size() && scopes[level].id != id) {
        ++level;
    }
    if (level == scopes.size()) {
        return;  // ended already, or the database was closed
    }
    if (!scopes[level].failed) {
        // Rolling back to a savepoint undoes the inner savepoints as well.
        const bool ok = level == 0 ? Exec("ROLLBACK")
                                   : Exec(("ROLLBACK TO " + SavepointName(level)).c_str()) &&
                                         Exec(("RELEASE " + SavepointName(level)).c_str());
        if (!ok) {
            SqlError("cannot roll back a transaction");
        }
    }
    cur = std::move(scopes[level].saved);
    scopes.resize(level);
    InvalidateReadAhead();
    if (level == 0) {
        ++serial;
    }
}

}  // namespace recnet

DbTransaction::DbTransaction(DataBase& db) : db_(db) {
    if (db_.IsOpen()) {
        id_ = db_.impl_->Begin();
    }
}

DbTransaction::~DbTransaction() {
    if (!done_ && id_ != 0 && db_.impl_ != nullptr) {
        db_.impl_->Rollback(id_);
    }
}

int DbTransaction::Commit() {
    if (done_) {
        return D_TXERROR;
    }
    if (id_ == 0) {
        done_ = true;
        return D_NOTOPEN;
    }
    const int status = db_.impl_->Commit(id_);
    done_ = !db_.impl_->HasScope(id_);
    return status;
}
