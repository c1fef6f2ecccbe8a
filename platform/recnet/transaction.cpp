// Transaction scopes of the record database: the outermost write scope is an SQLite
// transaction that takes the write lock at once (BEGIN IMMEDIATE), inner ones are
// savepoints; a read scope is a deferred transaction whose first read fixes its snapshot.
// Each scope keeps the current records as they were when it began, to restore them on
// rollback, and the first failure inside it, which refuses every later change.
#include <string>

#include "platform/recnet/database.h"
#include "platform/recnet/database_impl.h"

namespace recnet {
namespace {

std::string SavepointName(std::size_t level) {
    return "recnet_" + std::to_string(level);
}

}  // namespace

ScopeStatements* DataBaseImpl::ScopeSql(std::size_t level) {
    while (scopeSql.size() <= level) {
        scopeSql.push_back(nullptr);
    }
    if (scopeSql[level] == nullptr) {
        auto sql = std::make_unique<ScopeStatements>();
        const std::string name = SavepointName(level);
        const bool ok = level == 0 ? sql->begin.Prepare(db, "BEGIN IMMEDIATE", nullptr) &&
                                         sql->beginRead.Prepare(db, "BEGIN", nullptr) &&
                                         sql->snapshot.Prepare(db, "SELECT count(*) FROM recnet_layout", nullptr) &&
                                         sql->commit.Prepare(db, "COMMIT", nullptr) &&
                                         sql->rollback.Prepare(db, "ROLLBACK", nullptr)
                                   : sql->begin.Prepare(db, "SAVEPOINT " + name, nullptr) &&
                                         sql->commit.Prepare(db, "RELEASE " + name, nullptr) &&
                                         sql->rollback.Prepare(db, "ROLLBACK TO " + name, nullptr) &&
                                         sql->release.Prepare(db, "RELEASE " + name, nullptr);
        if (!ok) {
            return nullptr;
        }
        scopeSql[level] = std::move(sql);
    }
    return scopeSql[level].get();
}

int DataBaseImpl::Run(Statement& s) {
    ResetOnExit reset(s);
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
    }
    return rc;
}

void DataBaseImpl::FailScopes(int status) {
    if (scopes.empty()) {
        return;
    }
    if (sqlite3_get_autocommit(db)) {
        // SQLite rolled the whole transaction back (a full disk, an I/O error): every scope
        // has lost its changes, and none of them holds anything in SQLite any more.
        for (Scope& s : scopes) {
            s.begun = false;
            if (s.failure == 0) {
                s.failure = status;
            }
        }
        InvalidateReadAhead();
        ++serial;  // no current record is known to exist any more
    } else if (scopes.back().failure == 0) {
        scopes.back().failure = status;
    }
}

void DataBaseImpl::InvalidateReadAhead() {
    for (auto& t : records) {
        ++t->version;
    }
    for (auto& t : sets) {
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

int DataBaseImpl::ScopeStatus(unsigned long id) const {
    for (const Scope& s : scopes) {
        if (s.id == id) {
            return s.failure;
        }
    }
    return D_NOTOPEN;
}

int DataBaseImpl::BeginSql(Scope& s) {
    const std::size_t level = scopes.size();
    ScopeStatements* sql = ScopeSql(level);
    if (sql == nullptr) {
        return ReportSql("cannot begin a transaction", sqlite3_errcode(db));
    }
    int rc = Run(s.write ? sql->begin : sql->beginRead);
    if (rc == SQLITE_DONE && !s.write) {
        rc = Run(sql->snapshot);  // the first read fixes the snapshot
        if (rc != SQLITE_DONE) {
            Run(sql->rollback);
        }
    }
    if (rc != SQLITE_DONE) {
        // Only this scope fails, unless SQLite ended the enclosing transaction.
        const int status =
            ReportSql(s.write ? "cannot begin a transaction" : "cannot begin a read transaction", rc);
        if (!scopes.empty() && sqlite3_get_autocommit(db)) {
            FailScopes(status);
        }
        return status;
    }
    s.begun = true;
    return D_OKAY;
}

unsigned long DataBaseImpl::Begin(bool write) {
    Scope s;
    s.id = nextScopeId++;
    s.write = write;
    s.saved = cur;
    if (!scopes.empty() && scopes.back().failure != 0) {
        s.failure = D_TXERROR;  // nothing sound to nest in
    } else if (!scopes.empty() && !write) {
        // A read scope inside another scope reads what that scope sees.
    } else if (!scopes.empty() && !scopes.back().write) {
        s.failure = D_TXERROR;  // a read scope cannot become a write transaction
    } else {
        s.failure = BeginSql(s);
        if (s.failure == 0 && scopes.empty()) {
            ++serial;
        }
    }
    scopes.push_back(std::move(s));
    return scopes.back().id;
}

int DataBaseImpl::Commit(unsigned long id) {
    if (scopes.empty() || scopes.back().id != id) {
        return HasScope(id) ? D_TXERROR : D_NOTOPEN;
    }
    Scope& s = scopes.back();
    if (s.failure != 0) {
        const int status = s.failure;
        Rollback(id);
        return status;
    }
    if (!s.begun) {  // a read scope nested in another: nothing of its own to end
        scopes.pop_back();
        return D_OKAY;
    }
    const bool outermost = scopes.size() == 1;
    const int rc = Run(ScopeSql(scopes.size() - 1)->commit);  // prepared when the scope began
    if (rc != SQLITE_DONE) {
        const int status = SqlError("cannot commit a transaction", rc);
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
    if (scopes[level].begun && !sqlite3_get_autocommit(db)) {
        // Rolling back to a savepoint undoes the inner savepoints as well.
        ScopeStatements* sql = ScopeSql(level);
        const int rc = Run(sql->rollback);
        const int released = level == 0 || rc != SQLITE_DONE ? rc : Run(sql->release);
        if (rc != SQLITE_DONE || released != SQLITE_DONE) {
            SqlError("cannot roll back a transaction", rc != SQLITE_DONE ? rc : released);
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
        id_ = db_.impl_->Begin(true);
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

int DbTransaction::Status() const {
    if (id_ == 0 || db_.impl_ == nullptr) {
        return D_NOTOPEN;
    }
    return done_ ? D_OKAY : db_.impl_->ScopeStatus(id_);
}

DbReadTransaction::DbReadTransaction(DataBase& db) : db_(db) {
    if (db_.IsOpen()) {
        id_ = db_.impl_->Begin(false);
    }
}

DbReadTransaction::~DbReadTransaction() {
    if (id_ != 0 && db_.impl_ != nullptr) {
        db_.impl_->Rollback(id_);  // a read scope changed nothing: rolling back ends it
    }
}

int DbReadTransaction::Status() const {
    return id_ != 0 && db_.impl_ != nullptr ? db_.impl_->ScopeStatus(id_) : D_NOTOPEN;
}
