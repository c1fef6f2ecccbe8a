// The program's resource script resources/bobx.rc, compiled into this test by the build and
// read back through KERNEL's registry and the window layer's loaders: every picture maps to
// its file, the menus carry their commands, the about box its controls.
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
#include "resources/bwcc.h"

namespace {

constexpr int kIdOk = 1;  // the platform's IDOK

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

// ---------------------------------------------------------------------------------------
// The about box's template, read field by field as the dialog host reads it.

struct Item {
    int x, y, cx, cy;
    int id;  // signed: -1 for statics without an id
    uint32_t style;
    int classByte;  // 0x80-0x85, or 0 with className
    std::string className, text;
};

struct Template {
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string menu, className, caption, face;
    int pointSize = 0;
    std::vector<Item> items;
    bool complete = false;  // every byte read, none left over
};

class Reader {
  public:
    explicit Reader(const Bytes& bytes) : b_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == b_.size(); }
    int Byte() {
        if (pos_ >= b_.size()) {
            ok_ = false;
            return 0;
        }
        return b_[pos_++];
    }
    int Word() { return Byte() | (Byte() << 8); }
    uint32_t Dword() { return Word() | (static_cast<uint32_t>(Word()) << 16); }
    std::string Text() {
        std::string s;
        for (int c = Byte(); c != 0 && ok_; c = Byte()) {
            s += static_cast<char>(c);
        }
        return s;
    }
    std::string TextAfter(int first) {
        std::string s(1, static_cast<char>(first));
        return first == 0 ? std::string() : s + Text();
    }

  private:
    const Bytes& b_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

Template Parse(const Bytes& bytes) {
    Reader r(bytes);
    Template t;
    t.style = r.Dword();
    const int count = r.Byte();
    t.x = r.Word(), t.y = r.Word(), t.cx = r.Word(), t.cy = r.Word();
    t.menu = r.Text(), t.className = r.Text(), t.caption = r.Text();
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        t.face = r.Text();
    }
    for (int i = 0; i < count && r.ok(); ++i) {
        Item item{};
        item.x = r.Word(), item.y = r.Word(), item.cx = r.Word(), item.cy = r.Word();
        item.id = static_cast<int16_t>(r.Word());
        item.style = r.Dword();
        const int first = r.Byte();
        if (first >= 0x80) {
            item.classByte = first;
        } else {
            item.className = r.TextAfter(first);
        }
        item.text = r.Text();
        for (int n = r.Byte(); n > 0; --n) {
            r.Byte();
        }
        t.items.push_back(item);
    }
    t.complete = r.ok() && r.atEnd() && static_cast<int>(t.items.size()) == count;
    return t;
}

TEST_F(BobxResourcesTest, AboutBoxIsACustomControlsDialogWithTheHelvFont) {
    const Template t = Parse(Read("DIALOG_ABOUT", RT_DIALOG));
    ASSERT_TRUE(t.complete);
    EXPECT_EQ(t.cx, 180);
    EXPECT_EQ(t.cy, 152);
    EXPECT_EQ(t.className, BORDLGCLASS);
    EXPECT_EQ(t.caption, "A propos de ...");
    EXPECT_EQ(t.menu, "");
    EXPECT_EQ(t.style & (DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION),
              DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION);
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.face, "Helv");
    EXPECT_EQ(t.items.size(), 7u);
}

struct PlacedControl {
    const char* what;
    int id;
    const char* className;  // nullptr: the predefined STATIC class
    uint32_t kind;          // BS_ or BSS_ kind in the low bits of the style, or SS_CENTER
    int x, y, cx, cy;
};

// The controls of the about box, with their places and sizes in dialog units.
const PlacedControl kAboutControls[] = {
    {"OK button", kIdOk, BUTTON_CLASS, 0x0001 /* BS_DEFPUSHBUTTON */, 71, 117, 37, 23},
    {"picture button", 101, BUTTON_CLASS, 0x0000 /* BS_PUSHBUTTON */, 15, 16, 57, 63},
    {"left group frame", -1, SHADE_CLASS, BSS_GROUP, 8, 9, 71, 75},
    {"right group frame", -1, SHADE_CLASS, BSS_GROUP, 101, 10, 70, 76},
    {"horizontal line", -1, SHADE_CLASS, BSS_HDIP, 0, 100, 180, 2},
    {"product and version", 408, nullptr, 0x0001 /* SS_CENTER */, 105, 41, 62, 8},
    {"credit text", 409, nullptr, 0x0001 /* SS_CENTER */, 105, 59, 62, 8},
};

TEST_F(BobxResourcesTest, AboutBoxControlsStandAtTheirPlaces) {
    const Template t = Parse(Read("DIALOG_ABOUT", RT_DIALOG));
    ASSERT_TRUE(t.complete);
    for (const PlacedControl& c : kAboutControls) {
        SCOPED_TRACE(c.what);
        int matches = 0;
        for (const Item& item : t.items) {
            if (item.id != c.id || item.x != c.x || item.y != c.y) {
                continue;
            }
            ++matches;
            EXPECT_EQ(item.cx, c.cx);
            EXPECT_EQ(item.cy, c.cy);
            if (c.className) {
                EXPECT_EQ(item.className, c.className);
            } else {
                EXPECT_EQ(item.classByte, 0x82);
            }
            EXPECT_EQ(item.style & 0x0F, c.kind);
            EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
        }
        EXPECT_EQ(matches, 1);
    }
}

TEST_F(BobxResourcesTest, AboutBoxButtonsAreTheTextOkAndThePicture1101) {
    const Template t = Parse(Read("DIALOG_ABOUT", RT_DIALOG));
    ASSERT_TRUE(t.complete);
    const Item* ok = nullptr;
    const Item* picture = nullptr;
    for (const Item& item : t.items) {
        ok = item.id == kIdOk ? &item : ok;
        picture = item.id == 101 ? &item : picture;
    }
    ASSERT_TRUE(ok && picture);
    EXPECT_EQ(ok->text, "OK");
    EXPECT_EQ(ok->style & (BBS_BITMAP | WS_TABSTOP), static_cast<uint32_t>(WS_TABSTOP));
    EXPECT_EQ(picture->style & BBS_BITMAP, static_cast<uint32_t>(BBS_BITMAP));
    EXPECT_EQ(BBM_NORMAL + picture->id, 1101) << "the picture the button names is the about box's";
    EXPECT_NE(FindResource(PROGRAM_INSTANCE, MAKEINTRESOURCE(BBM_NORMAL + picture->id), RT_BITMAP), 0);
}

}  // namespace
