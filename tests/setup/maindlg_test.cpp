// The "MAIN" dialog offscreen: what it shows at start, its OK button running the steps
// with one attempt only, the progress dialog during the copy, and Cancel.
#include "setup/maindlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/owl/application.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/dlghooks.h"
#include "setup/setup.h"
#include "tests/setup/setup_fixture.h"

namespace setup_test {
namespace {

using ::testing::ElementsAre;

// Watches the progress dialog while the copy runs: the dialog exists and shows the texts.
class WatchedDialog : public MainDialog {
  public:
    explicit WatchedDialog(std::vector<std::string>& shown) : shown(shown) {}
    std::vector<std::string>& shown;  // what the progress dialog showed (outlives the dialog)

  protected:
    void SetStatusText(int id, const char* text) override {
        MainDialog::SetStatusText(id, text);
        char read[200] = {};
        if (StatusDlg && IsWindowVisible(StatusDlg->HWindow)) {
            GetDlgItemText(StatusDlg->HWindow, id, read, sizeof read);
        }
        shown.push_back(read);
    }
};

class MainDialogTest : public SetupTest {
  protected:
    MainDialogTest() : app_("SetupApp", PROGRAM_INSTANCE, 0, nullptr, SW_SHOWNORMAL) {
        SetMessageReporter([](const char* text, const char* title, UINT style) {
            MessageBox(GetActiveWindow(), text, title, style);
        });
        iSUCCESS = 0;
    }
    ~MainDialogTest() override { delete main_; }

    // The dialog made, with SETUP.INI as `ini`.
    WatchedDialog& Open(const std::string& ini) {
        WriteIni(ini);
        ReadApplicationName();
        main_ = new WatchedDialog(shown_);
        EXPECT_TRUE(main_->Create());
        return *main_;
    }
    std::string Text(HWND hwnd) {
        char text[300] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    // Clicks a button; the dialog deletes itself when it closes.
    void Press(int id) {
        WatchedDialog* dialog = main_;
        SendMessage(dialog->HWindow, WM_COMMAND, id, MAKELPARAM(GetDlgItem(dialog->HWindow, id), 0));
        main_ = nullptr;
    }

    platform::user::MessageBoxAnswerer boxes_;
    TApplication app_;
    WatchedDialog* main_ = nullptr;
    std::vector<std::string> shown_;
};

TEST_F(MainDialogTest, ShowsTheTitleAndTheProposedDirectory) {
    WatchedDialog& dialog = Open("[Application]\nName=Bobinex\nDefaultPath=~/Vidéothèque\n");
    EXPECT_EQ(Text(dialog.HWindow), "Setup - [Bobinex]");
    EXPECT_EQ(Text(GetDlgItem(dialog.HWindow, ID_DIRECTORY)), "~/Vidéothèque");
    char name[32] = {};
    GetClassName(dialog.HWindow, name, sizeof name);
    EXPECT_STREQ(name, "MainDlg");
    // Typing stops at the 77 characters the installation reads.
    const HWND field = GetDlgItem(dialog.HWindow, ID_DIRECTORY);
    SetWindowText(field, "");
    for (int i = 0; i < 100; ++i) {
        SendMessage(field, WM_CHAR, 'x', 1);
    }
    EXPECT_EQ(Text(field), std::string(kDirectoryFieldLength, 'x'));
}

// A proposed directory longer than the installation reads is shown as it will be used.
TEST_F(MainDialogTest, AnOverLongProposedDirectoryIsShownAsItWillBeInstalled) {
    const std::string path = "/tmp/" + std::string(73, 'y') + "Z";  // 79 characters
    WatchedDialog& dialog = Open("[Application]\nName=Bobinex\nDefaultPath=" + path + "\n");
    EXPECT_EQ(Text(GetDlgItem(dialog.HWindow, ID_DIRECTORY)), path.substr(0, kDirectoryFieldLength));
}

TEST_F(MainDialogTest, OkInstallsWithTheProgressDialogAndCloses) {
    WriteSource("A", "a");
    WriteSource("B", "b");
    FakeServer server;
    WatchedDialog& dialog = Open(
        "[Application]\nName=Bobinex\nSizeNeeded=10\nGroupName=Bobinex\n"
        "[FILES]\nA=premier,n,y\nB=second,n,y\n[ITEMS]\nA=Premier\n");
    const HWND hwnd = dialog.HWindow;
    SetDlgItemText(hwnd, ID_DIRECTORY, target.c_str());
    Press(IDOK);
    EXPECT_THAT(shown_, ElementsAre(" 50 % complet", "Copie premier en cours ...", "100 % complet",
                                    "Copie second en cours ..."));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(iSUCCESS, 1);
    EXPECT_TRUE(boxes_.Calls().empty());
    EXPECT_THAT(InstalledNames(), ElementsAre("A", "B"));
    EXPECT_EQ(server.commands.size(), 3u);
}

// The conversation's wait dispatches the dialog's messages: a Cancel, a close or a second
// OK arriving then must not end or restart the installation under way.
TEST_F(MainDialogTest, InputDuringTheConversationIsIgnored) {
    WriteSource("A", "a");
    FakeServer server;
    WatchedDialog& dialog = Open(
        "[Application]\nName=Bobinex\nSizeNeeded=10\nGroupName=Bobinex\n"
        "[FILES]\nA=premier,n,y\n[ITEMS]\nA=Premier\n");
    const HWND hwnd = dialog.HWindow;
    SetDlgItemText(hwnd, ID_DIRECTORY, target.c_str());
    PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(hwnd, IDCANCEL), 0));
    PostMessage(hwnd, WM_CLOSE, 0, 0);
    PostMessage(hwnd, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(hwnd, IDOK), 0));
    Press(IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(iSUCCESS, 1);
    EXPECT_EQ(server.commands.size(), 3u);  // one installation, not two
}

TEST_F(MainDialogTest, FailingStepReportsAndClosesWithoutSecondAttempt) {
    WatchedDialog& dialog = Open("[Application]\nName=Bobinex\nSizeNeeded=10\n");
    const HWND hwnd = dialog.HWindow;
    SetDlgItemText(hwnd, ID_DIRECTORY, "relatif");
    Press(IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(iSUCCESS, 0);
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, "Répertoire invalide.");
    EXPECT_EQ(boxes_.Calls()[0].type, MB_ICONHAND | MB_OK);
}

TEST_F(MainDialogTest, CancelLeavesTheInstallationUndone) {
    WatchedDialog& dialog =
        Open("[Application]\nName=Bobinex\nSizeNeeded=10\nGroupName=G\n[FILES]\nA=a,n,y\n");
    const HWND hwnd = dialog.HWindow;
    Press(IDCANCEL);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(iSUCCESS, 0);
    EXPECT_TRUE(boxes_.Calls().empty());
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace setup_test
