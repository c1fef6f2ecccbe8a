// SZDD writing: the header around the LZSS coder, in memory or between descriptors.
#include "platform/lzexpand/szdd_writer.h"

#include "platform/lzexpand/fd_io.h"
#include "platform/lzexpand/lzss_encoder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace lzexpand {

namespace {

// Writes the SZDD header and then the coded input, through one path for memory and for
// descriptors. CodeInput pulls bytes from a read function, cuts them into stretches that
// CodeStretch turns into tokens in parallel, and feeds the tokens in input order to a single
// LzssPacker. The packer hands its bytes to a ByteSink, either a vector or a descriptor. The
// header must reach the sink before the packer does, and its length field is corrected at the end
// if the input proved to have another size.
constexpr std::size_t kLengthOffset = 10;
// The number of input bytes before a stretch that its encoder is given as history.
constexpr std::size_t kHistory = 4096;
// Input is coded in stretches of this size, several at once on their own threads.
constexpr std::size_t kStretch = std::size_t{1} << 20;
// Also bounds memory: the input buffer holds at most 8 stretches of 1 MiB plus the history.
constexpr unsigned kMostThreads = 8;

// Least significant byte first, whatever the machine's byte order: 0x00012345 is stored as 45 23
// 01 00.
void PutLength(std::uint8_t* at, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
}

// Fills all kSzddHeaderSize bytes: 8 of signature, the method, the stored character, and 4 of
// length from offset 10.
void PutHeader(std::uint8_t* header, unsigned char storedChar, std::uint32_t length) {
    static constexpr std::uint8_t kSignature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
    std::memcpy(header, kSignature, sizeof kSignature);
    header[8] = 'A';  // the only method: LZSS
    header[9] = storedChar;
    PutLength(header + kLengthOffset, length);
}

// Appends to a vector it does not own, which must outlive the sink. Put does not return false.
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

// Keeps the errno of a failed write, because Put itself can only answer false. The descriptor is
// borrowed and stays open.
class DescriptorSink : public ByteSink {
  public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    bool Put(const std::uint8_t* data, std::size_t size) override {
        if (!WriteFully(fd_, data, size)) {
            error_ = errno;
            return false;
        }
        // Only blocks written in full are counted, the header among them.
        written_ += size;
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
    // A pipe, or a failed fstat, gives 0; CompressSzddFile then corrects the header once the real
    // length is known.
    struct stat info {};
    return ::fstat(input, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// Reads up to `size` bytes; returns the count (short only at the end) or -1 with errno set.
using ReadFunction = std::function<ssize_t(std::uint8_t* buffer, std::size_t size)>;

// Runs on a thread of its own or on the caller's, and shares nothing that is written to: the
// encoder is local, and `history` and `data` are only read. Both must stay in place until the
// future is done.
std::vector<LzssToken> CodeStretch(std::uint32_t start, const std::uint8_t* history, const std::uint8_t* data,
                                   std::size_t size) {
    LzssEncoder encoder(start, history);
    encoder.tokens().reserve(size / 2);
    encoder.Feed(data, size);
    encoder.Finish();
    return std::move(encoder.tokens());
}

// Codes everything `read` gives into `packer`, a batch of stretches at a time. Returns the
// status; *total receives the input length.
SzddWriteStatus CodeInput(const ReadFunction& read, LzssPacker* packer, std::uint64_t* total, int* error) {
    // hardware_concurrency() may return 0 when it cannot tell; the clamp makes that one thread.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    // batch[0, kHistory) holds the input just before the batch, batch[kHistory, ...) the batch.
    std::vector<std::uint8_t> batch(kHistory + threads * kStretch);
    *total = 0;
    for (;;) {
        const ssize_t got = read(batch.data() + kHistory, threads * kStretch);
        if (got < 0) {
            *error = errno;
            return SzddWriteStatus::kReadError;
        }
        const auto size = static_cast<std::size_t>(got);
        // Checked before coding, so that positions and the final length fit the 32-bit values used
        // below.
        if (*total + size > kSzddLongestInput) {
            *error = EFBIG;
            return SzddWriteStatus::kTooLarge;
        }
        std::vector<std::future<std::vector<LzssToken>>> stretches;
        for (std::size_t at = 0; at < size; at += kStretch) {
            const std::uint8_t* data = batch.data() + kHistory + at;
            // Only the very first stretch has no history. Within a batch the 4096 bytes before
            // `data` are the end of the previous stretch; at the start of a later batch they are
            // the tail copied down below.
            const std::uint8_t* history = *total + at == 0 ? nullptr : data - kHistory;
            const auto start = static_cast<std::uint32_t>(*total + at);
            const std::size_t length = std::min(kStretch, size - at);
            // The first stretch is deferred: it runs on this thread at its get(), when the others
            // have already been started. Every batch but the last is full, so stretches start at
            // multiples of 1 MiB whatever the thread count, and the tokens do not depend on it.
            stretches.push_back(std::async(at == 0 ? std::launch::deferred : std::launch::async, CodeStretch,
                                           start, history, data, length));
        }
        for (auto& stretch : stretches) {
            // Tokens must be packed in input order. On an early return the remaining futures wait
            // for their threads in their destructors, and `batch`, declared earlier, outlives
            // them.
            if (!packer->Put(stretch.get())) {
                return SzddWriteStatus::kWriteError;
            }
        }
        *total += size;
        // A short read marks the end. Input that exactly fills a batch takes one more round, which
        // reads 0 bytes, starts no stretch and goes straight to Finish.
        if (size < threads * kStretch) {
            return packer->Finish() ? SzddWriteStatus::kOk : SzddWriteStatus::kWriteError;
        }
        // The batch lies at [kHistory, kHistory + size), so its last kHistory bytes begin at index
        // `size`. A full batch is at least 1 MiB, so the two ranges cannot overlap.
        std::memcpy(batch.data(), batch.data() + size, kHistory);
    }
}

}  // namespace

std::vector<std::uint8_t> CompressSzdd(std::span<const std::uint8_t> data, unsigned char storedChar) {
    std::vector<std::uint8_t> out;
    if (data.size() > kSzddLongestInput) {
        return out;
    }
    // The header takes its place first, because the sink appends behind it.
    out.resize(kSzddHeaderSize);
    PutHeader(out.data(), storedChar, static_cast<std::uint32_t>(data.size()));
    VectorSink sink(&out);
    LzssPacker packer(&sink);
    std::size_t offset = 0;
    auto read = [&](std::uint8_t* buffer, std::size_t size) {
        // Returns 0 once the data is used up, which CodeInput takes as the end.
        const std::size_t count = std::min(size, data.size() - offset);
        if (count > 0) {  // an empty vector's data() may be null
            std::memcpy(buffer, data.data() + offset, count);
        }
        offset += count;
        return static_cast<ssize_t>(count);
    };
    std::uint64_t total = 0;
    int error = 0;
    CodeInput(read, &packer, &total, &error);
    return out;
}

SzddWriteResult CompressSzddFile(int input, int output, unsigned char storedChar) {
    const std::uint64_t announced = AnnouncedLength(input);
    if (announced > kSzddLongestInput) {
        return Failure(SzddWriteStatus::kTooLarge, EFBIG);
    }
    // The output need not start at offset 0, so the place of the header is remembered for the
    // correction below. A failure here matters only if that correction is needed.
    const off_t start = ::lseek(output, 0, SEEK_CUR);
    DescriptorSink sink(output);
    std::uint8_t header[kSzddHeaderSize];
    PutHeader(header, storedChar, static_cast<std::uint32_t>(announced));
    if (!sink.Put(header, sizeof header)) {
        return Failure(SzddWriteStatus::kWriteError, sink.error());
    }
    LzssPacker packer(&sink);
    std::uint64_t total = 0;
    int error = 0;
    const SzddWriteStatus status =
        CodeInput([input](std::uint8_t* buffer, std::size_t size) { return ReadFully(input, buffer, size); },
                  &packer, &total, &error);
    if (status != SzddWriteStatus::kOk) {
        // A write error's errno is held by the sink; CodeInput fills `error` only for the other
        // failures.
        return Failure(status, status == SzddWriteStatus::kWriteError ? sink.error() : error);
    }
    if (total != announced) {  // the file changed size while read, or was no regular file
        std::uint8_t length[4];
        PutLength(length, static_cast<std::uint32_t>(total));
        // pwrite leaves the file offset at the end of the data. With the header at offset 100, the
        // length goes to 110.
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
