// Files, time stamps, directories and disk space (see file.h) on POSIX calls.
#include "platform/win/kernel/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/win/kernel/fileinfo.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/sysname.h"

namespace {

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kEpochDifference = 116444736000000000ull;

// Only the two lowest bits choose the access; a value that matches neither case opens for reading.
int AccessFlags(UINT mode) {
    switch (mode & 0x3) {
        case OF_WRITE:
            return O_WRONLY;
        case OF_READWRITE:
            return O_RDWR;
        default:
            return O_RDONLY;
    }
}

FILETIME ToFileTime(const timespec& t) {
    // A time before 1970 has a negative tv_sec, but the unsigned sum wraps back to the right tick
    // count. Nanoseconds below a full 100 are dropped.
    const std::uint64_t ticks = kEpochDifference + static_cast<std::uint64_t>(t.tv_sec) * 10000000ull +
                                static_cast<std::uint64_t>(t.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

timespec FromFileTime(const FILETIME& f) {
    const std::uint64_t ticks = (static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
    // Times before 1970 become 1970 itself, as the unsigned subtraction would otherwise wrap to a
    // huge value.
    const std::uint64_t unix = ticks > kEpochDifference ? ticks - kEpochDifference : 0;
    // One second is 10000000 ticks: 15000000 ticks give 1 second and 500000000 ns. The remainder
    // times 100 stays below the 1000000000 that a timespec requires.
    return timespec{static_cast<time_t>(unix / 10000000ull), static_cast<long>(unix % 10000000ull) * 100};
}

// The full path of a program's name, in CP1252 (the current directory converted).
std::string FullPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') {
        return path;
    }
    char cwd[PATH_MAX];
    const DWORD length = GetCurrentDirectory(sizeof cwd, cwd);
    // When the current directory is not available or does not fit, the relative path is returned
    // unchanged.
    return length > 0 && length < sizeof cwd ? std::string(cwd) + "/" + path : path;
}

void Fill(OFSTRUCT* info, const std::string& path, int error) {
    if (info == nullptr) {
        return;
    }
    // Clearing first also ends szPathName with a zero, since at most OFS_MAXPATHNAME - 1 bytes are
    // copied into it.
    std::memset(info, 0, sizeof *info);
    // cBytes is a single byte, so the size is capped at 255.
    info->cBytes = static_cast<BYTE>(std::min<std::size_t>(sizeof *info, 0xFF));
    info->fFixedDisk = 1;
    info->nErrCode = static_cast<WORD>(error);
    const std::size_t n = std::min<std::size_t>(path.size(), OFS_MAXPATHNAME - 1);
    std::memcpy(info->szPathName, path.data(), n);
}

HFILE Failed(OFSTRUCT* info, const std::string& path) {
    // Reads errno, so it must be called before anything else can overwrite the failed call's
    // value.
    Fill(info, path, errno);
    return HFILE_ERROR;
}

// The nearest part of `path` that exists, for measuring the disk it is or will be on.
std::string ExistingAncestor(std::string path) {
    struct stat st {};
    while (!path.empty() && stat(path.c_str(), &st) != 0) {
        // The search starts before the last character, so that a trailing slash is not taken for
        // the parent: "/data/new/" becomes "/data".
        const std::size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
        if (slash == std::string::npos) {
            // A relative name with nothing left to cut off is measured in the current directory.
            return path[0] == '/' ? "/" : ".";
        }
        // A slash at index 0 is the root and is kept, where a cut to length 0 would lose it.
        path.resize(slash == 0 ? 1 : slash);
    }
    return path.empty() ? "." : path;
}

}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
    if (path == nullptr) {
        return HFILE_ERROR;
    }
    // Without waiting for the other end of a pipe (opening one to write would block until
    // a reader comes: ENXIO instead); the file is then used blocking, as any other.
    const int fd = open(platform::SystemName(path).c_str(), AccessFlags(mode) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return HFILE_ERROR;
    }
    // Only O_NONBLOCK is removed; the other status flags are written back as they were read.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

HFILE _lcreat(LPCSTR path, int attribute) {
    if (path == nullptr) {
        return HFILE_ERROR;
    }
    // Bit 0 asks for a read-only file. The mode applies only to a file that is created here, less
    // the umask, and the returned descriptor can be written even with 0444.
    const mode_t mode = (attribute & 1) != 0 ? 0444 : 0666;
    const int fd = open(platform::SystemName(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    return fd < 0 ? HFILE_ERROR : fd;
}

// Repeats short reads until count bytes have arrived, so a smaller result means the end of the
// file. On a pipe it therefore waits for the full count or for the writer to close.
UINT _lread(HFILE file, void* buffer, UINT count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = read(file, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Bytes already read are not reported; the error value takes the place of the count.
            return static_cast<UINT>(HFILE_ERROR);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<UINT>(done);
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = write(file, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as a failure, since repeating it might never end. Part of the
        // data may already be in the file by then.
        if (n <= 0) {
            return static_cast<UINT>(HFILE_ERROR);
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<UINT>(done);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    // Any origin other than 1 or 2 counts from the start of the file.
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    const off_t position = lseek(file, offset, whence);
    return position < 0 || position > LONG_MAX ? HFILE_ERROR : static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
    return close(file) == 0 ? 0 : HFILE_ERROR;
}

HFILE OpenFile(LPCSTR name, OFSTRUCT* info, UINT style) {
    const std::string path = FullPath(platform::NormalizePath(name));
    // A path of OFS_MAXPATHNAME bytes or more would not fit in szPathName with its zero.
    if (name == nullptr || path.size() >= OFS_MAXPATHNAME) {
        errno = name == nullptr ? EINVAL : ENAMETOOLONG;
        return Failed(info, path);
    }
    // Parsing only reports the full path and touches no file, so it comes before deleting and
    // opening.
    if ((style & OF_PARSE) != 0) {
        Fill(info, path, 0);
        return 0;
    }
    if ((style & OF_DELETE) != 0) {
        // Success returns 1, which is not a descriptor and must not be closed.
        return unlink(platform::SystemName(path).c_str()) == 0 ? (Fill(info, path, 0), 1)
                                                               : Failed(info, path);
    }
    int flags = AccessFlags(style) | O_CLOEXEC;
    flags |= (style & OF_CREATE) != 0 ? O_CREAT | O_TRUNC : 0;
    if ((style & OF_CREATE) != 0 && (flags & O_ACCMODE) == O_RDONLY) {
        flags = (flags & ~O_ACCMODE) | O_RDWR;  // a file is created to be written
    }
    const int fd = open(platform::SystemName(path).c_str(), flags, 0666);
    if (fd < 0) {
        return Failed(info, path);
    }
    Fill(info, path, 0);
    // The number returned after this close only says that the file could be opened; the caller
    // must not read from it or close it. Together with OF_CREATE the file has already been created
    // or emptied.
    if ((style & OF_EXIST) != 0) {
        close(fd);
    }
    return fd;
}

int _mkdir(LPCSTR path) {
    // The new directory gets mode 0777 less the umask. A null path returns -1 without setting
    // errno.
    return path != nullptr ? mkdir(platform::SystemName(path).c_str(), 0777) : -1;
}

BOOL GetFileTime(HFILE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
    struct stat st {};
    // On failure none of the outputs is written.
    if (fstat(file, &st) != 0) {
        return FALSE;
    }
    if (creation != nullptr) {
        *creation = ToFileTime(st.st_ctim);
    }
    if (lastAccess != nullptr) {
        *lastAccess = ToFileTime(st.st_atim);
    }
    if (lastWrite != nullptr) {
        *lastWrite = ToFileTime(st.st_mtim);
    }
    return TRUE;
}

BOOL SetFileTime(HFILE file, const FILETIME* creation, const FILETIME* lastAccess,
                 const FILETIME* lastWrite) {
    // UTIME_OMIT leaves a time as it is, so a null pointer changes nothing. futimens takes just
    // the access and modification times, in this order.
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (lastAccess != nullptr) {
        times[0] = FromFileTime(*lastAccess);
    }
    if (lastWrite != nullptr) {
        times[1] = FromFileTime(*lastWrite);
    }
    return futimens(file, times) == 0 ? TRUE : FALSE;
}

unsigned _dos_getftime(int file, unsigned* date, unsigned* time) {
    struct stat st {};
    if (fstat(file, &st) != 0) {
        return static_cast<unsigned>(errno);
    }
    tm local{};
    localtime_r(&st.st_mtim.tv_sec, &local);
    // The date holds the years since 1980 from bit 9, the month from bit 5 and the day below: 15
    // March 2001 is 21, 3 and 15, or 0x2A6F. tm_year counts from 1900, hence the 80; earlier years
    // are stored as 1980.
    if (date != nullptr) {
        *date = static_cast<unsigned>(std::max(local.tm_year - 80, 0) << 9 | (local.tm_mon + 1) << 5 |
                                      local.tm_mday);
    }
    // Seconds are halved to fit in five bits, so an odd second is lost: 13:45:30 is 13, 45 and 15,
    // or 0x6DAF.
    if (time != nullptr) {
        *time = static_cast<unsigned>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    }
    return 0;
}

unsigned _dos_setftime(int file, unsigned date, unsigned time) {
    tm local{};
    // Undoes the packing of _dos_getftime: 0x6DAF gives 13:45:30 again.
    local.tm_year = static_cast<int>(date >> 9) + 80;
    local.tm_mon = static_cast<int>((date >> 5) & 0xF) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>(time >> 11);
    local.tm_min = static_cast<int>((time >> 5) & 0x3F);
    local.tm_sec = static_cast<int>((time & 0x1F) * 2);
    // -1 lets mktime find out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    // mktime carries fields that are out of range instead of refusing them: date 0 has month -1
    // and day 0 and becomes 30 November 1979.
    const time_t seconds = mktime(&local);
    if (seconds == static_cast<time_t>(-1)) {
        return EINVAL;
    }
    // The access time is set along with the modification time.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return futimens(file, times) == 0 ? 0 : static_cast<unsigned>(errno);
}

BOOL GetDiskFreeSpaceEx(LPCSTR directory, std::uint64_t* availableToCaller, std::uint64_t* totalBytes,
                        std::uint64_t* totalFree) {
    if (directory == nullptr) {
        return FALSE;
    }
    struct statvfs fs {};
    // Measuring the nearest existing ancestor gives an answer for a directory that is still to be
    // created.
    if (statvfs(ExistingAncestor(platform::SystemName(directory)).c_str(), &fs) != 0) {
        return FALSE;
    }
    // statvfs counts blocks in units of f_frsize; f_bsize stands in when that is 0.
    const std::uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    // f_bavail leaves out blocks reserved for privileged users while f_bfree includes them, so
    // this figure can be smaller than totalFree.
    if (availableToCaller != nullptr) {
        *availableToCaller = static_cast<std::uint64_t>(fs.f_bavail) * unit;
    }
    if (totalBytes != nullptr) {
        *totalBytes = static_cast<std::uint64_t>(fs.f_blocks) * unit;
    }
    if (totalFree != nullptr) {
        *totalFree = static_cast<std::uint64_t>(fs.f_bfree) * unit;
    }
    return TRUE;
}

BOOL GetDiskFreeSpace(LPCSTR directory, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                      DWORD* totalClusters) {
    std::uint64_t available = 0;
    std::uint64_t total = 0;
    if (!GetDiskFreeSpaceEx(directory, &available, &total, nullptr)) {
        return FALSE;
    }
    // Clusters of 4096 bytes in sectors of 512, whatever the file system's block size.
    constexpr DWORD kSector = 512;
    constexpr DWORD kSectorsPerCluster = 8;
    constexpr std::uint64_t kCluster = kSector * kSectorsPerCluster;
    // The counts are 32 bits wide: from 16 TiB, which is 2^32 clusters of 4096 bytes, 0xFFFFFFFF
    // is reported instead of a wrapped small number.
    const auto capped = [](std::uint64_t v) {
        return static_cast<DWORD>(std::min<std::uint64_t>(v, 0xFFFFFFFFu));
    };
    if (sectorsPerCluster != nullptr) {
        *sectorsPerCluster = kSectorsPerCluster;
    }
    if (bytesPerSector != nullptr) {
        *bytesPerSector = kSector;
    }
    // Based on the space available to the caller and rounded down: 10000 bytes are 2 clusters.
    if (freeClusters != nullptr) {
        *freeClusters = capped(available / kCluster);
    }
    if (totalClusters != nullptr) {
        *totalClusters = capped(total / kCluster);
    }
    return TRUE;
}
