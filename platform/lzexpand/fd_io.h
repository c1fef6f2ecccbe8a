// Whole reads and writes on file descriptors, retried after signals: what both the SZDD
// reader's buffered I/O and the writer need of the system calls; and opening a regular file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace lzexpand {

// Reads until `bytes` are in or the input ends. Returns the count read (less only at the
// end of the input), or -1 with errno set on a read error.
ssize_t ReadFully(int fd, std::uint8_t* buffer, std::size_t bytes);

// Writes all `bytes`. False with errno set (EIO when the system wrote nothing) on failure;
// part of the data may then have been written.
bool WriteFully(int fd, const std::uint8_t* buffer, std::size_t bytes);

// Opens `path` for reading if it is a regular file, and fills *info from the opened file.
// Returns the descriptor, or -1 with errno set: ENODEV for what is no regular file.
// What is no regular file is never opened: opening a device can act on it (a terminal
// becomes the controlling one), and a FIFO would wait for a writer. The open checks again,
// against a name changed in between, without blocking or taking a terminal.
int OpenRegularFile(const std::string& path, struct stat* info);

}  // namespace lzexpand
