// File access for libmspack over our own descriptors. libmspack reads its input in small
// chunks and writes one window at a time; buffering here keeps the system calls few.
#include "platform/lzexpand/mspack_io.h"

#include "platform/lzexpand/fd_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lzexpand {

namespace {

constexpr std::size_t kReadCapacity = 256 * 1024;
constexpr std::size_t kWriteCapacity = 1024 * 1024;

// Undoes the cast made in OpenCallback. The pointer is a DescriptorFile's own address, so that
// object must stay where it is, unmoved, while the library holds the handle.
DescriptorFile* FromHandle(mspack_file* file) {
    return reinterpret_cast<DescriptorFile*>(file);
}

mspack_file* OpenCallback(mspack_system*, const char* name, int) {
    // The "name" is always a DescriptorFile we made; the mode is implied by how we made it.
    return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}

void CloseCallback(mspack_file*) {}  // the caller owns the DescriptorFile and its descriptor

int ReadCallback(mspack_file* file, void* buffer, int bytes) {
    return FromHandle(file)->Read(buffer, bytes);
}

int WriteCallback(mspack_file* file, void* buffer, int bytes) {
    return FromHandle(file)->Write(buffer, bytes);
}

int SeekCallback(mspack_file* file, off_t offset, int mode) {
    return FromHandle(file)->Seek(offset, mode);
}

off_t TellCallback(mspack_file* file) {
    return FromHandle(file)->Tell();
}

void MessageCallback(mspack_file*, const char*, ...) {}

void* AllocCallback(mspack_system*, std::size_t bytes) {
    return std::malloc(bytes);
}

void FreeCallback(void* pointer) {
    std::free(pointer);
}

// libmspack passes the source first, the reverse of memcpy's order.
void CopyCallback(void* source, void* dest, std::size_t bytes) {
    std::memcpy(dest, source, bytes);
}

}  // namespace

DescriptorFile::DescriptorFile(int fd, std::size_t capacity, std::uint64_t limit)
    : fd_(fd), buffer_(new unsigned char[capacity]), capacity_(capacity), limit_(limit) {}

// No lseek is made here: bufferStart_ begins at 0, so the descriptor must stand at offset 0 or
// Tell would disagree with it. The limit of 0 makes Write refuse any data.
DescriptorFile DescriptorFile::Reader(int fd) {
    return DescriptorFile(fd, kReadCapacity, 0);
}

DescriptorFile DescriptorFile::Writer(int fd, std::uint64_t limit) {
    return DescriptorFile(fd, kWriteCapacity, limit);
}

// Between calls the descriptor's offset is bufferStart_ + length_. Adding the old length before
// clearing it keeps Tell unchanged across a refill. End of file and a read error both give false;
// failed_ tells them apart.
bool DescriptorFile::Refill() {
    bufferStart_ += static_cast<off_t>(length_);
    position_ = 0;
    length_ = 0;
    ssize_t got = ReadFully(fd_, buffer_.get(), capacity_);
    if (got < 0) {
        failed_ = true;
        return false;
    }
    length_ = static_cast<std::size_t>(got);
    return length_ > 0;
}

int DescriptorFile::Read(void* buffer, int bytes) {
    // libmspack takes a short read for the end of the file, so fill the request entirely.
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < bytes) {
        if (position_ == length_ && !Refill()) {
            // At end of file the bytes gathered so far are returned, 0 if none; after an error
            // they are given up for -1.
            return failed_ ? -1 : done;
        }
        std::size_t chunk = std::min(length_ - position_, static_cast<std::size_t>(bytes - done));
        std::memcpy(out + done, buffer_.get() + position_, chunk);
        position_ += chunk;
        done += static_cast<int>(chunk);
    }
    return done;
}

int DescriptorFile::Write(const void* buffer, int bytes) {
    // A write that would pass the limit is refused whole, before anything is buffered: with a
    // limit of 10 and 8 written, 3 more bytes give 11 and none is taken.
    if (bytes < 0 || written_ + static_cast<std::uint64_t>(bytes) > limit_) {
        overflowed_ = true;
        return -1;
    }
    const auto* in = static_cast<const unsigned char*>(buffer);
    if (position_ + static_cast<std::size_t>(bytes) > capacity_ && !Flush()) {
        return -1;
    }
    // The flush above has emptied the buffer by now, or it was empty already, so writing a large
    // block directly keeps the bytes in order.
    if (static_cast<std::size_t>(bytes) >= capacity_) {
        if (!WriteFully(fd_, in, static_cast<std::size_t>(bytes))) {
            failed_ = true;
            error_ = errno;
            return -1;
        }
    } else {
        std::memcpy(buffer_.get() + position_, in, static_cast<std::size_t>(bytes));
        position_ += static_cast<std::size_t>(bytes);
    }
    // Counts bytes accepted, some of which may still be in the buffer until Flush.
    written_ += static_cast<std::uint64_t>(bytes);
    return bytes;
}

// Must be called after the last Write: the class has no destructor that writes out the rest.
bool DescriptorFile::Flush() {
    if (position_ > 0 && !WriteFully(fd_, buffer_.get(), position_)) {
        failed_ = true;
        error_ = errno;
        return false;
    }
    position_ = 0;
    return true;
}

int DescriptorFile::Seek(off_t offset, int mode) {
    off_t target = offset;
    if (mode == MSPACK_SYS_SEEK_CUR) {
        target += Tell();
    } else if (mode == MSPACK_SYS_SEEK_END) {
        // fstat, not lseek: the descriptor's offset must stay where the buffer ends.
        struct stat info {};
        if (::fstat(fd_, &info) != 0) {
            return -1;
        }
        target += info.st_size;
    }
    if (target < 0) {
        return -1;
    }
    // The end is included: with bufferStart_ 262144 and length_ 1000, target 263144 sets position_
    // to 1000 and the next Read refills from there.
    if (target >= bufferStart_ && target <= bufferStart_ + static_cast<off_t>(length_)) {
        position_ = static_cast<std::size_t>(target - bufferStart_);
        return 0;
    }
    if (::lseek(fd_, target, SEEK_SET) < 0) {
        return -1;
    }
    // With length_ at 0 the next Refill adds nothing to bufferStart_, so it stays at the target. A
    // failed lseek leaves the buffer usable as it was.
    bufferStart_ = target;
    position_ = 0;
    length_ = 0;
    return 0;
}

mspack_system* DescriptorSystem() {
    // Filled by position, so the order must follow the members of mspack_system.
    static mspack_system system = {OpenCallback, CloseCallback, ReadCallback,    WriteCallback,
                                   SeekCallback, TellCallback,  MessageCallback, AllocCallback,
                                   FreeCallback, CopyCallback,  nullptr};
    static const bool compatible = [] {
        int result = 0;
        MSPACK_SYS_SELFTEST(result);
        return result == MSPACK_ERR_OK;
    }();
    return compatible ? &system : nullptr;
}

}  // namespace lzexpand
