// The printed list of 100,000 films (about 600,000 lines, some 10,000 pages) to a PDF file
// through the printer, against Qt's own QPdfWriter drawing the same lines with one
// drawText each and the same page breaks, measured in the same run. The resident memory
// the job adds is reported for 10,000 and for 100,000 films: it must not grow with pages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/exchange/generated_collection.h"
#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "platform/printdrv/printdrv.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/winprint.h"
#include "print/tprnlist.h"

namespace {

namespace fs = std::filesystem;

// The first two fields of statm are the total and the resident size, counted in pages. With
// 4096-byte pages, 25,000 resident pages give 25,000 * 4 = 100,000 KB.
long ResidentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A collection of 100,000 generated films, loaded as the film list loads it.
struct Films {
    Films() {
        char pattern[] = "/tmp/bobx-bench-print-XXXXXX";
        root = mkdtemp(pattern);
        fs::copy_file(fs::path(BOBX_SOURCE_ROOT) / "dist" / "bobinot.dbd", root / "bobinot.dbd");
        // The schema is in place and the directory is current before BindDatabase runs.
        // XDG_CONFIG_HOME is redirected too, before the profile is written below.
        fs::current_path(root);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        BindDatabase();
        const std::string file = (root / "collection.txt").string();
        if (!bench::WriteGeneratedCollection(file) || exchange::ImportCollection(file.c_str()).status != exchange::ExchangeStatus::Ok) {
            std::abort();
        }
        // RcdFilm delivers the current film in the shared UnFilm record, so the entry is built
        // from it before GetNext moves on. A nonzero status ends the walk.
        for (int status = RcdFilm.GetFirst(); status == 0; status = RcdFilm.GetNext()) {
            list.add(new TGalSelEntry(UnFilm));
        }
        // Qt needs its application object before fonts and text can be used. The baseline relies
        // on this as well, through its call to TheFilms.
        platform::user::EnsureApplication();
        platform::RegisterPrinterDrivers();
        // The default printer is given as name, driver and port; the port here is the path of the
        // PDF to write.
        WriteProfileString("windows", "device", ("PDF,PDF," + (root / "liste.pdf").string()).c_str());
    }
    ~Films() {
        // Emptied without deletion first, or the entries shared with list could be deleted twice.
        part.data.flush(TShouldDelete::NoDelete);  // the entries belong to list
        fs::current_path("/");
        fs::remove_all(root);
    }
    // The first n films.
    TSelList<TGalSelEntry>& First(int n) {
        // The same part list is refilled on each call, so a reference returned earlier shows the
        // new selection. If n exceeds the collection, all of it is taken.
        part.data.flush(TShouldDelete::NoDelete);
        for (int i = 0; i < n && i < list.count(); ++i) {
            part.add(list[i]);
        }
        return part;
    }
    fs::path root;
    TSelList<TGalSelEntry> list;
    TSelList<TGalSelEntry> part;
};

Films& TheFilms() {
    static Films films;
    return films;
}

void ReportOurs(benchmark::State& state) {
    Films& films = TheFilms();
    const TSelList<TGalSelEntry>& list = films.First(static_cast<int>(state.range(0)));
    long added = 0;
    for (auto _ : state) {
        const long before = ResidentKb();
        TPrintList<TGalSelEntry> printer(0, "Bobinex 1.10");
        ImprimerListeK7(printer, list, "30 12 2026");
        // Read while the printer is still open, to catch what the job holds before Close. The
        // difference can be negative if the process gives memory back meanwhile.
        added = ResidentKb() - before;
        if (printer.Close() != 0) {
            state.SkipWithError(printer.Raison().c_str());
        }
    }
    state.counters["rss_added_kb"] = static_cast<double>(added);
}

// The lines the printer wrote, with their positions, gathered once outside the timing.
struct Line {
    int x;
    QString text;
};
// Opens a printer just for its metrics, so that the baseline uses the same line spacing and page
// length. The result holds two heading lines and six per film: 100,000 films give 600,002 lines.
std::vector<Line> ReportLines(const TSelList<TGalSelEntry>& list, int& spacing, int& perFirstPage) {
    std::vector<Line> lines;
    TPrintList<TGalSelEntry> printer(0, "mesure");
    spacing = printer.LineSpacing();
    perFirstPage = printer.linesPerPage + 1;
    // The heading starts a third of the way across, in whole characters: with 80 per line, 80 / 3
    // = 26 character widths.
    const int title = (printer.charsPerLine / 3) * printer.CharSpacing();
    lines.push_back({title, QStringLiteral("K7 Vidéos - Date 30 12 2026")});
    lines.push_back({0, QString()});
    for (int i = 0; i < list.count(); ++i) {
        // The cast relies on the list holding film entries, which is how Films fills it.
        const auto* film = static_cast<const TFilm*>(list[i]->transform());
        TFilm::LignesDuBloc block;
        film->LignesBloc(block);
        lines.push_back({0, platform::user::ToQString(("Réf. K7 " + std::string(film->refK7()) + " - " + film->identifiant()).c_str())});
        lines.push_back({50, platform::user::ToQString(block[1])});
        lines.push_back({50, platform::user::ToQString((std::string(block[2]) + " - " + block[3]).c_str())});
        lines.push_back({50, platform::user::ToQString(block[4])});
        lines.push_back({50, platform::user::ToQString((std::string("Lect/Enreg. le ") + film->date()).c_str())});
        lines.push_back({50, QString(52, '-')});
    }
    return lines;
}

void ReportBaseline(benchmark::State& state) {
    Films& films = TheFilms();
    int spacing = 0, firstPage = 0;
    const std::vector<Line> lines = ReportLines(films.First(static_cast<int>(state.range(0))), spacing, firstPage);
    const QString path = QString::fromStdString((films.root / "baseline.pdf").string());
    long added = 0;
    for (auto _ : state) {
        const long before = ResidentKb();
        QPdfWriter writer(path);
        writer.setResolution(platform::user::kPrinterResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
        QPainter painter(&writer);
        QFont font("DejaVu Sans Mono");
        // A 10-point font in device pixels, a point being 1/72 inch: at 600 dots per inch this
        // would give 83, rounded down.
        font.setPixelSize(10 * platform::user::kPrinterResolution / 72);
        painter.setFont(font);
        const int ascent = painter.fontMetrics().ascent();
        int onPage = 0, limit = firstPage, y = 0;
        for (const Line& line : lines) {
            // The break is made only when another line is waiting, so a list that exactly fills a
            // page leaves no blank one after it. Later pages take one line more than the first: if
            // linesPerPage were 60, the first would hold 61 and the others 62.
            if (onPage == limit) {
                writer.newPage();
                onPage = 0;
                limit = firstPage + 1;
                y = 0;
            }
            // drawText places the text's baseline, so the ascent is added to put the top of the
            // line at y.
            painter.drawText(line.x, y + ascent, line.text);
            y += spacing;
            ++onPage;
        }
        // Taken before painter.end(), matching the other benchmark's reading before Close.
        added = ResidentKb() - before;
        painter.end();
    }
    state.counters["rss_added_kb"] = static_cast<double>(added);
}

// One iteration is one complete print job. The three repetitions show the spread between jobs.
BENCHMARK(ReportOurs)->Name("PrintedList/ours")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(ReportBaseline)->Name("PrintedList/baseline")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
BENCHMARK_MAIN();
