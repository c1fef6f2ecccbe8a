// KERNEL's resources: the dialog templates, menus and images that tools/rc compiles into
// a program, found by module, type and name as on the original platform.
//
// Names and types are texts (compared without regard to ASCII case; "#123" stands for
// the number 123) or numbers passed through MAKEINTRESOURCE. The program's own
// resources belong to PROGRAM_INSTANCE (module.h); 0 as module means the program too.
// Data formats: RT_DIALOG the Windows 3.1 DLGTEMPLATE bytes, RT_MENU the Windows 3.x
// menu template, RT_BITMAP and RT_ICON the PNG bytes of the image, RT_CURSOR a WORD
// hotspot x, a WORD hotspot y, then the PNG bytes.
#pragma once

#include <cstddef>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/windef.h"

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)

// The resource of that name and type in the module; 0 when there is none.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);

// The resource's bytes in a global memory block (globalmem.h) holding a private copy,
// loaded on first use and shared by later loads of the same resource until the last
// FreeResource. 0 for an unknown resource or when memory runs out.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);

// The loaded bytes (GlobalLock of the block); nullptr for a handle that names nothing.
void* LockResource(HGLOBAL loaded);
inline BOOL UnlockResource(HGLOBAL loaded) {
    return GlobalUnlock(loaded);
}

// Size in bytes of the resource; 0 for an unknown resource.
DWORD SizeofResource(HINSTANCE module, HRSRC resource);

// One load less; the block is released with the last. FALSE on success, TRUE when the
// handle was not a loaded resource (the platform's convention).
BOOL FreeResource(HGLOBAL loaded);

namespace platform {

// One compiled resource, as tools/rc writes it into generated code.
struct ResourceRecord {
    LPCSTR type;  // a MAKEINTRESOURCE number or a type name
    LPCSTR name;  // a MAKEINTRESOURCE number or a name
    const BYTE* data;
    DWORD size;
};

// Adds the records of one compiled .rc file to the module being loaded (ModuleBeingLoaded:
// the program, or a library during LoadLibrary). The records and their bytes must stay
// valid while the module is loaded. Later records do not hide earlier ones of the same
// type and name: the first registered wins. Returns true (for use in an initialiser).
bool RegisterResources(const ResourceRecord* records, std::size_t count);

// Drops the resources of a module that is being unloaded.
void ForgetResources(HMODULE module);

}  // namespace platform
