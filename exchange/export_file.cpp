// The export into a named file. A regular file (or a name not taken yet) is written as a
// hidden temporary file beside it, synced, then renamed over it: a full disk or a killed
// program leaves the previous file whole. Devices, pipes and the like are written directly.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "exchange/exchange.h"

namespace exchange {
namespace {

// The length of ".<name>.XXXXXX" beyond the name itself.
constexpr std::size_t kTemporaryExtra = 8;

ExchangeReport Failed(ExchangeStatus status, int error) {
    ExchangeReport report;
    report.status = status;
    report.error = error != 0 ? error : EIO;
    return report;
}

// Closes `file`; a failed close fails an export that had gone well.
void CloseInto(std::FILE* file, ExchangeReport& report) {
    errno = 0;
    if (std::fclose(file) != 0 && report.Ok()) {
        report.status = ExchangeStatus::WriteFailed;
        report.error = errno != 0 ? errno : EIO;
    }
}

// Truncates the target and writes into it, following a link.
ExchangeReport ExportInPlace(const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return Failed(ExchangeStatus::CannotOpen, errno);
    }
    ExchangeReport report = ExportStream(file);
    CloseInto(file, report);
    return report;
}

// Where an export by replacement goes: the file itself (links resolved) and what it is now.
struct Target {
    bool replace = false;  // false: write in place
    std::string path;
    std::string folder;  // "" for the current directory
    std::string name;
    bool exists = false;
    struct stat old {};
};

// Splits `path` at its last slash; false when it names no file (it ends with a slash).
bool Split(Target& target) {
    const std::size_t slash = target.path.rfind('/');
    target.folder = slash == std::string::npos ? "" : target.path.substr(0, slash + 1);
    target.name = slash == std::string::npos ? target.path : target.path.substr(slash + 1);
    return !target.name.empty();
}

// A regular file, through any links, is replaced; so is a name where nothing is yet (not
// even a dangling link). Anything else, or a name that does not resolve, is written in
// place, which reports the same errors as before.
Target Resolve(const char* path) {
    Target target;
    if (char* real = realpath(path, nullptr)) {
        target.path = real;
        free(real);
        target.exists = stat(target.path.c_str(), &target.old) == 0;
        target.replace = target.exists && S_ISREG(target.old.st_mode) && Split(target);
        return target;
    }
    struct stat link {};
    if (errno == ENOENT && lstat(path, &link) != 0 && errno == ENOENT) {
        target.path = path;
        target.replace = Split(target);  // a missing folder is then reported as ENOENT
    }
    return target;
}

// The temporary file's pattern: the target's name, cut (at a UTF-8 character's start)
// where the whole would pass the longest name a folder holds.
std::string TemporaryPattern(const Target& target) {
    std::size_t keep = target.name.size();
    if (keep + kTemporaryExtra > NAME_MAX) {
        keep = NAME_MAX - kTemporaryExtra;
        while (keep > 0 && (static_cast<unsigned char>(target.name[keep]) & 0xC0) == 0x80) {
            --keep;
        }
    }
    return target.folder + "." + target.name.substr(0, keep) + ".XXXXXX";
}

// mkstemp makes the file 0600: give it the old file's owner and permissions, or those a new
// file would have had. Best effort: some file systems (FAT) refuse either.
void GiveAttributes(int fd, const Target& target) {
    if (!target.exists) {
        const mode_t mask = umask(0);  // umask can only be read by setting it
        umask(mask);
        (void)fchmod(fd, 0666 & ~mask);
        return;
    }
    struct stat now {};
    if (fstat(fd, &now) == 0 && (now.st_uid != target.old.st_uid || now.st_gid != target.old.st_gid)) {
        // The owner only root may give; the group, when it is one of ours. Else they stay ours.
        if (fchown(fd, target.old.st_uid, target.old.st_gid) != 0) {
            [[maybe_unused]] const int group = fchown(fd, static_cast<uid_t>(-1), target.old.st_gid);
        }
    }
    (void)fchmod(fd, target.old.st_mode & 07777);  // after the owner, which clears set-id bits
}

// Flushes and syncs the finished temporary file, then closes it.
void FinishInto(std::FILE* file, ExchangeReport& report) {
    if (report.Ok() && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
        report.status = ExchangeStatus::WriteFailed;
        report.error = errno != 0 ? errno : EIO;
    }
    CloseInto(file, report);
}

// Makes the rename itself durable; the new file is in place already, so a failure is ignored.
void SyncFolder(const Target& target) {
    const int fd = open(target.folder.empty() ? "." : target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)fsync(fd);
        close(fd);
    }
}

// A folder that lets us change the file but not create or rename one in it (not writable,
// or sticky with the file someone else's): the file is written in place, as before.
bool FolderRefuses(int error) {
    return error == EACCES || error == EPERM;
}

ExchangeReport ExportReplacing(const char* path, const Target& target) {
    if (target.exists) {  // a file we may not write stays refused, though we could replace it
        const int fd = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return Failed(ExchangeStatus::CannotOpen, errno);
        }
        close(fd);
    }
    std::string temporary = TemporaryPattern(target);
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return FolderRefuses(errno) ? ExportInPlace(path) : Failed(ExchangeStatus::CannotOpen, errno);
    }
    GiveAttributes(fd, target);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        return Failed(ExchangeStatus::CannotOpen, error);
    }
    ExchangeReport report = ExportStream(file);
    FinishInto(file, report);
    if (report.Ok() && std::rename(temporary.c_str(), target.path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        if (FolderRefuses(error)) {
            return ExportInPlace(path);
        }
        report.status = ExchangeStatus::WriteFailed;
        report.error = error;
        report.targetUntouched = true;
        return report;
    }
    if (!report.Ok()) {
        unlink(temporary.c_str());
        report.targetUntouched = true;
        return report;
    }
    SyncFolder(target);
    return report;
}

}  // namespace

ExchangeReport ExportCollection(const char* path) {
    const Target target = Resolve(path);
    return target.replace ? ExportReplacing(path, target) : ExportInPlace(path);
}

}  // namespace exchange
