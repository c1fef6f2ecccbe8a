// Menus: templates, editing by position and command, picture items, the frame's bar with
// its right-hand menu, pop-ups tracked at a point, system menus and WM_COMMAND.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <string>

#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;

// A menu template written item by item.
class Template {
  public:
    // A template opens with two zero words, and the first item follows them directly.
    Template() { Word(0), Word(0); }
    // A pop-up has no id word, just flags and text. The items written after it are its contents,
    // up to the one that carries MF_END.
    Template& Popup(const std::string& text, WORD flags = 0) { return Word(MF_POPUP | flags).Text(text); }
    // An ordinary item is its flags, its id and its text, in that order.
    Template& Item(WORD id, const std::string& text, WORD flags = 0) {
        return Word(flags).Word(id).Text(text);
    }
    // A separator has no mark of its own: it is an item with id 0 and an empty text.
    Template& Separator(WORD flags = 0) { return Word(flags).Word(0).Text(""); }
    // The reference lasts as long as the template does; FlotMenu returns a copy.
    const std::string& bytes() const { return bytes_; }

  private:
    // Writes the low byte first: MF_POPUP | MF_END is 0x0090 and becomes 90 00.
    Template& Word(WORD w) {
        bytes_ += static_cast<char>(w & 0xFF);
        bytes_ += static_cast<char>(w >> 8);
        return *this;
    }
    // The terminating zero is part of the format. The bytes thus contain zeros, so their length
    // has to come from size() and not from a search for the terminator.
    Template& Text(const std::string& t) {
        bytes_ += t;
        bytes_ += '\0';
        return *this;
    }
    std::string bytes_;
};

// The picture menu of the MDI client: one pop-up of five items between separators.
std::string FlotMenu() {
    // MF_END appears twice, once for each level: on "Flot" it ends the bar, on "Item5" it ends the
    // pop-up. Five items and four separators make nine positions, with the separators at the odd
    // ones.
    Template t;
    t.Popup("Flot", MF_END)
        .Item(1, "Item1")
        .Separator()
        .Item(2, "Item2")
        .Separator()
        .Item(3, "Item3")
        .Separator()
        .Item(4, "Item4", MF_GRAYED)
        .Separator()
        .Item(5, "Item5", MF_END | MF_CHECKED);
    return t.bytes();
}

// Encodes a plain image as PNG in memory and decodes it again, so the handle is made from bytes as
// a resource's would be. The caller deletes it with DeleteObject.
HBITMAP Picture(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return platform::user::DecodeBitmap(png.constData(), static_cast<DWORD>(png.size()));
}

// The flags decide whether `item` is a position or a command id. Texts are cut at 63 characters.
std::string Text(HMENU m, UINT item, UINT flags) {
    char buffer[64];
    GetMenuString(m, item, buffer, sizeof buffer, flags);
    return buffer;
}

// Members are initialised in the order they are declared, so the recorder must stay ahead of the
// frame that it makes.
class MenuTest : public ::testing::Test {
  protected:
    Recorder rec;
    HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {0, 0, 400, 300});
    // Pumps first, because the commands are posted and are not recorded until dispatched. It
    // returns the ids from all the WM_COMMAND messages the recorder holds, oldest first.
    std::vector<WPARAM> Commands() {
        Pump();
        std::vector<WPARAM> out;
        for (const MSG& m : rec.Raw()) {
            if (m.message == WM_COMMAND) {
                out.push_back(m.wParam);
            }
        }
        return out;
    }
};

TEST_F(MenuTest, ATemplateDecodesIntoPopupsItemsAndStates) {
    const std::string bytes = FlotMenu();
    const HMENU menu = platform::user::DecodeMenu(bytes.data(), static_cast<DWORD>(bytes.size()));
    ASSERT_NE(menu, 0);
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(Text(menu, 0, MF_BYPOSITION), "Flot");
    const HMENU popup = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(popup), 9);
    EXPECT_EQ(GetMenuItemID(popup, 0), 1u);
    EXPECT_EQ(GetMenuItemID(popup, 8), 5u);
    EXPECT_TRUE(GetMenuState(popup, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(popup, 4, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(menu, 5, MF_BYCOMMAND) & MF_CHECKED) << "by command, searching the pop-ups";
    EXPECT_EQ(Text(menu, 3, MF_BYCOMMAND), "Item3");
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(popup), -1) << "pop-ups go with their menu";
}

