// Plain SQLite baseline: records as (id, key, packed bytes) rows with an index on the key,
// set links as (owner, member) rows; no existence checks beyond the key lookups links need.
#include "bench/exchange/plain_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/bobxdat.h"

namespace bench {
namespace {

// Stores and rewrites a collection through bare SQLite tables, as the yardstick for the real
// exchange code. Import splits each line into quoted fields, picks the action by its code and runs
// statements prepared once; links look up the row ids of keys inserted earlier, so records must
// precede them in the file. Export walks the tables in key order and prints the packed records
// back as lines. Each runs inside one transaction, and an SQL error in Exec or in preparing a
// statement aborts the program.
void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "baseline: %s: %s\n", sql, error);
        std::abort();
    }
}

// Owns one prepared statement. The binding calls return the object so that they chain into Run, Id
// or Step; copying is disabled because both copies would finalize the same handle.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "baseline: %s: %s\n", sql, sqlite3_errmsg(db));
            std::abort();
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the string must outlive the
    // next step. Keys are bound as blobs both when stored and when searched: they compare byte by
    // byte, and a text value would never equal a blob.
    Statement& Text(int i, const std::string& s) {
        sqlite3_bind_blob(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& Blob(int i, const void* p, int n) {
        sqlite3_bind_blob(stmt, i, p, n, SQLITE_STATIC);
        return *this;
    }
    Statement& Int(int i, sqlite3_int64 v) {
        sqlite3_bind_int64(stmt, i, v);
        return *this;
    }
    // True only when a row is ready; any other result ends the caller's loop.
    bool Step() { return sqlite3_step(stmt) == SQLITE_ROW; }
    // The reset makes the statement ready for new bindings.
    void Run() {
        Step();
        sqlite3_reset(stmt);
    }
    // The first column of the first row, 0 when none.
    sqlite3_int64 Id() {
        // The column is read before the reset, which discards the row. Row ids given out by SQLite
        // start at 1, so 0 is free to mean "not found".
        const sqlite3_int64 id = Step() ? sqlite3_column_int64(stmt, 0) : 0;
        sqlite3_reset(stmt);
        return id;
    }
    // The pointer lasts only until this statement steps or is reset. Columns count from 0, bound
    // parameters from 1.
    const void* Column(int i) { return sqlite3_column_blob(stmt, i); }
    sqlite3_int64 ColumnId(int i) { return sqlite3_column_int64(stmt, i); }
    void Reset() { sqlite3_reset(stmt); }

  private:
    sqlite3_stmt* stmt = nullptr;
};

// Import indexes its statements with enums that follow the order of these two arrays, so they must
// change together.
const char* const kTypes[] = {"acteur", "cast", "film", "genre", "realisateur", "k7"};
const char* const kSets[] = {"k7film", "realfilm", "filmcast", "castfilm", "genrefilm"};

// Takes the text between successive pairs of quotes and ignores what lies outside them, commas and
// line end included. "05","K00001" gives two fields; a last field without a closing quote is
// dropped.
std::vector<std::string> Fields(const char* line) {
    std::vector<std::string> fields;
    for (const char* p = std::strchr(line, '"'); p != nullptr; p = std::strchr(p + 1, '"')) {
        const char* end = std::strchr(p + 1, '"');
        if (end == nullptr) {
            break;
        }
        fields.emplace_back(p + 1, end);
        // The search goes on after the closing quote, so it is not taken for the next opening one.
        p = end;
    }
    return fields;
}

// A short line reads as if its missing fields were empty. The static string keeps the returned
// reference valid.
const std::string& At(const std::vector<std::string>& f, std::size_t i) {
    static const std::string empty;
    return i < f.size() ? f[i] : empty;
}

// Fills table names into a statement, since they cannot be bound as parameters. The names are
// passed in the order a, b, a, b, and a format with fewer places ignores the rest: "%s_k ON %s(k,
// id)" with "film" twice gives "film_k ON film(k, id)".
std::string Sql(const char* format, const char* a, const char* b = "") {
    char sql[256];
    std::snprintf(sql, sizeof sql, format, a, b, a, b);
    return sql;
}

}  // namespace

PlainStore::PlainStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        std::abort();
    }
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA cache_size=-32768");  // the page cache the record database uses
    for (const char* type : kTypes) {
        Exec(db,
             Sql("CREATE TABLE IF NOT EXISTS %s(id INTEGER PRIMARY KEY, k BLOB NOT NULL, data BLOB NOT NULL)",
                 type)
                 .c_str());
        // The index on key and then id serves both the lookup of a key's first row and the
        // export's ORDER BY k, id.
        Exec(db, Sql("CREATE INDEX IF NOT EXISTS %s_k ON %s(k, id)", type, type).c_str());
    }
    for (const char* set : kSets) {
        Exec(db, Sql("CREATE TABLE IF NOT EXISTS %s(owner INTEGER NOT NULL, member INTEGER NOT NULL)", set)
                     .c_str());
        // Links are followed both ways, from a cassette to its films and from a film to its
        // director, so both columns get an index.
        Exec(db, Sql("CREATE INDEX IF NOT EXISTS %s_o ON %s(owner)", set, set).c_str());
        Exec(db, Sql("CREATE INDEX IF NOT EXISTS %s_m ON %s(member)", set, set).c_str());
    }
}

