// The SZDD LZSS coder. Every position's longest match is looked up in binary trees of the
// window's strings; a backward pass over each block then picks the cheapest tokens, so long
// repeats, runs and the blank window the decoder starts with are all used.
#include "platform/lzexpand/lzss_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lzexpand {

namespace {

constexpr std::uint32_t kWindow = 4096;
constexpr std::uint32_t kFirstRingSlot = kWindow - 16;  // where the decoder writes input byte 0
constexpr std::uint32_t kMaxDistance = kWindow - 1;     // a slot is overwritten 4096 bytes later
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 18;
constexpr unsigned kHashBits = 13;
constexpr std::size_t kBlock = 1 << 16;
constexpr int kMostVisits = 16;  // per position: bounds the work on pathological input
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
            return n + static_cast<unsigned>(std::countr_zero(x ^ y)) / 8;  // little-endian
        }
        n += 8;
    }
    while (n < limit && a[n] == b[n]) {
        ++n;
    }
    return n;
}

// MatchLength over the full kMaxMatch bytes, without data-dependent branches.
unsigned FullMatchLength(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint64_t a0, b0, a1, b1;
    std::uint16_t a2, b2;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + 8, 8);
    std::memcpy(&b1, b + 8, 8);
    std::memcpy(&a2, a + 16, 2);
    std::memcpy(&b2, b + 16, 2);
    const std::uint64_t d0 = a0 ^ b0;
    const std::uint64_t d1 = a1 ^ b1;
    const std::uint64_t d2 = static_cast<std::uint64_t>(a2 ^ b2) | (std::uint64_t{1} << 16);
    // Bytes are compared in memory order: this is for little-endian machines.
    const unsigned l0 = static_cast<unsigned>(std::countr_zero(d0)) / 8;  // 8 when all equal
    const unsigned l1 = static_cast<unsigned>(std::countr_zero(d1)) / 8;
    const unsigned l2 = static_cast<unsigned>(std::countr_zero(d2)) / 8;
    return l0 < 8 ? l0 : (l1 < 8 ? 8 + l1 : 16 + l2);
}

}  // namespace

LzssEncoder::LzssEncoder(std::uint32_t start, const std::uint8_t* history)
    : data_(kWindow, ' '),
      base_(start),
      next_(start + kWindow),
      inserted_(start + kWindow - kMaxDistance),
      head_(std::size_t{1} << kHashBits, 0),
      tree_(2 * kWindow, 0),
      length_(kBlock + 2 * kMaxMatch),
      source_(kBlock + 2 * kMaxMatch),
      cost_(kBlock + 3 * kMaxMatch),
      choice_(kBlock + 2 * kMaxMatch) {
    if (history != nullptr) {
        std::memcpy(data_.data(), history, kWindow);
    }
}

// Finds the longest match of `position` (which has kMaxMatch bytes ahead) and makes the
// position the root of its tree: the old tree is split around its string as it is walked.
// Returns the match length, 0 when under kMinMatch.
unsigned LzssEncoder::FindAndInsert(std::uint32_t position, std::uint32_t* source) {
    const std::uint8_t* here = At(position);
    std::uint32_t& root = head_[Hash(here)];
    std::uint32_t node = root;
    root = position;
    const std::uint32_t slot = position & (kWindow - 1);
    std::uint32_t* smaller = &tree_[2 * slot];     // where the next node below our string goes
    std::uint32_t* larger = &tree_[2 * slot + 1];  // where the next node above it goes
    unsigned best = 0;
    // The direction taken at each node is as good as random: it is chosen without branches,
    // which would mostly be mispredicted.
    std::uint32_t found = 0;
    for (int visits = kMostVisits; node != 0 && position - node <= kMaxDistance && visits > 0; --visits) {
        const std::uint8_t* there = At(node);
        const unsigned length = FullMatchLength(there, here);
        std::uint32_t* children = &tree_[2 * (node & (kWindow - 1))];
        if (length == kMaxMatch) {
            // Equal strings: ours replaces the older node, which leaves the tree.
            *smaller = children[0];
            *larger = children[1];
            *source = node;
            return kMaxMatch;
        }
        const bool longer = length > best;
        best = longer ? length : best;
        found = longer ? node : found;
        const bool below = there[length] < here[length];
        *(below ? smaller : larger) = node;
        std::uint32_t* next = &children[below ? 1 : 0];
        smaller = below ? next : smaller;
        larger = below ? larger : next;
        node = *next;
    }
    *source = found;
    *smaller = 0;
    *larger = 0;
    return best >= kMinMatch ? best : 0;
}

// The longest match of a position too near the end of the input to be a tree node; the
// trees are only read.
unsigned LzssEncoder::Find(std::uint32_t position, unsigned limit, std::uint32_t* source) const {
    const std::uint8_t* here = At(position);
    std::uint32_t node = head_[Hash(here)];
    unsigned best = 0;
    for (int visits = kMostVisits; node != 0 && position - node <= kMaxDistance && visits > 0; --visits) {
        const std::uint8_t* there = At(node);
        const unsigned length = MatchLength(there, here, limit);
        if (length > best) {
            best = length;
            *source = node;
            if (length == limit) {
                break;
            }
        }
        const std::uint32_t* children = &tree_[2 * (node & (kWindow - 1))];
        node = there[length] < here[length] ? children[1] : children[0];
    }
    return best >= kMinMatch ? best : 0;
}

