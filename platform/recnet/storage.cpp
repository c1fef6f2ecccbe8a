// The data file of the record database: opening it with durable settings, creating its
// tables on the first open, refusing a file made for another layout, and preparing the
// statements of every record type and set.
//
// Each record type is a table rec_<Type>(id, k, d): d holds the record's bytes as stored,
// k the key text (its bytes up to the zero), id the order in which records were added.
// Each set is a table set<N>_<Owner>_<Member>(id, o, m): one row per connection, id in
// the order of connection. Table recnet_layout keeps the schema's layout lines.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/recnet/database_impl.h"

namespace recnet {
namespace {

constexpr int kBusyTimeoutMs = 5000;

std::string RecordTableName(const RecordDef& r) {
    return "\"rec_" + r.name + "\"";
}

std::string SetTableName(const Schema& s, int index) {
    const SetDef& d = s.sets[index];
    return "\"set" + std::to_string(index + 1) + "_" + s.records[d.owner].name + "_" +
           s.records[d.member].name + "\"";
}

std::vector<std::string> CreateStatements(const Schema& s) {
    std::vector<std::string> sql{"CREATE TABLE recnet_layout(line INTEGER PRIMARY KEY, text TEXT NOT NULL)"};
    for (const RecordDef& r : s.records) {
        const std::string t = RecordTableName(r);
        const std::string idx = "\"rec_" + r.name + "_key\"";
        // No AUTOINCREMENT (a write more per record): a new record's id is above every id
        // there, which keeps the order of insertion; the id of a record deleted last may come
        // back, so changes name a record by its id and its key.
        sql.push_back("CREATE TABLE " + t + "(id INTEGER PRIMARY KEY, k BLOB NOT NULL, d BLOB NOT NULL)");
        sql.push_back(std::string(r.keyRepeats ? "CREATE INDEX " : "CREATE UNIQUE INDEX ") + idx + " ON " +
                      t + "(k)");
    }
    for (int i = 0; i < static_cast<int>(s.sets.size()); ++i) {
        const SetDef& d = s.sets[i];
        const std::string t = SetTableName(s, i);
        const std::string base = t.substr(0, t.size() - 1);
        // Links need no AUTOINCREMENT (which costs a write per link): a new link's id is above
        // every link there, which keeps the order of connection.
        sql.push_back("CREATE TABLE " + t + "(id INTEGER PRIMARY KEY, o INTEGER NOT NULL, m INTEGER NOT NULL)");
        sql.push_back("CREATE INDEX " + base + "_o\" ON " + t + "(o, id)");
        if (d.manyOwners) {
            sql.push_back("CREATE UNIQUE INDEX " + base + "_om\" ON " + t + "(o, m)");
            sql.push_back("CREATE INDEX " + base + "_m\" ON " + t + "(m, id)");
        } else {
            sql.push_back("CREATE UNIQUE INDEX " + base + "_m\" ON " + t + "(m)");
        }
    }
    return sql;
}

}  // namespace

int StatusOfSqlite(int rc, int systemErrno) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return D_DISKFULL;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return D_READONLY;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return D_BUSY;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return D_DAMAGED;
        case SQLITE_IOERR:
            // A write beyond the file size limit, or on a full disk SQLite saw as a failed write.
            return systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT ? D_DISKFULL
                                                                                            : D_IOERROR;
        default:
            return D_IOERROR;
    }
}

namespace {

// Whether a file beside `path` can grow no more: its file system is full, or the process's
// file size limit is reached. A write SQLite reports as an I/O error at a commit does not
// always keep its errno.
bool NoRoomBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct statvfs fs;
    if (statvfs(dir.c_str(), &fs) == 0 && static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < (1u << 16)) {
        return true;
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return false;
    }
    for (const char* suffix : {"", "-wal"}) {
        struct stat st;
        if (stat((path + suffix).c_str(), &st) == 0 && static_cast<rlim_t>(st.st_size) + (1u << 16) > limit.rlim_cur) {
            return true;
        }
    }
    return false;
}

}  // namespace

int DataBaseImpl::StatusOf(int rc) const {
    const int status = db != nullptr ? StatusOfSqlite(rc, sqlite3_system_errno(db)) : D_IOERROR;
    return status == D_IOERROR && (rc & 0xff) == SQLITE_IOERR && NoRoomBeside(dataPath) ? D_DISKFULL : status;
}

