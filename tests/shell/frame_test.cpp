// The bobx frame offscreen: the layout of tool bar, MDI client and status area after a
// resize (also when the frame is too low for the client), the status text and its cut,
// the about box's texts and the status line it saves and restores, and the picture menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>

#include "data/bobxdat.h"
#include "platform/datevld/datevld.h"
#include "platform/owl/ctl3d.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/profile.h"

#include "shell/embedded.h"
#include "shell/tabout.h"
#include "shell/tbuttbar.h"
#include "shell/tsysman.h"
#include "shell/tuserapp.h"
#include "tests/shell/shell_fixture.h"

// Checks the frame from outside, through window places, pixels of a screenshot and the status
// text, and checks the start-up values through the globals they are written to. Tests on
// ProgramWindowTest get a fresh frame from FrameFixture, while the start-up and application tests
// work without it. TheSystem links many of them: it is set along with the main window and must be
// null again once the frame has agreed to close. Modal parts, the about box and the picture menu,
// block inside SendMessage, so timers set beforehand inspect and end them.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Both operators stand outside the unnamed namespace, beside RECT, so that the test library finds
// them by argument-dependent lookup; a failure then prints the four edges and not raw bytes.
std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

const QRgb kStatusGrey = qRgb(192, 192, 192);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const char* const kThanks = "Merci d'aider les développeurs indépendants";

class ProgramWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(f.frame(), nullptr); }

    // The rightmost column holding a red pixel in the status area's rows, -1 when none.
    int RightmostRed() {
        const QImage shot = FrameFixture::Shot(f.hwnd());
        const RECT& s = f.frame()->StatusRect;
        int rightmost = -1;
        // In a very low frame the status area can begin above the client area, so the rows are
        // clipped to the picture at both ends. The columns run over the picture's width because
        // StatusRect reaches one pixel past each side.
        for (int y = std::max(0, static_cast<int>(s.top)); y < s.bottom && y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // Only pure red counts; pixels blended at the edge of a letter are passed over.
                if (shot.pixel(x, y) == kRed) {
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        return rightmost;
    }

    FrameFixture f;
};

struct FrameSize {
    int width;
    int height;
};
// Lets a failing case name its parameter as 400x60, for example.
std::ostream& operator<<(std::ostream& out, const FrameSize& s) {
    return out << s.width << "x" << s.height;
}

class FrameLayoutTest : public ProgramWindowTest, public ::testing::WithParamInterface<FrameSize> {};

TEST_P(FrameLayoutTest, ToolBarClientAndStatusAreaFollowTheSize) {
    f.Resize(GetParam().width, GetParam().height);
    const RECT r = f.Client();
    const int lineHeight = f.frame()->LineHeight;
    ASSERT_GT(lineHeight, 8);

    EXPECT_EQ(FrameFixture::PlaceOf(f.frame()->ButtonBar->HWindow), (RECT{0, 0, r.right, kButtonBarHeight}));
    // Too low a frame leaves the MDI client no height at all.
    const int clientHeight = std::max(0, static_cast<int>(r.bottom) - lineHeight - 40);
    EXPECT_EQ(FrameFixture::PlaceOf(f.frame()->GetClient()->HWindow),
              (RECT{0, kButtonBarHeight, r.right, kButtonBarHeight + clientHeight}));
    // The status area stays anchored to the bottom edge.
    const RECT status{r.left - 1, r.bottom - lineHeight - 4, r.right + 1, r.bottom};
    EXPECT_EQ(f.frame()->StatusRect, status);

    const QImage shot = FrameFixture::Shot(f.hwnd());
    EXPECT_EQ(shot.pixel(r.right - 2, r.bottom - 2), kStatusGrey);
    // When the frame is too low the border lies above the picture, where there is no pixel to
    // read.
    if (status.top >= 0) {
        EXPECT_EQ(shot.pixel(r.right / 2, status.top), kBlack) << "the one-pixel border";
    }
    // RightmostRed gives -1 when there is no red at all, so this also fails on a missing text.
    EXPECT_GT(RightmostRed(), 3) << "the status text, in red";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameLayoutTest,
                         ::testing::Values(FrameSize{640, 440}, FrameSize{500, 300}, FrameSize{400, 90},
                                           FrameSize{400, 60}));

TEST_F(ProgramWindowTest, StatusTextIsCutTo79CharactersAndRepainted) {
    // A one-letter text gives the base position against which the long text is measured.
    f.frame()->Message("x");
    f.Pump();
    const int shortText = RightmostRed();

    f.frame()->Message(std::string(100, 'x').c_str());
    EXPECT_EQ(StatusOf(f.frame()), std::string(79, 'x'));
    f.Pump();
    // The 78 further letters need little more than one pixel each to pass this, so the check does
    // not depend on the exact font.
    EXPECT_GT(RightmostRed(), shortText + 100);

    // Exactly 79 characters is the longest text that is kept whole.
    f.frame()->Message(std::string(79, 'y').c_str());
    EXPECT_EQ(StatusOf(f.frame()), std::string(79, 'y'));
    f.frame()->Message("");
    EXPECT_EQ(StatusOf(f.frame()), "");
}

TEST_F(ProgramWindowTest, FrameIsTheMainClassTitledWithTheApplicationName) {
    char text[64];
    GetWindowText(f.hwnd(), text, sizeof text);
    EXPECT_STREQ(text, "Bobinex 1.10");
    GetClassName(f.hwnd(), text, sizeof text);
    EXPECT_STREQ(text, "FenetrePrincipale");
    EXPECT_EQ(StatusOf(f.frame()), CreditText()) << "the credit line at start";
    EXPECT_EQ(TheSystem->Frame, f.frame());
    EXPECT_EQ(TheSystem->ButtonBar, f.frame()->ButtonBar);
}

TEST_F(ProgramWindowTest, AboutBoxShowsBothTextsCentredAndGivesTheStatusLineBack) {
    f.frame()->Message("Avant");
    // Opened without a modal loop, so the test can examine the box while it is open and close it
    // itself.
    auto* about = static_cast<TAboutDialog*>(GetApplicationObject()->MakeWindow(new TAboutDialog(f.frame())));
    ASSERT_NE(about, nullptr);
    char text[80];
    GetDlgItemText(about->HWindow, ID_ABOUT_PRODUCT, text, sizeof text);
    EXPECT_STREQ(text, "Bobinex 1.10");
    GetDlgItemText(about->HWindow, ID_ABOUT_CREDIT, text, sizeof text);
    EXPECT_STREQ(text, CreditText());
    EXPECT_EQ(StatusOf(f.frame()), kThanks);
    // The box keeps the old status text in SavedStatus before it shows its own, and closing writes
    // it back.
    EXPECT_STREQ(about->SavedStatus, "Avant");

    RECT box;
    GetWindowRect(about->HWindow, &box);
    // Integer division rounds down: a box 301 wide on a screen of 1024 stands at 723 / 2 = 361.
    EXPECT_EQ(box.left, (GetSystemMetrics(SM_CXSCREEN) - (box.right - box.left)) / 2);
    EXPECT_EQ(box.top, (GetSystemMetrics(SM_CYSCREEN) - (box.bottom - box.top)) / 2);

    about->CloseWindow(IDOK);
    EXPECT_EQ(StatusOf(f.frame()), "Avant");
}

// Ends the about box from inside its modal loop.
void PressOkOfAbout(HWND, UINT, UINT id, DWORD) {
    if (const HWND box = FindWindow(nullptr, "A propos de ...")) {
        KillTimer(0, id);
        PostMessage(box, WM_COMMAND, IDOK, 0);
    }
}

TEST_F(ProgramWindowTest, Command131RunsTheAboutBoxModallyAndRestoresTheStatus) {
    f.frame()->Message("Avant");
    std::string seen;
    // Both timers are set before the command, because SendMessage returns only when the box is
    // closed. The status is read after 50 ms and OK is pressed from 200 ms on; in the other order
    // the status would already be restored.
    QTimer::singleShot(50, [&seen, this] { seen = StatusOf(f.frame()); });
    SetTimer(0, 0, 200, PressOkOfAbout);
    SendMessage(f.hwnd(), WM_COMMAND, CM_APROPOS, 0);
    EXPECT_EQ(seen, kThanks);
    EXPECT_EQ(StatusOf(f.frame()), "Avant");
    EXPECT_EQ(FindWindow(nullptr, "A propos de ..."), 0);
}

TEST_F(ProgramWindowTest, RightClickOnTheEmptyClientShowsFivePictures) {
    int pictures = 0;
    int separators = 0;
    // Runs while the menu is open inside SendMessage. If no menu is up, both counts stay 0 and the
    // checks at the end fail.
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                // A picture entry is one that has an icon and no text; anything else is left
                // uncounted.
                ++separators;
            } else if (!action->icon().isNull() && action->text().isEmpty()) {
                ++pictures;
            }
        }
        // Closing the menu is what lets the SendMessage below return.
        menu->close();
    });
    const HWND client = f.frame()->GetClient()->HWindow;
    SendMessage(client, WM_RBUTTONDOWN, 0, MAKELPARAM(40, 40));
    EXPECT_EQ(pictures, 5);
    // One separator between each two neighbouring pictures, none at the ends.
    EXPECT_EQ(separators, 4);
}

