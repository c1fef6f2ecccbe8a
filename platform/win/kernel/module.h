// KERNEL's modules: the running program and the libraries it loads at run time.
//
// Handles. The running program is the module PROGRAM_INSTANCE (GetModuleHandle(nullptr)
// returns it); this is the instance handle the window layer passes as hInstance, and
// the one under which the resources compiled into the executable are found. Libraries
// loaded with LoadLibrary get handles from 33 up; like the original platform, no valid
// module handle is below HINSTANCE_ERROR (32), so both "== 0" and "< HINSTANCE_ERROR"
// detect a failed load.
//
// Library names. A name is first looked up among the built-in modules (libraries linked
// into the executable that registered their entries under a name such as "lzexpand.dll",
// compared without regard to case). Otherwise it is loaded with dlopen: a name with a
// directory ("/" or "\") is used as it stands; a bare name is looked for in the
// program's directory only, as given and then as "lib<name>.so" with a ".dll", ".drv"
// or ".exe" ending removed and the name in lower case ("BWCC.DLL" -> "libbwcc.so").
// Bare names never reach the system's library search, since they may come from a
// profile file.
#pragma once

#include <cstddef>

#include "platform/win/kernel/windef.h"

constexpr HINSTANCE HINSTANCE_ERROR = 32;
constexpr HINSTANCE PROGRAM_INSTANCE = 32;

// nullptr: the program. Otherwise the handle of a loaded library of that name (as given
// to LoadLibrary, without regard to case), or 0.
HMODULE GetModuleHandle(LPCSTR name);

// The full path of the module's file, in CP1252: for the program its executable, for a
// library the file that was opened (a built-in module: the program's directory and its
// name). Copies at most size - 1 bytes and a zero; returns the length copied, 0 for an
// unknown handle or a path that CP1252 cannot spell. 0 as handle means the program.
int GetModuleFileName(HMODULE module, LPSTR buffer, int size);

// Loads a library (see the naming rules above) or counts one more use of a loaded one.
// Returns its handle, or 0 when no file could be loaded. The caller releases it with
// FreeLibrary.
HINSTANCE LoadLibrary(LPCSTR name);

// The address of an exported function; nullptr when the module or the entry is unknown.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// One use less; the library is unloaded with its last use. FALSE for an unknown handle
// or the program itself.
BOOL FreeLibrary(HINSTANCE module);

namespace platform {

struct BuiltinExport {
    const char* name;
    FARPROC proc;
};

// Declares a library linked into the executable, so that LoadLibrary(name) finds it and
// GetProcAddress resolves `exports` (names compared exactly). The table must outlive
// the program. Returns false when a module of that name exists already.
bool RegisterBuiltinModule(const char* name, const BuiltinExport* exports, std::size_t count);

// The library whose file LoadLibrary is opening right now, else PROGRAM_INSTANCE: the
// module that registrations made by static initialisers belong to.
HMODULE ModuleBeingLoaded();

// Whether `module` is the program or a library that is loaded.
bool IsModule(HMODULE module);

// The directory of the running executable, with a final "/", as the system spells it
// (UTF-8): for handing to the system or to Qt, not for the programs' CP1252 texts.
const char* ProgramDirectory();

}  // namespace platform
