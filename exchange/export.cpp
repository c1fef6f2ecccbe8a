// The export: every record type in key order, then the links read from the sets, each
// section one walk over its records.
#include "exchange/exchange.h"

#include "data/bobxdat.h"
#include "data/database.h"
#include "exchange/lineio.h"
#include "platform/datevld/datevld.h"
#include "platform/recnet/database.h"

namespace exchange {
namespace {

// Code of each kind of line.
enum Code { kActeur = 1, kFilm = 2, kGenre = 3, kRealisateur = 4, kK7 = 5 };
enum LinkCode { kK7Film = 11, kRealFilm = 12, kFilmCast = 13, kGenreFilm = 14 };

// Big enough for any text TODATE writes (at most 10 characters).
constexpr std::size_t kDateTextSize = 32;

class Exporter {
  public:
    explicit Exporter(std::FILE* file) : writer(file) {}

    ExchangeReport Run();

  private:
    bool Going() const { return writer.Error() == 0 && readFailure == 0; }

    // A walk ends at D_NOMORE; any other status is a failed read, which fails the export.
    void WalkEnded(int status) {
        if (status != D_NOMORE && status != 0 && readFailure == 0) {
            readFailure = status;
        }
    }

    // Calls `write` once per record of a record type (a DbRecord, in key order) or per
    // member of a set (a DbSet, of its current owner), while writes and reads succeed.
    template <typename Walk, typename Write>
    void ForEach(Walk& walk, Write write) {
        int status = walk.GetFirst();
        for (; status == 0 && Going(); status = walk.GetNext()) {
            write();
        }
        WalkEnded(status);
    }
    // The owner of the current film in `set`: true when it has one, false when it has none
    // or the read failed (which fails the export).
    bool HasOwner(DbSet& set) {
        const int status = set.GetOwner();
        if (status != 0 && status != D_NOTFOUND) {
            WalkEnded(status);
        }
        return status == 0;
    }

    void NameLine(int code, const char* name, std::size_t size);
    void FilmLine();
    void K7Line();
    void LinkLine(int code, const char* first, std::size_t firstSize, const char* second,
                  std::size_t secondSize);
    void FilmLinks();

    LineWriter writer;
    ExchangeReport report;
    int readFailure = 0;
};

void Exporter::NameLine(int code, const char* name, std::size_t size) {
    writer.Begin(code);
    writer.Text(name, size);
    writer.End();
    ++report.records;
}

void Exporter::FilmLine() {
    char date[kDateTextSize] = "";
    TODATE(date, UnFilm.Date);  // the text for 0 as well
    writer.Begin(kFilm);
    writer.Text(UnFilm.Titre, sizeof UnFilm.Titre);
    writer.Unsigned16(UnFilm.Annee);
    writer.Unsigned16(UnFilm.Vo);
    writer.Unsigned16(UnFilm.NB);
    writer.Unsigned16(UnFilm.Duree);
    writer.Text(date, sizeof date);
    writer.Text(UnFilm.Texte, sizeof UnFilm.Texte);
    writer.Valeur(UnFilm.Valeur);
    writer.End();
    ++report.records;
}

void Exporter::K7Line() {
    char date[kDateTextSize] = "";
    if (UneReferenceK7.Date != 0) {
        TODATE(date, UneReferenceK7.Date);
    }
    writer.Begin(kK7);
    writer.Text(UneReferenceK7.RefNbr, sizeof UneReferenceK7.RefNbr);
    writer.Unsigned16(UneReferenceK7.Duree);
    writer.Text(UneReferenceK7.PreteA, sizeof UneReferenceK7.PreteA);
    writer.Text(date, sizeof date);
    writer.End();
    ++report.records;
}

void Exporter::LinkLine(int code, const char* first, std::size_t firstSize, const char* second,
                        std::size_t secondSize) {
    writer.Begin(code);
    writer.Text(first, firstSize);
    writer.Text(second, secondSize);
    writer.End();
    ++report.links;
}

// The links of the current film: director, cast, genre.
void Exporter::FilmLinks() {
    if (HasOwner(SetRealFilm)) {
        LinkLine(kRealFilm, UnFilm.Titre, sizeof UnFilm.Titre, UnRealisateur.Nom, sizeof UnRealisateur.Nom);
    }
    ForEach(SetFilmCast,
            [&] { LinkLine(kFilmCast, UnFilm.Titre, sizeof UnFilm.Titre, UnCast.Nom, sizeof UnCast.Nom); });
    if (HasOwner(SetGenreFilm)) {
        LinkLine(kGenreFilm, UnFilm.Titre, sizeof UnFilm.Titre, UnGenre.Libelle, sizeof UnGenre.Libelle);
    }
}

ExchangeReport Exporter::Run() {
    ForEach(RcdActeur, [&] { NameLine(kActeur, UnActeur.Nom, sizeof UnActeur.Nom); });
    ForEach(RcdFilm, [&] { FilmLine(); });
    ForEach(RcdGenre, [&] { NameLine(kGenre, UnGenre.Libelle, sizeof UnGenre.Libelle); });
    ForEach(RcdRealisateur, [&] { NameLine(kRealisateur, UnRealisateur.Nom, sizeof UnRealisateur.Nom); });
    ForEach(RcdReferenceK7, [&] { K7Line(); });
    ForEach(RcdReferenceK7, [&] {
        ForEach(SetK7Film, [&] {
            LinkLine(kK7Film, UneReferenceK7.RefNbr, sizeof UneReferenceK7.RefNbr, UnFilm.Titre,
                     sizeof UnFilm.Titre);
        });
    });
    ForEach(RcdFilm, [&] { FilmLinks(); });

    if (writer.Flush() != 0) {
        report.status = ExchangeStatus::WriteFailed;
        report.error = writer.Error();
    } else if (readFailure != 0) {
        report.status = ExchangeStatus::DatabaseFailed;
        report.dbStatus = readFailure;
    }
    report.lines = writer.Lines();
    report.quotesReplaced = writer.QuotesReplaced();
    return report;
}

}  // namespace

ExchangeReport ExportStream(std::FILE* file) {
    // One read transaction: the walks read one committed state of the collection, never wait
    // for a writer and hold none up.
    DbReadTransaction snapshot(DbVdtk);
    if (const int status = snapshot.Status()) {
        ExchangeReport report;
        report.status = ExchangeStatus::DatabaseFailed;
        report.dbStatus = status;
        return report;
    }
    return Exporter(file).Run();
}

}  // namespace exchange
