// What an export or an import did, returned by the engine so that each caller (the frame
// window, the command line) reports it in its own way: counts of what was written or added,
// the lines the import skipped and why, and the first failure.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace exchange {

enum class ExchangeStatus {
    Ok,
    CannotOpen,     // the file could not be created (export) or opened (import); see error
    WriteFailed,    // a write or the final close failed: the file is incomplete
    ReadFailed,     // reading stopped early; the import was undone
    DatabaseFailed  // the import could not be committed; it was undone
};

// What LigneImport did with one line.
enum class LineOutcome {
    RecordAdded,
    LinkAdded,
    Empty,         // no quoted field at all
    UnknownCode,   // code other than 1 to 5 and 11 to 14
    MissingKey,    // a name, title or reference that the line needs is empty
    RecordExists,  // the key is already there; the record is left as it is
    LinkExists,
    OwnerMissing,  // the link's cassette, director, genre is not in the database
    FilmMissing,   // the link's film is not in the database
    AddFailed,     // the database refused the record
    LinkFailed,    // the database refused the link (the film already has a cassette,
                   // director or genre: the first one is kept)
};
constexpr std::size_t kLineOutcomeCount = static_cast<std::size_t>(LineOutcome::LinkFailed) + 1;

// True for the outcomes that leave the database unchanged.
inline bool IsSkip(LineOutcome outcome) {
    return outcome != LineOutcome::RecordAdded && outcome != LineOutcome::LinkAdded;
}

struct SkippedLine {
    long number;  // from 1
    LineOutcome outcome;
};

struct ExchangeReport {
    ExchangeStatus status = ExchangeStatus::Ok;
    int error = 0;  // errno of the failure, 0 when none

    // Export: lines written. Import: lines read.
    long lines = 0;
    // Export: records and links written. Import: records and links added.
    long records = 0;
    long links = 0;

    // Export: double quotes that the format cannot carry, written as apostrophes.
    long quotesReplaced = 0;

    // Import: how many lines ended in each outcome, and the first skipped lines in order
    // (at most kSkippedListed of them; the counts cover all).
    static constexpr std::size_t kSkippedListed = 1000;
    std::array<long, kLineOutcomeCount> outcomes{};
    std::vector<SkippedLine> skipped;

    bool Ok() const { return status == ExchangeStatus::Ok; }
    long Count(LineOutcome outcome) const { return outcomes[static_cast<std::size_t>(outcome)]; }
    long SkippedCount() const;

    // Counts one line's outcome.
    void Record(long lineNumber, LineOutcome outcome);
};

}  // namespace exchange
