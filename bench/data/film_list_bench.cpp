// The film list as its window loads it: one entity per Film record with its cassette,
// director, genre and cast, for 10,000 and 100,000 films; then its sort by each of the four
// keys. Baselines: plain SQLite queries making the same reads, and a plain stable sort of
// the same key texts with the same comparison.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "data/database.h"
#include "data/fields.h"
#include "data/tfilm.h"
#include "platform/datevld/datevld.h"
#include "platform/recnet/database.h"
#include "platform/win/kernel/lstring.h"

namespace fs = std::filesystem;

namespace {

// Builds temporary collections of 10,000 and 100,000 films, then times loading them into a list
// and sorting that list, each beside a plain baseline over the same data. Records travel through
// global buffers such as UnFilm: a buffer is filled, Add or Find runs on its record object, and a
// set's Add then makes the link. Use binds the collection of one size and moves the process's
// current directory, so it has to run before a load. The sort benchmarks go through Loaded, which
// loads each size once and keeps it.
constexpr int kGenres = 12;
constexpr int kRealisateurs = 500;
constexpr int kActeurs = 2000;

// Mixed case and accents give the case-insensitive comparison real work. The words repeat freely,
// since the film number at the end of a title keeps titles distinct.
const char* const kMots[] = {"le",    "la",    "nuit",   "Jour",  "été",  "Amélie", "retour", "Cité",
                             "peur",  "homme", "femme",  "rouge", "Éden", "train",  "soleil", "mort",
                             "Paris", "amour", "guerre", "ville", "rêve", "étoile", "oiseau", "vent"};

// Storing and looking up both build the name here, so a Find matches what was added: ("Real", 7)
// gives "Real0007, Jean".
std::string NomPersonne(const char* prefixe, int i) {
    char nom[kTailleNom];
    std::snprintf(nom, sizeof nom, "%s%04d, Jean", prefixe, i);
    return nom;
}

// Cassette 42 becomes "K00042"; the zero padding keeps text order equal to number order.
std::string RefK7(int k) {
    char ref[16];
    std::snprintf(ref, sizeof ref, "K%05d", k);
    return ref;
}

// Stores n films with their links in the bound (empty) collection, in one transaction.
void Peupler(int n) {
    // The fixed seed repeats the same draws on each run, so timings of different runs concern the
    // same data.
    std::mt19937 random(2024);
    DbTransaction transaction(DbVdtk);
    for (int g = 0; g < kGenres; ++g) {
        // Clearing the whole buffer first keeps bytes of the previous record out of the fields not
        // set here and out of the tail of the text.
        std::memset(&UnGenre, 0, sizeof UnGenre);
        std::snprintf(UnGenre.Libelle, sizeof UnGenre.Libelle, "Genre %c", 'A' + g);
        RcdGenre.Add();
    }
    for (int r = 0; r < kRealisateurs; ++r) {
        std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
        CopyField(UnRealisateur.Nom, NomPersonne("Real", r).c_str());
        RcdRealisateur.Add();
    }
    for (int a = 0; a < kActeurs; ++a) {
        std::memset(&UnActeur, 0, sizeof UnActeur);
        CopyField(UnActeur.Nom, NomPersonne("Acteur", a).c_str());
        RcdActeur.Add();
    }
    // One cassette for three films, plus one so that there is at least one: 10,000 films give
    // 3,334 cassettes, K00000 to K03333.
    for (int k = 0; k < n / 3 + 1; ++k) {
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        CopyField(UneReferenceK7.RefNbr, RefK7(k).c_str());
        UneReferenceK7.Duree = 240;
        RcdReferenceK7.Add();
    }
    for (int f = 0; f < n; ++f) {
        std::memset(&UnFilm, 0, sizeof UnFilm);
        std::snprintf(UnFilm.Titre, sizeof UnFilm.Titre, "%s %s %06d", kMots[random() % std::size(kMots)],
                      kMots[random() % std::size(kMots)], f);
        // Years run from 1930 to 2019 and then start again.
        UnFilm.Annee = static_cast<std::int16_t>(1930 + f % 90);
        UnFilm.Duree = 95;
        UnFilm.Date = 2450000 + f;
        if (RcdFilm.Add() != 0) {
            std::abort();
        }
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        // The modulus equals the number of cassettes stored above, so the drawn reference is one
        // that exists.
        CopyField(UneReferenceK7.RefNbr, RefK7(static_cast<int>(random() % (n / 3 + 1))).c_str());
        // The link is made only after a successful Find. SetK7Film.Add takes no arguments, so it
        // depends on the film just added and the cassette just found.
        if (RcdReferenceK7.Find() == 0) {
            SetK7Film.Add();
        }
        std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
        CopyField(UnRealisateur.Nom, NomPersonne("Real", static_cast<int>(random() % kRealisateurs)).c_str());
        if (RcdRealisateur.Find() == 0) {
            SetRealFilm.Add();
        }
        // With 10,000 films, the 1,000 whose number ends in 0 skip this block, which leaves empty
        // genres for the load and the genre sort to handle.
        if (f % 10 != 0) {  // one film in ten has no genre
            std::memset(&UnGenre, 0, sizeof UnGenre);
            std::snprintf(UnGenre.Libelle, sizeof UnGenre.Libelle, "Genre %c",
                          'A' + static_cast<int>(random() % kGenres));
            if (RcdGenre.Find() == 0) {
                SetGenreFilm.Add();
            }
        }
        // Each appearance adds a Cast record of its own instead of finding an existing one, then
        // links it in both directions, from film to cast and from cast to film. 10,000 films thus
        // make 20,000 Cast records.
        for (int a = 0; a < 2; ++a) {
            std::memset(&UnCast, 0, sizeof UnCast);
            CopyField(UnCast.Nom, NomPersonne("Acteur", static_cast<int>(random() % kActeurs)).c_str());
            if (RcdCast.Add() == 0) {
                SetCastFilm.Add();
                SetFilmCast.Add();
            }
        }
    }
    // A collection that was not stored would make every later timing meaningless, so the run ends
    // here.
    if (transaction.Commit() != 0) {
        std::abort();
    }
}

// One collection per size, made once in a temporary directory and bound on demand.
class Collections {
  public:
    // Release comes first, so that the database is unbound and the process has left the directory
    // before it is deleted. The error code overload keeps a failed deletion from throwing out of
    // the destructor.
    ~Collections() {
        Release();
        for (auto& [n, dir] : dirs_) {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    }

    // Makes the collection of n films the bound one, creating and filling it on first use. Asking
    // again for the bound size costs nothing. n must not be 0, which stands for "nothing bound".
    void Use(int n) {
        if (bound_ == n) {
            return;
        }
        Release();
        // Recorded once, before the first move, because every later call may start inside a
        // collection directory.
        if (start_.empty()) {
            start_ = fs::current_path();
        }
        bool fresh = dirs_.count(n) == 0;
        if (fresh) {
            char pattern[] = "/tmp/bobx-bench-XXXXXX";
            dirs_[n] = mkdtemp(pattern);
            fs::copy_file(BOBX_SCHEMA_FILE, dirs_[n] / "bobinot.dbd");
        }
        // BindDatabase takes no path, so the directory change has to come before it.
        fs::current_path(dirs_[n]);
        BindDatabase();
        bound_ = n;
        // Filling needs the bound database, hence the flag taken before dirs_ gained its entry.
        if (fresh) {
            Peupler(n);
        }
    }

    // Throws std::out_of_range for a size that Use has not yet created.
    fs::path Dir(int n) const { return dirs_.at(n); }

  private:
    // Does nothing when no collection is bound, so Use and the destructor can call it
    // unconditionally.
    void Release() {
        if (bound_ != 0) {
            UnbindDatabase();
            fs::current_path(start_);
            bound_ = 0;
        }
    }

    std::map<int, fs::path> dirs_;
    fs::path start_;
    int bound_ = 0;
};

// Created on the first call and destroyed at program exit, which is when the temporary directories
// go.
Collections& TheCollections() {
    static Collections collections;
    return collections;
}

using FilmList = TSelList<TGalSelEntry>;

// The key-order walk over the Film records, one entry per film. Inside one transaction
// scope the database keeps its read lock and page cache for the whole walk; without one,
// every call takes them afresh, which costs about twice as much (FilmListLoad/unscoped).
std::unique_ptr<FilmList> ChargerFilms(bool portee = true) {
    auto list = std::make_unique<FilmList>();
    std::unique_ptr<DbTransaction> lecture;
    if (portee) {
        lecture = std::make_unique<DbTransaction>(DbVdtk);
    }
    // A status of 0 means UnFilm holds a record. The entry is built from that buffer before
    // GetNext moves on to the next film.
    for (int status = RcdFilm.GetFirst(); status == 0; status = RcdFilm.GetNext()) {
        list->add(new TGalSelEntry(UnFilm));
    }
    return list;
}

// Filling the collection, if this size is new, happens before the loop and is not timed. The list
// is destroyed inside the loop, so that cost counts, as the vector's does in the baseline.
void FilmListLoad(benchmark::State& state, bool portee) {
    const int n = static_cast<int>(state.range(0));
    TheCollections().Use(n);
    // A constant date keeps the result independent of the day the benchmark runs.
    STRDATE(date_du_jour, 1, 1, 2025);
    for (auto _ : state) {
        auto list = ChargerFilms(portee);
        if (list->count() != n) {
            state.SkipWithError("wrong film count");
        }
        benchmark::DoNotOptimize(list.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The same reads in plain SQLite on the data file: the films in key order, and for each its
// cassette, director and genre (first owner) and its cast in connection order, decoded
// into a plain structure with the same texts.
struct PlainFilm {
    // Sizes include the terminating zero: four digits for the year, three for the length, ten
    // characters for the date.
    char titre[36];
    char annee[5];
    char duree[4];
    char date[11];
    std::string refK7, realisateur, genre;
    std::vector<std::string> acteurs;
};

// Holds one connection and five prepared statements for its lifetime, so ReadAll times only the
// stepping and decoding, not the SQL compilation. Copying is disabled because two owners would
// finalize the same handles.
class PlainReader {
  public:
    explicit PlainReader(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        // A negative cache_size counts KiB, so this is 32 MiB.
        sqlite3_exec(db_, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);  // as the record database
        films_ = Prepare("SELECT id, d FROM rec_Film ORDER BY k, id");
        k7_ = Prepare(Owner("set1_ReferenceK7_Film", "rec_ReferenceK7"));
        real_ = Prepare(Owner("set2_Realisateur_Film", "rec_Realisateur"));
        genre_ = Prepare(Owner("set5_Genre_Film", "rec_Genre"));
        cast_ = Prepare(
            "SELECT r.d FROM set3_Film_Cast l JOIN rec_Cast r ON r.id = l.m WHERE l.o = ?1 ORDER BY l.id");
    }
    ~PlainReader() {
        // SQLite refuses to close a connection that still has unfinalized statements, so they go
        // first.
        for (sqlite3_stmt* s : {films_, k7_, real_, genre_, cast_}) {
            sqlite3_finalize(s);
        }
        sqlite3_close(db_);
    }
    PlainReader(const PlainReader&) = delete;
    PlainReader& operator=(const PlainReader&) = delete;

    std::vector<PlainFilm> ReadAll() {
        std::vector<PlainFilm> films;
        while (sqlite3_step(films_) == SQLITE_ROW) {
            sqlite3_int64 id = sqlite3_column_int64(films_, 0);
            RecFilm rec;
            // The blob belongs to SQLite and is valid only until films_ steps again; the copy also
            // gives the record proper alignment.
            std::memcpy(&rec, sqlite3_column_blob(films_, 1), sizeof rec);
            PlainFilm& f = films.emplace_back();
            CopyField(f.titre, rec.Titre);
            WriteDecimal(f.annee, rec.Annee);
            WriteDecimal(f.duree, rec.Duree);
            TODATE(f.date, rec.Date);
            f.refK7 = OwnerText(k7_, id);
            f.realisateur = OwnerText(real_, id);
            f.genre = OwnerText(genre_, id);
            sqlite3_bind_int64(cast_, 1, id);
            while (sqlite3_step(cast_) == SQLITE_ROW) {
                f.acteurs.emplace_back(static_cast<const char*>(sqlite3_column_blob(cast_, 0)));
            }
            // A statement must be reset before it can be bound again for the next film.
            sqlite3_reset(cast_);
        }
        sqlite3_reset(films_);
        return films;
    }

  private:
    // Builds the lookup from a film, the member l.m, to its owner l.o. The lowest l.id wins when
    // there are several. Table names are pasted in because SQL parameters can stand only for
    // values.
    static std::string Owner(const char* set, const char* owner) {
        return std::string("SELECT r.d FROM ") + set + " l JOIN " + owner +
               " r ON r.id = l.o WHERE l.m = ?1 ORDER BY l.id LIMIT 1";
    }
    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db_));
            std::abort();
        }
        return s;
    }
    // The owner's key text (the record starts with it), empty when there is none.
    static std::string OwnerText(sqlite3_stmt* s, sqlite3_int64 id) {
        sqlite3_bind_int64(s, 1, id);
        std::string text;
        if (sqlite3_step(s) == SQLITE_ROW) {
            // Copied into the string before the reset, which invalidates the blob pointer.
            text = static_cast<const char*>(sqlite3_column_blob(s, 0));
        }
        sqlite3_reset(s);
        return text;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* films_ = nullptr;
    sqlite3_stmt* k7_ = nullptr;
    sqlite3_stmt* real_ = nullptr;
    sqlite3_stmt* genre_ = nullptr;
    sqlite3_stmt* cast_ = nullptr;
};

void FilmListLoadBaseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TheCollections().Use(n);
    PlainReader reader(TheCollections().Dir(n) / "bobinot.db");
    for (auto _ : state) {
        std::vector<PlainFilm> films = reader.ReadAll();
        if (static_cast<int>(films.size()) != n) {
            state.SkipWithError("wrong film count");
        }
        benchmark::DoNotOptimize(films.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The four sort keys, with the field each compares.
struct SortKey {
    TFilm::Comparaison comparaison;
    const char* (TFilm::*field)() const;
};
// The position is the benchmark's second argument: 0 title, 1 genre, 2 director, 3 reference.
// SortArgs counts up to 3, so a new key needs both places changed.
const SortKey kKeys[] = {{&TFilm::compare_titre, &TFilm::identifiant},
                         {&TFilm::compare_genre, &TFilm::genre},
                         {&TFilm::compare_realis, &TFilm::realisateur},
                         {&TFilm::compare_refnbr, &TFilm::refK7}};

// The loaded film list of size n, kept for the sort benchmarks, with its load order.
struct LoadedList {
    std::unique_ptr<FilmList> list;
    std::vector<TGalSelEntry*> order;
};

// Returns a reference into a std::map, which stays valid when the other size is added. The
// database is touched only when a size is first asked for.
LoadedList& Loaded(int n) {
    static std::map<int, LoadedList> lists;
    LoadedList& loaded = lists[n];
    if (!loaded.list) {
        TheCollections().Use(n);
        loaded.list = ChargerFilms();
        for (int i = 0; i < loaded.list->count(); ++i) {
            loaded.order.push_back((*loaded.list)[i]);
        }
    }
    return loaded;
}

void FilmSortOurs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const SortKey& key = kKeys[state.range(1)];
    LoadedList& loaded = Loaded(n);
    // The sort call takes no comparison, so the key is chosen through this static pointer; it is
    // set back to the title after the loop.
    TFilm::pSortFilm = key.comparaison;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the entries back in load order, untimed. Without this, every iteration after the
        // first would sort a list already in order.
        for (int i = 0; i < n; ++i) {
            loaded.list->data[static_cast<unsigned>(i)] = loaded.order[static_cast<size_t>(i)];
        }
        state.ResumeTiming();
        loaded.list->data.sort();
    }
    TFilm::pSortFilm = &TFilm::compare_titre;
}

// The same key texts in a plain vector, sorted stably with the same comparison.
void FilmSortBaseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const SortKey& key = kKeys[state.range(1)];
    LoadedList& loaded = Loaded(n);
    std::vector<const char*> texts;
    for (TGalSelEntry* entry : loaded.order) {
        // Only pointers are kept; the texts stay with the entries of the loaded list, which lives
        // until program exit.
        texts.push_back((static_cast<const TFilm*>(entry->transform())->*key.field)());
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<const char*> sorted = texts;
        state.ResumeTiming();
        std::stable_sort(sorted.begin(), sorted.end(), [](const char* a, const char* b) {
            // Empty texts come first. "" against "x" gives true, "x" against "" false, and two
            // empty texts false both ways, so they count as equal and the ordering stays
            // consistent.
            if (a[0] == '\0' || b[0] == '\0') {
                return a[0] == '\0' && b[0] != '\0';
            }
            return lstrcmpi(a, b) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}

// Eight runs per benchmark: each size with the four keys in turn.
void SortArgs(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000}) {
        for (int key = 0; key < 4; ++key) {
            b->Args({n, key});
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(FilmListLoad, ours, true)
    ->Name("FilmListLoad/ours")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
// The same load with portee false, so that the cost of taking the lock and cache for each call
// shows beside the scoped run.
BENCHMARK_CAPTURE(FilmListLoad, unscoped, false)
    ->Name("FilmListLoad/unscoped")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FilmListLoadBaseline)
    ->Name("FilmListLoad/baseline")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FilmSortOurs)->Name("FilmSort/ours")->Apply(SortArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(FilmSortBaseline)->Name("FilmSort/baseline")->Apply(SortArgs)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
