// libFuzzer target: a dialog made from any bytes as its template, then destroyed and freed.
// No input may read past the bytes, crash, or make a window larger than the screen.
#include <cstdint>
#include <cstdlib>

#include "platform/win/user/qtbridge.h"
#include "platform/win/user/windlg.h"

namespace {

BOOL Quiet(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::user::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const HWND dialog = CreateDialogIndirectSized(0, data, static_cast<DWORD>(size), 0, Quiet, 0);
    if (dialog) {
        RECT r;
        GetWindowRect(dialog, &r);
        if (r.right - r.left > GetSystemMetrics(SM_CXSCREEN) + 64) {
            std::abort();
        }
        DestroyWindow(dialog);
    }
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
    return 0;
}
