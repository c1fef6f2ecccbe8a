// What the import refuses or mends on its way, over a temporary collection: values beyond a
// float, stale bytes behind a text, files that cannot be exchange files, UTF-8 files, fields
// cut to their record, the dry run; and an export over a damaged data file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "platform/win/kernel/cp1252.h"
#include "tests/exchange/generated_films.h"
#include "tests/exchange/test_files.h"
#include "tests/support/temp_collection.h"

namespace {

using namespace exchange;
using exchange_test::Count;
using exchange_test::ReadBytes;
using exchange_test::Records;
using exchange_test::WriteBytes;

// As each test starts with an empty collection of its own, the absolute counts below come from
// that test's imports alone.
class ImportGuard : public testing::Test {
  protected:
    // With dryRun set, the same file goes through the same call, so its report can be compared
    // with that of a real import.
    ExchangeReport Import(const std::string& bytes, bool dryRun = false) {
        WriteBytes("import.txt", bytes);
        return ImportCollection("import.txt", dryRun);
    }
    std::string Export() {
        EXPECT_TRUE(ExportCollection("export.txt").Ok());
        return ReadBytes("export.txt");
    }
    TempCollection collection;
};

TEST_F(ImportGuard, ValuesBeyondAFloatAreSkippedNeverStoredAsInfinity) {
    const ExchangeReport report = Import(
        "\"02\",\"Trop\",\"\",\"\",\"\",\"\",\"\",\"\",\"1e39\"\r\n"
        "\"02\",\"Juste trop\",\"\",\"\",\"\",\"\",\"\",\"\",\"-3.4028236e38\"\r\n"
        "\"02\",\"Juste\",\"\",\"\",\"\",\"\",\"\",\"\",\"3.4028234e38\"\r\n");
    ASSERT_TRUE(report.Ok());
    EXPECT_EQ(report.Count(LineOutcome::ValueOutOfRange), 2);
    EXPECT_EQ(report.records, 1);
    ASSERT_EQ(RcdFilm.GetFirst(), 0);
    EXPECT_STREQ(UnFilm.Titre, "Juste");
    // D_NOMORE after the first record proves that neither of the refused films was stored.
    EXPECT_EQ(RcdFilm.GetNext(), D_NOMORE);
}

// A Cast record copied the work text whole: after a long name, a short one kept the long
// one's bytes behind its zero, and they were stored.
TEST_F(ImportGuard, NoStaleBytesBehindAStoredText) {
    // The first name has 20 letters, the longest the field holds, so any leftovers from it would
    // show behind the short second name.
    ASSERT_TRUE(Import("\"02\",\"Quai des brumes\"\r\n\"13\",\"Quai des brumes\",\"Abcdefghijklmnopqrst\"\r\n"
                       "\"13\",\"Quai des brumes\",\"Bo\"\r\n")
                    .Ok());
    // The buffer is filled with a non-zero byte so that the zeros checked below must come from the
    // stored record and not from the preparation of the search.
    std::memset(&UnCast, 0x55, sizeof UnCast);
    std::strcpy(UnCast.Nom, "Bo");
    ASSERT_EQ(RcdCast.Find(), 0);
    // Compares all 21 bytes of the field, 2 letters and 19 zeros; a C string comparison would stop
    // at the first zero and miss stale bytes.
    EXPECT_EQ(std::string(UnCast.Nom, sizeof UnCast.Nom), std::string("Bo") + std::string(19, '\0'));
}

TEST_F(ImportGuard, AFileThatCannotBeAnExchangeFileIsRefusedWhole) {
    const std::string good = "\"03\",\"Drame\"\r\n";
    std::string binary = good;
    for (int i = 0; i < 20000; ++i) {
        // i = 0 gives the byte 0, so a NUL follows directly after the valid first line. The values
        // then run through 0 to 250 in a scattered order.
        binary.push_back(static_cast<char>(i * 7919 % 251));  // a NUL among them
    }
    // The first text opens with a valid line and is refused all the same, with nothing kept from
    // it. In the second no line carries a known code in quotes: one is plain text, one has "pas"
    // as its code and one has no quotes.
    for (const std::string& bytes : {binary, std::string("une ligne\r\n\"pas\",\"de code\"\r\n03,Drame\r\n")}) {
        const ExchangeReport report = Import(bytes);
        EXPECT_EQ(report.status, ExchangeStatus::NotExchangeFile);
        EXPECT_EQ(report.lines, 0);
        EXPECT_EQ(Records(), 0);
    }
    EXPECT_TRUE(Import("").Ok()) << "an empty collection exports an empty file";
    // Blank lines alone are no reason to refuse a file, unlike text lines without one valid code.
    EXPECT_TRUE(Import("\r\n\r\n").Ok());
    // A single valid line is enough for the file to be accepted; the text line before it is then
    // skipped and counted as Empty.
    const ExchangeReport some = Import("du texte\r\n" + good);
    EXPECT_TRUE(some.Ok()) << "unreadable lines among exchange lines are skipped";
    EXPECT_EQ(some.Count(LineOutcome::Empty), 1);
    EXPECT_EQ(Records(), 1);
}

// The middle line holds 3 << 20, or 3,145,728, letters. It still counts as one line, so it is
// reported as number 2, and the reader must find its end for "Western" to be imported.
TEST_F(ImportGuard, ALineOverAMebibyteIsSkippedAndTheImportGoesOn) {
    const ExchangeReport report =
        Import("\"03\",\"Drame\"\r\n\"03\",\"" + std::string(3 << 20, 'x') + "\"\r\n\"03\",\"Western\"\r\n");
    ASSERT_TRUE(report.Ok());
    EXPECT_EQ(report.Count(LineOutcome::LineTooLong), 1);
    ASSERT_EQ(report.skipped.size(), 1u);
    EXPECT_EQ(report.skipped[0].number, 2);
    EXPECT_EQ(Count(RcdGenre), 2);
}

// The collection a file gives, as its export; whether it was read as UTF-8.
std::string CollectionOf(const std::string& bytes, bool* readAsUtf8) {
    // A new collection for each call keeps the records of one encoding out of the export of the
    // next.
    TempCollection fresh;
    WriteBytes("import.txt", bytes);
    const ExchangeReport report = ImportCollection("import.txt");
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(report.SkippedCount(), 0);
    *readAsUtf8 = report.readAsUtf8;
    EXPECT_TRUE(ExportCollection("export.txt").Ok());
    return ReadBytes("export.txt");
}

TEST(ImportUtf8, AUtf8FileGivesTheSameCollectionAsItsCp1252Twin) {
    const std::string cp1252 = ReadBytes(TempCollection::Fixture("exchange/collection.txt"));
    // Plain ASCII text has the same bytes in both encodings, so without accents the comparison
    // would prove nothing.
    ASSERT_NE(cp1252.find("\xC9lo\xEFse"), std::string::npos) << "the fixture has accents";
    const std::string utf8 = platform::Cp1252ToUtf8(cp1252);
    bool asUtf8 = false;
    EXPECT_EQ(CollectionOf(utf8, &asUtf8), cp1252);
    EXPECT_TRUE(asUtf8);
    // The mark stands before the first quote and must be dropped, or the first line would not
    // begin with its code.
    EXPECT_EQ(CollectionOf("\xEF\xBB\xBF" + utf8, &asUtf8), cp1252) << "with a byte-order mark";
    EXPECT_TRUE(asUtf8);
    // The CP1252 accents are not valid UTF-8: \xC9 would need a continuation byte after it, but
    // the letter l follows. So the file is taken as CP1252.
    EXPECT_EQ(CollectionOf(cp1252, &asUtf8), cp1252);
    EXPECT_FALSE(asUtf8);
}

// The s with an acute accent in the first name has no CP1252 code, so that line is skipped instead
// of being stored with a substitute. The other characters have one: the OE ligature becomes \x8C,
// the euro sign \x80 and the c with a cedilla \xE7.
TEST_F(ImportGuard, AUtf8LineWithACharacterCp1252LacksIsSkippedWithItsReason) {
    const ExchangeReport report =
        Import("\"04\",\"Kie\xC5\x9Blowski Krzysztof\"\r\n\"04\",\"Truffaut Fran\xC3\xA7ois\"\r\n"
               "\"03\",\"\xC5\x92uvre \xE2\x82\xAC\"\r\n");
    ASSERT_TRUE(report.Ok());
    EXPECT_TRUE(report.readAsUtf8);
    EXPECT_EQ(report.Count(LineOutcome::NotCp1252), 1);
    ASSERT_EQ(report.skipped.size(), 1u);
    EXPECT_EQ(report.skipped[0].number, 1);
    // The genre comes first although it was imported last, because the export writes its lines
    // grouped by code.
    EXPECT_EQ(Export(), "\"03\",\"\x8Cuvre \x80\"\r\n\"04\",\"Truffaut Fran\xE7ois\"\r\n");
}

// A title of 40 characters is cut to 35 and counted once; the film is still stored, so both lines
// count as records.
TEST_F(ImportGuard, FieldsCutToTheirRecordAreCounted) {
    const std::string titre(40, 'T');
    const ExchangeReport report = Import("\"02\",\"" + titre + "\",\"1990\"\r\n\"02\",\"Court\"\r\n");
    ASSERT_TRUE(report.Ok());
    EXPECT_EQ(report.fieldsCut, 1);
    EXPECT_EQ(report.records, 2);
}

TEST_F(ImportGuard, ADryRunReportsWhatAnImportDoesAndChangesNothing) {
    ASSERT_TRUE(exchange_test::WriteGeneratedFilms("films.txt", 0, 200));
    // These two lines, a link to a missing cassette and film and an unknown code, make sure that
    // skipped lines are compared as well.
    std::string bytes = ReadBytes("films.txt") + "\"11\",\"K9\",\"Absent\"\r\n\"99\"\r\n";
    // One of the four generated genres already exists, so both runs must also report an existing
    // record.
    ASSERT_TRUE(Import("\"03\",\"Genre 000000\"\r\n").Ok());
    // The dry run has to come first: after the real import every record would exist and the two
    // reports could not match.
    const ExchangeReport dry = Import(bytes, true);
    ASSERT_TRUE(dry.Ok());
    EXPECT_TRUE(dry.dryRun);
    EXPECT_EQ(Records(), 1);
    const ExchangeReport real = Import(bytes);
    ASSERT_TRUE(real.Ok());
    EXPECT_EQ(dry.lines, real.lines);
    EXPECT_EQ(dry.records, real.records);
    EXPECT_EQ(dry.links, real.links);
    EXPECT_EQ(dry.outcomes, real.outcomes);
    EXPECT_EQ(Count(RcdFilm), 200);
    // Two actors for each of the 200 films.
    EXPECT_EQ(Count(RcdCast), 400);
}

// The export's walks stopped at any status and it reported success with half the films.
TEST_F(ImportGuard, ADamagedPageFailsTheExport) {
    // 3000 films spread the film table over enough pages for one in the middle to be damaged with
    // readable ones on both sides.
    ASSERT_TRUE(exchange_test::WriteGeneratedFilms("films.txt", 0, 3000));
    ASSERT_TRUE(ImportCollection("films.txt").Ok());
    // The database has to be closed before its file is changed directly; an open connection could
    // go on using pages it holds in memory.
    UnbindDatabase();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("bobinot.db", &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // SQLite's dbstat table lists the pages of each table; the leaf pages are those that hold the
    // rows.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat "
                                 "WHERE name = 'rec_Film' AND pagetype = 'leaf' ORDER BY pageno",
                                 -1, &q, nullptr),
              SQLITE_OK);
    std::vector<std::pair<long, long>> leaves;
    while (sqlite3_step(q) == SQLITE_ROW) {
        leaves.emplace_back(sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 1));
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    ASSERT_GT(leaves.size(), 4u);
    const auto [page, size] = leaves[leaves.size() / 2];
    {
        std::fstream file("bobinot.db", std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers its pages from 1, so page 5 with a size of 4096 starts at byte 16384.
        // Exactly one page is overwritten and the file keeps its length. The block closes the
        // stream, which writes the bytes out before the database is opened again.
        file.seekp((page - 1) * size);
        file << std::string(size, '\x55');
    }
    BindDatabase();
    // Keeps messages about the damaged page out of the test output.
    testing::internal::CaptureStderr();
    const ExchangeReport report = ExportCollection("export.txt");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(report.status, ExchangeStatus::DatabaseFailed);
    EXPECT_EQ(report.dbStatus, D_DAMAGED);
}

}  // namespace