PlainStore::~PlainStore() {
    sqlite3_close(db);
}

// Returns the number of lines read, or -1 when the file cannot be opened. Lines with an unknown
// code are counted but store nothing.
long PlainStore::Import(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return -1;
    }
    Exec(db, "BEGIN");
    std::vector<std::unique_ptr<Statement>> insert, find, link;
    for (const char* type : kTypes) {
        insert.push_back(
            std::make_unique<Statement>(db, Sql("INSERT INTO %s(k, data) VALUES(?, ?)", type).c_str()));
        find.push_back(std::make_unique<Statement>(
            db, Sql("SELECT id FROM %s WHERE k = ? ORDER BY id LIMIT 1", type).c_str()));
    }
    for (const char* set : kSets) {
        link.push_back(
            std::make_unique<Statement>(db, Sql("INSERT INTO %s(owner, member) VALUES(?, ?)", set).c_str()));
    }
    // These values index insert, find and link, filled above in the order of kTypes and kSets.
    enum { Acteur, Cast, Filmt, Genre, Real, K7 };
    enum { K7Film, RealFilm, FilmCast, CastFilm, GenreFilm };
    char* line = nullptr;
    std::size_t capacity = 0;
    long lines = 0;
    auto insertName = [&](int type, const std::string& name) {
        // 20 characters and a terminating zero, which the zeroed array guarantees. The key column
        // keeps the full name even when the record shortens it.
        char rec[21] = {};
        std::strncpy(rec, name.c_str(), 20);
        insert[type]->Text(1, name).Blob(2, rec, sizeof rec).Run();
    };
    auto linkOwner = [&](int type, const std::string& owner, const std::string& titre, int set) {
        const sqlite3_int64 o = find[type]->Text(1, owner).Id();
        const sqlite3_int64 f = find[Filmt]->Text(1, titre).Id();
        // A link whose owner or film is not in the tables is skipped.
        if (o != 0 && f != 0) {
            link[set]->Int(1, o).Int(2, f).Run();
        }
    };
    // getline enlarges and reuses one buffer, which is freed once after the loop.
    while (getline(&line, &capacity, file) > 0) {
        ++lines;
        const std::vector<std::string> f = Fields(line);
        // atoi turns "05" into 5; an empty or missing code gives 0 and falls to the default.
        switch (std::atoi(At(f, 0).c_str())) {
            case 1:
                insertName(Acteur, At(f, 1));
                break;
            case 3:
                insertName(Genre, At(f, 1));
                break;
            case 4:
                insertName(Real, At(f, 1));
                break;
            case 2: {
                RecFilm rec{};
                // Copying one byte less than the field leaves the last zero of the cleared record
                // in place.
                std::strncpy(rec.Titre, At(f, 1).c_str(), sizeof rec.Titre - 1);
                rec.Annee = static_cast<int16_t>(std::atoi(At(f, 2).c_str()));
                rec.Vo = static_cast<int16_t>(std::atoi(At(f, 3).c_str()));
                rec.NB = static_cast<int16_t>(std::atoi(At(f, 4).c_str()));
                rec.Duree = static_cast<int16_t>(std::atoi(At(f, 5).c_str()));
                // Field 6, the date, is not taken over; Export writes an empty text in its place.
                std::strncpy(rec.Texte, At(f, 7).c_str(), sizeof rec.Texte - 1);
                rec.Valeur = std::strtof(At(f, 8).c_str(), nullptr);
                insert[Filmt]->Text(1, At(f, 1)).Blob(2, &rec, sizeof rec).Run();
                break;
            }
            case 5: {
                RecReferenceK7 rec{};
                std::strncpy(rec.RefNbr, At(f, 1).c_str(), sizeof rec.RefNbr - 1);
                rec.Duree = static_cast<int16_t>(std::atoi(At(f, 2).c_str()));
                std::strncpy(rec.PreteA, At(f, 3).c_str(), sizeof rec.PreteA - 1);
                insert[K7]->Text(1, At(f, 1)).Blob(2, &rec, sizeof rec).Run();
                break;
            }
            case 11:
                linkOwner(K7, At(f, 1), At(f, 2), K7Film);
                break;
            case 12:
                linkOwner(Real, At(f, 2), At(f, 1), RealFilm);
                break;
            case 14:
                linkOwner(Genre, At(f, 2), At(f, 1), GenreFilm);
                break;
            case 13: {
                const sqlite3_int64 film = find[Filmt]->Text(1, At(f, 1)).Id();
                if (film != 0) {
                    insertName(Cast, At(f, 2));
                    // Must be read straight after the Cast insert, because the link inserts below
                    // change the last row id.
                    const sqlite3_int64 cast = sqlite3_last_insert_rowid(db);
                    // The same pair is stored twice with the roles exchanged, once for each
                    // direction.
                    link[FilmCast]->Int(1, film).Int(2, cast).Run();
                    link[CastFilm]->Int(1, cast).Int(2, film).Run();
                }
                break;
            }
            default:
                break;
        }
    }
    std::free(line);
    std::fclose(file);
    Exec(db, "COMMIT");
    return lines;
}

