// libFuzzer target: a menu made from any bytes as its template (in a memory block, as a
// loaded resource is), then destroyed.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/winuser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::user::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return 0;
    }
    std::memcpy(bytes, data, size);
    if (const HMENU menu = LoadMenuIndirect(bytes)) {
        GetMenuItemCount(menu);
        DestroyMenu(menu);
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
