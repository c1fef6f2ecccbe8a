// The module table (see module.h): the program, built-in modules and dlopen'ed libraries.
#include "platform/win/kernel/module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/kernel/lstring.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/kernel/sysname.h"

namespace {

struct Builtin {
    std::string name;
    const platform::BuiltinExport* exports;
    std::size_t count;
};

struct Library {
    HMODULE handle = 0;
    std::string name;  // as given to the first LoadLibrary
    std::string path;
    void* dl = nullptr;  // dlopen handle, or none for a built-in module
    const Builtin* builtin = nullptr;
    int uses = 0;
};

// Recursive: a library's initialisers register resources while LoadLibrary holds it.
// The tables are made on first use and never destroyed, so that static constructors
// and destructors of other files can use them before and after main.
std::recursive_mutex& Mutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

std::vector<Builtin>& Builtins() {
    static std::vector<Builtin>* builtins = new std::vector<Builtin>;
    return *builtins;
}

std::vector<Library>& Libraries() {
    static std::vector<Library>* libraries = new std::vector<Library>;
    return *libraries;
}
HMODULE g_nextHandle = PROGRAM_INSTANCE + 1;
HMODULE g_loading = 0;

std::string ProgramPath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

bool EndsWithNoCase(const std::string& text, const char* end) {
    const std::size_t n = std::strlen(end);
    return text.size() >= n && stricmp(text.c_str() + text.size() - n, end) == 0;
}

// The files dlopen is asked for, in order (see the naming rules in module.h).
std::vector<std::string> Candidates(std::string name) {
    name = platform::SystemName(name);
    if (name.find('/') != std::string::npos) {
        return {name};
    }
    const std::string dir = platform::ProgramDirectory();
    std::string base = name;
    for (const char* end : {".dll", ".drv", ".exe"}) {
        if (EndsWithNoCase(base, end)) {
            base.resize(base.size() - 4);
        }
    }
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    // Only the program's directory: a name read from a profile must not reach the
    // system's library search.
    return {dir + name, dir + "lib" + base + ".so"};
}

Library* Find(HMODULE handle) {
    for (Library& library : Libraries()) {
        if (library.handle == handle) {
            return &library;
        }
    }
    return nullptr;
}

std::string LoadedPath(void* dl, const std::string& asked) {
    link_map* map = nullptr;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr &&
        map->l_name[0] != '\0') {
        char resolved[PATH_MAX];
        return realpath(map->l_name, resolved) != nullptr ? resolved : map->l_name;
    }
    return asked;
}

HINSTANCE Add(Library library) {
    library.handle = g_nextHandle++;
    if (g_nextHandle == 0) {
        g_nextHandle = PROGRAM_INSTANCE + 1;  // after 65,000 loads; old handles are long gone
    }
    library.uses = 1;
    Libraries().push_back(std::move(library));
    return Libraries().back().handle;
}

HINSTANCE LoadBuiltin(const Builtin& builtin, LPCSTR name) {
    Library library;
    library.name = name;
    library.path = platform::ProgramDirectory() + builtin.name;
    library.builtin = &builtin;
    return Add(std::move(library));
}

// dlopen with the handle the library will get made known first, so that its static
// initialisers register their resources under it.
HINSTANCE LoadShared(LPCSTR name) {
    for (const std::string& candidate : Candidates(name)) {
        const HMODULE handle = g_nextHandle;
        g_loading = handle;
        void* dl = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        g_loading = 0;
        if (dl == nullptr) {
            continue;
        }
        for (Library& library : Libraries()) {
            if (library.dl == dl) {  // the same file under another name
                dlclose(dl);
                ++library.uses;
                return library.handle;
            }
        }
        Library library;
        library.name = name;
        library.path = LoadedPath(dl, candidate);
        library.dl = dl;
        return Add(std::move(library));
    }
    return 0;
}

}  // namespace

namespace platform {

bool RegisterBuiltinModule(const char* name, const BuiltinExport* exports, std::size_t count) {
    std::lock_guard lock(Mutex());
    for (const Builtin& builtin : Builtins()) {
        if (stricmp(builtin.name.c_str(), name) == 0) {
            return false;
        }
    }
    Builtins().push_back(Builtin{name, exports, count});
    return true;
}

HMODULE ModuleBeingLoaded() {
    std::lock_guard lock(Mutex());
    return g_loading != 0 ? g_loading : PROGRAM_INSTANCE;
}

bool IsModule(HMODULE module) {
    std::lock_guard lock(Mutex());
    return module == PROGRAM_INSTANCE || Find(module) != nullptr;
}

const char* ProgramDirectory() {
    static const std::string dir = [] {
        std::string path = ProgramPath();
        return path.substr(0, path.rfind('/') + 1);
    }();
    return dir.c_str();
}

}  // namespace platform

HMODULE GetModuleHandle(LPCSTR name) {
    if (name == nullptr) {
        return PROGRAM_INSTANCE;
    }
    std::lock_guard lock(Mutex());
    for (const Library& library : Libraries()) {
        if (stricmp(library.name.c_str(), name) == 0) {
            return library.handle;
        }
    }
    return 0;
}

int GetModuleFileName(HMODULE module, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    std::string path;
    if (module == 0 || module == PROGRAM_INSTANCE) {
        path = ProgramPath();
    } else {
        std::lock_guard lock(Mutex());
        if (const Library* library = Find(module)) {
            path = library->path;
        }
    }
    // A path CP1252 cannot spell would name another file once spelt back: none is given.
    if (!platform::ProgramName(path, &path)) {
        path.clear();
    }
    const std::size_t length = std::min<std::size_t>(path.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HINSTANCE LoadLibrary(LPCSTR name) {
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
    std::lock_guard lock(Mutex());
    for (Library& library : Libraries()) {
        if (stricmp(library.name.c_str(), name) == 0) {
            ++library.uses;
            return library.handle;
        }
    }
    for (const Builtin& builtin : Builtins()) {
        if (stricmp(builtin.name.c_str(), name) == 0) {
            return LoadBuiltin(builtin, name);
        }
    }
    return LoadShared(name);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;  // entries by ordinal are not kept
    }
    std::lock_guard lock(Mutex());
    const Library* library = Find(module);
    if (library == nullptr) {
        return nullptr;
    }
    if (library->builtin != nullptr) {
        for (std::size_t i = 0; i < library->builtin->count; ++i) {
            if (std::strcmp(library->builtin->exports[i].name, name) == 0) {
                return library->builtin->exports[i].proc;
            }
        }
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(dlsym(library->dl, name));
}

BOOL FreeLibrary(HINSTANCE module) {
    std::lock_guard lock(Mutex());
    const auto it = std::find_if(Libraries().begin(), Libraries().end(),
                                 [module](const Library& library) { return library.handle == module; });
    if (it == Libraries().end()) {
        return FALSE;
    }
    if (--it->uses == 0) {
        void* dl = it->dl;
        Libraries().erase(it);
        platform::ForgetResources(module);
        if (dl != nullptr) {
            dlclose(dl);
        }
    }
    return TRUE;
}