TEST_F(ProgramWindowTest, CloseSucceedsAndTakesTheSystemManager) {
    // CanClose is more than a question: agreeing to close also takes the system manager away, as
    // the next line checks.
    EXPECT_TRUE(f.frame()->CanClose());
    EXPECT_EQ(TheSystem, nullptr);
}

}  // namespace

namespace {

TEST(StartupValuesTest, EmbeddedTextsComeFromTheCodeTable) {
    InitEmbededCode();
    EXPECT_STREQ(ApplicationName(), "Bobinex 1.10");
    EXPECT_GT(std::strlen(CreditText()), 0u);
    const std::size_t creditLength = std::strlen(CreditText());
    // The buffer holds two terminated texts and nothing else. The application name has 12
    // characters, so the size is the credit's length plus 14.
    ASSERT_EQ(creditLength + 1 + std::strlen("Bobinex 1.10") + 1, sizeof EmbeddedStuff);
    for (int i = 0; i < kEmbeddedLength; ++i) {
        // Only the low byte of a table entry is the character. The cast to unsigned char keeps
        // accented characters from turning negative in the comparison.
        EXPECT_EQ(static_cast<unsigned char>(EmbeddedStuff[i]), EC[i] & 0xFF) << i;
    }
    // The terminators are part of the table itself, one after each text.
    EXPECT_EQ(EC[creditLength], 0);
    EXPECT_EQ(EC[kEmbeddedLength - 1], 0);
}

TEST(StartupValuesTest, ProfileFileLiesBesideTheProgram) {
    ComputeIniFile();
    EXPECT_EQ(std::string(szIniFile), std::string(platform::ProgramDirectory()) + "BOBX.INI");
    // Drive and directory joined give the program's folder with its final separator, which is why
    // the file name above is appended without one.
    EXPECT_EQ(std::string(szFromDrive) + szFromDir, platform::ProgramDirectory());
}

// Where the program's directory cannot be written, BOBX.INI goes beside WIN.INI.
class ProfilePlaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X characters.
        char folder[] = "/tmp/bobx-profile-place-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root_ = folder;
        chmod(folder, 0777);  // a user without rights below may still make its folders here
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // Copied into a string, since the pointer from getenv may become invalid at the setenv
        // below.
        saved_ = config ? config : "";
        // Moves the folder of WIN.INI into the temporary root, so the user's own settings are
        // untouched and the tests can look for the result there.
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    }
    void TearDown() override {
        setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
        std::filesystem::remove_all(root_);
    }
    // szIniFile for a program at `program`, computed by a user who may not write its
    // directory: as root, in a child process that became the user "nobody".
    static std::string AsUnprivilegedUser(const std::string& program) {
        int out[2];
        if (pipe(out) != 0) {
            return "pipe failed";
        }
        const pid_t child = fork();
        if (child == 0) {
            close(out[0]);
            // The group is changed before the user: after setuid the process would no longer have
            // the right to change it. A run that is not root skips both and keeps its own user.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                _exit(2);
            }
            ComputeIniFileFor(program.c_str());
            // Writing a value tests that the chosen place can really be used, and leaves the file
            // that the caller looks for.
            const bool written = WritePrivateProfileString("Test", "Cle", "valeur", szIniFile);
            const std::string answer = std::string(szIniFile) + (written ? "" : " (cannot be written)");
            // _exit leaves out the exit handlers and buffered output inherited from the test
            // process, which would otherwise run or appear twice.
            _exit(write(out[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size()) ? 0 : 3);
        }
        // The parent's writing end must be closed, or the read loop would never see the end of the
        // data.
        close(out[1]);
        std::string answer;
        char buffer[512];
        // Ends at 0, when the child has closed its end, and also on a read error.
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // The answer counts only after a normal exit with code 0; a child killed by a signal or
        // ended with 2 or 3 gives the fixed text.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "child failed";
    }
    std::string root_;
    std::string saved_;
};

TEST_F(ProfilePlaceTest, WritableProgramDirectoryKeepsItBesideTheProgram) {
    std::filesystem::create_directory(root_ + "/Bobinex");
    ComputeIniFileFor((root_ + "/Bobinex/bobx").c_str());
    EXPECT_EQ(std::string(szIniFile), root_ + "/Bobinex/BOBX.INI");
    EXPECT_EQ(std::string(szFromDrive) + szFromDir, root_ + "/Bobinex/");
}

