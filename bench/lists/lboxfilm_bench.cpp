// The film list window on 10,000 and 100,000 films: opening it (the film list read with its
// links, the list box filled) until its first paint, against a floor of plain SQLite
// reading the same rows with their three owners and a QListView shown over the same texts;
// re-sorting 100,000 films by each key with the refill; a paint after scrolling a page.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/ilistbox.h"
#include "data/bobxdat.h"
#include "data/fields.h"
#include "data/tfilm.h"
#include "lists/lboxfilm.h"
#include "platform/datevld/datevld.h"
#include "platform/owl/application.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "shell/embedded.h"
#include "shell/tprogwin.h"
#include "shell/tsysman.h"

namespace fs = std::filesystem;

namespace {

void Add(DbRecord& rcd) {
    if (rcd.Add() != 0) {
        std::abort();
    }
}

// n films, each with a cassette, a director, a genre (but one in ten) and two actors.
void Peupler(int n) {
    DbTransaction transaction(DbVdtk);
    for (int g = 0; g < 12; ++g) {
        std::memset(&UnGenre, 0, sizeof UnGenre);
        std::snprintf(UnGenre.Libelle, sizeof UnGenre.Libelle, "Genre %c", 'A' + g);
        Add(RcdGenre);
    }
    for (int r = 0; r < 500; ++r) {
        std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
        std::snprintf(UnRealisateur.Nom, sizeof UnRealisateur.Nom, "Réal%04d, Jean", r);
        Add(RcdRealisateur);
    }
    for (int k = 0; k <= n / 3; ++k) {
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        std::snprintf(UneReferenceK7.RefNbr, sizeof UneReferenceK7.RefNbr, "K%05d", k);
        Add(RcdReferenceK7);
    }
    for (int f = 0; f < n; ++f) {
        std::memset(&UnFilm, 0, sizeof UnFilm);
        std::snprintf(UnFilm.Titre, sizeof UnFilm.Titre, "Été %06d", (f * 7919) % n);
        UnFilm.Annee = static_cast<std::int16_t>(1930 + f % 90);
        UnFilm.Duree = 95;
        Add(RcdFilm);
        std::snprintf(UneReferenceK7.RefNbr, sizeof UneReferenceK7.RefNbr, "K%05d", (f * 31) % (n / 3 + 1));
        if (RcdReferenceK7.Find() == 0) {
            SetK7Film.Add();
        }
        std::snprintf(UnRealisateur.Nom, sizeof UnRealisateur.Nom, "Réal%04d, Jean", (f * 17) % 500);
        if (RcdRealisateur.Find() == 0) {
            SetRealFilm.Add();
        }
        if (f % 10 != 0) {
            std::snprintf(UnGenre.Libelle, sizeof UnGenre.Libelle, "Genre %c", 'A' + (f * 13) % 12);
            if (RcdGenre.Find() == 0) {
                SetGenreFilm.Add();
            }
        }
        for (int a = 0; a < 2; ++a) {
            std::memset(&UnCast, 0, sizeof UnCast);
            std::snprintf(UnCast.Nom, sizeof UnCast.Nom, "Acteur%04d, Paul", (f * 3 + a) % 2000);
            if (RcdCast.Add() == 0) {
                SetCastFilm.Add();
                SetFilmCast.Add();
            }
        }
    }
    if (transaction.Commit() != 0) {
        std::abort();
    }
}

// The program's frame with its system manager, over a collection of n films made once.
class Bobx {
  public:
    static Bobx& Over(int n) {
        static std::map<int, std::unique_ptr<Bobx>> made;
        static int bound = 0;
        if (bound != n) {
            if (bound) {
                made[bound]->Leave();
            }
            if (!made[n]) {
                made[n] = std::make_unique<Bobx>(n);
            }
            made[n]->Enter();
            bound = n;
        }
        return *made[n];
    }
    explicit Bobx(int n) {
        char pattern[] = "/tmp/bobx-bench-lists-XXXXXX";
        dir = mkdtemp(pattern);
        fs::copy_file(BOBX_SCHEMA_FILE, dir / "bobinot.dbd");
        Enter();
        Peupler(n);
        Leave();
    }
    ~Bobx() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void Enter() {
        start = fs::current_path();
        fs::current_path(dir);
        BindDatabase();
        STRDATE(date_du_jour, 1, 1, 2025);
        std::snprintf(szIniFile, sizeof szIniFile, "%s/BOBX.INI", dir.c_str());
        Frame();
    }
    void Leave() {
        UnbindDatabase();
        fs::current_path(start);
    }
    static TProgramWindow* Frame() {
        static TProgramWindow* frame = [] {
            InitEmbededCode();
            static TApplication app(ApplicationName(), PROGRAM_INSTANCE, 0, nullptr, SW_SHOWNORMAL);
            auto* f = static_cast<TProgramWindow*>(app.MakeWindow(new TProgramWindow()));
            app.MainWindow = f;
            ShowWindow(f->HWindow, SW_SHOWNORMAL);
            SetWindowPos(f->HWindow, 0, 0, 0, 1024, 768, SWP_NOMOVE | SWP_NOZORDER);
            return f;
        }();
        return frame;
    }
    fs::path dir, start;
};

// Paints the window's widget now, into an image of its size, whether or not a screen shows
// it (the offscreen platform may skip the paint of a repaint()).
void PaintNow(HWND hwnd) {
    benchmark::DoNotOptimize(platform::user::ClientWidget(hwnd)->grab());
}

void FilmListOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Bobx::Over(n);
    for (auto _ : state) {
        pListFilm = nullptr;
        TheSystem->ModifFilms();
        TLBoxFilm* w = TLBoxFilm::pSelBox;
        PaintNow(w->pListBox->HWindow);
        state.PauseTiming();
        if (static_cast<int>(SendMessage(w->pListBox->HWindow, LB_GETCOUNT, 0, 0)) != n) {
            state.SkipWithError("wrong line count");
        }
        w->ShutDownWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(FilmListOpen)->Name("FilmListOpen/ours")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The loader alone, for the window's own share of the opening.
void FilmListLoad(benchmark::State& state) {
    Bobx::Over(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FillListFilm();
    }
    pListFilm = nullptr;
}
BENCHMARK(FilmListLoad)->Name("FilmListLoader")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the film rows in key order, each with its cassette, director and genre, made
// into the line texts of a QListView that is then shown and painted. Each film's cast is
// read too and kept beside its line, as the list's film entities read and keep theirs (the
// details pane and the film form show it without another read).
void FilmListOpenFloor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Bobx& bobx = Bobx::Over(n);
    sqlite3* db = nullptr;
    sqlite3_open_v2((bobx.dir / "bobinot.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);  // as the record database
    auto prepare = [db](const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
            std::abort();
        }
        return s;
    };
    auto owner = [&](const char* set, const char* table) {
        return prepare(std::string("SELECT r.d FROM ") + set + " l JOIN " + table +
                       " r ON r.id = l.o WHERE l.m = ?1 ORDER BY l.id LIMIT 1");
    };
    sqlite3_stmt* films = prepare("SELECT id, d FROM rec_Film ORDER BY k, id");
    sqlite3_stmt* cast =
        prepare("SELECT r.d FROM set3_Film_Cast l JOIN rec_Cast r ON r.id = l.m WHERE l.o = ?1 ORDER BY l.id");
    sqlite3_stmt* owners[3] = {owner("set5_Genre_Film", "rec_Genre"),
                               owner("set2_Realisateur_Film", "rec_Realisateur"),
                               owner("set1_ReferenceK7_Film", "rec_ReferenceK7")};
    for (auto _ : state) {
        QStringList lines;
        std::vector<std::vector<std::string>> casts;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        while (sqlite3_step(films) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(films, 0);
            std::string line(static_cast<const char*>(sqlite3_column_blob(films, 1)));
            for (sqlite3_stmt* s : owners) {
                sqlite3_bind_int64(s, 1, id);
                line += '\t';
                if (sqlite3_step(s) == SQLITE_ROW) {
                    line += static_cast<const char*>(sqlite3_column_blob(s, 0));
                }
                sqlite3_reset(s);
            }
            std::vector<std::string>& actors = casts.emplace_back();
            sqlite3_bind_int64(cast, 1, id);
            while (sqlite3_step(cast) == SQLITE_ROW) {
                actors.emplace_back(static_cast<const char*>(sqlite3_column_blob(cast, 0)));
            }
            sqlite3_reset(cast);
            lines << platform::user::ToQString(line.c_str());
        }
        sqlite3_reset(films);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        QStringListModel model(lines);
        QListView view;
        view.setUniformItemSizes(true);
        view.resize(800, 380);
        view.setModel(&model);
        view.show();
        benchmark::DoNotOptimize(view.viewport()->grab());
        benchmark::DoNotOptimize(casts.data());
        if (model.rowCount() != n || static_cast<int>(casts.size()) != n) {
            state.SkipWithError("wrong row count");
        }
    }
    for (sqlite3_stmt* s : {films, cast, owners[0], owners[1], owners[2]}) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}
BENCHMARK(FilmListOpenFloor)
    ->Name("FilmListOpen/baseline")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

TLBoxFilm* OpenOn100k() {
    Bobx::Over(100000);
    if (!TLBoxFilm::pSelBox) {
        TheSystem->ModifFilms();
    }
    return TLBoxFilm::pSelBox;
}

// Sorting by a key and refilling the list box, as the sort box does.
void FilmListResort(benchmark::State& state) {
    TLBoxFilm* w = OpenOn100k();
    const auto key = static_cast<TYP_TRI_PAR>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TheSystem->HndComboTri(key == TRI_TITRE ? TRI_GENRE : TRI_TITRE);  // from another order
        state.ResumeTiming();
        TheSystem->HndComboTri(key);
    }
    benchmark::DoNotOptimize(w);
}
BENCHMARK(FilmListResort)->Name("FilmListResort100k")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The refill alone, for the share of the sort in the figures above.
void FilmListRefill(benchmark::State& state) {
    TLBoxFilm* w = OpenOn100k();
    for (auto _ : state) {
        w->SetContent();
    }
}
BENCHMARK(FilmListRefill)->Name("FilmListRefill100k")->Unit(benchmark::kMillisecond);

// One page down and the paint that follows, through the 100,000 lines; the slowest paint
// is reported as max_ms.
void FilmListScrollPaint(benchmark::State& state) {
    TLBoxFilm* w = OpenOn100k();
    const HWND box = w->pListBox->HWindow;
    double slowest = 0;
    SendMessage(box, LB_SETCURSEL, 0, 0);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        SendMessage(box, WM_KEYDOWN, VK_NEXT, 0);
        PaintNow(box);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        slowest = std::max(slowest, ms);
        if (SendMessage(box, LB_GETCURSEL, 0, 0) >= 99000) {
            SendMessage(box, LB_SETCURSEL, 0, 0);
        }
    }
    state.counters["max_ms"] = slowest;
}
BENCHMARK(FilmListScrollPaint)->Name("FilmListScrollPaint100k")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
