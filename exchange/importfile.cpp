// The import of a whole file: checking that it can be an exchange file and which character
// set it is in, then every line through LigneImport inside one transaction, stopped at the
// first write the database refuses.
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "exchange/import_memo.h"
#include "exchange/lineio.h"
#include "exchange/utf8.h"
#include "platform/recnet/database.h"

namespace exchange {
namespace {

// A line an export writes: a double quote, then the digits of the code.
bool IsExchangeLine(std::string_view line) {
    if (line.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        line.remove_prefix(kUtf8Bom.size());
    }
    return line.size() >= 2 && line[0] == '"' && line[1] >= '0' && line[1] <= '9';
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// What the lines of a file say of it, gathered as they are read.
struct FileKind {
    bool bom = false;
    bool exchangeLine = false;
    bool textLine = false;  // a line that is not blank
    bool invalidUtf8 = false;
    bool multiByte = false;

    void Line(long number, bool tooLong, std::string_view line) {
        if (number == 1 && line.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            bom = true;
        }
        textLine = textLine || tooLong || !IsBlank(line);
        exchangeLine = exchangeLine || IsExchangeLine(line);
        switch (ClassifyUtf8(line)) {
            case Utf8Text::Invalid:
                invalidUtf8 = true;
                break;
            case Utf8Text::MultiByte:
                multiByte = true;
                break;
            case Utf8Text::Ascii:
                break;
        }
    }
    bool CanBeExchangeFile(bool sawNul) const { return !sawNul && (!textLine || exchangeLine); }
    bool Utf8() const { return bom || (multiByte && !invalidUtf8); }
};

bool IsRegularFile(std::FILE* file) {
    struct stat st;
    return fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads a regular file whole to learn its kind, then goes back to its start. False (with
// errno in *error) when it cannot be read.
bool ScanFile(std::FILE* file, FileKind& kind, bool& sawNul, int* error) {
    const long start = std::ftell(file);
    LineReader reader(file);
    std::string_view line;
    while (reader.Next(line)) {
        kind.Line(reader.LineNumber(), reader.TooLong(), line);
    }
    sawNul = reader.SawNul();
    *error = reader.Error();
    if (*error == 0 && (start < 0 || std::fseek(file, start, SEEK_SET) != 0)) {
        *error = errno != 0 ? errno : EIO;
    }
    return *error == 0;
}

class Importer {
  public:
    Importer(std::FILE* file, bool dryRun) : file(file) { report.dryRun = dryRun; }
    ExchangeReport Run();

  private:
    bool Precheck();
    void ReadLines(const DbTransaction& transaction);
    void Stop(long line, int dbStatus);
    LineOutcome Import(std::string_view line);
    void Finish(DbTransaction& transaction);

    std::FILE* file;
    ExchangeReport report;
    FileKind kind;
    bool checkedWhole = false;  // the kind of the whole file is known before any line
    bool decided = false;       // the character set is decided
    bool sawNul = false;
    std::string converted;
};

// A regular file is known whole before anything is added; another stream as it is read.
bool Importer::Precheck() {
    if (!IsRegularFile(file)) {
        return true;
    }
    int error = 0;
    if (!ScanFile(file, kind, sawNul, &error)) {
        report.status = ExchangeStatus::ReadFailed;
        report.error = error;
        return false;
    }
    if (!kind.CanBeExchangeFile(sawNul)) {
        report.status = ExchangeStatus::NotExchangeFile;
        return false;
    }
    checkedWhole = decided = true;
    report.readAsUtf8 = kind.Utf8();
    return true;
}

LineOutcome Importer::Import(std::string_view line) {
    if (report.readAsUtf8) {
        if (report.lines == 0 && line.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            line.remove_prefix(kUtf8Bom.size());
        }
        switch (Utf8ToCp1252Strict(line, converted)) {
            case Conversion::Done:
                line = converted;
                break;
            case Conversion::InvalidUtf8:
                return LineOutcome::InvalidUtf8;
            case Conversion::NotInCp1252:
                return LineOutcome::NotCp1252;
        }
    }
    LIGNE ligne(line);
    const LineOutcome outcome = LigneImport(ligne);
    report.fieldsCut += ligne.Cut();
    return outcome;
}

void Importer::Stop(long line, int dbStatus) {
    report.status = ExchangeStatus::DatabaseFailed;
    report.dbStatus = dbStatus;
    report.failedLine = line;
}

void Importer::ReadLines(const DbTransaction& transaction) {
    LineReader reader(file);
    std::string_view line;
    while (reader.Next(line)) {
        if (reader.SawNul()) {
            sawNul = true;
            return;
        }
        if (!checkedWhole) {
            kind.Line(reader.LineNumber(), reader.TooLong(), line);
            if (!decided && (kind.bom || kind.multiByte || kind.invalidUtf8)) {
                decided = true;  // the first line that is not plain ASCII decides
                report.readAsUtf8 = kind.Utf8();
            }
        }
        const LineOutcome outcome = reader.TooLong() ? LineOutcome::LineTooLong : Import(line);
        report.Record(reader.LineNumber(), outcome);
        if (outcome == LineOutcome::AddFailed) {
            Stop(reader.LineNumber(), LastRefusal());
            return;
        }
        // A read that failed for a reason of the file (the disk filled while a lookup
        // spilled pages) failed the transaction too: nothing after it could be kept.
        if (const int status = transaction.Status()) {
            Stop(reader.LineNumber(), status);
            return;
        }
    }
    sawNul = sawNul || reader.SawNul();
    if (reader.Error() != 0) {
        report.status = ExchangeStatus::ReadFailed;
        report.error = reader.Error();
    }
}

void Importer::Finish(DbTransaction& transaction) {
    if (!report.Ok()) {
        return;  // the transaction rolls back
    }
    if (!kind.CanBeExchangeFile(sawNul)) {
        report.status = ExchangeStatus::NotExchangeFile;
    } else if (report.dryRun) {
        // Rolled back by the transaction's end, as a failure would be.
    } else if (const int status = transaction.Commit()) {
        Stop(0, status);
    }
}

ExchangeReport Importer::Run() {
    if (!Precheck()) {
        return report;
    }
    DbTransaction transaction(DbVdtk);
    if (const int status = transaction.Status()) {
        Stop(0, status);
        return report;
    }
    ImportMemo memo;
    struct Active {
        explicit Active(ImportMemo* m) { activeMemo = m; }
        ~Active() { activeMemo = nullptr; }
    } active(&memo);
    ReadLines(transaction);
    Finish(transaction);
    return report;
}

}  // namespace

ExchangeReport ImportStream(std::FILE* file, bool dryRun) {
    return Importer(file, dryRun).Run();
}

ExchangeReport ImportCollection(const char* path, bool dryRun) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        ExchangeReport report;
        report.status = ExchangeStatus::CannotOpen;
        report.error = errno;
        return report;
    }
    ExchangeReport report = ImportStream(file, dryRun);
    std::fclose(file);
    return report;
}

}  // namespace exchange
