// The data file of the record database: opening it with durable settings, creating its
// tables on the first open, refusing a file made for another layout, and preparing the
// statements of every record type and set.
//
// Each record type is a table rec_<Type>(id, k, d): d holds the record's bytes as stored,
// k the key text (its bytes up to the zero), id the order in which records were added.
// Each set is a table set<N>_<Owner>_<Member>(id, o, m): one row per connection, id in
// the order of connection. Table recnet_layout keeps the schema's layout lines.
#include <cstdio>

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
        sql.push_back("CREATE TABLE " + t +
                      "(id INTEGER PRIMARY KEY AUTOINCREMENT, k BLOB NOT NULL, d BLOB NOT NULL)");
        sql.push_back(std::string(r.keyRepeats ? "CREATE INDEX " : "CREATE UNIQUE INDEX ") + idx + " ON " +
                      t + "(k)");
    }
    for (int i = 0; i < static_cast<int>(s.sets.size()); ++i) {
        const SetDef& d = s.sets[i];
        const std::string t = SetTableName(s, i);
        const std::string base = t.substr(0, t.size() - 1);
        sql.push_back("CREATE TABLE " + t +
                      "(id INTEGER PRIMARY KEY AUTOINCREMENT, o INTEGER NOT NULL, m INTEGER NOT NULL)");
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

int DataBaseImpl::SqlError(const char* what) {
    std::fprintf(stderr, "recnet: %s: %s: %s\n", dataPath.c_str(), what,
                 db ? sqlite3_errmsg(db) : "out of memory");
    return D_IOERROR;
}

bool DataBaseImpl::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

namespace {

// The layout lines the file holds; false when it has none (a new, empty file).
bool ReadLayout(sqlite3* db, std::vector<std::string>& lines, bool& otherTables) {
    Statement q;
    q.Prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'recnet_layout'", nullptr);
    const bool has = q.Step() == SQLITE_ROW;
    q.Reset();
    if (!has) {
        q.Prepare(db, "SELECT count(*) FROM sqlite_schema", nullptr);
        otherTables = q.Step() == SQLITE_ROW && q.Int(0) > 0;
        return false;
    }
    q.Prepare(db, "SELECT text FROM recnet_layout ORDER BY line", nullptr);
    while (q.Step() == SQLITE_ROW) {
        lines.emplace_back(static_cast<const char*>(q.Blob(0)), q.Bytes(0));
    }
    return true;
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
    if (sqlite3_open_v2(dataPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const int status = SqlError("cannot open the data file");
        Close();
        return status;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A committed change must survive a crash of the machine: WAL with a sync at every commit.
    // Statement journals (a connection checks both ends in one statement) stay in memory.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("PRAGMA temp_store=MEMORY")) {
        const int status = SqlError("cannot use the data file");
        Close();
        return status;
    }
    // Reading the layout needs no lock that a writer elsewhere holds; only creating does.
    int status = Exec("BEGIN") ? CheckOrCreateLayout(false) : SqlError("cannot read the data file");
    Exec("COMMIT");
    if (status == D_NOTFOUND) {
        status =
            Exec("BEGIN IMMEDIATE") ? CheckOrCreateLayout(true) : SqlError("cannot create the data file");
        if (status == D_OKAY && !Exec("COMMIT")) {
            status = SqlError("cannot create the data file");
        }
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

// With create false, D_NOTFOUND tells that the file has no layout yet.
int DataBaseImpl::CheckOrCreateLayout(bool create) {
    const std::vector<std::string> wanted = schema.LayoutLines();
    std::vector<std::string> found;
    bool otherTables = false;
    if (ReadLayout(db, found, otherTables)) {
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
            return SqlError("cannot create the data file");
        }
    }
    Statement put;
    put.Prepare(db, "INSERT INTO recnet_layout(line, text) VALUES(?1, ?2)", nullptr);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        put.Bind(1, static_cast<std::int64_t>(i + 1));
        sqlite3_bind_text(put.Raw(), 2, wanted[i].c_str(), static_cast<int>(wanted[i].size()), SQLITE_STATIC);
        const int rc = put.Step();
        put.Reset();
        if (rc != SQLITE_DONE) {
            return SqlError("cannot create the data file");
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
        t.update.Prepare(db, "UPDATE " + n + " SET k = ?2, d = ?3 WHERE id = ?1", &error) &&
        t.remove.Prepare(db, "DELETE FROM " + n + " WHERE id = ?1" + notLinked, &error) &&
        t.exists.Prepare(db, "SELECT 1 FROM " + n + " WHERE id = ?1", &error);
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
        t.firstMember.Prepare(db, members + "WHERE l.o = ?1 ORDER BY l.id LIMIT 1", &error) &&
        t.nextMember.Prepare(db, members + "WHERE l.o = ?1 AND l.id > ?2 ORDER BY l.id LIMIT 1", &error) &&
        t.owner.Prepare(db,
                        "SELECT l.id, r.id, r.d FROM " + n + " l JOIN " + owner +
                            " r ON r.id = l.o WHERE l.m = ?1 ORDER BY l.id LIMIT 1",
                        &error) &&
        t.connect.Prepare(db,
                          "INSERT INTO " + n + "(o, m) SELECT ?1, ?2 WHERE EXISTS(SELECT 1 FROM " + owner +
                              " WHERE id = ?1) AND EXISTS(SELECT 1 FROM " + member + " WHERE id = ?2)",
                          &error) &&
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
    if (db != nullptr && !scopes.empty()) {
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