TEST_F(MenuTest, MalformedTemplatesAreRefused) {
    const std::string bytes = FlotMenu();
    // The cuts fall inside the header (2 of its 4 bytes), inside the title (header, flags and the
    // "F" of "Flot" make 7), and just before the last terminator.
    for (std::size_t cut : {std::size_t{2}, std::size_t{7}, bytes.size() - 1}) {
        EXPECT_EQ(platform::user::DecodeMenu(bytes.data(), static_cast<DWORD>(cut)), 0) << cut;
    }
    // Both items are complete here; what is wrong is that the bytes run out before an item marked
    // as the last.
    Template unterminated;
    unterminated.Item(1, "a").Item(2, "b");  // no MF_END
    EXPECT_EQ(platform::user::DecodeMenu(unterminated.bytes().data(),
                                         static_cast<DWORD>(unterminated.bytes().size())),
              0);
}

TEST_F(MenuTest, ModifyMenuTurnsItemsIntoPictures) {
    const std::string bytes = FlotMenu();
    const HMENU menu = platform::user::DecodeMenu(bytes.data(), static_cast<DWORD>(bytes.size()));
    const HMENU popup = GetSubMenu(menu, 0);
    const HBITMAP film = Picture(48, 32, Qt::blue);
    ASSERT_NE(film, 0);
    // The search by command starts at the bar and finds item 2 in the pop-up. With MF_BITMAP the
    // last argument is a bitmap handle and not a text. The item also changes id, from 2 to 111,
    // which is why the same call fails the second time.
    ASSERT_TRUE(ModifyMenu(menu, 2, MF_BYCOMMAND | MF_BITMAP, 111, reinterpret_cast<LPCSTR>(film)));
    EXPECT_EQ(GetMenuItemID(popup, 2), 111u);
    EXPECT_TRUE(GetMenuState(popup, 2, MF_BYPOSITION) & MF_BITMAP);
    EXPECT_FALSE(ModifyMenu(menu, 2, MF_BYCOMMAND | MF_BITMAP, 111, reinterpret_cast<LPCSTR>(film)))
        << "2 is gone";
    QMenu* shown = platform::user::MenuWidget(popup);
    ASSERT_NE(shown, nullptr);
    // The Qt menu has an action for each position, separators included, so "Item2" is at index 2.
    QAction* picture = shown->actions().at(2);
    EXPECT_TRUE(picture->text().isEmpty());
    EXPECT_EQ(picture->icon().availableSizes().value(0), QSize(48, 32));
    EXPECT_GE(shown->actionGeometry(picture).height(), 32) << "the picture is shown at its size";
    DestroyMenu(menu);
    // Destroying a menu does not free the bitmaps its items show, so the picture is deleted
    // separately, once the menu is gone.
    DeleteObject(film);
}

TEST_F(MenuTest, EditingByPositionAndCommandReturnsThePreviousState) {
    const HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 10, "Dix");
    AppendMenu(m, MF_STRING, 30, "Trente");
    // By command, the new item goes in front of the one named: 20 lands before 30, at position 1.
    InsertMenu(m, 30, MF_BYCOMMAND | MF_STRING, 20, "Vingt");
    EXPECT_EQ(Text(m, 1, MF_BYPOSITION), "Vingt");
    // The return value is the state before the call, so the second call reports the grey that the
    // first one set.
    EXPECT_EQ(EnableMenuItem(m, 20, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(m, 20, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(m, 1, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    // An id that is not in the menu gives -1, which cannot be confused with a previous state.
    EXPECT_EQ(CheckMenuItem(m, 99, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_TRUE(DeleteMenu(m, 10, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(m), 2);
    EXPECT_EQ(GetMenuItemID(m, 5), static_cast<UINT>(-1));
    DestroyMenu(m);
    EXPECT_FALSE(AppendMenu(m, MF_STRING, 1, "x")) << "stale menu";
}

TEST_F(MenuTest, TheFrameBarPutsABackspacedTitleAtTheRightAndPostsCommands) {
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    const HMENU help = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 101, "&Quitter");
    AppendMenu(help, MF_STRING, 131, "&A propos de ...");
    AppendMenu(bar, MF_POPUP, file, "&Fichier");
    AppendMenu(bar, MF_POPUP, help, "\b&Aide");
    ASSERT_TRUE(SetMenu(frame, bar));
    EXPECT_EQ(GetMenu(frame), bar);
    auto* qbar = platform::user::OuterWidget(frame)->findChild<QMenuBar*>();
    ASSERT_NE(qbar, nullptr);
    ASSERT_EQ(qbar->actions().size(), 1);
    EXPECT_EQ(qbar->actions()[0]->text(), "&Fichier");
    // The leading backspace moves a title, and those after it, to the right. Here that is a second
    // menu bar in the corner of the first, so each bar has one action, and the backspace is gone
    // from the text.
    auto* right = qobject_cast<QMenuBar*>(qbar->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->actions().size(), 1);
    EXPECT_EQ(right->actions()[0]->text(), "&Aide");
    RECT client;
    GetClientRect(frame, &client);
    EXPECT_LT(client.bottom, 300) << "the bar takes its height from the client area";

    QMenu* helpMenu = right->actions()[0]->menu();
    // Imitates the opening of the menu without showing it, then chooses its item.
    emit helpMenu->aboutToShow();
    helpMenu->actions()[0]->trigger();
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{131}));
}

TEST_F(MenuTest, TrackPopupMenuShowsAtThePointAndPostsTheChosenCommand) {
    const HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 110, "K7");
    AppendMenu(popup, MF_STRING, 111, "Films");
    QPoint shownAt;
    // TrackPopupMenu does not return until the menu is closed, so the timer is set beforehand and
    // plays the user from inside the menu's loop.
    QTimer::singleShot(20, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        shownAt = menu->pos();
        menu->actions()[1]->trigger();
        // Triggering an action from code does not close its menu; without this the tracking would
        // go on waiting.
        menu->close();
    });
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_LEFTBUTTON, 120, 90, 0, frame, nullptr));
    EXPECT_EQ(shownAt, QPoint(120, 90));
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{111}));

    QTimer::singleShot(20, [this] { SendMessage(frame, WM_CANCELMODE, 0, 0); });
    EXPECT_FALSE(TrackPopupMenu(popup, 0, 10, 10, 0, frame, nullptr)) << "cancelled: nothing chosen";
    DestroyMenu(popup);
}

