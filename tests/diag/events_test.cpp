// The program's numbered events, seen in the debug window: a change the database refuses
// (with the record's key and the status), the lines an import from the menu skipped, and
// a printer error. The facility is installed as bobx --debug installs it.
#include "diag/events.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "diag/debug.h"
#include "platform/commdlg/hooks.h"
#include "platform/win/kernel/profile.h"
#include "platform/owl/bwcc.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dlghooks.h"
#include "platform/win/user/windlg.h"
#include "shell/tprogwin.h"
#include "shell/tuserapp.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/temp_collection.h"

namespace {

// The tests provoke database refusals, skipped import lines and printing failures, then compare
// the text that lands in the debug window's list. SwitchOn goes through the real control panel and
// must come before the action, because a line sent while the facility is off is dropped. The
// filter then picks the event numbers a test is about: 104 for a refused link, 201 and 202 for the
// import, 301 for printing. File dialogs and message boxes are answered by helper objects that
// have to exist during the call.
class EventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(f.frame(), nullptr);
        RegisterCustomControls();
        DebugReset();
        InstallDebug(f.hwnd());
        ASSERT_NE(DebugWindow(), 0);
    }
    void TearDown() override {
        // The module and the database hook are both global, so they are cleared to keep one test's
        // events out of the next.
        DebugReset();
        SetDbRefusalHook(nullptr);
    }

    // Switches on with the counter off, the window on, and the filter given ("" for none).
    void SwitchOn(const char* filter) {
        // Runs inside the modal loop that DebugControl starts below. filter is captured as a
        // pointer, so its text must last until then.
        QTimer::singleShot(0, [filter] {
            const HWND d = FindWindow(nullptr, "Debug Control Panel");
            ASSERT_NE(d, 0);
            CheckRadioButton(d, 700, 701, 701);
            CheckDlgButton(d, 703, 1);
            // An empty filter leaves the box unchecked, so events of any number pass.
            CheckDlgButton(d, 704, filter[0] != '\0');
            SetDlgItemText(d, 705, filter);
            // Posted rather than sent, so the panel handles 708 after this callback has returned.
            PostMessage(d, WM_COMMAND, 708, 0);
        });
        ASSERT_EQ(DebugControl(f.frame()), 1);
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        const int count = static_cast<int>(SendMessage(DebugWindow(), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            SendMessage(DebugWindow(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    static void Genre(const char* name) {
        // The record is cleared first, so with at most size - 1 bytes copied the text stays ended
        // by a zero.
        UnGenre = {};
        std::strncpy(UnGenre.Libelle, name, sizeof UnGenre.Libelle - 1);
    }

    TempCollection collection;
    FrameFixture f;
    platform::user::MessageBoxAnswerer boxes;
};

TEST_F(EventsTest, DatabaseRefusalsNameTheRecordKeyAndStatus) {
    SwitchOn("");
    Genre("Drame");
    ASSERT_EQ(RcdGenre.Add(), 0);
    EXPECT_TRUE(Lines().empty());  // what the database accepts is no event
    Genre("Drame");
    EXPECT_EQ(RcdGenre.Add(), D_DUPLICATE);  // the caller still gets the status
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Base : ajout refusé, Genre «Drame» : D_DUPLICATE (2)");
}

// Every status the database returns has its name in the lines; another number is "?".
TEST(DbStatusNameTest, NamesEachStatusTheDatabaseReturns) {
    const struct {
        int status;
        const char* name;
    } cases[] = {{D_NOTFOUND, "D_NOTFOUND"}, {D_TXERROR, "D_TXERROR"}, {D_DISKFULL, "D_DISKFULL"},
                 {D_READONLY, "D_READONLY"}, {D_BUSY, "D_BUSY"},       {D_DAMAGED, "D_DAMAGED"},
                 {D_OKAY, "?"},              {39, "?"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(DbStatusName(c.status), c.name) << c.status;
    }
}

TEST_F(EventsTest, RefusedLinkNamesBothRecords) {
    SwitchOn("104");
    Genre("Western");
    ASSERT_EQ(RcdGenre.Add(), 0);
    UnFilm = {};
    std::strcpy(UnFilm.Titre, "RIO BRAVO");
    ASSERT_EQ(RcdFilm.Add(), 0);
    ASSERT_EQ(SetGenreFilm.Add(), 0);
    // The film got its owner from the first link, so a second one is refused; the genre in turn
    // owns a film and cannot be deleted.
    EXPECT_EQ(SetGenreFilm.Add(), D_HASOWNER);
    EXPECT_EQ(RcdGenre.Delete(), D_INUSE);  // event 103: the filter stops it
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Base : lien refusé, Genre «Western» - Film «RIO BRAVO» : D_HASOWNER (7)");
}

TEST_F(EventsTest, ImportFromTheMenuReportsEachSkippedLine) {
    SwitchOn("201,202");
    const std::string file = collection.path() + "/echange.txt";
    std::ofstream(file, std::ios::binary) << "\"03\",\"Drame\"\r\n\"99\",\"x\"\r\n\"03\",\"Drame\"\r\n\r\n";
    platform::commdlg::FileDialogAnswerer choose(file);
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Import : ligne 2 ignorée (au code inconnu) dans " + file,
                                                 "Import : ligne 3 ignorée (déjà dans la collection) dans " + file,
                                                 "Import : ligne 4 ignorée (sans aucun champ entre guillemets) dans " +
                                                     file}));
}

TEST_F(EventsTest, ImportBeyondTheListedLinesSaysHowManyMore) {
    SwitchOn("202");
    const std::string file = collection.path() + "/inconnus.txt";
    {
        std::ofstream out(file, std::ios::binary);
        // The import itemises 1000 skipped lines and sums up the rest: 1005 - 1000 = 5. The
        // itemised lines carry another event number, so the filter on 202 leaves just the summary.
        for (int i = 0; i < 1005; ++i) {
            out << "\"99\",\"x\"\r\n";
        }
    }
    platform::commdlg::FileDialogAnswerer choose(file);
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Import : 5 autres lignes ignorées, non détaillées, dans " + file});
}

TEST_F(EventsTest, PrinterErrorCarriesItsCode) {
    SwitchOn("301");
    // A code of 0 leaves the number out of the text, while the 4 below appears in it.
    DebugPrinterError("le pilote ne répond pas", 0);
    DebugPrinterError("travail refusé", 4);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Impression : le pilote ne répond pas",
                                                 "Impression, erreur 4 : travail refusé"}));
}

