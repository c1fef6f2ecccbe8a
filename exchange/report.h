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
    ReadFailed,      // reading stopped early; the import was undone
    DatabaseFailed,  // the database refused a write or the commit (import: undone, see
                     // failedLine), or a read (export: the file is incomplete); see dbStatus
    NotExchangeFile  // import: the file holds a NUL byte, or lines of which none is an
                     // exchange line; nothing was added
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
    AddFailed,     // the database refused the record or link for a reason of its own (full
                   // disk, read-only file...): the import stops there and is undone
    LinkFailed,    // the database refused the link (the film already has a cassette,
                   // director or genre: the first one is kept)
    ValueOutOfRange,  // the film's Valeur is beyond the range of a float
    LineTooLong,      // longer than the reader holds (LineReader::kMaxLine)
    NotCp1252,        // a UTF-8 file's line holds a character that CP1252 lacks
    InvalidUtf8,      // a UTF-8 file's line is not valid UTF-8
};
constexpr std::size_t kLineOutcomeCount = static_cast<std::size_t>(LineOutcome::InvalidUtf8) + 1;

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
    // Export that failed: the named file is as it was before (the previous one whole, or
    // none), the new text having gone to a temporary file that was removed.
    bool targetUntouched = false;

    // DatabaseFailed: the record database's status (D_DISKFULL, D_READONLY, ...), and for
    // an import the line whose write was refused (0 when the commit failed).
    int dbStatus = 0;
    long failedLine = 0;

    // Import: the file was read as UTF-8 (and converted); fields cut to their record
    // field's size; a dry run (nothing was kept).
    bool readAsUtf8 = false;
    long fieldsCut = 0;
    bool dryRun = false;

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

// Why the record database refused, in French, for the messages of the program: "disque
// plein", "base en lecture seule", ...
const char* CauseFrancaise(int dbStatus);

}  // namespace exchange
