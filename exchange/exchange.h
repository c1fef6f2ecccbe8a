// The exchange engine: writes the whole collection to an exchange file and reads one back,
// through the record buffers and descriptors of the data layer. Each call takes a path (or
// an open stream) and returns what happened; the window and the command line only report.
#pragma once

#include <cstdio>

#include "exchange/ligne.h"
#include "exchange/report.h"

namespace exchange {

// Creates `path` (replacing a file of that name) and writes every record, then every link,
// in the order of the format, all read from one committed state of the database (a read
// transaction, which never holds up a writer). The database is not changed. On failure the
// status says whether the file could not be created, a write failed (`error` holds errno),
// or a read of the database failed or no snapshot could be taken (DatabaseFailed,
// `dbStatus`). A regular file (through a link: the file it names) or a new name is written
// as a temporary file in the same folder, synced and renamed over it: on any failure, or
// if the program dies, the previous file is left whole (a killed export leaves its hidden
// ".<name>.XXXXXX" behind). The file replaced keeps its permissions (a new one gets 0666
// less the umask); one we may not write is refused. Other files (devices, pipes), and a
// writable file in a folder where no file can be made, are written in place: they are
// then incomplete on failure.
ExchangeReport ExportCollection(const char* path);

// As ExportCollection, onto an open stream the caller keeps and closes; the stream is
// flushed, and a failed flush counts as a write error.
ExchangeReport ExportStream(std::FILE* file);

// Reads `path` line by line and adds what the database does not hold yet, as one
// transaction. The database is left as it was (the counts then tell what would have been
// added, up to where it stopped) when the file cannot be read to its end, when the database
// refuses a write for a reason of its own (a full disk, a read-only file: the import stops
// at that line) or the commit, and when the file cannot be an exchange file (a NUL byte, or
// lines of which none starts with a quoted code; an empty file is a valid, empty one): a
// regular file is checked whole before anything is added. The status says which. A file
// that starts with a UTF-8 byte-order mark, or whose bytes are valid UTF-8 holding
// multi-byte sequences, is read as UTF-8 and converted to CP1252 line by line.
// With `dryRun`, the same work is done and reported, then rolled back: nothing changes.
ExchangeReport ImportCollection(const char* path, bool dryRun = false);

// As ImportCollection, from an open stream the caller keeps and closes. A stream that is
// not a regular file is checked as it is read (its character set decided by its first
// line that is not plain ASCII).
ExchangeReport ImportStream(std::FILE* file, bool dryRun = false);

}  // namespace exchange

// Processes one line of an exchange file: adds the record or link it carries when the
// database does not hold it yet. Uses and overwrites the record buffers and current records.
exchange::LineOutcome LigneImport(LIGNE& ligne);

namespace exchange {
// The record database's status behind the last AddFailed outcome of LigneImport.
int LastRefusal();
}  // namespace exchange
