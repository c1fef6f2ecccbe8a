// The about box "DIALOG_ABOUT" of resources/bobx.rc, read back with the platform's template
// reader, as the dialog host reads it: a custom-controls dialog with the Helv font and its
// controls at their places, the picture button naming the about box's bitmap.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win/kernel/module.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/kernel/templates.h"
#include "platform/win/user/winuser.h"
#include "resources/bwcc.h"

namespace {

constexpr int kOkButton = 1;  // the dialog's OK button

class AboutTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const HRSRC found = FindResource(PROGRAM_INSTANCE, "DIALOG_ABOUT", RT_DIALOG);
        ASSERT_NE(found, 0);
        loaded_ = LoadResource(PROGRAM_INSTANCE, found);
        const void* bytes = LockResource(loaded_);
        ASSERT_NE(bytes, nullptr);
        ASSERT_TRUE(ParseDialogTemplate(bytes, SizeofResource(PROGRAM_INSTANCE, found), about));
    }
    void TearDown() override {
        if (loaded_) {
            UnlockResource(loaded_);
            FreeResource(loaded_);
        }
    }
    // The one item of that id; a failure when there is none or several.
    const DialogItemTemplate* ById(int id) const {
        const DialogItemTemplate* found = nullptr;
        for (const DialogItemTemplate& item : about.items) {
            if (static_cast<int16_t>(item.id) == id) {
                EXPECT_EQ(found, nullptr) << "id " << id << " twice";
                found = &item;
            }
        }
        EXPECT_NE(found, nullptr) << "no id " << id;
        return found;
    }

    DialogTemplate about;

  private:
    HGLOBAL loaded_ = 0;
};

TEST_F(AboutTemplateTest, IsACustomControlsDialogWithTheHelvFont) {
    EXPECT_EQ(about.cx, 180);
    EXPECT_EQ(about.cy, 152);
    EXPECT_EQ(about.className, BORDLGCLASS);
    EXPECT_EQ(about.caption, "A propos de ...");
    EXPECT_EQ(about.menu, "");
    EXPECT_EQ(about.style & (DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION),
              DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION);
    EXPECT_TRUE(about.hasFont);
    EXPECT_EQ(about.pointSize, 8);
    EXPECT_EQ(about.face, "Helv");
    EXPECT_EQ(about.items.size(), 7u);
}

struct PlacedControl {
    const char* what;
    int id;
    const char* className;
    DWORD kind;  // BS_, BSS_ or SS_ kind in the low bits of the style
    int x, y, cx, cy;
};

// The controls of the about box, with their places and sizes in dialog units.
const PlacedControl kAboutControls[] = {
    {"OK button", kOkButton, BUTTON_CLASS, 0x0001 /* BS_DEFPUSHBUTTON */, 71, 117, 37, 23},
    {"picture button", 101, BUTTON_CLASS, 0x0000 /* BS_PUSHBUTTON */, 15, 16, 57, 63},
    {"left group frame", -1, SHADE_CLASS, BSS_GROUP, 8, 9, 71, 75},
    {"right group frame", -1, SHADE_CLASS, BSS_GROUP, 101, 10, 70, 76},
    {"horizontal line", -1, SHADE_CLASS, BSS_HDIP, 0, 100, 180, 2},
    {"product and version", 408, "STATIC", 0x0001 /* SS_CENTER */, 105, 41, 62, 8},
    {"credit text", 409, "STATIC", 0x0001 /* SS_CENTER */, 105, 59, 62, 8},
};

TEST_F(AboutTemplateTest, ControlsStandAtTheirPlaces) {
    for (const PlacedControl& c : kAboutControls) {
        SCOPED_TRACE(c.what);
        int matches = 0;
        for (const DialogItemTemplate& item : about.items) {
            if (static_cast<int16_t>(item.id) != c.id || item.x != c.x || item.y != c.y) {
                continue;
            }
            ++matches;
            EXPECT_EQ(item.cx, c.cx);
            EXPECT_EQ(item.cy, c.cy);
            EXPECT_EQ(item.className, c.className);
            EXPECT_EQ(item.style & 0x0F, c.kind);
            EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
        }
        EXPECT_EQ(matches, 1);
    }
}

TEST_F(AboutTemplateTest, ButtonsAreTheTextOkAndThePictureOfTheAboutBox) {
    const DialogItemTemplate* ok = ById(kOkButton);
    const DialogItemTemplate* picture = ById(101);
    ASSERT_TRUE(ok && picture);
    EXPECT_EQ(ok->text, "OK");
    EXPECT_EQ(ok->style & (BBS_BITMAP | WS_TABSTOP), WS_TABSTOP) << "a text button, reached with Tab";
    EXPECT_EQ(picture->style & BBS_BITMAP, static_cast<DWORD>(BBS_BITMAP));
    EXPECT_EQ(BBM_NORMAL + picture->id, 1101);
    EXPECT_NE(FindResource(PROGRAM_INSTANCE, MAKEINTRESOURCE(BBM_NORMAL + picture->id), RT_BITMAP), 0);
}

}  // namespace