namespace {

// Writes one line of quoted fields.
void Line(std::FILE* file, const char* code, std::initializer_list<const char*> fields) {
    std::fprintf(file, "\"%s\"", code);
    for (const char* field : fields) {
        std::fprintf(file, ",\"%s\"", field);
    }
    std::fputs("\r\n", file);
}

template <typename Rec>
const Rec& As(Statement& s, int column) {
    // Views the blob in place without copying, so the reference ends with the statement's current
    // row.
    return *static_cast<const Rec*>(s.Column(column));
}

}  // namespace

long PlainStore::Export(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return -1;
    }
    long lines = 0;
    // One transaction gives all the queries the same view of the data.
    Exec(db, "BEGIN");
    // Actors, genres and directors were all stored by insertName in one layout, so a single record
    // type reads all three tables.
    auto names = [&](const char* type, const char* code) {
        Statement all(db, Sql("SELECT data FROM %s ORDER BY k, id", type).c_str());
        while (all.Step()) {
            Line(file, code, {As<RecActeur>(all, 0).Nom});
            ++lines;
        }
    };
    names("acteur", "01");
    {
        Statement all(db, "SELECT data FROM film ORDER BY k, id");
        while (all.Step()) {
            const RecFilm& f = As<RecFilm>(all, 0);
            char annee[8], vo[8], nb[8], duree[8], valeur[32];
            // The cast prints the 16 bits as an unsigned number, at most 65535, which fits the
            // buffer; a stored -1 would come out as 65535.
            std::snprintf(annee, sizeof annee, "%u", static_cast<uint16_t>(f.Annee));
            std::snprintf(vo, sizeof vo, "%u", static_cast<uint16_t>(f.Vo));
            std::snprintf(nb, sizeof nb, "%u", static_cast<uint16_t>(f.NB));
            std::snprintf(duree, sizeof duree, "%u", static_cast<uint16_t>(f.Duree));
            std::snprintf(valeur, sizeof valeur, "%g", f.Valeur);
            Line(file, "02", {f.Titre, annee, vo, nb, duree, "", f.Texte, valeur});
            ++lines;
        }
    }
    names("genre", "03");
    names("realisateur", "04");
    {
        Statement all(db, "SELECT data FROM k7 ORDER BY k, id");
        while (all.Step()) {
            const RecReferenceK7& k = As<RecReferenceK7>(all, 0);
            char duree[8];
            std::snprintf(duree, sizeof duree, "%u", static_cast<uint16_t>(k.Duree));
            Line(file, "05", {k.RefNbr, duree, k.PreteA, ""});
            ++lines;
        }
    }
    {
        Statement all(db, "SELECT id, data FROM k7 ORDER BY k, id");
        Statement films(
            db,
            "SELECT f.data FROM k7film l JOIN film f ON f.id = l.member WHERE l.owner = ? ORDER BY l.rowid");
        while (all.Step()) {
            // Points into the current row of all, which stays put while the separate films
            // statement steps.
            const char* ref = As<RecReferenceK7>(all, 1).RefNbr;
            films.Int(1, all.ColumnId(0));
            while (films.Step()) {
                Line(file, "11", {ref, As<RecFilm>(films, 0).Titre});
                ++lines;
            }
            films.Reset();
        }
    }
    {
        Statement all(db, "SELECT id, data FROM film ORDER BY k, id");
        // Prepared once and bound again for each film. The cast query sorts by rowid to give the
        // order in which the links were inserted.
        Statement real(
            db, "SELECT r.data FROM realfilm l JOIN realisateur r ON r.id = l.owner WHERE l.member = ?");
        Statement casts(db,
                        "SELECT c.data FROM filmcast l JOIN cast c ON c.id = l.member WHERE l.owner = ? "
                        "ORDER BY l.rowid");
        Statement genre(db,
                        "SELECT g.data FROM genrefilm l JOIN genre g ON g.id = l.owner WHERE l.member = ?");
        while (all.Step()) {
            const char* titre = As<RecFilm>(all, 1).Titre;
            const sqlite3_int64 id = all.ColumnId(0);
            if (real.Int(1, id).Step()) {
                Line(file, "12", {titre, As<RecRealisateur>(real, 0).Nom});
                ++lines;
            }
            real.Reset();
            casts.Int(1, id);
            while (casts.Step()) {
                Line(file, "13", {titre, As<RecCast>(casts, 0).Nom});
                ++lines;
            }
            casts.Reset();
            if (genre.Int(1, id).Step()) {
                Line(file, "14", {titre, As<RecGenre>(genre, 0).Libelle});
                ++lines;
            }
            genre.Reset();
        }
    }
    // The blocks above have already destroyed their statements, so no query is still open at the
    // commit.
    Exec(db, "COMMIT");
    std::fclose(file);
    return lines;
}

}  // namespace bench