TEST_F(MenuTest, OnlyAWindowWithASystemMenuHasOne) {
    const HMENU sys = GetSystemMenu(frame, FALSE);
    ASSERT_NE(sys, 0);
    // Asking again gives the same menu, so items added to it stay there.
    EXPECT_EQ(GetSystemMenu(frame, FALSE), sys);
    EXPECT_NE(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_TRUE(AppendMenu(sys, MF_SEPARATOR, 0, nullptr));
    // The program's own ids lie below 0xF000, where the system's SC_ commands begin.
    EXPECT_TRUE(AppendMenu(sys, MF_STRING, 0x500, "&Debug ..."));
    // This style has no WS_SYSMENU, whereas WS_OVERLAPPEDWINDOW includes it.
    const HWND plain = rec.Make("plain", WS_POPUP, 0);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), 0);
}

TEST_F(MenuTest, AltSpaceOpensTheSystemMenuWhoseItemsAreSystemCommands) {
    // Set before the key is sent, because the menu may run its own loop while the key event is
    // being handled.
    QTimer::singleShot(20, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->actions().last()->trigger();  // "&Fermer"
        menu->close();
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier, " ");
    QCoreApplication::sendEvent(platform::user::ClientWidget(frame), &press);
    Pump();
    std::vector<WPARAM> commands;
    // System menu choices arrive as WM_SYSCOMMAND, so Commands(), which looks for WM_COMMAND,
    // would miss them.
    for (const MSG& m : rec.Raw()) {
        if (m.message == WM_SYSCOMMAND) {
            commands.push_back(m.wParam);
        }
    }
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_CLOSE}));
    EXPECT_FALSE(IsWindow(frame)) << "the close command's default closes the window";
}

TEST_F(MenuTest, PicturesAndCursorsDecodeFromTheirResourceBytes) {
    // Red with zero alpha: if the transparency were ignored, the pixel read below would be red and
    // not grey.
    const HBITMAP pic = Picture(7, 5, QColor(255, 0, 0, 0));
    BITMAP bm{};
    ASSERT_EQ(GetObject(pic, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 5);
    EXPECT_EQ(platform::user::BitmapImage(pic)->pixel(0, 0), qRgb(192, 192, 192))
        << "transparent pixels take the button face";
    EXPECT_EQ(platform::user::DecodeBitmap("not a png", 9), 0);

    QImage arrow(16, 16, QImage::Format_ARGB32);
    arrow.fill(Qt::black);
    // The hot spot comes first, as two words with the low byte first: 3 and 5. The length is given
    // because the literal contains zeros, and without it the array would end after one byte.
    QByteArray bytes("\x03\x00\x05\x00", 4);
    QBuffer buffer(&bytes);
    // Append puts the image after the hot spot; writing from the start would overwrite it.
    buffer.open(QIODevice::Append);
    arrow.save(&buffer, "PNG");
    const HCURSOR cursor = platform::user::DecodeCursor(bytes.constData(), static_cast<DWORD>(bytes.size()));
    ASSERT_NE(cursor, 0);
    // The cursor is checked as Qt's override cursor while the frame holds the capture. Releasing
    // the capture must remove that override.
    SetCapture(frame);
    const HCURSOR before = SetCursor(cursor);
    EXPECT_EQ(GetCursor(), cursor);
    EXPECT_EQ(QApplication::overrideCursor()->hotSpot(), QPoint(3, 5));
    ReleaseCapture();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    SetCursor(before);
    // Three bytes are too few even for the hot spot.
    EXPECT_EQ(platform::user::DecodeCursor(bytes.constData(), 3), 0);
    DeleteObject(pic);
}

}  // namespace
