// The debug module installed on the bobx frame: the system menu item, the control panel
// driven by clicks inside its modal loop (what it enables, what it stores, Cancel), the
// debug window (lines kept, the newest selected, its title), counting and the filter, the
// cut of long lines, and the log file, including one that cannot be written.
#include "diag/debug.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/owl/bwcc.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/windlg.h"
#include "shell/tprogwin.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/temp_collection.h"

namespace {

// The tests drive the debug module as a user would: they install it on the fixture's frame, open
// the control panel, click its controls and then send numbered lines through Debug. Because the
// panel runs its own modal loop, the clicks are queued on a zero-delay timer before the panel
// opens and run inside that loop. Results come back from the debug window's list box, its title,
// or the log file in the temporary current directory. The module's state is global, so it is reset
// before and after each test.
constexpr WORD kCommand = CM_DEBUG;
constexpr const char* kPanel = "Debug Control Panel";

// A null filter leaves the box unchecked, while an empty string checks it and types nothing: the
// filter is then on without a number. With the defaults, lines go to the window alone, uncounted.
struct Options {
    bool count = false;
    bool display = true;
    const char* filter = nullptr;  // checks "&Filter" and types this when given
    const char* log = nullptr;     // checks "&Log to" and types this file name when given
};

class DebugTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(f.frame(), nullptr);
        RegisterCustomControls();
        DebugReset();
    }
    void TearDown() override { DebugReset(); }

    void Install(WORD maxLines) { ASSERT_EQ(DebugSetup(f.hwnd(), kCommand, maxLines), 1); }

    // Runs `act` inside the control panel's modal loop once it is open; whatever `act`
    // leaves open is cancelled.
    static void WhenPanelOpens(const std::function<void(HWND)>& act) {
        // The callback is copied because this function returns before the timer fires. The timer
        // needs a running event loop, so the caller must open the panel right after this call.
        QTimer::singleShot(0, [act] {
            const HWND dialog = FindWindow(nullptr, kPanel);
            ASSERT_NE(dialog, 0);
            act(dialog);
            // If act already closed the panel with 708 or 709 there is nothing left to cancel;
            // otherwise the click on 709 ends the modal loop, without which the test would hang.
            if (IsWindow(dialog) && IsWindowVisible(dialog)) {
                Click(dialog, 709);
            }
            // The clicks came as input events, not through the queue: wake the dialog's
            // loop, which waits for a message before it sees that the dialog has ended.
            PostMessage(dialog, WM_NULL, 0, 0);
        });
    }
    // Returns once the dialog has ended: 1 when 708 stored the settings, 0 when 709 cancelled.
    int Panel(const std::function<void(HWND)>& act) {
        WhenPanelOpens(act);
        return DebugControl(f.frame());
    }
    static void Click(HWND dialog, int id) {
        const HWND control = GetDlgItem(dialog, id);
        ASSERT_NE(control, 0) << id;
        // A disabled control fails here, so a caller has to enable it through the panel first, as
        // a user must.
        ASSERT_TRUE(IsWindowEnabled(control)) << id << " is disabled";
        // A real press and release of the left button on the control's widget.
        QWidget* widget = platform::user::ClientWidget(control);
        const QPointF at(4, widget->height() / 2);
        const QPointF global(widget->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
        MSG msg;
        // Messages the click posted are dispatched before returning, so the caller can test the
        // new state at once. PeekMessage does not wait, and the loop stops at an empty queue.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    static void SetChecked(HWND dialog, int id, bool on) {
        // A click toggles the box, so it is sent only when the present state differs from the
        // wanted one.
        if ((IsDlgButtonChecked(dialog, id) != 0) != on) {
            Click(dialog, id);
        }
    }
    // Switches the facility on with these options through the panel.
    void SwitchOn(const Options& o) {
        EXPECT_EQ(Panel([&](HWND d) {
                      // 701 switches the facility on and must come first, since 702 to 707 are
                      // disabled while it is off. Then 702 is the counter, 703 the window, 704 and
                      // 706 the boxes for the filter and the log, 705 and 707 their fields, and
                      // 708 stores the settings.
                      Click(d, 701);
                      SetChecked(d, 702, o.count);
                      SetChecked(d, 703, o.display);
                      SetChecked(d, 704, o.filter != nullptr);
                      if (o.filter) {
                          SetDlgItemText(d, 705, o.filter);
                      }
                      SetChecked(d, 706, o.log != nullptr);
                      if (o.log) {
                          SetDlgItemText(d, 707, o.log);
                      }
                      Click(d, 708);
                  }),
                  1);
    }

    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        const HWND list = DebugWindow();
        const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT takes no size, so the buffer has to hold the longest line; lines are cut
            // to 131 characters.
            char text[256] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    static int Selected() { return static_cast<int>(SendMessage(DebugWindow(), LB_GETCURSEL, 0, 0)); }
    static std::string Title() {
        char text[256] = {};
        GetWindowText(DebugWindow(), text, sizeof text);
        return text;
    }
    static std::string Read(const std::string& path) {
        // Binary mode keeps the carriage returns that the log test compares.
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // Declared before the frame so that it is built first and destroyed last: the frame lives
    // wholly within the temporary directory.
    TempCollection collection;  // the current directory, where the log file goes
    FrameFixture f;
};

TEST_F(DebugTest, NothingPassesUntilInstalledAndSwitchedOn) {
    EXPECT_EQ(Debug(1, "avant"), 0);
    Install(10);
    EXPECT_EQ(Debug(1, "installé mais éteint"), 0);
    EXPECT_FALSE(IsWindowVisible(DebugWindow()));
    SwitchOn({});
    EXPECT_EQ(Debug(1, "allumé"), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"allumé"});
}

