// Bounds the layer checks on what it is handed: templates against their buffer, creation
// data against its length, search starts and object sizes, and the tables' limits. Each
// case once read or wrote out of bounds, looped forever or made a window of 13 GB.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/lstring.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/controls/item_list.h"
#include "platform/win/user/windlg.h"
#include "recorder.h"

namespace {

using platform::user::controls::ItemList;
using platform::user::controls::ListItem;

// Little-endian template bytes.
struct Bytes {
    std::vector<BYTE> b;
    Bytes& Word(WORD w) {
        b.push_back(static_cast<BYTE>(w));
        b.push_back(static_cast<BYTE>(w >> 8));
        return *this;
    }
    Bytes& Dword(DWORD d) { return Word(static_cast<WORD>(d)).Word(static_cast<WORD>(d >> 16)); }
    Bytes& Byte(BYTE v) {
        b.push_back(v);
        return *this;
    }
    Bytes& Text(const char* t) {
        b.insert(b.end(), t, t + std::strlen(t) + 1);
        return *this;
    }
};

// A popup dialog of cx x cy dialog units with one item of class `cls` and its data.
std::vector<BYTE> Dialog(WORD cx, WORD cy, const char* cls, const std::vector<BYTE>& data) {
    Bytes t;
    t.Dword(WS_POPUP).Byte(1).Word(0).Word(0).Word(cx).Word(cy).Text("").Text("").Text("Big");
    t.Word(2).Word(2).Word(50).Word(20).Word(100).Dword(WS_CHILD | WS_VISIBLE).Text(cls).Text("");
    t.Byte(static_cast<BYTE>(data.size()));
    t.b.insert(t.b.end(), data.begin(), data.end());
    return t.b;
}

BOOL Quiet(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

class BoundsTest : public ::testing::Test {
  protected:
    testing_win::Recorder rec;
};

TEST_F(BoundsTest, ADialogIsNeverLargerThanTheScreen) {
    const std::vector<BYTE> t = Dialog(32767, 32767, "STATIC", {});
    const HWND dialog = CreateDialogIndirectSized(0, t.data(), static_cast<DWORD>(t.size()), 0, Quiet, 0);
    ASSERT_NE(dialog, 0);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_LE(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) + 64);  // the frame may add a border
    EXPECT_LE(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN) + 64);
    DestroyWindow(dialog);
}

// An MDI client item with one byte of creation data was read as a whole CLIENTCREATESTRUCT.
TEST_F(BoundsTest, ShortCreationDataIsNotReadPastItsEnd) {
    const std::vector<BYTE> t = Dialog(100, 80, "MDICLIENT", {0x42});
    const HWND dialog = CreateDialogIndirectSized(0, t.data(), static_cast<DWORD>(t.size()), 0, Quiet, 0);
    ASSERT_NE(dialog, 0);
    EXPECT_NE(GetDlgItem(dialog, 100), 0);
    DestroyWindow(dialog);
}

// The unsized forms read only within the memory block the template is in; bytes of unknown
// extent are refused.
TEST_F(BoundsTest, UnsizedTemplatesAreBoundedByTheirBlock) {
    const std::vector<BYTE> whole = Dialog(100, 80, "STATIC", {});
    const DWORD cut = static_cast<DWORD>(whole.size() - 3);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, cut);
    void* bytes = GlobalLock(block);
    std::memcpy(bytes, whole.data(), cut);
    EXPECT_EQ(CreateDialogIndirect(0, bytes, 0, Quiet), 0);         // truncated within its block
    EXPECT_EQ(CreateDialogIndirect(0, whole.data(), 0, Quiet), 0);  // no block: unknown size
    const BYTE menu[] = {0, 0, 0, 0, 0x80, 0, 1, 0, 'A'};           // the text's zero is missing
    std::memcpy(bytes, menu, sizeof menu);
    GlobalUnlock(block);
    GlobalReAlloc(block, sizeof menu, 0);
    EXPECT_EQ(LoadMenuIndirect(GlobalLock(block)), 0);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(BoundsTest, SearchStartsOutsideTheListSearchFromTheTop) {
    const HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW);
    for (const char* cls : {"LISTBOX", "COMBOBOX"}) {
        SCOPED_TRACE(cls);
        const bool list = std::strcmp(cls, "LISTBOX") == 0;
        const HWND box = CreateWindow(cls, "", WS_CHILD | (list ? 0 : CBS_DROPDOWNLIST), 0, 0, 100, 100,
                                      frame, static_cast<HMENU>(5), 0, nullptr);
        const UINT add = list ? LB_ADDSTRING : CB_ADDSTRING;
        const UINT find = list ? LB_FINDSTRING : CB_FINDSTRING;
        SendMessage(box, add, 0, reinterpret_cast<LPARAM>("alpha"));
        SendMessage(box, add, 0, reinterpret_cast<LPARAM>("beta"));
        for (WPARAM start : {WPARAM{0x7FFFFFFF}, static_cast<WPARAM>(-1), WPARAM{2}, ~WPARAM{0} - 1}) {
            EXPECT_EQ(SendMessage(box, find, start, reinterpret_cast<LPARAM>("beta")), 1) << start;
        }
        if (list) {
            EXPECT_EQ(SendMessage(box, LB_SELECTSTRING, 0x7FFFFFFF, reinterpret_cast<LPARAM>("al")), 0);
        }
    }
    DestroyWindow(frame);
}

