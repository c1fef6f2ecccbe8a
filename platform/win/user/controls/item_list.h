// The items of a list box: a sequence in chunks of a few hundred, so that inserting or
// deleting anywhere in a list of a million items moves at most one chunk's items and the
// chunks' start indices, never the whole list. Index access is a binary search over the
// chunks.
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
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ListItem& operator[](std::size_t index);
    const ListItem& operator[](std::size_t index) const;
    void insert(std::size_t at, ListItem item);  // at <= size()
    void erase(std::size_t at);                  // at < size()
    void clear();

  private:
    struct Place {
        std::size_t chunk;
        std::size_t offset;
    };
    Place Locate(std::size_t index) const;

    std::vector<std::vector<ListItem>> chunks_;
    std::vector<std::size_t> starts_;  // index of each chunk's first item
    std::size_t size_ = 0;
};

}  // namespace platform::user::controls
