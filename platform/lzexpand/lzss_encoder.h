// The LZSS coder of SZDD files: a 4096-byte ring window initialised with blanks, writing
// starting at 4096 - 16, and groups of eight items each led by a flag byte (bit set: one
// literal byte; bit clear: a two-byte window position and length 3 to 18). Internal to
// platform/lzexpand; szdd_writer.h puts the header around it and drives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzexpand {

// Receives the coded bytes in order. Returns false to stop the coder.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual bool Put(const std::uint8_t* data, std::size_t size) = 0;
};

// One coded item: a literal byte, or with kMatchToken set a match, its ring slot in bits
// 4-15 and its length - 3 in bits 0-3.
using LzssToken = std::uint32_t;
constexpr LzssToken kMatchToken = 0x80000000;

// Packs tokens into groups of eight behind their flag byte and hands the bytes to a sink.
class LzssPacker {
  public:
    explicit LzssPacker(ByteSink* sink);
    LzssPacker(const LzssPacker&) = delete;
    LzssPacker& operator=(const LzssPacker&) = delete;

    // Each returns false once the sink has refused data.
    bool Put(const std::vector<LzssToken>& tokens);
    bool Finish();

  private:
    bool Drain(bool all);

    ByteSink* sink_;
    bool failed_ = false;
    std::vector<std::uint8_t> out_;  // the group at flagAt_ is still open while flagBit_ < 8
    std::size_t outSize_ = 0;
    std::size_t flagAt_ = 0;
    unsigned flagBit_ = 8;
};

// Codes one stretch of the input into tokens. The longest match of every position is found
// in binary trees of the window's strings, one tree per hash of their first three bytes;
// the tokens of each block are then chosen by cost (9 bits a literal, 17 a match), which
// gives the shortest coding those matches allow. Stretches coded apart, each given the 4096
// bytes before it, concatenate into the coding of the whole.
class LzssEncoder {
  public:
    // `start`: the input offset of the stretch; `history`: the 4096 input bytes before it,
    // or null at the start of the input (the decoder's window of blanks).
    LzssEncoder(std::uint32_t start, const std::uint8_t* history);
    LzssEncoder(const LzssEncoder&) = delete;
    LzssEncoder& operator=(const LzssEncoder&) = delete;

    void Feed(const std::uint8_t* data, std::size_t size);  // codes what it can already
    void Finish();                                          // codes the rest
    // The tokens coded so far, in order; the caller may empty it between calls.
    std::vector<LzssToken>& tokens() { return tokens_; }

  private:
    std::uint32_t end() const { return base_ + static_cast<std::uint32_t>(data_.size()); }
    const std::uint8_t* At(std::uint32_t position) const { return data_.data() + (position - base_); }
    unsigned FindAndInsert(std::uint32_t position, std::uint32_t* source);
    unsigned Find(std::uint32_t position, unsigned limit, std::uint32_t* source) const;
    void CodeBlock(std::uint32_t blockEnd);
    void Choose(std::size_t count);
    void Emit(std::uint32_t start, std::size_t count);
    void DropHistory();

    // Positions count from the start of the window: input byte i is at position 4096 + i, the
    // blanks the window starts with are positions 0 to 4095. Position 0 doubles as "none".
    std::vector<std::uint8_t> data_;  // the bytes from position base_ on
    std::uint32_t base_;
    std::uint32_t next_;               // first position not coded yet
    std::uint32_t inserted_;           // first position not in the trees yet
    std::vector<std::uint32_t> head_;  // root of each tree: its newest position
    // Children of each position in the window, two per ring slot: [2 * slot] the subtree of
    // smaller strings, [2 * slot + 1] of larger ones. Each path from a root runs from newer
    // to older positions, so the first one out of the window cuts off all below it.
    std::vector<std::uint32_t> tree_;
    // One block's matches and chosen tokens.
    std::vector<std::uint8_t> length_;
    std::vector<std::uint32_t> source_;
    std::vector<std::uint32_t> cost_;
    std::vector<std::uint8_t> choice_;
    std::vector<LzssToken> tokens_;
};

}  // namespace lzexpand
