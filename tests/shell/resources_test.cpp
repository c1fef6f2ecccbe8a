// The program's resource script resources/bobx.rc, compiled into this test by the build and
// read back through KERNEL's registry and the window layer's loaders: every picture maps to
// its file, the menus carry their commands. The about box: about_template_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/kernel/module.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/user/wingdi.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A resource name given as text or as a number.
struct Name {
    Name(const char* t) : text(t) {}
    Name(int n) : number(n) {}
    const char* text = nullptr;
    int number = 0;
    LPCSTR get() const { return text ? text : MAKEINTRESOURCE(number); }
};

std::ostream& operator<<(std::ostream& out, const Name& n) {
    return n.text ? out << n.text : out << n.number;
}

class BobxResourcesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (HGLOBAL loaded : loaded_) {
            FreeResource(loaded);
        }
    }

    // The resource's bytes; empty (with a failure) when it is missing.
    Bytes Read(LPCSTR name, LPCSTR type) {
        const HRSRC found = FindResource(PROGRAM_INSTANCE, name, type);
        if (found == 0) {
            ADD_FAILURE() << "resource not found";
            return {};
        }
        const HGLOBAL loaded = LoadResource(PROGRAM_INSTANCE, found);
        loaded_.push_back(loaded);
        const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
        if (bytes == nullptr) {
            ADD_FAILURE() << "resource not loaded";
            return {};
        }
        Bytes out(bytes, bytes + SizeofResource(PROGRAM_INSTANCE, found));
        UnlockResource(loaded);
        return out;
    }

    // An image file of resources/.
    static Bytes Picture(const std::string& file) {
        std::ifstream in(std::string(BOBX_RESOURCES_DIR) + "/" + file, std::ios::binary);
        EXPECT_TRUE(in.good()) << file;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<HGLOBAL> loaded_;
};

// ---------------------------------------------------------------------------------------
// Pictures

struct PictureCase {
    LPCSTR type;
    Name name;
    const char* file;
    int hotX = 0, hotY = 0;  // cursors only
};

std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.name << " from " << c.file;
}

class BobxPictureTest : public BobxResourcesTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BobxPictureTest, HoldsItsFileAndLoads) {
    const PictureCase& c = GetParam();
    Bytes expected = Picture(c.file);
    ASSERT_FALSE(expected.empty());
    if (c.type == RT_CURSOR) {
        const Bytes hotspot{static_cast<uint8_t>(c.hotX), 0, static_cast<uint8_t>(c.hotY), 0};
        expected.insert(expected.begin(), hotspot.begin(), hotspot.end());
    }
    EXPECT_EQ(Read(c.name.get(), c.type), expected);

    if (c.type == RT_BITMAP) {
        const HBITMAP bitmap = LoadBitmap(PROGRAM_INSTANCE, c.name.get());
        EXPECT_NE(bitmap, 0);
        DeleteObject(bitmap);
    } else if (c.type == RT_ICON) {
        const HICON icon = LoadIcon(PROGRAM_INSTANCE, c.name.get());
        EXPECT_NE(icon, 0);
        DestroyIcon(icon);
    } else {
        const HCURSOR cursor = LoadCursor(PROGRAM_INSTANCE, c.name.get());
        EXPECT_NE(cursor, 0);
        DestroyCursor(cursor);
    }
}

INSTANTIATE_TEST_SUITE_P(Icons, BobxPictureTest,
                         ::testing::Values(PictureCase{RT_ICON, {"bobx"}, "icon_bobx.png"},
                                           PictureCase{RT_ICON, {"cover"}, "icon_cover.png"},
                                           PictureCase{RT_ICON, {"film"}, "icon_film.png"},
                                           PictureCase{RT_ICON, {"actress"}, "icon_actress.png"},
                                           PictureCase{RT_ICON, {"chair"}, "icon_chair.png"},
                                           PictureCase{RT_ICON, {"clap"}, "icon_clap.png"}));

INSTANTIATE_TEST_SUITE_P(Bitmaps, BobxPictureTest,
                         ::testing::Values(PictureCase{RT_BITMAP, {998}, "bmp_998.png"},
                                           PictureCase{RT_BITMAP, {1101}, "bmp_1101.png"},
                                           PictureCase{RT_BITMAP, {7250}, "bmp_7250.png"},
                                           PictureCase{RT_BITMAP, {7251}, "bmp_7251.png"},
                                           PictureCase{RT_BITMAP, {7252}, "bmp_7252.png"},
                                           PictureCase{RT_BITMAP, {7253}, "bmp_7253.png"},
                                           PictureCase{RT_BITMAP, {7254}, "bmp_7254.png"},
                                           PictureCase{RT_BITMAP, {7255}, "bmp_7255.png"},
                                           PictureCase{RT_BITMAP, {"BobX"}, "bmp_bobx.png"},
                                           PictureCase{RT_BITMAP, {"Film"}, "bmp_film.png"},
                                           PictureCase{RT_BITMAP, {"Chair"}, "bmp_chair.png"},
                                           PictureCase{RT_BITMAP, {"Actress"}, "bmp_actress.png"},
                                           PictureCase{RT_BITMAP, {"Clap"}, "bmp_clap.png"}));

