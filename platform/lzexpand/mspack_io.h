// File access for libmspack over file descriptors we already hold, with large buffers:
// libmspack calls "open" with a name it never interprets, so we hand it a DescriptorFile*
// in place of a name. Internal to platform/lzexpand.
#pragma once

#include <mspack.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lzexpand {

// One side of a decompression. It does not own its descriptor.
class DescriptorFile {
  public:
    // A source read from `fd`, starting at offset 0.
    static DescriptorFile Reader(int fd);
    // A target written to `fd` at its current position; accepts at most `limit` bytes.
    static DescriptorFile Writer(int fd, std::uint64_t limit);

    DescriptorFile(DescriptorFile&&) noexcept = default;
    DescriptorFile& operator=(DescriptorFile&&) noexcept = default;
    DescriptorFile(const DescriptorFile&) = delete;
    DescriptorFile& operator=(const DescriptorFile&) = delete;

    // What libmspack takes for a file name.
    const char* AsName() const { return reinterpret_cast<const char*>(this); }

    int Read(void* buffer, int bytes);
    int Write(const void* buffer, int bytes);
    int Seek(off_t offset, int mode);
    off_t Tell() const { return bufferStart_ + static_cast<off_t>(position_); }

    // Writes out what is buffered. Returns false on a write error.
    bool Flush();

    std::uint64_t written() const { return written_; }
    bool overflowed() const { return overflowed_; }  // more data than the limit was offered
    bool failed() const { return failed_; }          // a read or write system call failed
    int error() const { return error_; }             // errno of that failure

  private:
    DescriptorFile(int fd, std::size_t capacity, std::uint64_t limit);
    bool Refill();

    int fd_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t capacity_;
    std::size_t position_ = 0;  // reader: next byte in buffer_; writer: bytes buffered
    std::size_t length_ = 0;    // reader: valid bytes in buffer_
    off_t bufferStart_ = 0;     // reader: file offset of buffer_[0]
    std::uint64_t limit_;
    std::uint64_t written_ = 0;
    bool overflowed_ = false;
    bool failed_ = false;
    int error_ = 0;
};

// The mspack_system whose open() takes DescriptorFile::AsName(). Checked against the
// library's off_t once; returns null when that check fails.
mspack_system* DescriptorSystem();

}  // namespace lzexpand
