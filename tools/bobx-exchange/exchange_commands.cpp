// bobx-exchange export / import: the exchange engine's report, worded for a terminal.
#include "tools/bobx-exchange/exchange_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "exchange/exchange.h"
#include "platform/recnet/database.h"

namespace {

using exchange::ExchangeReport;
using exchange::ExchangeStatus;
using exchange::LineOutcome;

// The message is built in pieces, so one with an error reads like "bobx-exchange: cannot open
// list.txt: No such file or directory". `error` is an errno value, and 0 leaves out the system's
// text. `consequence` is appended with nothing before it, so callers put their own "; " or " (" in
// front, or pass "" for none.
void Fail(const char* what, const char* path, int error, const char* consequence) {
    std::fprintf(stderr, "bobx-exchange: %s %s", what, path);
    if (error != 0) {
        std::fprintf(stderr, ": %s", std::strerror(error));
    }
    std::fprintf(stderr, "%s\n", consequence);
}

// Each phrase completes the "N lines ..." that PrintSkipped prints, so a new one has to read on
// from the plural "lines".
const char* Reason(LineOutcome outcome) {
    switch (outcome) {
        case LineOutcome::Empty:
            return "without any quoted field";
        case LineOutcome::UnknownCode:
            return "with an unknown line code";
        case LineOutcome::MissingKey:
            return "with an empty name, title or reference";
        case LineOutcome::RecordExists:
            return "whose record was already there";
        case LineOutcome::LinkExists:
            return "whose link was already there";
        case LineOutcome::OwnerMissing:
            return "whose cassette, director or genre is missing";
        case LineOutcome::FilmMissing:
            return "whose film is missing";
        case LineOutcome::AddFailed:
            return "whose record or link the database refused";
        case LineOutcome::LinkFailed:
            return "linking a film that already has a cassette, director or genre";
        case LineOutcome::ValueOutOfRange:
            return "whose number (Valeur) is beyond the range of a float";
        case LineOutcome::LineTooLong:
            return "longer than 1 MiB";
        case LineOutcome::NotCp1252:
            return "holding a character that Windows ANSI (CP1252) lacks";
        case LineOutcome::InvalidUtf8:
            return "that are not valid UTF-8";
        // Lines that added something are not skips and have no phrase. They are listed, rather
        // than caught by a default, so that a compiler warning about unhandled enumerators can
        // point out a new outcome.
        case LineOutcome::RecordAdded:
        case LineOutcome::LinkAdded:
            break;
    }
    return "";
}

// Why the record database refused: the French cause the program shows, and its English.
std::string Cause(int dbStatus) {
    // This is also the answer for any status the switch does not list.
    const char* english = "an I/O error on the data file";
    switch (dbStatus) {
        case D_DISKFULL:
            english = "the disk is full";
            break;
        case D_READONLY:
            english = "the database is read-only";
            break;
        case D_BUSY:
            english = "another program holds the database";
            break;
        case D_DAMAGED:
            english = "the data file is damaged";
            break;
        case D_TXERROR:
            english = "the transaction was interrupted";
            break;
        default:
            break;
    }
    // The conversion to std::string has to come first, because two C strings cannot be joined with
    // +.
    return std::string(english) + " (" + exchange::CauseFrancaise(dbStatus) + ")";
}

void PrintSkipped(const ExchangeReport& report) {
    // The index into `outcomes` is the enumerator's own number, so the enumeration has to run from
    // 0 without gaps up to kLineOutcomeCount. The lines come out in enumeration order, and
    // outcomes with a zero count are left out.
    for (std::size_t i = 0; i < exchange::kLineOutcomeCount; ++i) {
        const auto outcome = static_cast<LineOutcome>(i);
        // AddFailed is kept out of this list; a refusal by the database is worded by
        // ImportCommand, which returns before it gets here.
        if (exchange::IsSkip(outcome) && outcome != LineOutcome::AddFailed && report.outcomes[i] > 0) {
            std::printf("  %ld lines %s\n", report.outcomes[i], Reason(outcome));
        }
    }
}

}  // namespace

