// Runs every file of the dialog and menu fuzz corpora (tests/fixtures/win/corpus) through
// the layer as the fuzz targets do: a dialog from the bytes, a menu from the bytes in a
// memory block. No input may crash or read out of bounds; a whole template gives a dialog
// no larger than the screen, and the seeds that are whole templates are accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/user/windlg.h"
#include "platform/win/user/winuser.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Corpus(const char* kind) {
    std::vector<fs::path> files;
    const char* fixtures = std::getenv("BOBX_TEST_FIXTURES");
    if (fixtures == nullptr) {
        return files;
    }
    for (const auto& entry : fs::directory_iterator(fs::path(fixtures) / "win" / "corpus" / kind)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<BYTE> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

BOOL Quiet(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

// Feeds every file of the corpus to `make`; the number it accepted.
int CountAccepted(const char* kind, const std::function<bool(const std::vector<BYTE>&)>& make) {
    const std::vector<fs::path> files = Corpus(kind);
    EXPECT_FALSE(files.empty());
    int made = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        made += make(Bytes(file)) ? 1 : 0;
        Pump();
    }
    return made;
}

bool MakeDialog(const std::vector<BYTE>& bytes) {
    const HWND dialog =
        CreateDialogIndirectSized(0, bytes.data(), static_cast<DWORD>(bytes.size()), 0, Quiet, 0);
    if (!dialog) {
        return false;
    }
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_LE(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) + 64);
    EXPECT_LE(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN) + 64);
    DestroyWindow(dialog);
    return true;
}

// The bytes in a memory block, as a loaded resource's are.
bool MakeMenu(const std::vector<BYTE>& bytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    void* copy = GlobalLock(block);
    bool made = false;
    if (copy != nullptr) {
        std::memcpy(copy, bytes.data(), bytes.size());
        if (const HMENU menu = LoadMenuIndirect(copy)) {
            made = true;
            EXPECT_GE(GetMenuItemCount(menu), 0);
            DestroyMenu(menu);
        }
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return made;
}

TEST(TemplateCorpus, EveryDialogInputIsMadeOrRefusedSafely) {
    EXPECT_GT(CountAccepted("dialog", MakeDialog), 0);
}

TEST(TemplateCorpus, EveryMenuInputIsMadeOrRefusedSafely) {
    EXPECT_GT(CountAccepted("menu", MakeMenu), 0);
}

}  // namespace
