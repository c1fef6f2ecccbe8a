// The items of a list box: a sequence in chunks of a few hundred item pointers, so that
// inserting or deleting anywhere in a list of a million items moves at most one chunk's
// pointers and the chunks' start indices, never the whole list. Index access is a binary
// search over the chunks. In a sorted list each pointer has beside it the sort prefix of
// its text (AsciiSortPrefix), so that an insertion mostly compares within one chunk's
// memory.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/win/kernel/windef.h"

namespace platform::user::controls {

struct ListItem {
    std::string text;  // empty for owner-drawn lists without strings
    DWORD_PTR data = 0;
};

class ItemList {
  public:
    using Prefix = std::array<unsigned char, 16>;

    ItemList() = default;
    ~ItemList() { clear(); }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    void SetSorted(bool sorted) { sorted_ = sorted; }  // before the first insertion
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListItem& operator[](std::size_t index);
    const ListItem& operator[](std::size_t index) const;
    void insert(std::size_t at, ListItem item) {  // at <= size()
        const Prefix prefix = PrefixOf(item);
        Insert(at, std::move(item), prefix);
    }
    void erase(std::size_t at);  // at < size()
    void clear();

    // Inserts `item` after the last item it does not sort before, in a sorted list kept in
    // the order of before(a, b) (a sorts before b): lstrcmpi's, which differing sort
    // prefixes decide without it. Returns its index.
    template <typename Before>
    std::size_t InsertSorted(ListItem item, Before before) {
        const Prefix prefix = PrefixOf(item);
        const std::size_t at = UpperBound(item, prefix, before);
        Insert(at, std::move(item), prefix);
        return at;
    }

  private:
    template <typename Before>
    std::size_t UpperBound(const ListItem& item, const Prefix& mine, Before before) const {
        auto sortsBefore = [&](const Slot& slot) {
            // A prefix's first byte is 0 only for a text that has none.
            if (mine[0] != 0 && slot.prefix[0] != 0 && mine != slot.prefix) {
                return mine < slot.prefix;
            }
            return before(item, *slot.item);
        };
        std::size_t lo = 0;
        std::size_t hi = chunks_.size();
        while (lo < hi) {  // the first chunk whose first item sorts after `item`
            const std::size_t mid = lo + (hi - lo) / 2;
            if (sortsBefore(chunks_[mid].front())) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        if (lo == 0) {
            return 0;
        }
        const Chunk& chunk = chunks_[lo - 1];
        std::size_t first = 1;  // its first item does not sort after `item`
        std::size_t last = chunk.size();
        while (first < last) {
            const std::size_t mid = first + (last - first) / 2;
            if (sortsBefore(chunk[mid])) {
                last = mid;
            } else {
                first = mid + 1;
            }
        }
        return starts_[lo - 1] + first;
    }

    // Owns `item` (deleted by erase and clear); plain data, so that the chunk's vector
    // moves its slots as one block of memory.
    struct Slot {
        ListItem* item;
        Prefix prefix;
    };
    using Chunk = std::vector<Slot>;
    struct Place {
        std::size_t chunk;
        std::size_t offset;
    };
    Prefix PrefixOf(const ListItem& item) const;
    void Insert(std::size_t at, ListItem item, const Prefix& prefix);
    Place Locate(std::size_t index) const;

    std::vector<Chunk> chunks_;
    std::vector<std::size_t> starts_;  // index of each chunk's first item
    std::size_t size_ = 0;
    bool sorted_ = false;
};

}  // namespace platform::user::controls
