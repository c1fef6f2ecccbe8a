// SZDD writing, our own (libmspack only reads this format): the 14-byte header (signature,
// method "A", the stored last character of the file name, the expanded length) followed by
// the LZSS data of lzss_encoder.h. What it writes is read by libmspack and msexpand.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lzexpand {

constexpr std::size_t kSzddHeaderSize = 14;
// The header holds the length in 32 bits and readers take it as signed: larger is refused.
constexpr std::uint64_t kSzddLongestInput = 0x7FFFFFFF;

// The SZDD form of `data`, with `storedChar` in the header (0: none stored).
// Inputs longer than kSzddLongestInput give an empty result.
std::vector<std::uint8_t> CompressSzdd(std::span<const std::uint8_t> data, unsigned char storedChar);

enum class SzddWriteStatus { kOk, kReadError, kWriteError, kTooLarge };

struct SzddWriteResult {
    SzddWriteStatus status = SzddWriteStatus::kOk;
    std::uint64_t inputBytes = 0;
    std::uint64_t outputBytes = 0;
    int error = 0;  // errno of a failed read or write
};

// Reads `input` to its end and writes its SZDD form to `output` from the output's current
// offset. Large inputs are coded on several threads, stretch by stretch; the result is the
// same as on one. When the input is not a regular file of known size, the length in the header is
// written last, so `output` must then be seekable. Neither descriptor is closed; on failure
// what was written stays and the caller removes it.
SzddWriteResult CompressSzddFile(int input, int output, unsigned char storedChar);

}  // namespace lzexpand
