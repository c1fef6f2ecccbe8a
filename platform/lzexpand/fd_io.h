// Whole reads and writes on file descriptors, retried after signals: what both the SZDD
// reader's buffered I/O and the writer need of the system calls.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace lzexpand {

// Reads until `bytes` are in or the input ends. Returns the count read (less only at the
// end of the input), or -1 with errno set on a read error.
ssize_t ReadFully(int fd, std::uint8_t* buffer, std::size_t bytes);

// Writes all `bytes`. False with errno set (EIO when the system wrote nothing) on failure;
// part of the data may then have been written.
bool WriteFully(int fd, const std::uint8_t* buffer, std::size_t bytes);

}  // namespace lzexpand
