// The LZSS coder of SZDD files: a 4096-byte ring window initialised with blanks, writing
// starting at 4096 - 16, and groups of eight items each led by a flag byte (bit set: one
// literal byte; bit clear: a two-byte window position and length 3 to 18). Internal to
// platform/lzexpand; szdd_writer.h puts the header around it.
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

// Streams input in, coded bytes out. The longest match of every position is found in
// binary trees of the window's strings, one tree per hash of their first three bytes; the
// tokens of each block are then chosen by cost (9 bits a literal, 17 a match), which gives
// the shortest coding those matches allow.
class LzssEncoder {
  public:
    explicit LzssEncoder(ByteSink* sink);
    LzssEncoder(const LzssEncoder&) = delete;
    LzssEncoder& operator=(const LzssEncoder&) = delete;

    // Each returns false once the sink has refused data; nothing more is coded then.
    bool Feed(const std::uint8_t* data, std::size_t size);
    bool Finish();

  private:
    std::uint32_t end() const { return base_ + static_cast<std::uint32_t>(data_.size()); }
    const std::uint8_t* At(std::uint32_t position) const { return data_.data() + (position - base_); }
    unsigned FindAndInsert(std::uint32_t position, std::uint32_t* source);
    unsigned Find(std::uint32_t position, unsigned limit, std::uint32_t* source) const;
    void CodeBlock(std::uint32_t blockEnd);
    void Choose(std::size_t count);
    void Emit(std::uint32_t start, std::size_t count);
    void PutLiteral(std::uint8_t byte);
    void PutMatch(std::uint32_t source, unsigned length);
    bool Drain(bool all);
    void DropHistory();

    ByteSink* sink_;
    bool failed_ = false;
    // Positions count from the start of the window: input byte i is at position 4096 + i, the
    // blanks the window starts with are positions 0 to 4095. Position 0 doubles as "none".
    std::vector<std::uint8_t> data_;  // the bytes from position base_ on
    std::uint32_t base_ = 0;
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
    // Coded bytes; the group at flagAt_ is still open while flagBit_ < 8.
    std::vector<std::uint8_t> out_;
    std::size_t outSize_ = 0;
    std::size_t flagAt_ = 0;
    unsigned flagBit_ = 8;
};

}  // namespace lzexpand