TEST_F(DebugTest, SetupAddsTheMenuItemOnceAndMakesTheHiddenWindow) {
    const HMENU menu = GetSystemMenu(f.hwnd(), FALSE);
    const int before = GetMenuItemCount(menu);
    Install(10);
    // A separator and the command are appended, so with positions counted from zero the separator
    // sits at index before.
    ASSERT_EQ(GetMenuItemCount(menu), before + 2);
    char text[32] = {};
    GetMenuString(menu, kCommand, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Debug ...");
    EXPECT_EQ(GetMenuState(menu, before, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);

    RECT r;
    GetWindowRect(DebugWindow(), &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 40);
    EXPECT_FALSE(IsWindowVisible(DebugWindow()));
    EXPECT_EQ(GetParent(DebugWindow()), 0);

    // Only the first call installs.
    EXPECT_EQ(DebugSetup(f.hwnd(), kCommand + 1, 5), 0);
    EXPECT_EQ(GetMenuItemCount(menu), before + 2);
}

TEST_F(DebugTest, SetupRefusesAWindowWithoutSystemMenu) {
    const HWND child = GetWindow(f.hwnd(), GW_CHILD);
    ASSERT_NE(child, 0);
    ASSERT_EQ(GetSystemMenu(child, FALSE), 0);
    EXPECT_EQ(DebugSetup(child, kCommand, 10), 0);
    EXPECT_EQ(DebugWindow(), 0);
    EXPECT_EQ(DebugSetup(f.hwnd(), kCommand, 10), 1);  // nothing was installed before
}

TEST_F(DebugTest, TheFramesMenuCommandOpensThePanel) {
    Install(10);
    bool opened = false;
    WhenPanelOpens([&opened](HWND) { opened = true; });
    // SendMessage returns after the panel has closed, so the local flag outlives the callback that
    // sets it. The callback leaves the panel open and the helper cancels it.
    SendMessage(f.hwnd(), WM_SYSCOMMAND, kCommand, 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(FindWindow(nullptr, kPanel), 0);
}

TEST_F(DebugTest, PanelEnablesTheOptionsOnlyWhileOnAndEachFieldWithItsBox) {
    Install(10);
    Panel([](HWND d) {
        EXPECT_EQ(IsDlgButtonChecked(d, 700), 1u);
        for (int id : {702, 703, 704, 705, 706, 707}) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
        }
        Click(d, 701);
        EXPECT_EQ(IsDlgButtonChecked(d, 700), 0u);
        for (int id : {702, 703, 704, 706}) {
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, id))) << id;
        }
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 705)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 707)));
        Click(d, 704);
        EXPECT_EQ(IsDlgButtonChecked(d, 704), 1u);  // plain boxes: the panel toggles them
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 705)));
        Click(d, 706);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 707)));
        Click(d, 704);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 705)));
        // 706 is still checked at this point, so the disabled 707 below shows that switching off
        // outranks a field's own box.
        Click(d, 700);
        for (int id : {702, 703, 704, 706, 707}) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
        }
    });
}