int DataBaseImpl::ReportSql(const char* what, int rc) {
    const int status = StatusOf(rc);
    // The connection's message is rc's own unless a later call (a rollback) replaced it.
    const char* message = db == nullptr ? "out of memory"
                          : (sqlite3_extended_errcode(db) & 0xff) == (rc & 0xff) ? sqlite3_errmsg(db)
                                                                                 : sqlite3_errstr(rc);
    std::fprintf(stderr, "recnet: %s: %s: %s\n", dataPath.c_str(), what, message);
    return status;
}

int DataBaseImpl::SqlError(const char* what, int rc) {
    const int status = ReportSql(what, rc);
    FailScopes(status);
    return status;
}

bool DataBaseImpl::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

namespace {

// The layout lines the file holds, and whether it has any table; SQLITE_DONE or the error.
int ReadLayout(sqlite3* db, std::vector<std::string>& lines, bool& hasLayout, bool& otherTables) {
    Statement q;
    if (!q.Prepare(db, "SELECT count(*), sum(name = 'recnet_layout') FROM sqlite_schema WHERE type = 'table'",
                   nullptr)) {
        return sqlite3_errcode(db);
    }
    int rc = q.Step();
    if (rc != SQLITE_ROW) {
        return rc;
    }
    hasLayout = q.Int(1) > 0;
    otherTables = q.Int(0) > 0;
    q.Reset();
    if (!hasLayout) {
        return SQLITE_DONE;
    }
    if (!q.Prepare(db, "SELECT text FROM recnet_layout ORDER BY line", nullptr)) {
        return sqlite3_errcode(db);
    }
    while ((rc = q.Step()) == SQLITE_ROW) {
        lines.emplace_back(static_cast<const char*>(q.Blob(0)), q.Bytes(0));
    }
    return rc;
}

// The first pair of lines that differ: the file's, then the schema's.
void FirstDifference(const std::vector<std::string>& file, const std::vector<std::string>& schema,
                     std::string (&difference)[2]) {
    for (std::size_t i = 0; i < file.size() || i < schema.size(); ++i) {
        const std::string a = i < file.size() ? file[i] : "(nothing)";
        const std::string b = i < schema.size() ? schema[i] : "(nothing)";
        if (a != b) {
            difference[0] = a;
            difference[1] = b;
            return;
        }
    }
}

// How long opening retries a set-up that another program's lock held up, as when several
// programs open one new collection at once (switching a file to WAL does not wait for the
// busy timeout).
constexpr std::chrono::milliseconds kSetUpWait{10000};

}  // namespace

int DataBaseImpl::Open(const std::string& schemaPath) {
    refusedLayout[0].clear();
    refusedLayout[1].clear();
    std::string error;
    if (!LoadSchema(schemaPath, schema, error)) {
        std::fprintf(stderr, "recnet: %s\n", error.c_str());
        return D_SCHEMAERROR;
    }
    const std::size_t slash = schemaPath.rfind('/');
    const std::size_t dot = schemaPath.rfind('.');
    dataPath =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? schemaPath.substr(0, dot)
                                                                                 : schemaPath) +
        ".db";
    // One thread uses a DataBase: SQLite's own locking of the connection is not needed.
    const int rc = sqlite3_open_v2(dataPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const int status = ReportSql("cannot open the data file", rc);
        Close();
        return status;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const auto deadline = std::chrono::steady_clock::now() + kSetUpWait;
    int status = D_OKAY;
    const char* failed = nullptr;
    for (int attempt = 1;; ++attempt) {
        int sqliteRc = SQLITE_OK;
        failed = nullptr;
        status = SetUp(&failed, &sqliteRc);
        if (status != D_BUSY || std::chrono::steady_clock::now() >= deadline) {
            if (failed != nullptr) {
                ReportSql(failed, sqliteRc);
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * (attempt % 8 + 1)));
    }
    if (status != D_OKAY) {
        Close();
        return status;
    }
    if (!PrepareAll()) {
        Close();
        return D_IOERROR;
    }
    cur.types.assign(schema.records.size(), TypeState{});
    cur.sets.assign(schema.sets.size(), SetCursor{});
    named = -1;
    return D_OKAY;
}

// An SQLite failure while setting up: `what` was being done into *failed, `code` into *rc;
// returns the status.
int DataBaseImpl::SetUpFailed(const char** failed, int* rc, const char* what, int code) {
    *failed = what;
    *rc = code;
    return StatusOf(code);
}

