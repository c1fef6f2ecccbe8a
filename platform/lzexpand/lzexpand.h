// The decompression library the installer reads its files with: SZDD compressed files
// (the format of the platform's COMPRESS tool) are opened, named and expanded here.
// Reading stands on libmspack's SZDD decompressor; writing SZDD is szdd_writer.h. Linked
// into a program, the library is the built-in module "lzexpand.dll" (LoadLibrary finds it,
// GetProcAddress gives the four entries below by name).
#pragma once

#include <string>

#include "platform/win/kernel/windef.h"

// Results of the calls below; every failure is negative.
constexpr int LZERROR_BADINHANDLE = -1;   // the source cannot be opened or is no LZ handle
constexpr int LZERROR_BADOUTHANDLE = -2;  // the target is no open file
constexpr int LZERROR_READ = -3;          // the source is not valid SZDD, is truncated or corrupt
constexpr int LZERROR_WRITE = -4;         // the target could not be written
constexpr int LZERROR_GLOBALLOC = -5;     // out of memory
constexpr int LZERROR_GLOBLOCK = -6;
constexpr int LZERROR_BADVALUE = -7;  // an argument or a stored value is unusable
constexpr int LZERROR_UNKNOWNALG = -8;

// Handles of opened compressed sources start here; below it an HFILE is a file descriptor.
constexpr HFILE LZ_MIN_HANDLE = 0x400;

// The name a compressed file expands to, written to `buffer`, which must hold at least
// lstrlen(source) + 1 bytes (the result is never longer than the source path). The
// directory part is kept; backslashes become "/". The last character of the file name is
// replaced by the character stored in the header; when none is stored (what mscompress
// writes) a final "_" is dropped, and any other name is returned as it stands.
// Returns TRUE, or LZERROR_BADINHANDLE when the file cannot be opened, LZERROR_READ when it
// is not an SZDD file, LZERROR_BADVALUE when the stored character would make the name a
// path of its own ("/", "\\", a control character, or a name "." / "..").
INT GetExpandedName(LPCSTR source, LPSTR buffer);

// Names given to and taken from these calls are CP1252 (see platform/win/kernel/sysname.h).
// Opens `fileName` (backslashes accepted as "/"):
//   OF_READ (share flags ignored): an SZDD source for LZCopy; returns an LZ handle
//     (>= LZ_MIN_HANDLE), LZERROR_BADINHANDLE when the file cannot be opened or is no
//     regular file (nErrCode ENODEV; such a file is never opened: a FIFO is never waited on,
//     a device never acted on), LZERROR_READ when it is
//     not an SZDD file. Files of other formats are refused, never passed through.
//   OF_CREATE: creates the target (an existing file is truncated) and returns its file
//     descriptor, or LZERROR_BADOUTHANDLE; a file open as a source is left alone and refused
//     (nErrCode EBUSY), as truncating it would lose what is to be read.
// Any other style gives LZERROR_BADVALUE. `of` (may be null) receives the full path and,
// on failure, the errno in nErrCode. The caller owns the handle and releases it with LZClose.
HFILE LZOpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style);

// Expands the source opened by LZOpenFile into `dest` at its current position. The header's
// length is checked: a source that ends early or yields more than its header says fails
// with LZERROR_READ (whatever was written stays in the target). On success the target takes
// the source file's permission bits masked by the umask (never set-id bits) and its access
// and modification times, and the number of bytes written is returned. Other failures:
// LZERROR_BADINHANDLE, LZERROR_BADOUTHANDLE, LZERROR_WRITE (errno says why: ENOSPC for a
// full disk), LZERROR_GLOBALLOC, LZERROR_BADVALUE (a header length beyond 2^31 - 1).
// Neither handle is closed.
LONG LZCopy(HFILE source, HFILE dest);

// Moves the logical position of an LZ source (origin 0 start, 1 current, 2 end) and
// returns it: LZSeek(h, 0, 2) is the expanded length. LZCopy always expands the whole file.
// LZERROR_BADINHANDLE for no LZ source, LZERROR_BADVALUE for a position before the start.
LONG LZSeek(HFILE handle, LONG offset, INT origin);

// Releases an LZ handle or closes a file descriptor from LZOpenFile. A negative handle is
// ignored.
void LZClose(HFILE handle);

// Makes these four entries the built-in module "lzexpand.dll", which the installer loads by
// name (LoadLibrary, GetProcAddress), as the original platform shipped the library apart.
// Called by the program before it loads the module; later calls do nothing. True once
// registered.
bool RegisterLzexpandModule();

namespace lzexpand {

// GetExpandedName and LZOpenFile on the system's own (UTF-8) names, for tools that take
// their names from the command line rather than from CP1252 texts.
INT ExpandedName(const std::string& source, std::string* expanded);
HFILE OpenFileNamed(const std::string& path, OFSTRUCT* of, UINT style);

}  // namespace lzexpand
