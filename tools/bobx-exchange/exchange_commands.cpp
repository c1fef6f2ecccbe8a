// bobx-exchange export / import: the exchange engine's report, worded for a terminal.
#include "tools/bobx-exchange/exchange_commands.h"

#include <cstdio>
#include <cstring>

#include "exchange/exchange.h"

namespace {

using exchange::ExchangeReport;
using exchange::ExchangeStatus;
using exchange::LineOutcome;

void Fail(const char* what, const char* path, int error, const char* consequence) {
    std::fprintf(stderr, "bobx-exchange: %s %s", what, path);
    if (error != 0) {
        std::fprintf(stderr, ": %s", std::strerror(error));
    }
    std::fprintf(stderr, "%s\n", consequence);
}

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
            return "whose record the database refused";
        case LineOutcome::LinkFailed:
            return "linking a film that already has a cassette, director or genre";
        case LineOutcome::RecordAdded:
        case LineOutcome::LinkAdded:
            break;
    }
    return "";
}

}  // namespace

int ExportCommand(const char* path) {
    const ExchangeReport report = exchange::ExportCollection(path);
    if (report.status == ExchangeStatus::CannotOpen) {
        Fail("cannot create", path, report.error, "");
        return 1;
    }
    if (!report.Ok()) {
        Fail("writing failed on", path, report.error, "; the file is incomplete");
        return 1;
    }
    if (report.quotesReplaced > 0) {
        std::fprintf(stderr,
                     "bobx-exchange: warning: %ld double quote(s) written as apostrophes, "
                     "the exchange format cannot carry them\n",
                     report.quotesReplaced);
    }
    std::printf("%ld records and %ld links written\n", report.records, report.links);
    return 0;
}

int ImportCommand(const char* path) {
    const ExchangeReport report = exchange::ImportCollection(path);
    switch (report.status) {
        case ExchangeStatus::Ok:
            break;
        case ExchangeStatus::CannotOpen:
            Fail("cannot open", path, report.error, "");
            return 1;
        case ExchangeStatus::ReadFailed:
            Fail("reading failed on", path, report.error, "; nothing was imported");
            return 1;
        default:
            Fail("the database could not keep the import of", path, 0, "; nothing was imported");
            return 1;
    }
    std::printf("%ld records and %ld links added, %ld lines skipped\n", report.records, report.links,
                report.SkippedCount());
    for (std::size_t i = 0; i < exchange::kLineOutcomeCount; ++i) {
        const auto outcome = static_cast<LineOutcome>(i);
        if (exchange::IsSkip(outcome) && report.outcomes[i] > 0) {
            std::printf("  %ld lines %s\n", report.outcomes[i], Reason(outcome));
        }
    }
    return 0;
}
