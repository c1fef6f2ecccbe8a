// The record database against plain SQLite over 100,000 Film records: a key-order walk,
// finding records by key, and adding records inside one transaction. Each baseline does
// the same work with prepared statements on an ordinary table of columns, with the same
// durability settings (WAL, synchronous commits).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/recnet/database.h"

namespace {

constexpr int kFilms = 100000;

#pragma pack(push, 1)
// Packing keeps the layout equal to the field list in kSchema, since addrecord and getrecord are
// given a Film as raw memory. The fields add up to 36 + 4*2 + 4 + 71 + 4 = 123 bytes. With default
// alignment a padding byte before Valeur would make it 124, which the assertion below catches.
struct Film {
    char Titre[36];
    int16_t Annee, Vo, NB, Duree;
    int32_t Date;
    char Texte[71];
    float Valeur;
};
#pragma pack(pop)
static_assert(sizeof(Film) == 123);

// Field order, types and sizes must follow Film member by member. The key line names Titre, the
// field that the walk and the lookups pass to getrecord.
const char kSchema[] =
    "record Film\n"
    "field Titre char 36\nfield Annee int16\nfield Vo int16\nfield NB int16\nfield Duree int16\n"
    "field Date int32\nfield Texte char 71\nfield Valeur float32\nkey Titre\n";

// The films in the order they are added: titles in shuffled order.
const std::vector<Film>& Films() {
    // Built once, on the first call. Both databases add from this same vector, and the baseline
    // binds pointers into it, so it must stay unchanged.
    static const std::vector<Film> films = [] {
        std::vector<Film> v(kFilms);
        for (int i = 0; i < kFilms; ++i) {
            Film& f = v[i];
            std::memset(&f, 0, sizeof f);
            // 7919 shares no factor with 100,000, so the remainders visit every number from 0 to
            // 99,999 once: i = 1 gives 0007919 and i = 13 gives 0002947. Distinct titles are
            // needed because the baseline's column is UNIQUE. The largest product, 99,999 * 7919 =
            // 791,892,081, still fits an int.
            std::snprintf(f.Titre, sizeof f.Titre, "Film number %07d", i * 7919 % kFilms);
            f.Annee = static_cast<int16_t>(1900 + i % 120);
            f.Duree = static_cast<int16_t>(60 + i % 120);
            f.Date = 2451545 + i;
            std::snprintf(f.Texte, sizeof f.Texte, "Notes on film %d", i);
            // Quarters of numbers this small are exact in a float, for example 99,999 / 4 =
            // 24,999.75.
            f.Valeur = static_cast<float>(i) / 4;
        }
        return v;
    }();
    return films;
}

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "recnet-bench-XXXXXX").string();
    // mkdtemp creates the directory and writes its final name over the X characters in place, so
    // pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

// ---- ours ----

struct Ours {
    // Declared first so that the directory exists before the constructor body writes the schema
    // into it.
    std::string dir = TempDir();
    DataBase db;
    BYTE rec = 0;
    WORD fld = 0;

    Ours() {
        // The temporary stream closes at the end of this statement, so the schema is completely on
        // disk before dbopen is called with its name.
        std::ofstream(dir + "/films.dbd") << kSchema;
        if (db.dbopen(D_OPEN, dir.c_str(), "films.dbd") != 0 || db.getrecname("Film", &rec) != 0 ||
            db.getfldname("Titre", &fld) != 0) {
            std::abort();
        }
    }
    ~Ours() {
        // The database is closed before its directory is deleted from under it.
        db.db_close();
        std::filesystem::remove_all(dir);
    }
    void AddAll() {
        // One transaction spans all the adds, so the cost of a durable commit is paid once and not
        // 100,000 times. The baseline does the same between BEGIN and COMMIT.
        DbTransaction t(db);
        for (const Film& f : Films()) {
            if (db.addrecord(D_ADD, rec, &f) != 0) {
                std::abort();
            }
        }
        if (t.Commit() != 0) {
            std::abort();
        }
    }
};

Ours& FilledOurs() {
    // Filled on first use and then shared by the walk and find benchmarks, which must therefore
    // only read it. The add benchmarks make their own instance for each iteration.
    static Ours* ours = [] {
        auto* o = new Ours;
        o->AddAll();
        return o;
    }();
    return *ours;
}

