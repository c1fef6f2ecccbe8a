// The list box's chunked item sequence (see item_list.h).
#include "platform/win/user/controls/item_list.h"

#include <bit>
#include <memory>

#include "platform/win/kernel/lstring.h"

namespace platform::user::controls {
namespace {

constexpr std::size_t kChunk = 128;  // a chunk is split in two of this size when it reaches twice it

template <typename T>
void InsertAt(std::vector<T>& v, std::size_t at, T value) {
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
}

template <typename T>
void EraseAt(std::vector<T>& v, std::size_t at) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
}

// What follows the first `keep` elements of `v`, cut off it.
template <typename T>
std::vector<T> CutTail(std::vector<T>& v, std::size_t keep) {
    std::vector<T> tail(v.begin() + static_cast<std::ptrdiff_t>(keep), v.end());
    v.resize(keep);
    return tail;
}

// Counts the n sorted keys that do not sort after `mine`, by halving without a branch per
// step (the step is a conditional move, so its cost does not depend on guessing the
// comparison). False when a key it compared cannot decide: unknown (0) or equal to mine.
template <typename Key>
bool KeyedCount(const Key* keys, std::size_t n, Key mine, std::size_t& count) {
    if (n == 0) {
        count = 0;
        return true;
    }
    const Key* base = keys;
    bool decided = true;
    while (n > 1) {
        const std::size_t half = n / 2;
        __builtin_prefetch(base + half / 2);  // the two keys the next step may compare
        __builtin_prefetch(base + half + half / 2);
        const Key theirs = base[half];
        decided &= (theirs != 0) & (theirs != mine);
        base = mine < theirs ? base : base + half;
        n -= half;
    }
    decided &= (*base != 0) & (*base != mine);
    count = static_cast<std::size_t>(base - keys) + (mine < *base ? 0 : 1);
    return decided;
}

// The lowest set bit of a Fenwick tree's node number: the number of chunks it sums.
std::size_t LowBit(std::size_t node) {
    return node & (~node + 1);
}

}  // namespace

ItemList::Key ItemList::KeyOf(const ListItem& item) const {
    return sorted_ ? platform::SortKey(item.text.c_str()) : 0;
}

bool ItemList::KeyedUpperBound(Key mine, Place& at) const {
    if (mine == 0) {
        return false;
    }
    if (!chunks_.empty()) {  // after the last item, as when a list is filled in its order
        const Key last = chunks_.back().keys.back();
        if (last != 0 && last < mine) {
            at = End();
            return true;
        }
    }
    std::size_t chunk = 0;
    if (!KeyedCount(fronts_.data(), fronts_.size(), mine, chunk)) {
        return false;
    }
    if (chunk == 0) {  // before the first chunk, or an empty list
        at = {0, 0};
        return true;
    }
    const Chunk& c = chunks_[chunk - 1];
    std::size_t offset = 0;  // its first item does not sort after `item`
    if (!KeyedCount(c.keys.data() + 1, c.keys.size() - 1, mine, offset)) {
        return false;
    }
    at = {chunk - 1, offset + 1};
    return true;
}

std::size_t ItemList::StartOf(std::size_t chunk) const {
    std::size_t start = 0;
    for (std::size_t i = chunk; i > 0; i &= i - 1) {
        start += sizes_[i];
    }
    return start;
}

ItemList::Place ItemList::Locate(std::size_t index) const {
    // Down the tree: the most chunks whose sizes add up to no more than index.
    std::size_t chunk = 0;
    std::size_t offset = index;
    for (std::size_t step = std::bit_floor(chunks_.size()); step != 0; step >>= 1) {
        if (chunk + step <= chunks_.size() && sizes_[chunk + step] <= offset) {
            chunk += step;
            offset -= sizes_[chunk];
        }
    }
    return {chunk, offset};
}

void ItemList::Grow(std::size_t chunk, std::ptrdiff_t delta) {
    for (std::size_t i = chunk + 1; i < sizes_.size(); i += LowBit(i)) {
        sizes_[i] += static_cast<std::size_t>(delta);
    }
}

void ItemList::RecountSizes() {
    sizes_.assign(chunks_.size() + 1, 0);
    for (std::size_t i = 1; i < sizes_.size(); ++i) {
        sizes_[i] += chunks_[i - 1].items.size();
        const std::size_t parent = i + LowBit(i);
        if (parent < sizes_.size()) {
            sizes_[parent] += sizes_[i];
        }
    }
}

ItemList::Place ItemList::End() const {
    return chunks_.empty() ? Place{0, 0} : Place{chunks_.size() - 1, chunks_.back().items.size()};
}

ListItem& ItemList::operator[](std::size_t index) {
    const Place p = Locate(index);
    return *chunks_[p.chunk].items[p.offset];
}

const ListItem& ItemList::operator[](std::size_t index) const {
    const Place p = Locate(index);
    return *chunks_[p.chunk].items[p.offset];
}

void ItemList::insert(std::size_t at, ListItem item) {
    const Key key = KeyOf(item);
    Insert(at < size_ ? Locate(at) : End(), std::move(item), key);
}

void ItemList::Insert(Place p, ListItem item, Key key) {
    if (chunks_.empty()) {
        chunks_.emplace_back();
        if (sorted_) {
            fronts_.push_back(key);
        }
        RecountSizes();
    }
    Chunk& chunk = chunks_[p.chunk];
    auto owned = std::make_unique<ListItem>(std::move(item));
    InsertAt(chunk.items, p.offset, owned.get());
    owned.release();
    if (sorted_) {
        InsertAt(chunk.keys, p.offset, key);
        if (p.offset == 0) {
            fronts_[p.chunk] = key;
        }
    }
    Grow(p.chunk, 1);
    ++size_;
    SplitIfFull(p.chunk);
}

void ItemList::SplitIfFull(std::size_t c) {
    if (chunks_[c].items.size() < 2 * kChunk) {
        return;
    }
    Chunk tail;
    tail.items = CutTail(chunks_[c].items, kChunk);
    if (sorted_) {
        tail.keys = CutTail(chunks_[c].keys, kChunk);
        InsertAt(fronts_, c + 1, tail.keys.front());
    }
    InsertAt(chunks_, c + 1, std::move(tail));
    if (c + 2 < chunks_.size()) {
        RecountSizes();
        return;
    }
    // A new last chunk (as appending makes them) adds one node to the tree: the sum of
    // the chunks it covers is what follows the chunks before them.
    Grow(c, -static_cast<std::ptrdiff_t>(kChunk));
    const std::size_t node = chunks_.size();
    sizes_.push_back(size_ - StartOf(node - LowBit(node)));
}

void ItemList::erase(std::size_t at) {
    const Place p = Locate(at);
    Chunk& chunk = chunks_[p.chunk];
    delete chunk.items[p.offset];
    EraseAt(chunk.items, p.offset);
    if (sorted_) {
        EraseAt(chunk.keys, p.offset);
    }
    --size_;
    if (chunk.items.empty()) {
        EraseAt(chunks_, p.chunk);
        if (sorted_) {
            EraseAt(fronts_, p.chunk);
        }
        RecountSizes();
        return;
    }
    Grow(p.chunk, -1);
    if (sorted_ && p.offset == 0) {
        fronts_[p.chunk] = chunk.keys.front();
    }
}

void ItemList::clear() {
    for (Chunk& chunk : chunks_) {
        for (ListItem* item : chunk.items) {
            delete item;
        }
    }
    chunks_.clear();
    fronts_.clear();
    sizes_.clear();
    size_ = 0;
}

}  // namespace platform::user::controls