TEST_F(EventsTest, PrintingWithoutAPrinterIsAnEventBesideTheMessage) {
    SwitchOn("301");
    // A null value removes the device entry, so printing finds no default printer.
    WriteProfileString("windows", "device", nullptr);
    SendMessage(f.hwnd(), WM_COMMAND, CM_LISTEK7, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].rfind("Impression, erreur ", 0), 0u) << Lines()[0];
    // Skipping the prefix by its length works for any one-digit code; the next 40 characters are
    // then searched for in the box's text.
    EXPECT_NE(boxes.Calls()[0].text.find(Lines()[0].substr(std::strlen("Impression, erreur 1 : "), 40)),
              std::string::npos)
        << "the event says what the box says";
}

TEST(DebugRequestTest, CommandLineOrEnvironment) {
    // A value inherited from the shell could make the cases without --debug answer true.
    unsetenv("BOBX_DEBUG");
    EXPECT_TRUE(DebugRequested("--debug"));
    EXPECT_FALSE(DebugRequested(""));
    EXPECT_FALSE(DebugRequested(nullptr));
    EXPECT_FALSE(DebugRequested("--debugx"));
    setenv("BOBX_DEBUG", "1", 1);
    EXPECT_TRUE(DebugRequested(""));
    setenv("BOBX_DEBUG", "0", 1);
    EXPECT_FALSE(DebugRequested(""));
    unsetenv("BOBX_DEBUG");
}

}  // namespace
