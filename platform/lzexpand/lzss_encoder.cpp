// The SZDD LZSS coder. Every position's longest match is looked up (hash chains of three
// bytes, bounded depth); a backward pass over each block then picks the cheapest tokens,
// so long repeats, runs and the blank window the decoder starts with are all used.
#include "platform/lzexpand/lzss_encoder.h"

#include <algorithm>
#include <cstring>

namespace lzexpand {

namespace {

constexpr std::uint32_t kWindow = 4096;
constexpr std::uint32_t kFirstRingSlot = kWindow - 16;  // where the decoder writes input byte 0
constexpr std::uint32_t kMaxDistance = kWindow - 1;     // a slot is overwritten 4096 bytes later
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 18;
constexpr unsigned kHashBits = 15;
constexpr std::size_t kBlock = 1 << 16;
constexpr int kChainDepth = 48;
constexpr std::size_t kDrainSize = 1 << 20;
constexpr std::size_t kKeepBeforeDrop = 4 * kBlock;
constexpr std::uint32_t kLiteralBits = 9;
constexpr std::uint32_t kMatchBits = 17;

std::uint32_t Hash(const std::uint8_t* p) {
    std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    return (v * 0x9E3779B1u) >> (32 - kHashBits);
}

unsigned MatchLength(const std::uint8_t* a, const std::uint8_t* b, unsigned limit) {
    unsigned n = 0;
    while (n + 8 <= limit) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
            return n + static_cast<unsigned>(__builtin_ctzll(x ^ y)) / 8;  // little-endian
        }
        n += 8;
    }
    while (n < limit && a[n] == b[n]) {
        ++n;
    }
    return n;
}

}  // namespace

LzssEncoder::LzssEncoder(ByteSink* sink)
    : sink_(sink),
      data_(kWindow, ' '),
      next_(kWindow),
      inserted_(kWindow - kMaxDistance),
      head_(std::size_t{1} << kHashBits, 0),
      previous_(kWindow, 0),
      length_(kBlock + 2 * kMaxMatch),
      source_(kBlock + 2 * kMaxMatch),
      cost_(kBlock + 3 * kMaxMatch),
      choice_(kBlock + 2 * kMaxMatch),
      out_(kDrainSize + 4 * kBlock) {}

void LzssEncoder::Insert(std::uint32_t position) {
    std::uint32_t& head = head_[Hash(At(position))];
    previous_[position & (kWindow - 1)] = head;
    head = position;
}

unsigned LzssEncoder::LongestMatch(std::uint32_t position, unsigned limit, std::uint32_t* source) const {
    const std::uint8_t* here = At(position);
    std::uint32_t candidate = head_[Hash(here)];
    unsigned best = kMinMatch - 1;
    // Position 0 is "none"; a link older than the window may be stale and is never followed.
    for (int depth = kChainDepth; candidate != 0 && position - candidate <= kMaxDistance && depth > 0;
         --depth) {
        const std::uint8_t* there = At(candidate);
        if (there[best] == here[best]) {
            unsigned length = MatchLength(there, here, limit);
            if (length > best) {
                best = length;
                *source = candidate;
                if (length == limit) {
                    break;
                }
            }
        }
        candidate = previous_[candidate & (kWindow - 1)];
    }
    return best >= kMinMatch ? best : 0;
}

void LzssEncoder::CodeBlock(std::uint32_t blockEnd) {
    for (; inserted_ < next_; ++inserted_) {
        if (inserted_ + kMinMatch <= end()) {
            Insert(inserted_);
        }
    }
    const std::size_t count = blockEnd - next_;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t position = next_ + static_cast<std::uint32_t>(k);
        const unsigned limit = std::min<std::uint32_t>(kMaxMatch, end() - position);
        unsigned length = 0;
        if (limit >= kMinMatch) {
            length = LongestMatch(position, limit, &source_[k]);
            Insert(position);
        }
        length_[k] = static_cast<std::uint8_t>(length);
    }
    inserted_ = blockEnd;
    Choose(count);
    Emit(next_, count);
}

