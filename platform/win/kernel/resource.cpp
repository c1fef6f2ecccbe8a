// The resource registry (see resource.h). HRSRC values are positions in one table of all
// registered resources; a resource keeps its position for the life of its module.
#include "platform/win/kernel/resource.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/win/kernel/lstring.h"
#include "platform/win/kernel/module.h"

namespace {

struct Entry {
    HMODULE module = 0;
    platform::ResourceRecord record{};
    HGLOBAL loaded = 0;
    int loads = 0;
};

// Both never destroyed: static constructors register resources before main, and static
// destructors may still free them after it.
std::mutex& Mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::vector<Entry>& Entries() {
    static std::vector<Entry>* entries = new std::vector<Entry>;
    return *entries;
}

// A number given as MAKEINTRESOURCE or as "#123"; -1 for a text name.
long NumberOf(LPCSTR key) {
    if (IS_INTRESOURCE(key)) {
        return RESOURCE_ID(key);
    }
    if (key[0] == '#') {
        char* end = nullptr;
        const long value = std::strtol(key + 1, &end, 10);
        if (end != key + 1 && *end == '\0' && value >= 0 && value <= 0xFFFF) {
            return value;
        }
    }
    return -1;
}

bool SameKey(LPCSTR stored, LPCSTR asked) {
    const long a = NumberOf(stored);
    const long b = NumberOf(asked);
    if (a >= 0 || b >= 0) {
        return a == b;
    }
    return stricmp(stored, asked) == 0;
}

HMODULE Owner(HINSTANCE module) {
    return module == 0 ? PROGRAM_INSTANCE : module;
}

// The entry `resource` names in `module`, or nullptr. Mutex held by the caller.
Entry* EntryOf(HINSTANCE module, HRSRC resource) {
    std::vector<Entry>& entries = Entries();
    if (resource == 0 || resource > entries.size()) {
        return nullptr;
    }
    Entry& entry = entries[resource - 1];
    return entry.module == Owner(module) ? &entry : nullptr;
}

}  // namespace

namespace platform {

bool RegisterResources(const ResourceRecord* records, std::size_t count) {
    const HMODULE module = ModuleBeingLoaded();
    std::lock_guard lock(Mutex());
    for (std::size_t i = 0; i < count; ++i) {
        Entries().push_back(Entry{module, records[i], 0, 0});
    }
    return true;
}

void ForgetResources(HMODULE module) {
    std::lock_guard lock(Mutex());
    for (Entry& entry : Entries()) {
        if (entry.module == module) {
            if (entry.loaded != 0) {
                GlobalFree(entry.loaded);
            }
            entry = Entry{};  // the position stays taken so that no HRSRC changes meaning
        }
    }
}

}  // namespace platform

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
    if (name == nullptr || type == nullptr) {
        return 0;
    }
    std::lock_guard lock(Mutex());
    const std::vector<Entry>& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.module == Owner(module) && SameKey(entry.record.type, type) &&
            SameKey(entry.record.name, name)) {
            return static_cast<HRSRC>(i + 1);
        }
    }
    return 0;
}

HGLOBAL LoadResource(HINSTANCE module, HRSRC resource) {
    std::lock_guard lock(Mutex());
    Entry* entry = EntryOf(module, resource);
    if (entry == nullptr) {
        return 0;
    }
    if (entry->loaded == 0) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, entry->record.size);
        void* bytes = GlobalLock(block);
        if (bytes == nullptr) {
            GlobalFree(block);
            return 0;
        }
        std::memcpy(bytes, entry->record.data, entry->record.size);
        GlobalUnlock(block);
        entry->loaded = block;
    }
    ++entry->loads;
    return entry->loaded;
}

void* LockResource(HGLOBAL loaded) {
    return loaded != 0 ? GlobalLock(loaded) : nullptr;
}

DWORD SizeofResource(HINSTANCE module, HRSRC resource) {
    std::lock_guard lock(Mutex());
    const Entry* entry = EntryOf(module, resource);
    return entry != nullptr ? entry->record.size : 0;
}

BOOL FreeResource(HGLOBAL loaded) {
    if (loaded == 0) {
        return TRUE;
    }
    std::lock_guard lock(Mutex());
    for (Entry& entry : Entries()) {
        if (entry.loaded == loaded) {
            if (--entry.loads == 0) {
                GlobalFree(entry.loaded);
                entry.loaded = 0;
            }
            return FALSE;
        }
    }
    return TRUE;
}