TEST_F(DebugTest, PanelOpensCentredShowingTheStoredSettings) {
    Install(10);
    SwitchOn({.count = true, .display = false, .filter = "4,5", .log = "trace.log"});
    Panel([](HWND d) {
        RECT r;
        GetWindowRect(d, &r);
        EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
        EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
        EXPECT_EQ(IsDlgButtonChecked(d, 701), 1u);
        EXPECT_EQ(IsDlgButtonChecked(d, 702), 1u);
        EXPECT_EQ(IsDlgButtonChecked(d, 703), 0u);
        char text[64];
        GetDlgItemText(d, 705, text, sizeof text);
        EXPECT_STREQ(text, "4,5");
        GetDlgItemText(d, 707, text, sizeof text);
        EXPECT_STREQ(text, "trace.log");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 705)));
    });
}

TEST_F(DebugTest, FilterNumbersSeparatedByCommaBlankAndSemicolonNameTheWindow) {
    Install(10);
    // A comma followed by a blank separates once, giving 12, 7 and 300, and the title joins the
    // numbers with commas alone whatever separators were typed.
    SwitchOn({.filter = "12, 7;300"});
    EXPECT_TRUE(IsWindowVisible(DebugWindow()));
    EXPECT_EQ(Title(), "test_diag.LOG - (12,7,300)");
    EXPECT_EQ(Debug(7, "sept"), 1);
    EXPECT_EQ(Debug(8, "huit"), 0);
    EXPECT_EQ(Debug(300, "trois cents"), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"sept", "trois cents"}));
}

TEST_F(DebugTest, FilterLeavesOutWhatIsNotAnEventNumber) {
    Install(10);
    // x is no number, 70000 exceeds 16 bits and -3 is negative, which leaves 9.
    SwitchOn({.filter = "x,70000;-3 9"});
    EXPECT_EQ(Title(), "test_diag.LOG - (9)");
    SwitchOn({.filter = ""});
    EXPECT_EQ(Title(), "test_diag.LOG - (ALL)");
    EXPECT_EQ(Debug(9, "filtre vide"), 0);  // the filter is on and holds no number
}

TEST_F(DebugTest, WindowKeepsTheNewestLinesWithTheLastSelected) {
    // With room for three lines, events 1 and 2 are dropped from the top, and the selection ends
    // on index 2, the last of the three.
    Install(3);
    SwitchOn({});
    for (int i = 1; i <= 5; ++i) {
        Debug(1, "événement %d", i);
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{"événement 3", "événement 4", "événement 5"}));
    EXPECT_EQ(Selected(), 2);
}

TEST_F(DebugTest, CounterNumbersOnlyThePassingEventsAndSurvivesOffAndOn) {
    Install(10);
    SwitchOn({.count = true, .filter = "1"});
    // The four passing events take numbers 1 to 4. The lines the filter stops and the one sent
    // while off take none, so the next event, after the filter is removed, is 5.
    for (int i = 0; i < 4; ++i) {
        Debug(1, "passe");
        Debug(2, "arrêté");
    }
    Panel([](HWND d) {
        Click(d, 700);
        Click(d, 708);
    });
    EXPECT_FALSE(IsWindowVisible(DebugWindow()));
    EXPECT_EQ(Debug(1, "éteint"), 0);
    SwitchOn({.count = true});
    Debug(2, "cinquième");
    EXPECT_EQ(Lines().back(), "5 cinquième");
}

