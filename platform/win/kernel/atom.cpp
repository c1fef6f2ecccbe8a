// The global atom table (see atom.h). String atoms are numbered from 0xC000 up; a slot is
// given out again only after the whole range has been used once.
#include "platform/win/kernel/atom.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/kernel/lstring.h"

namespace {

// Keeps counted names in one shared vector, where an entry's position fixes its atom number. Names
// pass through IntegerAtom first, and only a text goes on to the table, so integer atoms need
// neither lock nor slot. Adding finds a live entry or takes a slot, then raises its count;
// deleting lowers it, and an entry without uses is absent for every lookup. FindLocked, EntryOf
// and FreeSlotLocked do not lock: the caller must hold Mutex() until it is done with the index or
// pointer, as a growing vector moves its entries.
constexpr std::size_t kMaxName = 255;
// 0x10000 - 0xC000 is 0x4000 slots, so the last atom is 0xFFFF and still fits in 16 bits.
constexpr std::size_t kSlots = 0x10000 - MAXINTATOM;

struct Entry {
    std::string name;
    // 0 marks a slot that may be given out again.
    int uses = 0;
};

// Made on first use and never destroyed, for static constructors and destructors.
std::mutex& Mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::vector<Entry>& Entries() {  // index i is atom MAXINTATOM + i
    static std::vector<Entry>* entries = new std::vector<Entry>;
    return *entries;
}

// The integer value of an integer atom's name, -1 when the name is a text, 0 when it is
// an integer out of range.
long IntegerAtom(LPCSTR name) {
    if (IS_INTRESOURCE(name)) {
        const WORD value = RESOURCE_ID(name);
        return value < MAXINTATOM ? value : 0;
    }
    if (name[0] != '#') {
        return -1;
    }
    char* end = nullptr;
    const long value = std::strtol(name + 1, &end, 10);
    // "#123" gives 123; "#" (no digits), "#12x" (text left over), "#0" and "#49152" (out of range)
    // give 0.
    return end != name + 1 && *end == '\0' && value > 0 && value < MAXINTATOM ? value : 0;
}

int FindLocked(LPCSTR name) {
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        if (Entries()[i].uses > 0 && stricmp(Entries()[i].name.c_str(), name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Entry* EntryOf(ATOM atom) {
    if (atom < MAXINTATOM || static_cast<std::size_t>(atom - MAXINTATOM) >= Entries().size()) {
        return nullptr;
    }
    Entry& entry = Entries()[atom - MAXINTATOM];
    return entry.uses > 0 ? &entry : nullptr;
}

int FreeSlotLocked() {
    if (Entries().size() < kSlots) {
        // The new entry has no uses yet; GlobalAddAtom names and counts it under the same lock.
        Entries().emplace_back();
        return static_cast<int>(Entries().size() - 1);
    }
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        if (Entries()[i].uses == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

ATOM GlobalAddAtom(LPCSTR name) {
    if (name == nullptr) {
        return 0;
    }
    // 0 returns here too, so a malformed "#12x" fails instead of being stored as a text.
    if (const long value = IntegerAtom(name); value >= 0) {
        return static_cast<ATOM>(value);
    }
    const std::size_t length = std::strlen(name);
    if (length == 0 || length > kMaxName) {
        return 0;
    }
    std::lock_guard lock(Mutex());
    int index = FindLocked(name);
    if (index < 0) {
        index = FreeSlotLocked();
        if (index < 0) {
            return 0;
        }
        Entries()[index].name = name;
    }
    ++Entries()[index].uses;
    return static_cast<ATOM>(MAXINTATOM + index);
}

ATOM GlobalFindAtom(LPCSTR name) {
    if (name == nullptr) {
        return 0;
    }
    if (const long value = IntegerAtom(name); value >= 0) {
        return static_cast<ATOM>(value);
    }
    std::lock_guard lock(Mutex());
    const int index = FindLocked(name);
    return index < 0 ? 0 : static_cast<ATOM>(MAXINTATOM + index);
}

ATOM GlobalDeleteAtom(ATOM atom) {
    if (atom > 0 && atom < MAXINTATOM) {
        return 0;
    }
    std::lock_guard lock(Mutex());
    Entry* entry = EntryOf(atom);
    if (entry == nullptr) {
        return atom;
    }
    if (--entry->uses == 0) {
        // The emptied entry stays in the vector, because removing it would renumber the atoms
        // after it.
        entry->name.clear();
    }
    return 0;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0 || atom == 0) {
        return 0;
    }
    std::string name;
    if (atom < MAXINTATOM) {
        name = '#';
        name += std::to_string(atom);
    } else {
        std::lock_guard lock(Mutex());
        const Entry* entry = EntryOf(atom);
        if (entry == nullptr) {
            return 0;
        }
        // The name is copied under the lock, so the buffer can be filled after its release.
        name = entry->name;
    }
    // With size 4, "#123" is cut to "#12" and 3 is returned.
    const std::size_t length = std::min<std::size_t>(name.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
    return static_cast<UINT>(length);
}