TEST_F(BoundsTest, GetObjectRefusesANegativeSize) {
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    LOGPEN out{};
    EXPECT_EQ(GetObject(pen, -1, &out), 0);
    EXPECT_EQ(GetObject(pen, 2, &out), 2);  // a short size copies that much only
    DeleteObject(pen);
}

// With every menu handle taken, the next creation looped forever.
TEST_F(BoundsTest, AFullMenuTableAnswersZero) {
    std::vector<HMENU> made;
    for (HMENU m; (m = CreatePopupMenu()) != 0 && made.size() < 10000;) {
        made.push_back(m);
    }
    EXPECT_LT(made.size(), 10000u);
    EXPECT_EQ(CreateMenu(), 0);
    for (HMENU m : made) {
        DestroyMenu(m);
    }
    const HMENU again = CreatePopupMenu();
    EXPECT_NE(again, 0);
    DestroyMenu(again);
}

TEST_F(BoundsTest, AFullGdiTableAnswersZero) {
    std::vector<HBRUSH> made;
    for (HBRUSH b; (b = CreateSolidBrush(RGB(1, 1, 1))) != 0 && made.size() < 20000;) {
        made.push_back(b);
    }
    EXPECT_LT(made.size(), 20000u);
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), 0);
    for (HBRUSH b : made) {
        DeleteObject(b);
    }
}

// Sorted adds find their place through sort prefixes and lstrcmpi: the list reads back in
// lstrcmpi's order, equal texts in the order they came, accented texts among the others.
TEST_F(BoundsTest, ASortedListKeepsLstrcmpiOrder) {
    const HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW);
    const HWND list = CreateWindow("LISTBOX", "", WS_CHILD | LBS_SORT, 0, 0, 100, 100, frame,
                                   static_cast<HMENU>(4), 0, nullptr);
    std::mt19937 random(3);
    const char* const words[] = {"acteur", "Acteur", "\xC9mile", "emile", "Zo\xE9",
                                 "zoe",    "Abc",    "abc ",     "a"};
    std::vector<std::string> added;
    for (int i = 0; i < 3000; ++i) {
        std::string text = words[random() % std::size(words)];
        if (random() % 2) {
            text += " " + std::to_string(random() % 50) + "abcdefghijklmnop";
        }
        added.push_back(text);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    std::vector<std::string> read(added.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        char buffer[64];
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
        read[i] = buffer;
    }
    std::vector<std::string> expected = added;
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpi(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(read, expected);
    DestroyWindow(frame);
}

// The chunked item list against a plain vector, through inserts and deletions anywhere.
TEST(ItemListTest, BehavesAsAVectorThroughInsertsAndDeletions) {
    ItemList list;
    std::vector<std::string> model;
    std::mt19937 random(7);
    for (int step = 0; step < 5000; ++step) {
        if (model.empty() || random() % 3 != 0) {
            const std::size_t at = random() % (model.size() + 1);
            const std::string text = std::to_string(step);
            list.insert(at, ListItem{text, 0});
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), text);
        } else {
            const std::size_t at = random() % model.size();
            list.erase(at);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    ASSERT_EQ(list.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(list[i].text, model[i]) << i;
    }
    while (!list.empty()) {
        list.erase(0);
    }
    list.insert(0, ListItem{"x", 0});
    EXPECT_EQ(list[0].text, "x");
}

// Sorted insertions against a vector kept with std::upper_bound under lstrcmpi, through
// deletions anywhere (often of a chunk's first item): every returned index and the whole
// order agree. The texts mix those the sort keys decide, those they cannot (empty,
// accented, equal, longer than the key with the same start) and runs added in order.
TEST(ItemListTest, SortedInsertionsKeepLstrcmpiOrderThroughDeletions) {
    const auto before = [](const ListItem& a, const ListItem& b) {
        return lstrcmpi(a.text.c_str(), b.text.c_str()) < 0;
    };
    const auto textBefore = [](const std::string& a, const std::string& b) {
        return lstrcmpi(a.c_str(), b.c_str()) < 0;
    };
    const char* const words[] = {"acteur", "Acteur", "\xC9mile", "emile", "Zo\xE9", "zoe", "", "a",
                                 "Jean-Pierre Dupont de la Fontaine", "Jean Pierre Dupont de la Fontaine"};
    ItemList list;
    list.SetSorted(true);
    std::vector<std::string> model;
    std::mt19937 random(11);
    int ordered = 0;
    for (int step = 0; step < 20000; ++step) {
        if (!model.empty() && random() % 3 == 0) {
            const std::size_t at = random() % 4 == 0 ? 0 : random() % model.size();
            list.erase(at);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        std::string text;
        if (step % 1000 < 50) {  // a run after all others, of equal keys, one in ten out of order
            char number[16];
            std::snprintf(number, sizeof number, "%06d", step % 10 == 0 ? ordered - 5 : ordered++);
            text = std::string("zzzz zzzz zzzz ") + number;
        } else {
            text = words[random() % std::size(words)];
            if (random() % 2) {
                text += " " + std::to_string(random() % 100);
            }
        }
        const auto expected = std::upper_bound(model.begin(), model.end(), text, textBefore);
        const auto index = static_cast<std::size_t>(expected - model.begin());
        ASSERT_EQ(list.InsertSorted(ListItem{text, 0}, before), index) << step << " " << text;
        model.insert(expected, text);
    }
    ASSERT_EQ(list.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(list[i].text, model[i]) << i;
    }
}

}  // namespace
