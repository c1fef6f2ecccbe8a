// The export and import engine over a temporary collection: the file's lines and order, the
// rules that skip lines, the round trip, and the failures that must not pass as success.
#include "exchange/exchange.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "data/database.h"
#include "platform/datevld/datevld.h"
#include "tests/exchange/test_files.h"
#include "tests/support/temp_collection.h"

namespace {

using namespace exchange;
using exchange_test::Count;
using exchange_test::ReadBytes;
using exchange_test::WriteBytes;

// The environment variable BOBX_TEST_FIXTURES must be set before these tests run; it names the
// folder that holds the exchange/ subfolder.
std::string FixturePath(const char* name) {
    return std::string(std::getenv("BOBX_TEST_FIXTURES")) + "/exchange/" + name;
}

// googletest builds a new object of this class for every test, so each test works on its own
// temporary collection. The helpers pass records through the global buffers UnFilm,
// UneReferenceK7, UnActeur and UnCast: an Add stores what the buffer holds and a Find or a set
// walk refills it, so read a buffer before the next call that uses it.
class ExchangeTest : public testing::Test {
  protected:
    // Hands the report back unchecked, because several tests expect skipped lines or a failed link
    // and judge the outcome themselves.
    ExchangeReport Import(const std::string& bytes) {
        WriteBytes("import.txt", bytes);
        return ImportCollection("import.txt");
    }

    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a string. After a failure the test goes on with whatever the file
    // holds.
    std::string Export() {
        const ExchangeReport report = ExportCollection("export.txt");
        EXPECT_TRUE(report.Ok()) << static_cast<int>(report.status) << " " << std::strerror(report.error);
        return ReadBytes("export.txt");
    }

    void AddFilm(const char* titre, int annee, int vo, int nb, int duree, int32_t date, const char* texte,
                 float valeur) {
        // The buffer is shared and may still hold an earlier record. strcpy writes no further than
        // its terminating zero, so without this the old bytes would stay behind the new texts.
        std::memset(&UnFilm, 0, sizeof UnFilm);
        std::strcpy(UnFilm.Titre, titre);
        UnFilm.Annee = static_cast<int16_t>(annee);
        UnFilm.Vo = static_cast<int16_t>(vo);
        UnFilm.NB = static_cast<int16_t>(nb);
        UnFilm.Duree = static_cast<int16_t>(duree);
        UnFilm.Date = date;
        std::strcpy(UnFilm.Texte, texte);
        UnFilm.Valeur = valeur;
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but
        // continues.
        ASSERT_EQ(RcdFilm.Add(), 0);
    }

    void AddK7(const char* ref, int duree, const char* pretea, int32_t date) {
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        std::strcpy(UneReferenceK7.RefNbr, ref);
        UneReferenceK7.Duree = static_cast<int16_t>(duree);
        std::strcpy(UneReferenceK7.PreteA, pretea);
        UneReferenceK7.Date = date;
        ASSERT_EQ(RcdReferenceK7.Add(), 0);
    }

    void AddActeur(const char* nom) {
        std::memset(&UnActeur, 0, sizeof UnActeur);
        std::strcpy(UnActeur.Nom, nom);
        ASSERT_EQ(RcdActeur.Add(), 0);
    }

    // Looks a film up by title and, on success, leaves the whole record in UnFilm for the caller
    // to read.
    bool FindFilm(const char* titre) {
        std::memset(&UnFilm, 0, sizeof UnFilm);
        // Copying one byte less than the field into a zeroed buffer keeps the text terminated. It
        // also cuts a long title as the import does: a title of 60 characters finds the film
        // stored under its first 35.
        std::strncpy(UnFilm.Titre, titre, sizeof UnFilm.Titre - 1);
        return RcdFilm.Find() == 0;
    }