void LzssEncoder::CodeBlock(std::uint32_t blockEnd) {
    std::uint32_t unused = 0;
    for (; inserted_ < next_ && inserted_ + kMaxMatch <= end(); ++inserted_) {
        FindAndInsert(inserted_, &unused);
    }
    const std::size_t count = blockEnd - next_;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t position = next_ + static_cast<std::uint32_t>(k);
        const unsigned limit = std::min<std::uint32_t>(kMaxMatch, end() - position);
        unsigned length = 0;
        if (limit == kMaxMatch) {
            length = FindAndInsert(position, &source_[k]);
        } else if (limit >= kMinMatch) {
            length = Find(position, limit, &source_[k]);
        }
        length_[k] = static_cast<std::uint8_t>(length);
    }
    inserted_ = blockEnd;
    Choose(count);
    Emit(next_, count);
}

// Backward pass: cost_[k] is the fewest bits that code positions k.. of the block, taking the
// positions past the block as free (the next block starts wherever the last token ends).
// The cheapest match length is looked for over all 16 lengths at once, lengths beyond the
// match masked, so that the loop has a fixed count and no branches.
void LzssEncoder::Choose(std::size_t count) {
    constexpr unsigned kLengths = kMaxMatch - kMinMatch + 1;
    constexpr std::uint32_t kNever = 0xFFFFFFFF - kMatchBits;
    std::fill(cost_.begin() + static_cast<std::ptrdiff_t>(count), cost_.end(), 0);
    for (std::size_t k = count; k-- > 0;) {
        const std::uint32_t literal = kLiteralBits + cost_[k + 1];
        const unsigned longest = length_[k];
        std::uint32_t cheapest = kNever;
        const std::uint32_t* after = &cost_[k + kMinMatch];  // after[i]: cost past a match of 3 + i
        for (unsigned i = 0; i < kLengths; ++i) {
            const std::uint32_t cost = i + kMinMatch <= longest ? after[i] : kNever;
            cheapest = std::min(cheapest, cost);
        }
        std::uint8_t pick = 1;
        if (kMatchBits + cheapest < literal) {
            pick = static_cast<std::uint8_t>(longest);  // the longest of the cheapest lengths
            while (after[pick - kMinMatch] != cheapest) {
                --pick;
            }
        }
        cost_[k] = pick == 1 ? literal : kMatchBits + cheapest;
        choice_[k] = pick;
    }
}

void LzssEncoder::Emit(std::uint32_t start, std::size_t count) {
    std::size_t k = 0;
    while (k < count) {
        const unsigned pick = choice_[k];
        if (pick == 1) {
            tokens_.push_back(*At(start + static_cast<std::uint32_t>(k)));
        } else {
            const std::uint32_t slot = (source_[k] + kFirstRingSlot) & (kWindow - 1);
            tokens_.push_back(kMatchToken | (slot << 4) | (pick - kMinMatch));
        }
        k += pick;
    }
    next_ = start + static_cast<std::uint32_t>(k);
}

void LzssEncoder::DropHistory() {
    const std::uint32_t keepFrom = inserted_ - kWindow;
    if (keepFrom > base_ && keepFrom - base_ >= kKeepBeforeDrop) {
        data_.erase(data_.begin(), data_.begin() + (keepFrom - base_));
        base_ = keepFrom;
    }
}

void LzssEncoder::Feed(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const std::size_t chunk = std::min(size, kBlock);
        data_.insert(data_.end(), data, data + chunk);
        data += chunk;
        size -= chunk;
        while (end() - next_ >= kBlock + kMaxMatch) {
            CodeBlock(next_ + static_cast<std::uint32_t>(kBlock));
            DropHistory();
        }
    }
}

void LzssEncoder::Finish() {
    if (next_ < end()) {
        CodeBlock(end());
    }
}

LzssPacker::LzssPacker(ByteSink* sink) : sink_(sink), out_(2 * kDrainSize) {}

bool LzssPacker::Put(const std::vector<LzssToken>& tokens) {
    for (std::size_t i = 0; i < tokens.size() && !failed_;) {
        // At most kDrainSize / 3 tokens at a time: three bytes each at most, flags included.
        const std::size_t stop = std::min(tokens.size(), i + kDrainSize / 3);
        std::uint8_t* out = out_.data();
        for (; i < stop; ++i) {
            if (flagBit_ == 8) {
                flagAt_ = outSize_;
                out[outSize_++] = 0;
                flagBit_ = 0;
            }
            const LzssToken token = tokens[i];
            if ((token & kMatchToken) == 0) {
                out[flagAt_] |= static_cast<std::uint8_t>(1u << flagBit_);
                out[outSize_++] = static_cast<std::uint8_t>(token);
            } else {
                out[outSize_++] = static_cast<std::uint8_t>(token >> 4);
                out[outSize_++] = static_cast<std::uint8_t>(((token >> 8) & 0xF0) | (token & 0x0F));
            }
            ++flagBit_;
        }
        Drain(false);
    }
    return !failed_;
}

bool LzssPacker::Finish() {
    return !failed_ && Drain(true);
}

// Hands the sink the finished groups (all bytes when `all`), once enough have gathered.
bool LzssPacker::Drain(bool all) {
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

}  // namespace lzexpand