// The two statuses with their own wording are tested first, and Ok() then catches whatever other
// failure remains.
int ExportCommand(const char* path) {
    const ExchangeReport report = exchange::ExportCollection(path);
    if (report.status == ExchangeStatus::CannotOpen) {
        Fail("cannot create", path, report.error, "");
        return 1;
    }
    // The explanation here comes from the database status, not from errno, so this case cannot go
    // through Fail. The string returned by Cause lives until the whole call ends, which keeps its
    // c_str() valid for fprintf.
    if (report.status == ExchangeStatus::DatabaseFailed) {
        std::fprintf(stderr, "bobx-exchange: reading the collection failed: %s; %s %s\n",
                     Cause(report.dbStatus).c_str(), path, report.targetUntouched ? "is left as it was" : "is incomplete");
        return 1;
    }
    if (!report.Ok()) {
        Fail("writing failed on", path, report.error,
             report.targetUntouched ? "; the file is left as it was" : "; the file is incomplete");
        return 1;
    }
    // Replaced quotes are a warning only: it goes to standard error, the summary still follows on
    // standard output and the exit status stays 0.
    if (report.quotesReplaced > 0) {
        std::fprintf(stderr,
                     "bobx-exchange: warning: %ld double quote(s) written as apostrophes, "
                     "the exchange format cannot carry them\n",
                     report.quotesReplaced);
    }
    std::printf("%ld records and %ld links written\n", report.records, report.links);
    return 0;
}

int ImportCommand(const char* path, bool dryRun) {
    const ExchangeReport report = exchange::ImportCollection(path, dryRun);
    // Only Ok leaves the switch; each failure prints one message and returns 1, so the summary
    // below describes a completed import or dry run.
    switch (report.status) {
        case ExchangeStatus::Ok:
            break;
        case ExchangeStatus::CannotOpen:
            Fail("cannot open", path, report.error, "");
            return 1;
        case ExchangeStatus::ReadFailed:
            Fail("reading failed on", path, report.error, "; nothing was imported");
            return 1;
        case ExchangeStatus::NotExchangeFile:
            // The 0 keeps strerror out of the message, since the file was read and it is its
            // content that is refused.
            Fail("not an exchange file:", path, 0, " (a NUL byte, or no line starts with a quoted code); nothing was imported");
            return 1;
        case ExchangeStatus::DatabaseFailed:
        case ExchangeStatus::WriteFailed:
            // A positive failedLine ties the refusal to one line of the file. Otherwise no line is
            // to blame and the message speaks of the import as a whole.
            if (report.failedLine > 0) {
                std::fprintf(stderr, "bobx-exchange: %s, line %ld: the database refused the change: %s; nothing was imported\n",
                             path, report.failedLine, Cause(report.dbStatus).c_str());
            } else {
                std::fprintf(stderr, "bobx-exchange: the database could not keep the import of %s: %s; nothing was imported\n",
                             path, Cause(report.dbStatus).c_str());
            }
            return 1;
    }
    if (report.readAsUtf8) {
        std::printf("%s was read as UTF-8 and converted to Windows ANSI (CP1252)\n", path);
    }
    // Both formats must take the same three long values in the same order, as they share one
    // argument list. A dry run might print "dry run: 12 records and 5 links would be added, 3
    // lines skipped". Skipped lines do not change the exit status.
    std::printf(dryRun ? "dry run: %ld records and %ld links would be added, %ld lines skipped\n"
                       : "%ld records and %ld links added, %ld lines skipped\n",
                report.records, report.links, report.SkippedCount());
    PrintSkipped(report);
    // Cut fields are counted apart from the skipped lines, so this number is not part of the total
    // above.
    if (report.fieldsCut > 0) {
        std::printf("  %ld fields cut to the size of their record field\n", report.fieldsCut);
    }
    if (dryRun) {
        std::printf("nothing was changed\n");
    }
    return 0;
}
