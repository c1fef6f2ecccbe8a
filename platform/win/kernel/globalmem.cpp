// The global memory table (see globalmem.h). Handles are slot numbers; freed slots go to
// the back of a queue, so a stale handle keeps naming nothing for as long as possible.
#include "platform/win/kernel/globalmem.h"

#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Keeps blocks of bytes in one process-wide table and hands out handles instead of pointers. The
// Global functions are thin wrappers: they go through Table() to a BlockTable method, which takes
// the mutex, finds the slot and works on its Block. Handle n is slot n - 1, which leaves 0 free to
// mean failure. A block's bytes are a separate heap allocation, so their address survives growth
// of the table and changes only when Resize has to move them.
struct Block {
    std::unique_ptr<std::byte[]> bytes;
    DWORD size = 0;
    // Bytes really allocated, never less than `size`; shrinking lowers `size` alone.
    DWORD capacity = 0;
    int locks = 0;
    bool used = false;
};

class BlockTable {
  public:
    HGLOBAL Add(DWORD bytes, bool zero) {
        // A block of 0 bytes still gets one byte of storage. Allocating and clearing come before
        // the mutex is taken, so other threads do not wait for them.
        std::unique_ptr<std::byte[]> storage(new (std::nothrow) std::byte[bytes == 0 ? 1 : bytes]);
        if (!storage) {
            return 0;
        }
        if (zero) {
            std::memset(storage.get(), 0, bytes);
        }
        std::lock_guard lock(mutex_);
        // When no handle is left, `storage` releases the bytes on return.
        const HGLOBAL handle = NewHandle();
        if (handle != 0) {
            blocks_[handle - 1] = Block{std::move(storage), bytes, bytes, 0, true};
        }
        return handle;
    }

    // Calls `f` with the handle's block, or nullptr if it names none, while the mutex is held. `f`
    // must not call the table again, since the mutex is not recursive, nor keep the Block pointer,
    // since a later Add may move the slots.
    template <typename F>
    auto With(HGLOBAL handle, F f) -> decltype(f(std::declval<Block*>())) {
        std::lock_guard lock(mutex_);
        Block* block = handle != 0 && handle <= blocks_.size() && blocks_[handle - 1].used
                           ? &blocks_[handle - 1]
                           : nullptr;
        return f(block);
    }

    bool Remove(HGLOBAL handle) {
        std::lock_guard lock(mutex_);
        if (handle == 0 || handle > blocks_.size() || !blocks_[handle - 1].used) {
            return false;
        }
        // Assigning an empty Block frees the bytes at once, whatever the lock count, and clears
        // `used`, so a second Remove fails and the handle is queued only once.
        blocks_[handle - 1] = Block{};
        free_.push_back(handle);
        return true;
    }

    // Searches slot by slot and matches only the start of a block; an address inside one finds
    // nothing.
    HGLOBAL Find(const void* address) {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            if (blocks_[i].used && blocks_[i].bytes.get() == address) {
                return static_cast<HGLOBAL>(i + 1);
            }
        }
        return 0;
    }

  private:
    // Reuses a freed slot only once a good number are waiting.
    HGLOBAL NewHandle() {
        constexpr std::size_t kMaxHandles = 0xFFFF;
        constexpr std::size_t kReuseAfter = 256;
        // With 255 freed slots waiting a new slot is added; with 256 the one freed longest ago is
        // reused. Once the table is full, any freed slot will do. The caller must hold the mutex.
        if (!free_.empty() && (free_.size() >= kReuseAfter || blocks_.size() >= kMaxHandles)) {
            const HGLOBAL handle = free_.front();
            free_.pop_front();
            return handle;
        }
        if (blocks_.size() >= kMaxHandles) {
            return 0;
        }
        blocks_.emplace_back();
        return static_cast<HGLOBAL>(blocks_.size());
    }

    std::mutex mutex_;
    std::vector<Block> blocks_;
    std::deque<HGLOBAL> free_;
};

// Never destroyed: static destructors of the programs may still free blocks.
BlockTable& Table() {
    static BlockTable* table = new BlockTable;
    return *table;
}

// Example: a block of 100 bytes cut to 40 keeps its capacity of 100, so growing to 80 works in
// place even while locked, and `zero` clears bytes 40 to 79. Growing to 150 needs new storage.
bool Resize(Block& block, DWORD bytes, bool zero) {
    if (bytes <= block.capacity) {
        if (zero && bytes > block.size) {
            std::memset(block.bytes.get() + block.size, 0, bytes - block.size);
        }
        block.size = bytes;
        return true;
    }
    if (block.locks > 0) {
        return false;
    }
    std::unique_ptr<std::byte[]> storage(new (std::nothrow) std::byte[bytes]);
    if (!storage) {
        return false;
    }
    // The old bytes are replaced only after the copy, so a failed allocation above leaves the
    // block as it was.
    std::memcpy(storage.get(), block.bytes.get(), block.size);
    if (zero) {
        std::memset(storage.get() + block.size, 0, bytes - block.size);
    }
    block.bytes = std::move(storage);
    block.size = bytes;
    block.capacity = bytes;
    return true;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    return Table().Add(bytes, (flags & GMEM_ZEROINIT) != 0);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
    return Table().With(handle, [&](Block* block) -> HGLOBAL {
        if (block == nullptr) {
            return 0;
        }
        if ((flags & GMEM_MODIFY) != 0) {
            return handle;  // only attributes, which this platform does not keep
        }
        return Resize(*block, bytes, (flags & GMEM_ZEROINIT) != 0) ? handle : 0;
    });
}

void* GlobalLock(HGLOBAL handle) {
    return Table().With(handle, [](Block* block) -> void* {
        if (block == nullptr) {
            return nullptr;
        }
        ++block->locks;
        return block->bytes.get();
    });
}

BOOL GlobalUnlock(HGLOBAL handle) {
    return Table().With(handle, [](Block* block) -> BOOL {
        if (block == nullptr || block->locks == 0) {
            return FALSE;
        }
        // After two locks, the first unlock returns TRUE and the second FALSE; the count never
        // drops below zero.
        return --block->locks > 0 ? TRUE : FALSE;
    });
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    return Table().Remove(handle) ? 0 : handle;
}

DWORD GlobalSize(HGLOBAL handle) {
    return Table().With(handle, [](Block* block) -> DWORD { return block != nullptr ? block->size : 0; });
}

HGLOBAL GlobalHandle(const void* address) {
    return address != nullptr ? Table().Find(address) : 0;
}
