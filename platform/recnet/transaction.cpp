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

ScopeStatements* DataBaseImpl::ScopeSql(std::size_t level) {
    while (scopeSql.size() <= level) {
        scopeSql.push_back(nullptr);
    }
    if (scopeSql[level] == nullptr) {
        auto sql = std::make_unique<ScopeStatements>();
        const std::string name = SavepointName(level);
        const bool ok = level == 0 ? sql->begin.Prepare(db, "BEGIN IMMEDIATE", nullptr) &&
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

bool DataBaseImpl::Run(Statement& s) {
    ResetOnExit reset(s);
    return s.Step() == SQLITE_DONE;
}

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
    } else {
        ScopeStatements* sql = ScopeSql(scopes.size());
        s.failed = sql == nullptr || !Run(sql->begin);
        if (!s.failed && scopes.empty()) {
            ++serial;
        }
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
    const bool ok = Run(ScopeSql(scopes.size() - 1)->commit);  // prepared when the scope began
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
        ScopeStatements* sql = ScopeSql(level);
        const bool ok = level == 0 ? Run(sql->rollback) : Run(sql->rollback) && Run(sql->release);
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