TEST_F(ProfilePlaceTest, ReadOnlyProgramDirectoryPutsItBesideWinIni) {
    const std::string program = root_ + "/installed/bobx";
    std::filesystem::create_directory(root_ + "/installed");
    // Takes the write permission from everybody, the owner included. The program file itself is
    // never created; its path is enough.
    chmod((root_ + "/installed").c_str(), 0555);
    // A bare name without a folder is what makes the profile functions place the file beside
    // WIN.INI.
    EXPECT_EQ(AsUnprivilegedUser(program), "BOBX.INI");
    EXPECT_TRUE(std::filesystem::is_regular_file(root_ + "/config/bobinex/BOBX.INI"));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/installed/BOBX.INI"));
}

TEST_F(ProfilePlaceTest, SystemPackageDirectoryPutsItBesideWinIniEvenForRoot) {
    // Computed in this process, without giving up any rights: the outcome must be the same for
    // root, who could write there, so it cannot rest on a write test alone.
    ComputeIniFileFor("/usr/lib/bobinex/bobx");
    ASSERT_TRUE(WritePrivateProfileString("Test", "Cle", "valeur", szIniFile));
    EXPECT_TRUE(std::filesystem::is_regular_file(root_ + "/config/bobinex/BOBX.INI"));
    EXPECT_EQ(std::string(szFromDrive) + szFromDir, "/usr/lib/bobinex/");  // the program's own files stay found there
}

TEST(StartupValuesTest, TodayIsWrittenAsADateText) {
    SetDateDuJour();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char expected[40];
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 99 are written as 03 and 1999.
    std::snprintf(expected, sizeof expected, "%02d %02d %04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    EXPECT_STREQ(date_du_jour, expected);
    // A result other than 0 shows that the date library can read the text in this form.
    EXPECT_NE(TOJUL(date_du_jour), 0);
}

}  // namespace

namespace {

// A document window that would refuse to close if it were asked.
class TRefusingChild : public TWindow {
  public:
    // The counter belongs to the test and not to the window, because it is read after the window
    // has been destroyed.
    TRefusingChild(TWindowsObject* parent, int* asked) : TWindow(parent, "Fiche"), asked_(asked) {}
    BOOL CanClose() override {
        ++*asked_;
        return FALSE;
    }

  private:
    int* asked_;
};

TEST_F(ProgramWindowTest, QuitClosesTheFrameWithoutAskingItsChildren) {
    int asked = 0;
    TWindowsObject* child = GetApplicationObject()->MakeWindow(new TRefusingChild(f.frame(), &asked));
    ASSERT_NE(child, nullptr);
    // The handles are kept in locals because the frame and its child no longer exist when they are
    // checked.
    const HWND frame = f.hwnd();
    const HWND childWindow = child->HWindow;
    SendMessage(frame, WM_COMMAND, CM_QUITTER, 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(childWindow));
    // The child answers FALSE, so asking it could have stopped the closing; a count of 0 shows the
    // question was never put.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(TheSystem, nullptr);
}

TEST(UserApplicationTest, CanCloseEndsThe3DRegistrationAndTheSystemManager) {
    // The name passed to the application below comes from the table, so the table is unpacked
    // first.
    InitEmbededCode();
    TUserApplication app(ApplicationName(), PROGRAM_INSTANCE, 0, nullptr, SW_SHOWNORMAL);
    app.InitMainWindow();
    ASSERT_NE(app.MainWindow, nullptr);
    ASSERT_NE(TheSystem, nullptr);
    // Registered here so that CanClose has a registration to end; otherwise the check on
    // Ctl3dEnabled could pass without it.
    Ctl3dRegister(app.hInstance);
    EXPECT_TRUE(app.CanClose());
    EXPECT_FALSE(Ctl3dEnabled());
    EXPECT_EQ(TheSystem, nullptr);
}

}  // namespace

namespace {

TEST_F(ProgramWindowTest, OpenDocumentWindowsAreListedInTheDonneesMenu) {
    ASSERT_NE(GetApplicationObject()->MakeWindow(new TWindow(f.frame(), "Liste des K7")), nullptr);
    f.Pump();
    const HMENU donnees = GetSubMenu(GetMenu(f.hwnd()), 1);
    char text[64] = "";
    GetMenuString(GetMenu(f.hwnd()), 1, text, sizeof text, MF_BYPOSITION);
    // Confirms that position 1 is the intended menu before its entries are searched.
    EXPECT_STREQ(text, "&Données");
    bool listed = false;
    for (int i = 0; i < GetMenuItemCount(donnees); ++i) {
        GetMenuString(donnees, i, text, sizeof text, MF_BYPOSITION);
        // Searched as a part of the entry, since an MDI window list puts a number before the
        // title.
        listed = listed || std::string(text).find("Liste des K7") != std::string::npos;
    }
    EXPECT_TRUE(listed);
}

}  // namespace
