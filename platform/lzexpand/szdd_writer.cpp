// SZDD writing: the header around the LZSS coder, in memory or between descriptors.
#include "platform/lzexpand/szdd_writer.h"

#include "platform/lzexpand/lzss_encoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace lzexpand {

namespace {

constexpr std::size_t kReadChunk = 1 << 20;
constexpr std::size_t kLengthOffset = 10;

void PutLength(std::uint8_t* at, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
}

void PutHeader(std::uint8_t* header, unsigned char storedChar, std::uint32_t length) {
    static constexpr std::uint8_t kSignature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    std::memcpy(header, kSignature, sizeof kSignature);
    header[8] = 'A';  // the only method: LZSS
    header[9] = storedChar;
    PutLength(header + kLengthOffset, length);
}

class VectorSink : public ByteSink {
  public:
    explicit VectorSink(std::vector<std::uint8_t>* out) : out_(out) {}
    bool Put(const std::uint8_t* data, std::size_t size) override {
        out_->insert(out_->end(), data, data + size);
        return true;
    }

  private:
    std::vector<std::uint8_t>* out_;
};

class DescriptorSink : public ByteSink {
  public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    bool Put(const std::uint8_t* data, std::size_t size) override {
        while (size > 0) {
            ssize_t put = ::write(fd_, data, size);
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                error_ = put < 0 ? errno : EIO;
                return false;
            }
            data += put;
            size -= static_cast<std::size_t>(put);
            written_ += static_cast<std::uint64_t>(put);
        }
        return true;
    }
    std::uint64_t written() const { return written_; }
    int error() const { return error_; }

  private:
    int fd_;
    std::uint64_t written_ = 0;
    int error_ = 0;
};

SzddWriteResult Failure(SzddWriteStatus status, int error) {
    SzddWriteResult result;
    result.status = status;
    result.error = error;
    return result;
}

// The length the header starts with: the input's size when it is a regular file.
std::uint64_t AnnouncedLength(int input) {
    struct stat info {};
    return ::fstat(input, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

}  // namespace

std::vector<std::uint8_t> CompressSzdd(std::span<const std::uint8_t> data, unsigned char storedChar) {
    std::vector<std::uint8_t> out;
    if (data.size() > kSzddLongestInput) {
        return out;
    }
    out.resize(kSzddHeaderSize);
    PutHeader(out.data(), storedChar, static_cast<std::uint32_t>(data.size()));
    VectorSink sink(&out);
    LzssEncoder encoder(&sink);
    encoder.Feed(data.data(), data.size());
    encoder.Finish();
    return out;
}

SzddWriteResult CompressSzddFile(int input, int output, unsigned char storedChar) {
    const std::uint64_t announced = AnnouncedLength(input);
    if (announced > kSzddLongestInput) {
        return Failure(SzddWriteStatus::kTooLarge, EFBIG);
    }
    const off_t start = ::lseek(output, 0, SEEK_CUR);
    DescriptorSink sink(output);
    std::uint8_t header[kSzddHeaderSize];
    PutHeader(header, storedChar, static_cast<std::uint32_t>(announced));
    if (!sink.Put(header, sizeof header)) {
        return Failure(SzddWriteStatus::kWriteError, sink.error());
    }
    LzssEncoder encoder(&sink);
    std::unique_ptr<std::uint8_t[]> chunk(new std::uint8_t[kReadChunk]);
    std::uint64_t total = 0;
    for (;;) {
        ssize_t got = ::read(input, chunk.get(), kReadChunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failure(SzddWriteStatus::kReadError, errno);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::uint64_t>(got);
        if (total > kSzddLongestInput) {
            return Failure(SzddWriteStatus::kTooLarge, EFBIG);
        }
        if (!encoder.Feed(chunk.get(), static_cast<std::size_t>(got))) {
            return Failure(SzddWriteStatus::kWriteError, sink.error());
        }
    }
    if (!encoder.Finish()) {
        return Failure(SzddWriteStatus::kWriteError, sink.error());
    }
    if (total != announced) {  // the file changed size while read, or was no regular file
        std::uint8_t length[4];
        PutLength(length, static_cast<std::uint32_t>(total));
        if (start < 0 || ::pwrite(output, length, sizeof length, start + static_cast<off_t>(kLengthOffset)) !=
                             static_cast<ssize_t>(sizeof length)) {
            return Failure(SzddWriteStatus::kWriteError, start < 0 ? ESPIPE : errno);
        }
    }
    SzddWriteResult result;
    result.inputBytes = total;
    result.outputBytes = sink.written();
    return result;
}

}  // namespace lzexpand