// Backward pass: cost_[k] is the fewest bits that code positions k.. of the block, taking the
// positions past the block as free (the next block starts wherever the last token ends).
void LzssEncoder::Choose(std::size_t count) {
    std::fill(cost_.begin() + static_cast<std::ptrdiff_t>(count), cost_.end(), 0);
    for (std::size_t k = count; k-- > 0;) {
        std::uint32_t best = kLiteralBits + cost_[k + 1];
        std::uint8_t pick = 1;
        for (unsigned length = kMinMatch; length <= length_[k]; ++length) {
            std::uint32_t cost = kMatchBits + cost_[k + length];
            if (cost < best) {
                best = cost;
                pick = static_cast<std::uint8_t>(length);
            }
        }
        cost_[k] = best;
        choice_[k] = pick;
    }
}

void LzssEncoder::Emit(std::uint32_t start, std::size_t count) {
    std::size_t k = 0;
    while (k < count) {
        const unsigned pick = choice_[k];
        if (pick == 1) {
            PutLiteral(*At(start + static_cast<std::uint32_t>(k)));
        } else {
            PutMatch(source_[k], pick);
        }
        k += pick;
    }
    next_ = start + static_cast<std::uint32_t>(k);
}

void LzssEncoder::PutLiteral(std::uint8_t byte) {
    if (flagBit_ == 8) {
        flagAt_ = outSize_;
        out_[outSize_++] = 0;
        flagBit_ = 0;
    }
    out_[flagAt_] |= static_cast<std::uint8_t>(1u << flagBit_++);
    out_[outSize_++] = byte;
}

void LzssEncoder::PutMatch(std::uint32_t source, unsigned length) {
    if (flagBit_ == 8) {
        flagAt_ = outSize_;
        out_[outSize_++] = 0;
        flagBit_ = 0;
    }
    ++flagBit_;
    const std::uint32_t slot = (source + kFirstRingSlot) & (kWindow - 1);
    out_[outSize_++] = static_cast<std::uint8_t>(slot & 0xFF);
    out_[outSize_++] = static_cast<std::uint8_t>(((slot >> 4) & 0xF0) | (length - kMinMatch));
}

// Hands the sink the finished groups (all bytes when `all`), once enough have gathered.
bool LzssEncoder::Drain(bool all) {
    const std::size_t ready = all || flagBit_ == 8 ? outSize_ : flagAt_;
    if (ready == 0 || (!all && ready < kDrainSize)) {
        return true;
    }
    if (!sink_->Put(out_.data(), ready)) {
        failed_ = true;
        return false;
    }
    std::memmove(out_.data(), out_.data() + ready, outSize_ - ready);
    outSize_ -= ready;
    flagAt_ -= std::min(flagAt_, ready);
    return true;
}

void LzssEncoder::DropHistory() {
    const std::uint32_t keepFrom = inserted_ - kWindow;
    if (keepFrom > base_ && keepFrom - base_ >= kKeepBeforeDrop) {
        data_.erase(data_.begin(), data_.begin() + (keepFrom - base_));
        base_ = keepFrom;
    }
}

bool LzssEncoder::Feed(const std::uint8_t* data, std::size_t size) {
    while (!failed_ && size > 0) {
        const std::size_t chunk = std::min(size, kBlock);
        data_.insert(data_.end(), data, data + chunk);
        data += chunk;
        size -= chunk;
        while (end() - next_ >= kBlock + kMaxMatch) {
            CodeBlock(next_ + static_cast<std::uint32_t>(kBlock));
            if (!Drain(false)) {
                return false;
            }
            DropHistory();
        }
    }
    return !failed_;
}

bool LzssEncoder::Finish() {
    if (failed_) {
        return false;
    }
    if (next_ < end()) {
        CodeBlock(end());
    }
    return Drain(true);
}

}  // namespace lzexpand
