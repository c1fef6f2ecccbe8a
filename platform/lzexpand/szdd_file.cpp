// Whole-file compression and expansion beside the source. Results are written to a
// temporary file in the target's directory and renamed over the target when complete, so
// a failure never leaves a partial file under the target's name.
#include "platform/lzexpand/szdd_file.h"

#include "platform/lzexpand/fd_io.h"
#include "platform/lzexpand/lzexpand.h"
#include "platform/lzexpand/szdd_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lzexpand {

namespace {

// Turns a source file into its compressed or expanded counterpart and reports the outcome in an
// SzddFileResult. Both directions run the same course: open the source and settle result.target,
// fill a file made by CreateTemporary, then pass it to Conclude, which alone chooses between
// rename and removal. A non-empty error text is what makes Conclude discard the file, so a step
// that fails after the file exists must record its text first. The other helpers turn status codes
// and errno values into that text.
std::string SystemError(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// A temporary file in the directory of `target`; returns its descriptor or -1 with errno
// set. The name is short and fixed in length, so it fits wherever the target's name does.
int CreateTemporary(const std::string& target, std::string* temporary) {
    const std::size_t slash = target.rfind('/');
    // Sharing the target's directory keeps both names on one filesystem, which rename() needs.
    // "out/setup.ex_" gives "out/.szdd-XXXXXX"; a target without a slash gives ".szdd-XXXXXX" in
    // the current directory.
    std::string pattern =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".szdd-XXXXXX";
    // mkostemp replaces the six X's in place, so on success pattern holds the real name.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) {
        *temporary = pattern;
    }
    return fd;
}

// Closes the temporary file and renames it to `result->target`, or removes it.
void Conclude(int fd, const std::string& temporary, SzddFileResult* result) {
    // close() can be the first call to report a failed write, so its result is checked before the
    // rename. An error recorded earlier is kept, being nearer the cause.
    if (::close(fd) != 0 && result->error.empty()) {
        result->error = SystemError("cannot write the result", errno);
    }
    if (result->error.empty() && ::rename(temporary.c_str(), result->target.c_str()) != 0) {
        result->error = SystemError("cannot name the result", errno);
    }
    // The error may come from the caller, from close() or from rename(); in each case the file
    // still has its temporary name.
    if (!result->error.empty()) {
        ::unlink(temporary.c_str());
    }
    result->ok = result->error.empty();
}

// Only the nine permission bits pass: a source mode of 04755 gives 0755. This must run after the
// last write to `to`, since a later write would set a new modification time.
bool CopyModeAndTimes(const struct stat& from, int to) {
    const struct timespec times[2] = {from.st_atim, from.st_mtim};
    return ::fchmod(to, from.st_mode & 0777) == 0 && ::futimens(to, times) == 0;
}

std::string WriteFailure(const SzddWriteResult& written) {
    switch (written.status) {
        case SzddWriteStatus::kReadError:
            return SystemError("cannot read", written.error);
        case SzddWriteStatus::kTooLarge:
            return "too large for the SZDD format (2 GiB at most)";
        default:
            return SystemError("cannot write the result", written.error);
    }
}

// `error` is used in the default case only and must be the errno that LZCopy left.
std::string CopyFailure(LONG status, int error) {
    switch (status) {
        case LZERROR_READ:
            return "truncated or corrupt compressed data";
        case LZERROR_BADVALUE:
            return "the length in the header is too large";
        case LZERROR_GLOBALLOC:
            return "out of memory";
        default:
            return SystemError("cannot write the result", error);
    }
}

// Compares device and inode, so a link or another spelling of the path counts as the same file. A
// path that cannot be examined, such as a target that does not exist yet, gives false.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

SzddName CompressedNameFor(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    SzddName name{path, 0};
    // 0 stands for an empty file name, as in "dir/". The cast keeps bytes above 0x7F from turning
    // negative.
    const unsigned char last = nameStart < path.size() ? static_cast<unsigned char>(path.back()) : 0;
    // "setup.exe" becomes "setup.ex_" and stores 'e'; "data_" becomes "data__" and stores nothing.
    if (last > 0x20 && last < 0x7F && last != '_' && last != '\\') {
        name.storedChar = last;
        name.path.back() = '_';
    } else {
        name.path += '_';
    }
    return name;
}

SzddFileResult CompressBeside(const std::string& source) {
    SzddFileResult result;
    const SzddName name = CompressedNameFor(source);
    result.target = name.path;
    struct stat info {};
    const int input = OpenRegularFile(source, &info);
    if (input < 0) {
        result.error = errno == ENODEV ? "not a regular file" : SystemError("cannot open", errno);
        return result;
    }
    std::string temporary;
    int output = CreateTemporary(result.target, &temporary);
    if (output < 0) {
        // The text is made before close(), which may change errno.
        result.error = SystemError("cannot create the result", errno);
        ::close(input);
        return result;
    }
    SzddWriteResult written = CompressSzddFile(input, output, name.storedChar);
    ::close(input);
    if (written.status != SzddWriteStatus::kOk) {
        result.error = WriteFailure(written);
    } else if (!CopyModeAndTimes(info, output)) {
        result.error = SystemError("cannot set permissions and times", errno);
    }
    Conclude(output, temporary, &result);
    return result;
}

SzddFileResult ExpandBeside(const std::string& source) {
    SzddFileResult result;
    OFSTRUCT of{};
    HFILE handle = OpenFileNamed(source, &of, OF_READ);
    if (handle < 0) {
        result.error = handle == LZERROR_READ  ? "not an SZDD compressed file"
                       : of.nErrCode == ENODEV ? "not a regular file"
                                               : SystemError("cannot open", of.nErrCode);
        return result;
    }
    std::string expanded;
    INT named = ExpandedName(source, &expanded);
    result.target = named == TRUE ? expanded : "";
    if (named != TRUE) {
        result.error = "the name stored in it is not a usable file name";
    } else if (result.target == source || SameFile(result.target, source)) {
        result.error = "the expanded name is that of the compressed file; rename it to end in \"_\"";
    }
    // No temporary file exists yet, so only the handle has to be released and Conclude is not
    // called.
    if (!result.error.empty()) {
        LZClose(handle);
        return result;
    }
    std::string temporary;
    int output = CreateTemporary(result.target, &temporary);
    if (output < 0) {
        result.error = SystemError("cannot create the result", errno);
        LZClose(handle);
        return result;
    }
    LONG copied = LZCopy(handle, output);
    // Saved at once, because LZClose may change errno before CopyFailure reads it.
    const int copyError = errno;
    LZClose(handle);
    // Only negative values are failures; a result of 0 still goes on to the rename.
    if (copied < 0) {
        result.error = CopyFailure(copied, copyError);
    }
    Conclude(output, temporary, &result);
    return result;
}

}  // namespace lzexpand