TEST_F(DebugTest, CancelStoresNothing) {
    Install(10);
    EXPECT_EQ(Panel([](HWND d) {
                  Click(d, 701);
                  Click(d, 703);
                  Click(d, 709);
              }),
              0);
    EXPECT_EQ(Debug(1, "rien"), 0);
    EXPECT_FALSE(IsWindowVisible(DebugWindow()));
}

TEST_F(DebugTest, LongLinesAreCutTo131CharactersEndingWithDots) {
    Install(10);
    SwitchOn({.count = true});
    const std::string accents(200, '\xE9');  // "é" in Windows ANSI
    // The counter's prefix is part of the limit: 2 characters for "1 ", 126 of text and 3 dots
    // make 131.
    Debug(1, "%s", accents.c_str());
    const std::string line = Lines().back();
    ASSERT_EQ(line.size(), 131u);
    EXPECT_EQ(line.substr(0, 2), "1 ");
    EXPECT_EQ(line.substr(128), "...");
    EXPECT_EQ(line.substr(2, 126), accents.substr(0, 126));

    const std::string exact(129, 'a');  // "2 " and 129 characters: 131, kept whole
    Debug(1, "%s", exact.c_str());
    EXPECT_EQ(Lines().back(), "2 " + exact);
}

TEST_F(DebugTest, LogFileGetsEachLineWithCarriageReturnAndLineFeed) {
    Install(10);
    SwitchOn({.display = false, .log = "journal.log"});
    Debug(1, "première");
    Debug(2, "seconde");
    // The file is read while the facility is still on, so each line must have reached it by the
    // time Debug returns.
    EXPECT_EQ(Read(collection.path() + "/journal.log"), "première\r\nseconde\r\n");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DebugTest, DefaultLogFileIsTheProgramsNameInTheWorkingDirectory) {
    Install(10);
    Panel([](HWND d) {
        char text[64];
        GetDlgItemText(d, 707, text, sizeof text);
        EXPECT_STREQ(text, "test_diag.LOG");
    });
}

TEST_F(DebugTest, LogThatCannotBeWrittenIsSkippedAndSaidOnce) {
    Install(10);
    // /dev/full opens and refuses every write; a directory cannot be opened at all; a pipe
    // nobody reads would hold the program at its opening, or once full.
    ASSERT_EQ(mkfifo("tube.log", 0600), 0);
    // Switching on with a new log name allows the notice again, so each name yields three lines:
    // the event, the notice, the next event. The notices are therefore at indexes 1, 4 and 7, and
    // nine lines stay under the limit of ten.
    for (const char* log : {"/dev/full", ".", "tube.log"}) {
        SwitchOn({.log = log});
        const std::size_t before = Lines().size();
        EXPECT_EQ(Debug(1, "un"), 1);
        EXPECT_EQ(Debug(1, "deux"), 1);
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), before + 3) << log;
        EXPECT_EQ(lines[before], "un");
        EXPECT_EQ(lines[before + 1].rfind(std::string("Le journal ") + log + " ne peut pas être écrit (", 0), 0u)
            << lines[before + 1];
        EXPECT_EQ(lines[before + 2], "deux");
    }
    EXPECT_NE(Lines()[1].find("disque plein"), std::string::npos);
    EXPECT_NE(Lines()[4].find("c'est un dossier"), std::string::npos);
    EXPECT_NE(Lines()[7].find("c'est un tube"), std::string::npos);
}

TEST_F(DebugTest, ClosingTheDebugWindowHidesIt) {
    Install(10);
    SwitchOn({});
    SendMessage(DebugWindow(), WM_CLOSE, 0, 0);
    // Closing must not destroy the window, because switching on again has to show it.
    ASSERT_TRUE(IsWindow(DebugWindow()));
    EXPECT_FALSE(IsWindowVisible(DebugWindow()));
    SwitchOn({});
    EXPECT_TRUE(IsWindowVisible(DebugWindow()));
    EXPECT_EQ(Debug(1, "encore"), 1);
}

}  // namespace
