// KERNEL's files: opening, creating, reading and writing by handle, time stamps, making
// directories and the free space of a disk. Paths may use backslashes. A file handle
// (HFILE) is the system's file descriptor; HFILE_ERROR marks a failure.
#pragma once

#include <cstdint>

#include "platform/win/kernel/windef.h"

// Opens an existing file; `mode` is OF_READ, OF_WRITE or OF_READWRITE (sharing flags are
// accepted and have no effect). HFILE_ERROR when it cannot be opened; a pipe without a
// reader is not waited for (HFILE_ERROR for writing).
HFILE _lopen(LPCSTR path, int mode);

// Creates a file, or truncates an existing one, open for reading and writing. An
// `attribute` of 1 makes the new file read-only once closed. HFILE_ERROR on failure.
HFILE _lcreat(LPCSTR path, int attribute);

// Bytes read (0 at the end) or written; HFILE_ERROR (as UINT) on failure.
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);

// Moves the file position (origin 0 start, 1 current, 2 end); the new position, or
// HFILE_ERROR.
LONG _llseek(HFILE file, LONG offset, int origin);

// 0, or HFILE_ERROR for a handle that is not open.
HFILE _lclose(HFILE file);

// Opens, creates, tests or deletes a file by name, filling `info` (which may be nullptr)
// with the full path and, on failure, the system's error number in nErrCode.
//   OF_EXIST   the file exists: a non-negative value, the file is not left open
//   OF_PARSE   only fills szPathName with the full path; returns 0
//   OF_DELETE  deletes the file: a non-negative value
//   OF_CREATE  creates or truncates (with OF_READ/OF_WRITE/OF_READWRITE as the access)
//   otherwise  opens with OF_READ, OF_WRITE or OF_READWRITE
// HFILE_ERROR on failure. A path longer than OFS_MAXPATHNAME - 1 fails with ENAMETOOLONG.
HFILE OpenFile(LPCSTR path, OFSTRUCT* info, UINT style);

// Creates a directory (its parent must exist). 0, or -1 with errno set.
int _mkdir(LPCSTR path);

// Time stamps in 100-nanosecond units since 1601-01-01 UTC, as the platform counts them.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// The file's times; any pointer may be nullptr (the creation time is the last status
// change, the nearest this system keeps). FALSE for a handle that is not open.
BOOL GetFileTime(HFILE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);

// Sets the access and write times that are given (the creation time cannot be set and is
// ignored). FALSE on failure.
BOOL SetFileTime(HFILE file, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);

// The last write time as a DOS date ((year - 1980) << 9 | month << 5 | day) and time
// (hour << 11 | minute << 5 | second / 2), local time. 0, or the error number.
unsigned _dos_getftime(int file, unsigned* date, unsigned* time);
// Sets the access and write times from a DOS date and time. 0, or the error number.
unsigned _dos_setftime(int file, unsigned date, unsigned time);

// The space of the file system that holds `directory` (or would hold it: a directory
// that does not exist yet is measured at its nearest existing parent), in bytes. Any
// pointer may be nullptr. FALSE when nothing of the path exists.
BOOL GetDiskFreeSpaceEx(LPCSTR directory, std::uint64_t* availableToCaller, std::uint64_t* totalBytes,
                        std::uint64_t* totalFree);

// The same in the platform's older terms, for the space available to the caller. The
// counts are capped at 0xFFFFFFFF clusters: use GetDiskFreeSpaceEx for exact figures, and
// 64-bit arithmetic for their product.
BOOL GetDiskFreeSpace(LPCSTR directory, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                      DWORD* totalClusters);
