// The template readers of KERNEL on what tools/rc compiled into this test: every field
// comes back, and a template cut short anywhere is refused rather than over-read.
#include "platform/win/kernel/templates.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/kernel/module.h"
#include "platform/win/kernel/resource.h"
#include "tests/tools/rc/template_bytes.h"

namespace {

// The tests work on private copies of the compiled resources, so a copy can be cut to any length
// and handed to the parsers without touching the resource itself.
class ParsedTemplateTest : public ::testing::Test {
  protected:
    // Copies the bytes while the resource is locked, then unlocks and frees it, so the vector
    // stays valid afterwards. The name and type must belong to a resource compiled into this test.
    static std::vector<BYTE> Bytes(LPCSTR name, LPCSTR type) {
        const HRSRC found = FindResource(PROGRAM_INSTANCE, name, type);
        const HGLOBAL loaded = LoadResource(PROGRAM_INSTANCE, found);
        const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
        std::vector<BYTE> out(bytes, bytes + SizeofResource(PROGRAM_INSTANCE, found));
        UnlockResource(loaded);
        FreeResource(loaded);
        return out;
    }
};

TEST_F(ParsedTemplateTest, DialogFieldsComeBack) {
    const std::vector<BYTE> bytes = Bytes("DIALOG_DONNEESRFK7", RT_DIALOG);
    DialogTemplate dialog;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), static_cast<DWORD>(bytes.size()), dialog));
    EXPECT_EQ(dialog.style, 0x50CE0040u);
    EXPECT_EQ(dialog.cx, 312);
    EXPECT_EQ(dialog.cy, 89);
    EXPECT_EQ(dialog.caption, " D o n n \xE9 e s   K 7 ");
    EXPECT_TRUE(dialog.hasFont);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.face, "Helv");
    ASSERT_EQ(dialog.items.size(), 8u);
    EXPECT_EQ(dialog.items[0].className, "STATIC");
    // An id of -1 is stored in 16 bits and comes back unsigned, as 0xFFFF.
    EXPECT_EQ(dialog.items[0].id, 0xFFFF);
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, \xE9f
    // would be read as one escape.
    EXPECT_EQ(dialog.items[0].text,
              " R\xE9"
              "f\xE9rence");
    // Classes named by text come back as written, while predefined ones are stored as one byte
    // (0x82, 0x80) and come back as STATIC and BUTTON.
    EXPECT_EQ(dialog.items[4].className, "BorShade");
    EXPECT_EQ(dialog.items[5].className, "BorBtn");
    EXPECT_EQ(dialog.items[5].x, 10);
    EXPECT_EQ(dialog.items[5].cy, 24);
    EXPECT_EQ(dialog.items[6].className, "BUTTON");
    EXPECT_EQ(dialog.items[7].text, "cover");

    DialogTemplate status;
    const std::vector<BYTE> plain = Bytes("STATUS", RT_DIALOG);
    ASSERT_TRUE(ParseDialogTemplate(plain.data(), static_cast<DWORD>(plain.size()), status));
    // Whether a font follows depends on style bit 0x40 (DS_SETFONT): 0x50CE0040 above has it, the
    // style of STATUS does not.
    EXPECT_FALSE(status.hasFont);
    EXPECT_EQ(status.className, "BorDlg");
    // at() throws if the second item is absent, where [] would read out of bounds; no size check
    // comes before it.
    EXPECT_EQ(status.items.at(1).id, 103);
}

TEST_F(ParsedTemplateTest, MenuLevelsComeBack) {
    const std::vector<BYTE> bytes = Bytes(MAKEINTRESOURCE(800), RT_MENU);
    std::vector<MenuTemplateItem> menu;
    ASSERT_TRUE(ParseMenuTemplate(bytes.data(), static_cast<DWORD>(bytes.size()), menu));
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_TRUE(menu[0].IsPopup());
    EXPECT_EQ(menu[1].text, "\b&Aide");
    ASSERT_EQ(menu[1].items.size(), 3u);
    EXPECT_EQ(menu[1].items[0].id, 131);
    EXPECT_TRUE(menu[1].items[1].IsSeparator());
    // Masked because the last item of a level also carries the end flag 0x80, so the whole value
    // here is 0x81.
    EXPECT_EQ(menu[1].items[2].flags & 0x01, 0x01);  // GRAYED
}

TEST_F(ParsedTemplateTest, EveryShortenedTemplateIsRefused) {
    for (const auto& [name, type] :
         {std::pair{"DIALOG_DONNEESRFK7", RT_DIALOG}, std::pair{"STATUS", RT_DIALOG}}) {
        const std::vector<BYTE> bytes = Bytes(name, type);
        // Stops one byte short of the full size, since the whole template is valid. At size 0 the
        // vector is empty and its data() may be null, so the parser must refuse by size before it
        // reads.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + size);  // exact size: no slack to read
            DialogTemplate dialog;
            EXPECT_FALSE(ParseDialogTemplate(cut.data(), static_cast<DWORD>(size), dialog))
                << name << " " << size;
        }
    }
    const std::vector<BYTE> bytes = Bytes(MAKEINTRESOURCE(800), RT_MENU);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + size);
        std::vector<MenuTemplateItem> menu;
        EXPECT_FALSE(ParseMenuTemplate(cut.data(), static_cast<DWORD>(size), menu)) << size;
    }
}

TEST_F(ParsedTemplateTest, OrdinalNamesAndUnknownClassBytes) {
    TemplateBytes t;
    // Style bit 0x40 is clear, so no point size and face follow the caption. The rest is one item,
    // position 0, 0 and size 10 by 10.
    t.Dword(0x80000000).Byte(1).Word(0).Word(0).Word(10).Word(10);
    // The byte 0xFF says that a 16-bit number stands in place of a text, so 800 comes back as
    // "#800". An empty class name and the caption "T" follow.
    t.Byte(0xFF).Word(800).Text("").Text("T");  // menu by number
    // Position 1, 2, size 3, 4 and id 5, then the style. Class byte 0x99 is none of the predefined
    // 0x80 to 0x85 and is expected to read as STATIC. The text is number 1101, and the last part
    // is a length of 2 with the creation data 7, 8.
    t.Word(1)
        .Word(2)
        .Word(3)
        .Word(4)
        .Word(5)
        .Dword(0x50000003)
        .Byte(0x99)
        .Byte(0xFF)
        .Word(1101)
        .Byte(2)
        .Byte(7)
        .Byte(8);
    DialogTemplate dialog;
    ASSERT_TRUE(ParseDialogTemplate(t.bytes.data(), static_cast<DWORD>(t.bytes.size()), dialog));
    EXPECT_EQ(dialog.menu, "#800");
    ASSERT_EQ(dialog.items.size(), 1u);
    EXPECT_EQ(dialog.items[0].className, "STATIC");
    EXPECT_EQ(dialog.items[0].text, "#1101");
    EXPECT_EQ(dialog.items[0].creationData, (std::vector<BYTE>{7, 8}));

    TemplateBytes nested;
    nested.Word(0).Word(0);
    for (int i = 0; i < 20; ++i) {
        // Each entry is a pop-up (0x10) and the last of its level (0x80), so the next one lies
        // inside it and 20 rounds give 20 levels.
        nested.Word(0x10 | 0x80).Text("p");  // pop-ups nested beyond any real menu
    }
    std::vector<MenuTemplateItem> menu;
    EXPECT_FALSE(ParseMenuTemplate(nested.bytes.data(), static_cast<DWORD>(nested.bytes.size()), menu));
}

}  // namespace