namespace {

// In a child process: adds a film inside a transaction, says so on `ready`, and commits
// when `go` is closed. Exits 0 when the commit succeeded.
[[noreturn]] void WriterInAnotherProcess(int ready, int go) {
    // Opens a connection of its own, because an SQLite connection must not be carried across a
    // fork.
    DataBase db;
    BYTE rec = 0;
    if (db.dbopen(D_OPEN, ".", "bobinot.dbd") != 0 || db.getrecname("Film", &rec) != 0) {
        // _exit skips the destructors and exit handlers copied from the parent, which would
        // otherwise run a second time in the child. The codes tell the steps apart: 2 for opening,
        // 3 for the record or the pipes, 4 for the commit.
        _exit(2);
    }
    DbTransaction t(db);
    RecFilm film{};
    std::strcpy(film.Titre, "Pendant l'export");
    char byte = 0;
    // The order matters: the record is added before the parent is told, and the read then blocks
    // until the parent closes its end. A result of 0 means end of file and is the signal to
    // commit.
    if (db.addrecord(D_ADD, rec, &film) != 0 || write(ready, "x", 1) != 1 || read(go, &byte, 1) != 0) {
        _exit(3);
    }
    _exit(t.Commit() == 0 ? 0 : 4);
}

}  // namespace