// One try at making the data file usable: its journal mode and settings, then its layout
// read, or created on a new file. On an SQLite failure sets *failed (what was being done)
// and *rc, and returns the status, D_BUSY when another program's lock was in the way.
int DataBaseImpl::SetUp(const char** failed, int* rc) {
    // A committed change must survive a crash of the machine: WAL with a sync at every commit.
    // Statement journals (a connection checks both ends in one statement) stay in memory.
    Statement mode;
    if (!mode.Prepare(db, "PRAGMA journal_mode=WAL", nullptr)) {
        return SetUpFailed(failed, rc, "cannot use the data file", sqlite3_errcode(db));
    }
    const int step = mode.Step();
    if (step != SQLITE_ROW) {
        return SetUpFailed(failed, rc, "cannot use the data file", step);
    }
    const bool wal = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.Raw(), 0)), "wal") == 0;
    mode.Finalize();
    if (!wal) {
        return SetUpFailed(failed, rc, "cannot use the data file",
                           sqlite3_db_readonly(db, "main") == 1 ? SQLITE_READONLY : SQLITE_BUSY);
    }
    // A page cache that holds an import's working set: a spilled page is written to the log
    // and read back.
    if (!Exec("PRAGMA synchronous=FULL") || !Exec("PRAGMA temp_store=MEMORY") ||
        !Exec("PRAGMA cache_size=-32768")) {
        return SetUpFailed(failed, rc, "cannot use the data file", sqlite3_errcode(db));
    }
    // Reading the layout needs no lock that a writer elsewhere holds; only creating does.
    if (!Exec("BEGIN")) {
        return SetUpFailed(failed, rc, "cannot read the data file", sqlite3_errcode(db));
    }
    int status = CheckOrCreateLayout(false, failed, rc);
    Exec("ROLLBACK");
    if (status != D_NOTFOUND) {
        return status;
    }
    if (!Exec("BEGIN IMMEDIATE")) {
        return SetUpFailed(failed, rc, "cannot create the data file", sqlite3_errcode(db));
    }
    status = CheckOrCreateLayout(true, failed, rc);
    if (status == D_OKAY && !Exec("COMMIT")) {
        status = SetUpFailed(failed, rc, "cannot create the data file", sqlite3_errcode(db));
    }
    if (!sqlite3_get_autocommit(db)) {
        Exec("ROLLBACK");
    }
    return status;
}

// With create false, D_NOTFOUND tells that the file has no layout yet.
int DataBaseImpl::CheckOrCreateLayout(bool create, const char** failed, int* rc) {
    const std::vector<std::string> wanted = schema.LayoutLines();
    std::vector<std::string> found;
    bool hasLayout = false;
    bool otherTables = false;
    const int read = ReadLayout(db, found, hasLayout, otherTables);
    if (read != SQLITE_DONE) {
        return SetUpFailed(failed, rc, "cannot read the data file", read);
    }
    if (hasLayout) {
        if (found != wanted) {
            FirstDifference(found, wanted, refusedLayout);
            std::fprintf(stderr,
                         "recnet: %s: the record layout differs from the schema: the file has '%s' where the "
                         "schema has '%s'; the file is not opened\n",
                         dataPath.c_str(), refusedLayout[0].c_str(), refusedLayout[1].c_str());
            return D_LAYOUTERROR;
        }
        return D_OKAY;
    }
    if (otherTables) {
        std::fprintf(stderr, "recnet: %s: not a data file of this record database; the file is not opened\n",
                     dataPath.c_str());
        return D_LAYOUTERROR;
    }
    if (!create) {
        return D_NOTFOUND;
    }
    for (const std::string& sql : CreateStatements(schema)) {
        if (!Exec(sql.c_str())) {
            return SetUpFailed(failed, rc, "cannot create the data file", sqlite3_errcode(db));
        }
    }
    Statement put;
    put.Prepare(db, "INSERT INTO recnet_layout(line, text) VALUES(?1, ?2)", nullptr);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        put.Bind(1, static_cast<std::int64_t>(i + 1));
        sqlite3_bind_text(put.Raw(), 2, wanted[i].c_str(), static_cast<int>(wanted[i].size()), SQLITE_STATIC);
        const int step = Run(put);
        if (step != SQLITE_DONE) {
            return SetUpFailed(failed, rc, "cannot create the data file", step);
        }
    }
    return D_OKAY;
}