    // Names of the film's Cast records, in the order of the set.
    std::vector<std::string> CastOf(const char* titre) {
        std::vector<std::string> names;
        if (FindFilm(titre)) {
            // The walk starts from the film that FindFilm has just made current. Any status other
            // than 0 ends it, and a missing film gives the same empty list as a film without a
            // cast.
            for (int status = SetFilmCast.GetFirst(); status == 0; status = SetFilmCast.GetNext()) {
                names.emplace_back(UnCast.Nom);
            }
        }
        return names;
    }

    // The reference of the film's cassette, "" when it is on none.
    std::string K7Of(const char* titre) {
        // The film is the member of this set and the cassette its owner, so the film has to be
        // found first; GetOwner then fills UneReferenceK7. A title that is not in the collection
        // also gives "".
        if (!FindFilm(titre) || SetK7Film.GetOwner() != 0) {
            return "";
        }
        return UneReferenceK7.RefNbr;
    }

    // Asks TODATE for its own text of day 0, so the expected export line follows the date library
    // instead of repeating its format here.
    std::string TextOfDayZero() {
        char text[32] = "";
        TODATE(text, 0);
        return text;
    }

    // Built before the test body runs and destroyed after it, so the collection exists for every
    // helper call.
    TempCollection collection;
};

// The format has no header or closing line: no records means no bytes.
TEST_F(ExchangeTest, EmptyDatabaseGivesAnEmptyFile) {
    EXPECT_EQ(Export(), "");
}

// With no cassette, director, genre or cast, no link line follows. The value 7.5f is written
// without padding zeros, and the line ends in CR LF.
TEST_F(ExchangeTest, BareFilmGivesOnlyItsFilmLine) {
    AddFilm("Quai des brumes", 1938, 0, 1, 91, TOJUL("18 05 1938"), "Carné", 7.5f);
    EXPECT_EQ(Export(),
              "\"02\",\"Quai des brumes\",\"1938\",\"0\",\"1\",\"91\",\"18 05 1938\",\"Carné\",\"7.5\"\r\n");
}

// A date of 0 is written in two ways: the film line carries the text of day 0, while the cassette
// that is not lent gets an empty field. The two records are not linked, so no "11" line appears.
TEST_F(ExchangeTest, FilmWithoutDateTextOrValueAndCassetteNotLent) {
    AddFilm("Tous les matins", 1993, 1, 0, 95, 0, "", 0.0f);
    AddK7("A12", 180, "", 0);
    EXPECT_EQ(Export(), "\"02\",\"Tous les matins\",\"1993\",\"1\",\"0\",\"95\",\"" + TextOfDayZero() +
                            "\",\"\",\"0\"\r\n\"05\",\"A12\",\"180\",\"\",\"\"\r\n");
}

// A double quote delimits the fields, so it cannot stand inside one. quotesReplaced counts
// characters and not fields: this single name holds two quotes and gives 2.
TEST_F(ExchangeTest, WritesADoubleQuoteAsAnApostropheAndSaysSo) {
    AddActeur("Le \"Grand\" Bob");
    const ExchangeReport report = ExportCollection("export.txt");
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(report.quotesReplaced, 2);
    EXPECT_EQ(ReadBytes("export.txt"), "\"01\",\"Le 'Grand' Bob\"\r\n");
}

// Creating a file does not create its parent folder, hence ENOENT.
TEST_F(ExchangeTest, ExportReportsAFileThatCannotBeCreated) {
    const ExchangeReport report = ExportCollection("no-such-dir/export.txt");
    EXPECT_EQ(report.status, ExchangeStatus::CannotOpen);
    EXPECT_EQ(report.error, ENOENT);
}

TEST_F(ExchangeTest, ExportReportsAWriteError) {
    // The collection must hold something first: an empty one exports no bytes, and no write could
    // fail.
    ASSERT_TRUE(Import(ReadBytes(FixturePath("collection.txt"))).Ok());
    // On Linux /dev/full opens normally and refuses every write with ENOSPC, which separates a
    // write error from an open error.
    const ExchangeReport report = ExportCollection("/dev/full");
    EXPECT_EQ(report.status, ExchangeStatus::WriteFailed);
    EXPECT_EQ(report.error, ENOSPC);
}

TEST_F(ExchangeTest, ImportReportsAFileThatCannotBeOpened) {
    const ExchangeReport report = ImportCollection("missing.txt");
    EXPECT_EQ(report.status, ExchangeStatus::CannotOpen);
    EXPECT_EQ(report.error, ENOENT);
}

// Code "1" is read as "01". The three lines give two records, the actor and the film, and one
// link; the Cast entry made by the "13" line counts as a link and not as a record.
TEST_F(ExchangeTest, ReadsCodesOfOneDigitLfLinesAndALastLineWithoutEnd) {
    const ExchangeReport report = Import(
        "\"1\",\"Gabin Jean\"\n\"2\",\"Quai des brumes\",\"1938\",\"0\",\"1\",\"91\",\"\",\"\",\"\"\n"
        "\"13\",\"Quai des brumes\",\"Gabin Jean\"");
    ASSERT_TRUE(report.Ok());
    EXPECT_EQ(report.records, 2);
    EXPECT_EQ(report.links, 1);
    EXPECT_EQ(Count(RcdActeur), 1);
    EXPECT_EQ(CastOf("Quai des brumes"), std::vector<std::string>{"Gabin Jean"});
}

// The title alone decides whether a film exists. A line with a known title is skipped whole, so
// none of its other fields reaches the stored record.
TEST_F(ExchangeTest, ExistingFilmIsLeftUntouched) {
    AddFilm("Quai des brumes", 1938, 0, 1, 91, 0, "premier", 1.0f);
    const ExchangeReport report =
        Import("\"02\",\"Quai des brumes\",\"2001\",\"1\",\"0\",\"5\",\"\",\"autre\",\"9\"\r\n");
    EXPECT_EQ(report.Count(LineOutcome::RecordExists), 1);
    ASSERT_TRUE(FindFilm("Quai des brumes"));
    EXPECT_EQ(UnFilm.Annee, 1938);
    EXPECT_STREQ(UnFilm.Texte, "premier");
}

TEST_F(ExchangeTest, CastNameInAnotherCaseIsAnotherCastButTitlesIgnoreCase) {
    // The last two lines of this import repeat a cast entry and, in lower case, a cassette link.
    // Repeated lines are skipped and leave the import Ok.
    ASSERT_TRUE(
        Import(
            "\"02\",\"Quai des brumes\"\r\n\"05\",\"K1\"\r\n\"04\",\"Carné Marcel\"\r\n\"03\",\"Drame\"\r\n"
            "\"11\",\"K1\",\"Quai des brumes\"\r\n\"12\",\"Quai des brumes\",\"Carné Marcel\"\r\n"
            "\"14\",\"Quai des brumes\",\"Drame\"\r\n\"13\",\"Quai des brumes\",\"Gabin Jean\"\r\n"
            "\"13\",\"Quai des brumes\",\"Gabin Jean\"\r\n\"11\",\"K1\",\"quai des brumes\"\r\n")
            .Ok());
    const ExchangeReport report = Import(
        "\"11\",\"K1\",\"QUAI DES BRUMES\"\r\n\"12\",\"quai des brumes\",\"Carné Marcel\"\r\n"
        "\"14\",\"Quai Des Brumes\",\"Drame\"\r\n\"13\",\"Quai des brumes\",\"GABIN Jean\"\r\n");
    // The "11", "12" and "14" lines find their links in spite of the different case of the title.
    // The "13" line finds the film too, but "GABIN Jean" differs from "Gabin Jean" and becomes the
    // one new link.
    EXPECT_EQ(report.Count(LineOutcome::LinkExists), 3);
    EXPECT_EQ(report.links, 1);
    EXPECT_EQ(CastOf("Quai des brumes"), (std::vector<std::string>{"Gabin Jean", "GABIN Jean"}));
    EXPECT_EQ(Count(RcdFilm), 1);
}

TEST_F(ExchangeTest, LinkWhoseFilmIsMissingAddsNothing) {
    const ExchangeReport report = Import(
        "\"05\",\"K1\"\r\n\"04\",\"Carné Marcel\"\r\n\"03\",\"Drame\"\r\n"
        "\"11\",\"K1\",\"Absent\"\r\n\"12\",\"Absent\",\"Carné Marcel\"\r\n\"14\",\"Absent\",\"Drame\"\r\n"
        "\"13\",\"Absent\",\"Gabin Jean\"\r\n");
    EXPECT_EQ(report.Count(LineOutcome::FilmMissing), 4);
    EXPECT_EQ(report.links, 0);
    // A "13" line creates a Cast record of its own, so the count shows that none was left behind
    // without a film.
    EXPECT_EQ(Count(RcdCast), 0);
    ASSERT_EQ(report.skipped.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(report.skipped[i].number, static_cast<long>(i + 4));
        EXPECT_EQ(report.skipped[i].outcome, LineOutcome::FilmMissing);
    }
}

// A film sits on one cassette at most. The second "11" line is reported as LinkFailed and not as
// LinkExists, because the film is linked to a different cassette than the one named.
TEST_F(ExchangeTest, SecondCassetteForAFilmKeepsTheFirst) {
    const ExchangeReport report = Import(
        "\"02\",\"Quai des brumes\"\r\n\"05\",\"K1\"\r\n\"05\",\"K2\"\r\n"
        "\"11\",\"K1\",\"Quai des brumes\"\r\n\"11\",\"K2\",\"Quai des brumes\"\r\n");
    EXPECT_EQ(report.links, 1);
    EXPECT_EQ(report.Count(LineOutcome::LinkFailed), 1);
    EXPECT_EQ(K7Of("Quai des brumes"), "K1");
}

// The "12" line repeats the title and the name at full length and must still find both records, so
// link keys have to be cut at the same length as the stored fields: 35 characters for the title
// and 20 for the name.
TEST_F(ExchangeTest, CutsOverlongFieldsAtTheirRecordField) {
    const std::string titre(60, 'T');
    const std::string nom(40, 'N');
    const ExchangeReport report =
        Import("\"04\",\"" + nom + "\"\r\n\"02\",\"" + titre + "\",\"1\",\"\",\"\",\"\",\"\",\"" +
               std::string(200, 'X') + "\",\"1\"\r\n\"05\",\"RRRRRRRRRR\",\"\",\"" + std::string(30, 'P') +
               "\"\r\n\"12\",\"" + titre + "\",\"" + nom + "\"\r\n");
    EXPECT_EQ(report.records, 3);
    EXPECT_EQ(report.links, 1);
    ASSERT_TRUE(FindFilm(titre.c_str()));
    EXPECT_EQ(std::string(UnFilm.Titre), titre.substr(0, 35));
    EXPECT_EQ(std::string(UnFilm.Texte), std::string(70, 'X'));
    // Relies on FindFilm above having made the film current; GetOwner then loads its director into
    // UnRealisateur.
    ASSERT_EQ(SetRealFilm.GetOwner(), 0);
    EXPECT_EQ(std::string(UnRealisateur.Nom), nom.substr(0, 20));
    ASSERT_EQ(RcdReferenceK7.GetFirst(), 0);
    EXPECT_STREQ(UneReferenceK7.RefNbr, "RRRRRR");
    EXPECT_EQ(std::string(UneReferenceK7.PreteA), std::string(10, 'P'));
}

// A stream that delivers the first `good` bytes of a text and then fails.
struct FailingSource {
    std::string bytes;
    // Must not exceed bytes.size(), since ReadFailing copies up to this offset without checking it
    // against the text.
    std::size_t good;
    std::size_t position = 0;
};

// Read callback for fopencookie: it returns the number of bytes delivered, or -1 with errno set.
// With good at 400 and a request for 4096 bytes, the first call gives 400 and the next one fails.
// It never returns 0, which stdio would take for a normal end of file.
ssize_t ReadFailing(void* cookie, char* buffer, size_t size) {
    auto* source = static_cast<FailingSource*>(cookie);
    if (source->position >= source->good) {
        errno = EIO;
        return -1;
    }
    const std::size_t n = std::min(size, source->good - source->position);
    std::memcpy(buffer, source->bytes.data() + source->position, n);
    source->position += n;
    return static_cast<ssize_t>(n);
}

TEST_F(ExchangeTest, ReadErrorInTheMiddleLeavesTheDatabaseAsItWas) {
    // This actor is stored before the import starts, so the final count of 1 shows that the undo
    // removes the import's own records and spares earlier ones.
    AddActeur("Arletty");
    // The cut at 400 bytes falls far enough into the fixture for some whole lines to be imported
    // before the error.
    FailingSource source{ReadBytes(FixturePath("collection.txt")), 400};
    std::FILE* file =
        fopencookie(&source, "r", cookie_io_functions_t{ReadFailing, nullptr, nullptr, nullptr});
    ASSERT_NE(file, nullptr);
    const ExchangeReport report = ImportStream(file);
    // ImportStream leaves the stream open, so closing it is the caller's task. The cookie has no
    // close callback, since the source lives on the stack.
    std::fclose(file);
    EXPECT_EQ(report.status, ExchangeStatus::ReadFailed);
    EXPECT_EQ(report.error, EIO);
    EXPECT_GT(report.records, 0);  // lines before the failure were taken, then undone
    EXPECT_EQ(Count(RcdActeur), 1);
    EXPECT_EQ(Count(RcdFilm), 0);
}

struct OutcomeCase {
    const char* line;
    LineOutcome outcome;
};

// googletest finds this overload by argument-dependent lookup and uses it to show the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

// Inheriting from ExchangeTest gives each case a fresh collection, so a line that adds something
// cannot change the outcome of another case.
class LigneImportOutcome : public ExchangeTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(LigneImportOutcome, SaysWhatItDidWithTheLine) {
    // The film is put on K1 but gets no director or genre link. That is why "11" with K1 gives
    // LinkExists below, while "12" and "14" with known owners give LinkAdded.
    ASSERT_TRUE(
        Import("\"01\",\"Gabin Jean\"\r\n\"02\",\"Quai des brumes\"\r\n\"05\",\"K1\"\r\n\"03\",\"Drame\"\r\n"
               "\"04\",\"Carné Marcel\"\r\n\"11\",\"K1\",\"Quai des brumes\"\r\n")
            .Ok());
    LIGNE ligne(GetParam().line);
    EXPECT_EQ(LigneImport(ligne), GetParam().outcome) << GetParam().line;
}

// A line without quoted fields counts as Empty, but a quoted empty code is an UnknownCode. A link
// line needs both of its keys, so "13" with a title alone is MissingKey. "Western" is added in one
// case and still an OwnerMissing in another, because the cases share no collection.
INSTANTIATE_TEST_SUITE_P(
    Lines, LigneImportOutcome,
    testing::Values(OutcomeCase{"", LineOutcome::Empty}, OutcomeCase{"01,Gabin", LineOutcome::Empty},
                    OutcomeCase{"\"99\",\"x\"", LineOutcome::UnknownCode},
                    OutcomeCase{"\"\",\"x\"", LineOutcome::UnknownCode},
                    OutcomeCase{"\"6\",\"x\"", LineOutcome::UnknownCode},
                    OutcomeCase{"\"01\"", LineOutcome::MissingKey},
                    OutcomeCase{"\"13\",\"Quai des brumes\"", LineOutcome::MissingKey},
                    OutcomeCase{"\"1\",\"Gabin Jean\"", LineOutcome::RecordExists},
                    OutcomeCase{"\"3\",\"Drame\"", LineOutcome::RecordExists},
                    OutcomeCase{"\"5\",\"K1\",\"1\"", LineOutcome::RecordExists},
                    OutcomeCase{"\"4\",\"Carné Marcel\"", LineOutcome::RecordExists},
                    OutcomeCase{"\"03\",\"Western\"", LineOutcome::RecordAdded},
                    OutcomeCase{"\"11\",\"K9\",\"Quai des brumes\"", LineOutcome::OwnerMissing},
                    OutcomeCase{"\"12\",\"Quai des brumes\",\"Renoir Jean\"", LineOutcome::OwnerMissing},
                    OutcomeCase{"\"14\",\"Quai des brumes\",\"Western\"", LineOutcome::OwnerMissing},
                    OutcomeCase{"\"11\",\"K1\",\"quai des brumes\"", LineOutcome::LinkExists},
                    OutcomeCase{"\"12\",\"Quai des brumes\",\"Carné Marcel\"", LineOutcome::LinkAdded},
                    OutcomeCase{"\"14\",\"Quai des brumes\",\"Drame\"", LineOutcome::LinkAdded}));

// A collection with every kind of record and link, accents and lines beyond 99 characters.
TEST(ExchangeRoundTrip, ExportThenImportGivesTheSameRecordsAndLinks) {
    // The fixture has to be laid out exactly as an export writes it, in order and format, because
    // the first export is compared with it byte for byte.
    const std::string fixture = ReadBytes(FixturePath("collection.txt"));
    std::string first;
    {
        // The inner block ends this collection before the second one is built, so nothing but the
        // exported text carries over.
        TempCollection collection;
        WriteBytes("import.txt", fixture);
        const ExchangeReport report = ImportCollection("import.txt");
        ASSERT_TRUE(report.Ok());
        EXPECT_EQ(report.SkippedCount(), 0);
        ASSERT_TRUE(ExportCollection("export.txt").Ok());
        first = ReadBytes("export.txt");

        const ExchangeReport again = ImportCollection("import.txt");
        EXPECT_EQ(again.records + again.links, 0);
        // On a second import every line is skipped, so the skipped count equals the line count of
        // the first run.
        EXPECT_EQ(again.SkippedCount(), report.lines);
    }
    EXPECT_EQ(first, fixture);
    {
        TempCollection collection;
        WriteBytes("import.txt", first);
        ASSERT_TRUE(ImportCollection("import.txt").Ok());
        ASSERT_TRUE(ExportCollection("export.txt").Ok());
        EXPECT_EQ(ReadBytes("export.txt"), first);

        // The import and export above left their last film in the buffer; it is cleared so that
        // the search starts from the title alone.
        std::memset(&UnFilm, 0, sizeof UnFilm);
        std::strcpy(UnFilm.Titre, "Les Enfants du paradis");
        ASSERT_EQ(RcdFilm.Find(), 0);
        EXPECT_EQ(UnFilm.Valeur, 1234570.0f);
        EXPECT_EQ(UnFilm.Date, TOJUL("01 01 2000"));
        // 70 characters is the length at which the import cuts this field, so the fixture covers a
        // text that fills it completely.
        EXPECT_EQ(std::strlen(UnFilm.Texte), 70u);
        std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
        std::strcpy(UneReferenceK7.RefNbr, "B001");
        ASSERT_EQ(RcdReferenceK7.Find(), 0);
        // A negative running time has to survive the round trip as it is.
        EXPECT_EQ(UneReferenceK7.Duree, -1);
        EXPECT_STREQ(UneReferenceK7.PreteA, "Éloïse");
    }
}

}  // namespace