// ---- baseline ----

struct Baseline {
    std::string dir = TempDir();
    sqlite3* db = nullptr;

    Baseline() {
        sqlite3_open((dir + "/films.sqlite").c_str(), &db);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        // A negative cache_size is a size in KiB, not a number of pages: 32,768 KiB is 32 MiB.
        Exec("PRAGMA cache_size=-32768");  // the page cache the record database uses
        // UNIQUE makes SQLite keep an index on titre, which can serve both the ordered walk and
        // the lookup by title. As blobs, titles compare byte by byte.
        Exec(
            "CREATE TABLE film(titre BLOB NOT NULL UNIQUE, annee INTEGER, vo INTEGER, nb INTEGER, duree "
            "INTEGER, "
            "date INTEGER, texte BLOB, valeur REAL)");
    }
    ~Baseline() {
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }
    void Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::abort();
        }
    }
    // The caller owns the statement and must finalize it before the connection closes, as
    // sqlite3_close refuses while statements remain.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::abort();
        }
        return s;
    }
    void AddAll() {
        sqlite3_stmt* insert = Prepare("INSERT INTO film VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        // IMMEDIATE takes the write lock at the start, not at the first insert.
        Exec("BEGIN IMMEDIATE");
        for (const Film& f : Films()) {
            // Only the bytes before the first zero are stored, without the padding of the 36-byte
            // field. A lookup must bind the same length, because blobs of different lengths are
            // never equal. SQLITE_STATIC skips a copy, which holds because the Films() vector
            // outlives the statement.
            sqlite3_bind_blob(insert, 1, f.Titre, static_cast<int>(strnlen(f.Titre, sizeof f.Titre)),
                              SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, f.Annee);
            sqlite3_bind_int(insert, 3, f.Vo);
            sqlite3_bind_int(insert, 4, f.NB);
            sqlite3_bind_int(insert, 5, f.Duree);
            sqlite3_bind_int(insert, 6, f.Date);
            sqlite3_bind_blob(insert, 7, f.Texte, static_cast<int>(strnlen(f.Texte, sizeof f.Texte)),
                              SQLITE_STATIC);
            sqlite3_bind_double(insert, 8, f.Valeur);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                std::abort();
            }
            // A statement that has been stepped must be reset before new values can be bound to it
            // in the next round.
            sqlite3_reset(insert);
        }
        Exec("COMMIT");
        sqlite3_finalize(insert);
    }
};

Baseline& FilledBaseline() {
    static Baseline* base = [] {
        auto* b = new Baseline;
        b->AddAll();
        return b;
    }();
    return *base;
}

// A row of the baseline's statement into a record, as the program would need it.
void ReadRow(sqlite3_stmt* s, int first, Film& f) {
    // Columns are read from index first on, in the order of the CREATE TABLE. Clearing the record
    // and copying at most 35 and 70 bytes leaves a zero at the end of both texts.
    std::memset(&f, 0, sizeof f);
    std::memcpy(f.Titre, sqlite3_column_blob(s, first), std::min<int>(sqlite3_column_bytes(s, first), 35));
    f.Annee = static_cast<int16_t>(sqlite3_column_int(s, first + 1));
    f.Vo = static_cast<int16_t>(sqlite3_column_int(s, first + 2));
    f.NB = static_cast<int16_t>(sqlite3_column_int(s, first + 3));
    f.Duree = static_cast<int16_t>(sqlite3_column_int(s, first + 4));
    f.Date = sqlite3_column_int(s, first + 5);
    std::memcpy(f.Texte, sqlite3_column_blob(s, first + 6),
                std::min<int>(sqlite3_column_bytes(s, first + 6), 70));
    f.Valeur = static_cast<float>(sqlite3_column_double(s, first + 7));
}

// ---- benchmarks ----

void WalkOurs(benchmark::State& state) {
    Ours& o = FilledOurs();
    Film f;
    for (auto _ : state) {
        int n = 0;
        // Any nonzero result ends the loop, whether the end of the records or a failure, so the
        // count below is what tells a full walk from a broken one.
        for (int s = o.db.getrecord(D_FIRST, o.rec, o.fld, &f, nullptr); s == 0;
             s = o.db.getrecord(D_NEXT, o.rec, o.fld, &f, nullptr)) {
            ++n;
        }
        if (n != kFilms) {
            state.SkipWithError("walk lost records");
        }
        benchmark::DoNotOptimize(f);
    }
    state.SetItemsProcessed(state.iterations() * kFilms);
}

