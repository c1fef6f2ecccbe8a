// The numbered events the program reports through the debug module (the help document
// lists them), and the calls that report them. Each call does nothing unless the debug
// facility is installed and on.
#pragma once

#include "platform/win/kernel/windef.h"

class DbRecord;
class DbSet;

// A change the database refused (the numbers follow the operations).
constexpr WORD DEBUG_DB_ADD = 101;         // adding a record
constexpr WORD DEBUG_DB_UPDATE = 102;      // rewriting a record
constexpr WORD DEBUG_DB_DELETE = 103;      // deleting a record
constexpr WORD DEBUG_DB_CONNECT = 104;     // linking two records
constexpr WORD DEBUG_DB_DISCONNECT = 105;  // unlinking two records
// A line of an imported exchange file that added nothing, and the lines skipped beyond
// those the import names one by one.
constexpr WORD DEBUG_IMPORT_LINE = 201;
constexpr WORD DEBUG_IMPORT_UNLISTED = 202;
// A printer error.
constexpr WORD DEBUG_PRINTER = 301;

// From now on every change the database refuses is reported (events 101 to 105) with the
// record type, its key and the status.
void DebugReportDbRefusals();
// The event for one refusal (the database's refusal hook).
void DebugDbRefusal(int code, int status, const DbRecord* record, const DbSet* set);

// Line `line` of the imported file `file` added nothing, for `reason`.
void DebugImportLine(const char* file, long line, const char* reason);
// `count` further skipped lines of `file` that the import did not name.
void DebugImportUnlisted(const char* file, long count);

// A printer error: what failed, and the printer's error code (0 when none).
void DebugPrinterError(const char* what, int code);

// The status's name ("D_DUPLICATE" ...), or "?" for one the database does not define.
const char* DbStatusName(int status);
