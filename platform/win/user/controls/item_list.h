// The items of a list box: a sequence in chunks of a few hundred item pointers at most, so
// that inserting or deleting anywhere in a list of a million items moves at most one
// chunk's pointers, never the whole list. The chunks' sizes are summed in a Fenwick tree:
// an item's index and the item at an index are found in O(log chunks), and an insertion
// or deletion updates O(log chunks) sums.
//
// A sorted list keeps beside each pointer the sort key of its text (its SortKey, the sort
// prefix read as one number) and beside the chunks the key of each chunk's first item. An
// insertion searches those two arrays without a branch per step, and reads the items'
// texts only where the keys cannot decide (a text without a key, or two equal keys); a
// text whose key follows the last one (a list filled in its order) goes to the end at once.
#pragma once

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
    ItemList() = default;
    ~ItemList() { clear(); }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    void SetSorted(bool sorted) { sorted_ = sorted; }  // before the first insertion
    bool sorted() const { return sorted_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListItem& operator[](std::size_t index);
    const ListItem& operator[](std::size_t index) const;
    void insert(std::size_t at, ListItem item);  // at <= size()
    void erase(std::size_t at);                  // at < size()
    void clear();

    // Inserts `item` after the last item it does not sort before, in a list kept in the
    // order of before(a, b) (a sorts before b): lstrcmpi's, which in a sorted list differing
    // sort keys decide without it. Returns its index.
    template <typename Before>
    std::size_t InsertSorted(ListItem item, Before before) {
        const Key key = KeyOf(item);
        Place at;
        if (!KeyedUpperBound(key, at)) {
            at = ComparedUpperBound(item, key, before);
        }
        const std::size_t index = StartOf(at.chunk) + at.offset;
        Insert(at, std::move(item), key);
        return index;
    }

  private:
    // A text's SortKey: 0 for a text without a sort prefix.
    using Key = unsigned __int128;

    // Owns its items (deleted by erase and clear). `keys` is empty in an unsorted list.
    struct Chunk {
        std::vector<ListItem*> items;
        std::vector<Key> keys;
    };
    struct Place {
        std::size_t chunk;
        std::size_t offset;
    };

    Key KeyOf(const ListItem& item) const;

    // The place after the last item that a text of key `mine` does not sort before, found
    // from the keys alone; false when a key met on the way cannot decide.
    bool KeyedUpperBound(Key mine, Place& at) const;

    // The same place, the items' texts compared wherever the keys cannot decide.
    template <typename Before>
    Place ComparedUpperBound(const ListItem& item, Key mine, Before& before) const {
        // Their key is read only for a text that has one, hence only in a sorted list.
        auto sortsBefore = [&](auto theirKey, const ListItem* other) {
            if (mine != 0) {
                const Key theirs = theirKey();
                if (theirs != 0 && theirs != mine) {
                    return mine < theirs;
                }
            }
            return before(item, *other);
        };
        std::size_t lo = 0;
        std::size_t hi = chunks_.size();
        while (lo < hi) {  // the first chunk whose first item sorts after `item`
            const std::size_t mid = lo + (hi - lo) / 2;
            if (sortsBefore([&] { return fronts_[mid]; }, chunks_[mid].items.front())) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        if (lo == 0) {
            return {0, 0};
        }
        const Chunk& chunk = chunks_[lo - 1];
        std::size_t first = 1;  // its first item does not sort after `item`
        std::size_t last = chunk.items.size();
        while (first < last) {
            const std::size_t mid = first + (last - first) / 2;
            if (sortsBefore([&] { return chunk.keys[mid]; }, chunk.items[mid])) {
                last = mid;
            } else {
                first = mid + 1;
            }
        }
        return {lo - 1, first};
    }

    // Inserts at `at`, which an empty list reads as its start.
    void Insert(Place at, ListItem item, Key key);
    void SplitIfFull(std::size_t chunk);
    Place End() const;  // the end of the last chunk

    // The Fenwick tree of the chunks' sizes: sizes_[i] holds the sum of the sizes of the
    // chunks (i - lowbit(i), i], for i from 1 to the number of chunks.
    std::size_t StartOf(std::size_t chunk) const;       // the index of its first item
    Place Locate(std::size_t index) const;              // index < size()
    void Grow(std::size_t chunk, std::ptrdiff_t delta);  // its size changed by delta
    void RecountSizes();                                 // after chunks came or went

    std::vector<Chunk> chunks_;
    std::vector<Key> fronts_;          // sorted lists: the key of each chunk's first item
    std::vector<std::size_t> sizes_;  // the Fenwick tree, sizes_[0] unused
    std::size_t size_ = 0;
    bool sorted_ = false;
};

}  // namespace platform::user::controls