void WalkBaseline(benchmark::State& state) {
    Baseline& b = FilledBaseline();
    sqlite3_stmt* walk = b.Prepare("SELECT * FROM film ORDER BY titre");
    Film f;
    for (auto _ : state) {
        int n = 0;
        while (sqlite3_step(walk) == SQLITE_ROW) {
            // Unpacking every row into a Film gives the baseline the same end product as
            // getrecord, so the timings compare like with like.
            ReadRow(walk, 0, f);
            ++n;
        }
        // Resetting lets the next iteration run the query again from the first row.
        sqlite3_reset(walk);
        if (n != kFilms) {
            state.SkipWithError("walk lost records");
        }
        benchmark::DoNotOptimize(f);
    }
    sqlite3_finalize(walk);
    state.SetItemsProcessed(state.iterations() * kFilms);
}

// Titles to look up, in an order unrelated to the key order.
const std::vector<std::string>& Probes() {
    static const std::vector<std::string> probes = [] {
        std::vector<std::string> p;
        for (const Film& f : Films()) {
            p.push_back(f.Titre);
        }
        // The fixed seed gives both find benchmarks the same sequence of titles. Every probe comes
        // from Films(), so each lookup should succeed.
        std::shuffle(p.begin(), p.end(), std::mt19937(42));
        return p;
    }();
    return probes;
}

void FindOurs(benchmark::State& state) {
    Ours& o = FilledOurs();
    const auto& probes = Probes();
    Film f;
    std::size_t i = 0;
    for (auto _ : state) {
        // The key is the full 36-byte field, so the bytes after the title are cleared before it is
        // copied in.
        std::memset(f.Titre, 0, sizeof f.Titre);
        std::memcpy(f.Titre, probes[i].data(), probes[i].size());
        if (o.db.getrecord(D_FIND, o.rec, o.fld, &f, f.Titre) != 0) {
            state.SkipWithError("not found");
        }
        benchmark::DoNotOptimize(f);
        i = (i + 1) % probes.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void FindBaseline(benchmark::State& state) {
    Baseline& b = FilledBaseline();
    sqlite3_stmt* find = b.Prepare("SELECT * FROM film WHERE titre = ?1");
    const auto& probes = Probes();
    Film f;
    std::size_t i = 0;
    for (auto _ : state) {
        std::memset(f.Titre, 0, sizeof f.Titre);
        std::memcpy(f.Titre, probes[i].data(), probes[i].size());
        sqlite3_bind_blob(find, 1, f.Titre, static_cast<int>(probes[i].size()), SQLITE_STATIC);
        if (sqlite3_step(find) != SQLITE_ROW) {
            state.SkipWithError("not found");
        }
        ReadRow(find, 0, f);
        sqlite3_reset(find);
        benchmark::DoNotOptimize(f);
        i = (i + 1) % probes.size();
    }
    sqlite3_finalize(find);
    state.SetItemsProcessed(state.iterations());
}

void AddOurs(benchmark::State& state) {
    for (auto _ : state) {
        // Making the empty database, and later closing and deleting it, stays outside the timing;
        // only AddAll is measured. Each iteration needs a new database because the same titles are
        // added again.
        state.PauseTiming();
        auto* o = new Ours;
        state.ResumeTiming();
        o->AddAll();
        state.PauseTiming();
        delete o;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFilms);
}

void AddBaseline(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* b = new Baseline;
        state.ResumeTiming();
        b->AddAll();
        state.PauseTiming();
        delete b;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFilms);
}

BENCHMARK(WalkOurs)->Name("FilmWalk/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(WalkBaseline)->Name("FilmWalk/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(FindOurs)->Name("FilmFind/ours");
BENCHMARK(FindBaseline)->Name("FilmFind/baseline");
// The count is fixed at five, as each iteration builds a database and adds 100,000 records.
BENCHMARK(AddOurs)->Name("FilmAdd/ours")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AddBaseline)->Name("FilmAdd/baseline")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
