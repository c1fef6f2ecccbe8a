// Whole reads and writes on file descriptors, and opening a regular file (see fd_io.h).
#include "platform/lzexpand/fd_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lzexpand {

// Moves whole buffers through read and write, looping because either call may handle fewer bytes
// than asked, and opens a path only once it is known to be a regular file. Each function reports
// failure by its return value and leaves the reason in errno.
ssize_t ReadFully(int fd, std::uint8_t* buffer, std::size_t bytes) {
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::read(fd, buffer + done, bytes - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool WriteFully(int fd, const std::uint8_t* buffer, std::size_t bytes) {
    while (bytes > 0) {
        const ssize_t put = ::write(fd, buffer, bytes);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied.
            if (put == 0) {
                errno = EIO;
            }
            return false;
        }
        buffer += put;
        bytes -= static_cast<std::size_t>(put);
    }
    return true;
}

int OpenRegularFile(const std::string& path, struct stat* info) {
    if (::stat(path.c_str(), info) != 0) {
        return -1;
    }
    if (!S_ISREG(info->st_mode)) {
        errno = ENODEV;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    // Clearing the status flags drops O_NONBLOCK, needed only for the open itself.
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = ENODEV;
        return -1;
    }
    return fd;
}

}  // namespace lzexpand