INSTANTIATE_TEST_SUITE_P(Cursors, BobxPictureTest,
                         ::testing::Values(PictureCase{RT_CURSOR, {1000}, "cur_1000.png", 15, 15},
                                           PictureCase{RT_CURSOR, {"CURSOR_1"}, "cur_1.png", 0, 0},
                                           PictureCase{RT_CURSOR, {"CURSOR_2"}, "cur_2.png", 15, 15}));

struct BitmapSizeCase {
    Name name;
    int width, height;
};

class BobxBitmapSizeTest : public BobxResourcesTest, public ::testing::WithParamInterface<BitmapSizeCase> {};

// The sizes the pictures were drawn at: the tool bar's fit its 27 x 22 buttons, the menu
// pictures carry a caption under the picture, 1101 fills the about box's picture button.
TEST_P(BobxBitmapSizeTest, LoadsAtItsDrawnSize) {
    const BitmapSizeCase& c = GetParam();
    const HBITMAP bitmap = LoadBitmap(PROGRAM_INSTANCE, c.name.get());
    BITMAP bm{};
    ASSERT_NE(GetObject(bitmap, sizeof bm, &bm), 0) << c.name;
    EXPECT_EQ(bm.bmWidth, c.width) << c.name;
    EXPECT_EQ(bm.bmHeight, c.height) << c.name;
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(All, BobxBitmapSizeTest,
                         ::testing::Values(BitmapSizeCase{{998}, 8, 8}, BitmapSizeCase{{1101}, 100, 110},
                                           BitmapSizeCase{{7250}, 20, 16}, BitmapSizeCase{{7251}, 20, 16},
                                           BitmapSizeCase{{7252}, 20, 16}, BitmapSizeCase{{7253}, 20, 16},
                                           BitmapSizeCase{{7254}, 20, 16}, BitmapSizeCase{{7255}, 20, 16},
                                           BitmapSizeCase{{"BobX"}, 48, 32}, BitmapSizeCase{{"Film"}, 48, 32},
                                           BitmapSizeCase{{"Chair"}, 48, 32},
                                           BitmapSizeCase{{"Actress"}, 48, 32},
                                           BitmapSizeCase{{"Clap"}, 48, 32}));

// ---------------------------------------------------------------------------------------
// Menus

struct Command {
    std::string text;  // CP1252
    UINT id;
};
struct Popup {
    std::string title;
    std::vector<Command> items;
};

std::string MenuText(HMENU menu, int position) {
    char buffer[128] = {};
    GetMenuString(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
}

// The menu bar as loaded: each pop-up's title with its commands (separators as id 0, no text).
std::vector<Popup> Bar(HMENU menu) {
    std::vector<Popup> out;
    for (int p = 0; p < GetMenuItemCount(menu); ++p) {
        Popup popup{MenuText(menu, p), {}};
        const HMENU sub = GetSubMenu(menu, p);
        EXPECT_NE(sub, 0) << "item " << p << " of the bar is not a pop-up";
        for (int i = 0; i < GetMenuItemCount(sub); ++i) {
            const bool separator = GetMenuState(sub, i, MF_BYPOSITION) & MF_SEPARATOR;
            popup.items.push_back(separator ? Command{"", 0}
                                            : Command{MenuText(sub, i), GetMenuItemID(sub, i)});
        }
        out.push_back(popup);
    }
    return out;
}

bool operator==(const Command& a, const Command& b) {
    return a.text == b.text && a.id == b.id;
}
bool operator==(const Popup& a, const Popup& b) {
    return a.title == b.title && a.items == b.items;
}
std::ostream& operator<<(std::ostream& out, const Popup& p) {
    out << "[" << p.title << ":";
    for (const Command& c : p.items) {
        out << " " << c.text << "=" << c.id;
    }
    return out << "]";
}

TEST_F(BobxResourcesTest, FrameMenuHasFivePopupsWithTheirCommands) {
    const HMENU menu = LoadMenu(PROGRAM_INSTANCE, MAKEINTRESOURCE(800));
    ASSERT_NE(menu, 0);
    const std::vector<Popup> expected = {
        {"&Fichier", {{"&Quitter", 101}}},
        {"&Données",
         {{"&K7", 110}, {"&Films", 111}, {"&Réalisateurs", 112}, {"&Acteurs", 113}, {"&Genres", 114}}},
        {"&ExpImp", {{"&Export", 151}, {"&Import", 152}}},
        {"&Liste", {{"&K7 vidéos", 121}, {"Con&figurer l'imprimante ...", 122}}},
        {"\b&Aide", {{"&A propos de ...", 131}}},
    };
    EXPECT_EQ(Bar(menu), expected);
    EXPECT_EQ(GetMenuState(GetSubMenu(menu, 1), 0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED),
              0u)
        << "items start enabled and unchecked";
    DestroyMenu(menu);
}

TEST_F(BobxResourcesTest, PictureMenuHasFivePlaceholdersBetweenSeparators) {
    const HMENU menu = LoadMenu(PROGRAM_INSTANCE, "FLOTMENU");
    ASSERT_NE(menu, 0);
    const std::vector<Popup> bar = Bar(menu);
    ASSERT_EQ(bar.size(), 1u);
    const std::vector<Command> expected = {{"Item1", 1}, {"", 0},      {"Item2", 2},
                                           {"", 0},      {"Item3", 3}, {"", 0},
                                           {"Item4", 4}, {"", 0},      {"Item5", 5}};
    EXPECT_EQ(bar[0].items, expected);
    DestroyMenu(menu);
}

}  // namespace
