// The list box's chunked item sequence (see item_list.h).
#include "platform/win/user/controls/item_list.h"

#include <algorithm>
#include <iterator>

#include "platform/win/kernel/lstring.h"

namespace platform::user::controls {
namespace {

constexpr std::size_t kChunk = 256;  // a chunk is split when it reaches twice this

}  // namespace

ItemList::Prefix ItemList::PrefixOf(const ListItem& item) const {
    Prefix p{};
    if (sorted_) {
        platform::AsciiSortPrefix(item.text.c_str(), p.data(), p.size());
    }
    return p;
}

ItemList::Place ItemList::Locate(std::size_t index) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    const std::size_t chunk = static_cast<std::size_t>(std::distance(starts_.begin(), after)) - 1;
    return {chunk, index - starts_[chunk]};
}

ListItem& ItemList::operator[](std::size_t index) {
    const Place p = Locate(index);
    return *chunks_[p.chunk][p.offset].item;
}

const ListItem& ItemList::operator[](std::size_t index) const {
    const Place p = Locate(index);
    return *chunks_[p.chunk][p.offset].item;
}

void ItemList::Insert(std::size_t at, ListItem item, const Prefix& prefix) {
    if (chunks_.empty()) {
        chunks_.emplace_back();
        starts_.push_back(0);
    }
    // The end of the list belongs to the last chunk.
    const Place p = at == size_ ? Place{chunks_.size() - 1, at - starts_.back()} : Locate(at);
    Chunk& chunk = chunks_[p.chunk];
    chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(p.offset),
                 Slot{new ListItem(std::move(item)), prefix});
    for (std::size_t c = p.chunk + 1; c < starts_.size(); ++c) {
        ++starts_[c];
    }
    ++size_;
    if (chunk.size() >= 2 * kChunk) {
        Chunk tail(std::make_move_iterator(chunk.begin() + kChunk), std::make_move_iterator(chunk.end()));
        chunk.resize(kChunk);
        const auto next = static_cast<std::ptrdiff_t>(p.chunk + 1);
        starts_.insert(starts_.begin() + next, starts_[p.chunk] + kChunk);
        chunks_.insert(chunks_.begin() + next, std::move(tail));
    }
}

void ItemList::erase(std::size_t at) {
    const Place p = Locate(at);
    Chunk& chunk = chunks_[p.chunk];
    delete chunk[p.offset].item;
    chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(p.offset));
    for (std::size_t c = p.chunk + 1; c < starts_.size(); ++c) {
        --starts_[c];
    }
    --size_;
    if (chunk.empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(p.chunk));
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(p.chunk));
    }
}

void ItemList::clear() {
    for (Chunk& chunk : chunks_) {
        for (Slot& slot : chunk) {
            delete slot.item;
        }
    }
    chunks_.clear();
    starts_.clear();
    size_ = 0;
}

}  // namespace platform::user::controls