// The export took the write lock (BEGIN IMMEDIATE): beside a writer it waited, then read
// outside any transaction. It now reads a snapshot, and the writer commits meanwhile.
TEST_F(ImportGuard, AnExportReadsASnapshotAndHoldsNoWriterUp) {
    ASSERT_TRUE(Import(ReadBytes(TempCollection::Fixture("exchange/collection.txt"))).Ok());
    const std::string before = Export();
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        close(ready[0]);
        // The child must drop its own copy of the write end, or its read on go would never reach
        // the end of file.
        close(go[1]);
        WriterInAnotherProcess(ready[1], go[0]);
    }
    // With this copy closed, the read below returns 0 if the child dies early instead of waiting
    // forever.
    close(ready[1]);
    close(go[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer holds its transaction";
    EXPECT_EQ(Export(), before) << "beside an open write transaction";
    int status = -1;
    {
        // The snapshot must be taken before go is closed; otherwise the writer could commit first
        // and its film would belong to the snapshot.
        DbReadTransaction snapshot(DbVdtk);
        ASSERT_EQ(snapshot.Status(), 0);
        close(go[1]);  // the writer commits while the snapshot is held
        // Waits for the writer while the snapshot is still held, so the exit code checked below
        // shows whether a reader blocks the commit.
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_EQ(Export(), before) << "an export inside the snapshot still sees it";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the writer's commit was not held up";
    // The snapshot has ended with its block, so this export reads the current state and must
    // include the new film.
    EXPECT_NE(Export().find("Pendant l'export"), std::string::npos);
    close(ready[0]);
}
