// Prepared statements of the record database (see statement.h).
#include "platform/recnet/statement.h"

namespace recnet {

bool Statement::Prepare(sqlite3* db, const std::string& sql, std::string* error) {
    // Frees the statement of an earlier Prepare, so one object can serve several queries in turn,
    // as ReadLayout does.
    Finalize();
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                           nullptr) != SQLITE_OK) {
        if (error != nullptr) {
            *error = std::string(sqlite3_errmsg(db)) + " in: " + sql;
        }
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return false;
    }
    return true;
}

void Statement::Finalize() {
    sqlite3_finalize(stmt_);
    // Finalizing null does nothing, so the destructor or another Finalize may follow.
    stmt_ = nullptr;
}

// Resetting keeps bound values; a later run needing another value must bind it again.
Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

// Null bytes bind SQL NULL, whatever the size, which the NOT NULL columns k and d refuse.
Statement& Statement::BindBlob(int index, const void* bytes, int size) {
    sqlite3_bind_blob(stmt_, index, bytes, size, SQLITE_STATIC);
    return *this;
}

}  // namespace recnet
