// Resources compiled by tools/rc into this program, loaded as menus, bitmaps, cursors and
// icons; a missing name loads nothing.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMenuBar>

#include "platform/win/kernel/module.h"
#include "recorder.h"

namespace {

using testing_win::Recorder;

// Resources are loaded from the program's own instance, by name or by number, and checked both
// through the Windows calls and through the Qt objects behind the handles. Each test also asks for
// something absent and expects 0. Text reads one menu item, with flags that say whether `item` is
// a position or a command; its buffer cuts the text at 63 characters.
std::string Text(HMENU m, UINT item, UINT flags) {
    char buffer[64];
    GetMenuString(m, item, buffer, sizeof buffer, flags);
    return buffer;
}

class ResourceTest : public ::testing::Test {
  protected:
    // Needed even by a test that makes no window through it: the constructor sets up the
    // application and registers the window classes.
    Recorder rec;
    const HINSTANCE self = PROGRAM_INSTANCE;
};

TEST_F(ResourceTest, MenusLoadByNameAndByNumber) {
    const HMENU flot = LoadMenu(self, "flotmenu");
    ASSERT_NE(flot, 0) << "names ignore case";
    const HMENU popup = GetSubMenu(flot, 0);
    ASSERT_EQ(GetMenuItemCount(popup), 5);
    EXPECT_EQ(GetMenuItemID(popup, 4), 3u);
    // Looks up by command number 3 the item that the line above found at position 4.
    EXPECT_TRUE(GetMenuState(popup, 3, MF_BYCOMMAND) & MF_GRAYED);
    // No window owns this menu, so it is destroyed by hand, unlike `main` below, which goes with
    // its frame.
    DestroyMenu(flot);

    const HMENU main = LoadMenu(self, MAKEINTRESOURCE(800));
    ASSERT_NE(main, 0);
    // The literal is split because a hex escape would take the following "e" as one more digit.
    EXPECT_EQ(Text(main, 1, MF_BYPOSITION),
              "&Donn\xE9"
              "es");
    EXPECT_EQ(Text(main, 2, MF_BYPOSITION), "\b&Aide");
    const HWND frame = CreateWindow(Recorder::kClass, "Bobinex", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, main,
                                    self, nullptr);
    auto* bar = platform::user::OuterWidget(frame)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // The single byte E9 of the resource text must have become a Unicode é on the Qt side.
    EXPECT_EQ(bar->actions()[1]->text(), QString::fromUtf8("&Données"));
    DestroyWindow(frame);
    EXPECT_EQ(GetMenuItemCount(main), -1) << "a frame's menu goes with it";
    EXPECT_EQ(LoadMenu(self, "NOSUCHMENU"), 0);
}

TEST_F(ResourceTest, BitmapsLoadAtTheirSizeWithTheirPixels) {
    const HBITMAP film = LoadBitmap(self, "Film");
    ASSERT_NE(film, 0);
    BITMAP bm{};
    GetObject(film, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 24);
    EXPECT_EQ(bm.bmHeight, 16);
    EXPECT_EQ(platform::user::BitmapImage(film)->pixel(0, 5), qRgb(0, 0, 160));
    EXPECT_EQ(platform::user::BitmapImage(film)->pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(LoadBitmap(self, MAKEINTRESOURCE(998)), 0) << "a missing bitmap";
    EXPECT_EQ(LoadBitmap(self, "FLOTMENU"), 0) << "a name of another type";
    DeleteObject(film);
}

TEST_F(ResourceTest, CursorsKeepTheirHotspotAndIconsBecomeTheFramesIcon) {
    const HCURSOR split = LoadCursor(self, MAKEINTRESOURCE(1000));
    ASSERT_NE(split, 0);
    const HWND w = rec.Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetCapture(w);
    SetCursor(split);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->hotSpot(), QPoint(7, 8));
    EXPECT_EQ(QApplication::overrideCursor()->pixmap().size(), QSize(16, 16));
    ReleaseCapture();
    EXPECT_EQ(LoadCursor(self, "CURSOR_9"), 0);
    EXPECT_NE(LoadCursor(self, IDC_WAIT), 0) << "a standard cursor by its number";

    const HICON icon = LoadIcon(self, "bobx");
    ASSERT_NE(icon, 0);
    // The icon is set on the class, yet a window that already exists must show it.
    SetClassWord(w, GCW_HICON, icon);
    EXPECT_FALSE(platform::user::OuterWidget(w)->windowIcon().isNull());
}

}  // namespace