bool DataBaseImpl::PrepareRecord(RecordTable& t) {
    const std::string& n = t.name;
    std::string notLinked;
    for (int s : t.def->owns) {
        notLinked += " AND NOT EXISTS(SELECT 1 FROM " + SetTableName(schema, s) + " WHERE o = ?1)";
    }
    for (int s : t.def->memberOf) {
        notLinked += " AND NOT EXISTS(SELECT 1 FROM " + SetTableName(schema, s) + " WHERE m = ?1)";
    }
    std::string error;
    const bool ok =
        t.first.Prepare(db, "SELECT id, d FROM " + n + " ORDER BY k, id LIMIT ?1", &error) &&
        t.next.Prepare(
            db, "SELECT id, d FROM " + n + " WHERE k >= ?1 AND (k > ?1 OR id > ?2) ORDER BY k, id LIMIT ?3",
            &error) &&
        t.find.Prepare(db, "SELECT id, d FROM " + n + " WHERE k = ?1 ORDER BY id LIMIT 1", &error) &&
        t.insert.Prepare(db, "INSERT INTO " + n + "(k, d) VALUES(?1, ?2)", &error) &&
        t.update.Prepare(db, "UPDATE " + n + " SET k = ?2, d = ?3 WHERE id = ?1 AND k = ?4", &error) &&
        t.remove.Prepare(db, "DELETE FROM " + n + " WHERE id = ?1 AND k = ?2" + notLinked, &error) &&
        t.exists.Prepare(db, "SELECT 1 FROM " + n + " WHERE id = ?1 AND k = ?2", &error);
    if (!ok) {
        std::fprintf(stderr, "recnet: %s: %s\n", dataPath.c_str(), error.c_str());
    }
    return ok;
}

bool DataBaseImpl::PrepareSet(SetTable& t) {
    const std::string& n = t.name;
    const std::string owner = RecordTableName(schema.records[t.def->owner]);
    const std::string member = RecordTableName(schema.records[t.def->member]);
    const std::string members =
        "SELECT l.id, r.id, r.d FROM " + n + " l JOIN " + member + " r ON r.id = l.m ";
    std::string error;
    const bool ok =
        t.firstMember.Prepare(db, members + "WHERE l.o = ?1 ORDER BY l.id LIMIT ?2", &error) &&
        t.nextMember.Prepare(db, members + "WHERE l.o = ?1 AND l.id > ?2 ORDER BY l.id LIMIT ?3", &error) &&
        t.owner.Prepare(db,
                        "SELECT l.id, r.id, r.d FROM " + n + " l JOIN " + owner +
                            " r ON r.id = l.o WHERE l.m = ?1 ORDER BY l.id LIMIT 1",
                        &error) &&
        t.bothExist.Prepare(db,
                            "SELECT EXISTS(SELECT 1 FROM " + owner + " WHERE id = ?1 AND k = ?3) AND EXISTS(SELECT 1 FROM " +
                                member + " WHERE id = ?2 AND k = ?4)",
                            &error) &&
        // One row of values: SQLite needs no statement journal for it.
        t.connect.Prepare(db, "INSERT INTO " + n + "(o, m) VALUES(?1, ?2)", &error) &&
        t.disconnect.Prepare(db, "DELETE FROM " + n + " WHERE o = ?1 AND m = ?2", &error);
    if (!ok) {
        std::fprintf(stderr, "recnet: %s: %s\n", dataPath.c_str(), error.c_str());
    }
    return ok;
}

bool DataBaseImpl::PrepareAll() {
    for (int i = 0; i < static_cast<int>(schema.sets.size()); ++i) {
        auto t = std::make_unique<SetTable>();
        t->def = &schema.sets[i];
        t->name = SetTableName(schema, i);
        if (!PrepareSet(*t)) {
            return false;
        }
        sets.push_back(std::move(t));
    }
    for (const RecordDef& r : schema.records) {
        auto t = std::make_unique<RecordTable>();
        t->def = &r;
        t->name = RecordTableName(r);
        if (!PrepareRecord(*t)) {
            return false;
        }
        records.push_back(std::move(t));
    }
    return true;
}

void DataBaseImpl::Close() {
    if (db != nullptr && !sqlite3_get_autocommit(db)) {
        Exec("ROLLBACK");
    }
    scopes.clear();
    scopeSql.clear();
    records.clear();
    sets.clear();
    if (db != nullptr) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    cur = Currency{};
    named = -1;
    schema = Schema{};
}

}  // namespace recnet
