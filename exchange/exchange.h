// The exchange engine: writes the whole collection to an exchange file and reads one back,
// through the record buffers and descriptors of the data layer. Each call takes a path (or
// an open stream) and returns what happened; the window and the command line only report.
#pragma once

#include <cstdio>

#include "exchange/ligne.h"
#include "exchange/report.h"

namespace exchange {

// Creates `path` (replacing a file of that name) and writes every record, then every link,
// in the order of the format. The database is not changed. On failure the status says
// whether the file could not be created or a write failed (the file is then incomplete);
// `error` holds errno.
ExchangeReport ExportCollection(const char* path);

// As ExportCollection, onto an open stream the caller keeps and closes; the stream is
// flushed, and a failed flush counts as a write error.
ExchangeReport ExportStream(std::FILE* file);

// Reads `path` line by line and adds what the database does not hold yet, as one
// transaction: when the file cannot be read to its end, or the transaction cannot be
// committed, the database is left as it was (the counts then tell what would have been
// added). The status says which.
ExchangeReport ImportCollection(const char* path);

// As ImportCollection, from an open stream the caller keeps and closes.
ExchangeReport ImportStream(std::FILE* file);

}  // namespace exchange

// Processes one line of an exchange file: adds the record or link it carries when the
// database does not hold it yet. Uses and overwrites the record buffers and current records.
exchange::LineOutcome LigneImport(LIGNE& ligne);
