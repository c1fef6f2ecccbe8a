// The dialog manager: dialogs made from templates (by name, number and bytes), the modal
// loop ended by the keyboard, the dialog keyboard's orders, and the dialog item calls.
#include <gtest/gtest.h>

#include <QFont>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/win/kernel/resource.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/windlg.h"

namespace {

// Check states, as the button controls number them.
constexpr UINT kUnchecked = 0;
constexpr UINT kChecked = 1;

// Controls of our own, so that the dialog manager is tested apart from the real ones.
struct ControlLog {
    // A button that was never set reads as 0, unchecked, because operator[] adds a zero entry on
    // first lookup.
    std::map<HWND, WPARAM> checks;
    std::map<HWND, HFONT> fonts;
    std::vector<HWND> selectedAll;  // EM_SETSEL(0, -1) received
};
// Global because the window procedures are plain functions with no fixture to reach; SetUp empties
// it so that handles from one test do not show up in the next.
ControlLog gControls;

LRESULT TestButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            // The low style bit tells BS_DEFPUSHBUTTON (1) from BS_PUSHBUTTON (0). This answer is
            // how the dialog manager learns which button is the default.
            return (GetWindowLong(hwnd, GWL_STYLE) & 1) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
        case WM_USER + 0:  // BM_GETCHECK
            return static_cast<LRESULT>(gControls.checks[hwnd]);
        case WM_USER + 1:  // BM_SETCHECK
            gControls.checks[hwnd] = wParam;
            return 0;
        case WM_SETFONT:
            gControls.fonts[hwnd] = static_cast<HFONT>(wParam);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT TestEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            // DLGC_HASSETSEL asks the dialog manager to select the text when it moves the focus
            // here. DLGC_WANTCHARS claims characters but not Enter, Tab or the arrows, which stay
            // with the dialog.
            return DLGC_HASSETSEL | DLGC_WANTCHARS;
        case WM_USER + 1:  // EM_SETSEL
            // Start and end travel packed in lParam: 0 in the low word and -1, as 0xFFFF, in the
            // high word. Any other range is accepted but not recorded.
            if (lParam == static_cast<LPARAM>(MAKELONG(0, 0xFFFF))) {
                gControls.selectedAll.push_back(hwnd);
            }
            return 0;
        case WM_SETFONT:
            gControls.fonts[hwnd] = static_cast<HFONT>(wParam);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Window classes last as long as the process while SetUp runs for each test, so the static flag
// keeps the names from being registered twice. One WNDCLASS is reused, with just the procedure and
// the name changed between calls.
void RegisterTestClasses() {
    static bool done = false;
    if (done) {
        return;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = TestButtonProc;
    wc.lpszClassName = "TestButton";
    RegisterClass(&wc);
    wc.lpfnWndProc = TestEditProc;
    wc.lpszClassName = "TestEdit";
    RegisterClass(&wc);
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TestOwner";
    RegisterClass(&wc);
    done = true;
}

// Owns a visible owner window and at most one tracked dialog. Window procedures get no context
// pointer, so Proc finds the running test through the static current and stores what it is told in
// the fixture's fields; a test changes the behaviour by setting onInit or onOther before it makes
// the dialog.
class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::user::EnsureApplication();
        RegisterTestClasses();
        gControls = {};
        current = this;
        owner = CreateWindow("TestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 400, 300, 0, 0,
                             0, nullptr);
    }
    void TearDown() override {
        // After a modal test the handle is still stored although the window is gone, hence the
        // IsWindow check. The dialog goes before its owner, and current is cleared last so that
        // messages sent during destruction still find the fixture.
        if (dialog && IsWindow(dialog)) {
            DestroyWindow(dialog);
        }
        DestroyWindow(owner);
        current = nullptr;
    }

    // The dialog procedure of every test dialog: records what it is told and ends the
    // dialog on OK and Cancel.
    static BOOL Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // Messages that arrive outside a test are left to the default handling.
        DialogTest* t = current;
        if (!t) {
            return FALSE;
        }
        if (message == WM_INITDIALOG) {
            t->initParam = lParam;
            t->initFocus = static_cast<HWND>(wParam);
            // Stored here and not just from the creating call, because DialogBoxParam returns
            // after the dialog has ended and tests need the handle before and after that.
            t->dialog = hwnd;
            // TRUE lets the dialog manager put the focus on the control named in wParam; FALSE
            // says that onInit has placed the focus itself.
            return t->onInit ? t->onInit(hwnd) : TRUE;
        }
        if (message == WM_COMMAND) {
            t->commands.push_back(static_cast<int>(wParam));
            t->ownerEnabledDuringCommand = IsWindowEnabled(GetParent(hwnd));  // its owner
            if (wParam == IDOK || wParam == IDCANCEL) {
                // Adding 100 separates an answer given here from the dialog manager's own: OK
                // yields 101 and Cancel 102, whereas a loop that ends without EndDialog yields the
                // bare IDCANCEL, 2.
                EndDialog(hwnd, static_cast<int>(wParam) + 100);
            }
            return TRUE;
        }
        return t->onOther ? t->onOther(hwnd, message) : FALSE;
    }

    // Types a key into the focused control once the modal loop runs.
    static void PressLater(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Call this before DialogBoxParam, which blocks until the dialog ends; the zero timer then
        // fires inside its loop. GetFocus runs within the lambda, so the key goes to whatever has
        // the focus at that moment, and key and mods are copied because this function has long
        // returned.
        QTimer::singleShot(
            0, [key, mods] { QTest::keyClick(platform::user::ClientWidget(GetFocus()), key, mods); });
    }

    // Types a key into the focused control of a modeless dialog and routes what it queued
    // as the program's loop would, while the key (and its modifiers) are still down.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Kept for the release, since routing the press may move the focus and GetFocus would then
        // name another control.
        QWidget* widget = platform::user::ClientWidget(GetFocus());
        QTest::keyPress(widget, key, mods);
        Route();
        QTest::keyRelease(widget, key, mods);
        Route();
    }
    // Drains the queue and returns once it is empty. IsDialogMessage gets each message first, and
    // only those it declines are translated and dispatched; doing both would handle a key twice.
    void Route() {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    // Returns 0 if the dialog could not be made, so callers assert on it. The value 1234 reaches
    // WM_INITDIALOG as lParam. Nothing pumps messages here: a test has to call Press or Route
    // itself.
    HWND Modeless(LPCSTR name = "TESTDLG") {
        dialog = CreateDialogParam(0, name, owner, Proc, 1234);
        return dialog;
    }
    // Converts the top left corner to the dialog's client coordinates and adds the unchanged size.
    // A control at 110..150 on the screen, in a dialog whose client area starts at 100, comes out
    // as 10..50.
    RECT PlaceOf(HWND control) const {
        RECT r;
        GetWindowRect(control, &r);
        POINT tl{r.left, r.top};
        ScreenToClient(dialog, &tl);
        return RECT{tl.x, tl.y, tl.x + r.right - r.left, tl.y + r.bottom - r.top};
    }

    static DialogTest* current;
    HWND owner = 0;
    HWND dialog = 0;
    LPARAM initParam = 0;
    HWND initFocus = 0;
    std::vector<int> commands;
    // Starts as TRUE so that a modal test expecting FALSE also fails when no command arrived at
    // all.
    BOOL ownerEnabledDuringCommand = TRUE;
    std::function<BOOL(HWND)> onInit;
    std::function<BOOL(HWND, UINT)> onOther;  // any other message
};
DialogTest* DialogTest::current = nullptr;

TEST_F(DialogTest, TemplateByNameMakesItsControlsInDialogUnitsOfItsFont) {
    ASSERT_NE(Modeless(), 0);
    EXPECT_EQ(initParam, 1234);
    EXPECT_EQ(initFocus, Item(101));
    char caption[32] = {};
    GetWindowText(dialog, caption, sizeof caption);
    // 0xE9 is é in Windows-1252, so the caption has to come back as single bytes and not as UTF-8.
    EXPECT_STREQ(caption, "Essai \xE9t\xE9");
    EXPECT_EQ(GetParent(dialog), owner);
    // A popup's template position is relative to its owner's client area.
    RECT where{10, 12, 0, 0};
    MapDialogRect(dialog, &where);
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    RECT window;
    GetWindowRect(dialog, &window);
    EXPECT_EQ(window.left, origin.x + where.left);
    EXPECT_EQ(window.top, origin.y + where.top);

    const HFONT font = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, 0);
    EXPECT_EQ(gControls.fonts[Item(101)], font);
    // "Helv" 8 points: a bold sans-serif face, 11 pixels high at 96 dots per inch.
    const QFont qfont = platform::user::FontOf(font);
    EXPECT_EQ(qfont.family(), "DejaVu Sans");
    EXPECT_TRUE(qfont.bold());
    EXPECT_EQ(qfont.pixelSize(), 11);
    EXPECT_EQ(gControls.fonts[Item(IDCANCEL)], font);
    // The base units are those of the template's font, not the system's.
    RECT unit{0, 0, 4, 8};
    // Dialog units are quarters of the base width and eighths of the base height, so a 4 by 8
    // rectangle maps to exactly one base unit: right becomes the width and bottom the height.
    MapDialogRect(dialog, &unit);
    const LONG system = GetDialogBaseUnits();
    // One differing dimension is enough, as two fonts may happen to share a width or a height.
    EXPECT_TRUE(unit.right != LOWORD(system) || unit.bottom != HIWORD(system));

    RECT expected{60, 60, 100, 74};  // the Cancel button
    // The rectangle stands for an item at 60,60 of size 40 by 14. Both corners are scaled, so the
    // comparison covers position and size.
    MapDialogRect(dialog, &expected);
    const RECT placed = PlaceOf(Item(IDCANCEL));
    EXPECT_EQ(placed.left, expected.left);
    EXPECT_EQ(placed.top, expected.top);
    EXPECT_EQ(placed.right, expected.right);
    EXPECT_EQ(placed.bottom, expected.bottom);
    RECT client, size{0, 0, 120, 80};
    GetClientRect(dialog, &client);
    MapDialogRect(dialog, &size);
    // The template's size is that of the client area; the frame and caption are added around it,
    // which is why the window rectangle would not match.
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    // Without WS_VISIBLE a modeless dialog stays hidden until shown.
    EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(DialogTest, TemplateBytesMakeTheSameDialogAsTheResource) {
    const HRSRC found = FindResource(0, "TESTDLG", RT_DIALOG);
    ASSERT_NE(found, 0);
    const HGLOBAL loaded = LoadResource(0, found);
    const void* bytes = LockResource(loaded);
    // This variant takes no length and relies on the template being well formed, unlike
    // CreateDialogIndirectSized, which is told where the bytes end.
    dialog = CreateDialogIndirectParam(0, bytes, owner, Proc, 99);
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(initParam, 99);
    for (int id : {101, 102, 103, 104, IDOK, IDCANCEL}) {
        EXPECT_NE(Item(id), 0) << id;
    }
    EXPECT_FALSE(IsWindowEnabled(Item(104)));  // WS_DISABLED from the template
    // Destroyed while the resource is still locked, so the template bytes outlive the dialog made
    // from them. TearDown then finds no window and skips it.
    DestroyWindow(dialog);
    UnlockResource(loaded);
    FreeResource(loaded);
}

TEST_F(DialogTest, ModelessDialogWithVisibleStyleShowsWithFocusOnItsFirstTabStop) {
    ASSERT_NE(Modeless("SHOWN"), 0);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(GetFocus(), Item(7));
    // Comparing the whole vector also proves that the selection was made once and for no other
    // edit.
    EXPECT_EQ(gControls.selectedAll, std::vector<HWND>{Item(7)});  // an edit given the focus is selected
    EXPECT_EQ(SendMessage(dialog, WM_GETFONT, 0, 0), 0);           // no font block: the system font
    RECT unit{0, 0, 4, 8};
    MapDialogRect(dialog, &unit);
    EXPECT_EQ(unit.right, LOWORD(GetDialogBaseUnits()));
    EXPECT_EQ(unit.bottom, HIWORD(GetDialogBaseUnits()));
    EXPECT_TRUE(IsWindowEnabled(owner));  // modeless: the owner stays usable
    EXPECT_TRUE(DestroyWindow(dialog));
    EXPECT_FALSE(EndDialog(dialog, 1));  // no longer a dialog
}

TEST_F(DialogTest, TemplatesThatCannotBeMadeFailWithoutLeavingAWindow) {
    // Failure to create is -1, which no button can produce here because the answers of Proc start
    // at 101.
    EXPECT_EQ(DialogBoxParam(0, "NOSUCHDLG", owner, Proc, 0), -1);
    EXPECT_EQ(DialogBoxParam(0, "BROKEN", owner, Proc, 0), -1);  // an item of an unknown class
    // Proc alone could have stored a handle in this test, so zero shows that it was never told of
    // a dialog.
    EXPECT_EQ(dialog, 0);                                        // WM_INITDIALOG never came
    EXPECT_TRUE(IsWindowEnabled(owner));
    const BYTE truncated[] = {0x00, 0x00, 0x80, 0x80, 3, 0, 0};
    // The length stops the reading inside the template, and the call has to answer 0 instead of
    // making a dialog from what it got.
    EXPECT_EQ(CreateDialogIndirectSized(0, truncated, sizeof truncated, owner, Proc, 0), 0);
}

TEST_F(DialogTest, EndDialogDuringInitReturnsAtOnceWithoutShowing) {
    // Starts as true so that the check below fails if onInit never runs.
    bool visibleAtInit = true;
    onInit = [&](HWND hwnd) {
        visibleAtInit = IsWindowVisible(hwnd);
        EndDialog(hwnd, 77);
        return TRUE;
    };
    // MAKEINTRESOURCE looks the template up by the number 42 instead of by a name. The result is
    // 77 exactly, since EndDialog is called directly and not through the command branch that adds
    // 100.
    EXPECT_EQ(DialogBoxParam(0, MAKEINTRESOURCE(42), owner, Proc, 0), 77);
    EXPECT_FALSE(visibleAtInit);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

struct ModalKeyCase {
    const char* name;
    int focusId;  // 0: where the dialog put it
    Qt::Key key;
    int result;  // EndDialog's value: the command + 100
};

class ModalKeyTest : public DialogTest, public ::testing::WithParamInterface<ModalKeyCase> {};

// Queues the key, then enters the modal loop, where the timer delivers it. The resulting
// WM_COMMAND makes Proc call EndDialog, and DialogBoxParam returns that value.
TEST_P(ModalKeyTest, EndsTheModalLoopWithTheButtonTheKeyStandsFor) {
    const ModalKeyCase& c = GetParam();
    onInit = [&](HWND hwnd) {
        if (c.focusId) {
            SetFocus(GetDlgItem(hwnd, c.focusId));
            // TRUE here would let the dialog manager move the focus back to its own first choice,
            // and the key would go to the wrong control.
            return FALSE;
        }
        return TRUE;
    };
    PressLater(c.key);
    EXPECT_EQ(DialogBoxParam(0, "TESTDLG", owner, Proc, 0), c.result);
    EXPECT_FALSE(ownerEnabledDuringCommand);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialog));
}

// Enter in the edit presses the default button, IDOK, and gives 1 + 100 = 101, but with the focus
// on Cancel the focused button wins and gives 102. The last argument turns each case's name into
// part of the test name, so names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ModalKeyTest,
    ::testing::Values(ModalKeyCase{"EnterInEditIsTheDefaultButton", 0, Qt::Key_Return, 101},
                      ModalKeyCase{"EscapeIsCancel", 0, Qt::Key_Escape, 102},
                      ModalKeyCase{"EnterOnAFocusedButtonClicksIt", IDCANCEL, Qt::Key_Return, 102}),
    [](const auto& info) { return std::string(info.param.name); });

// As the platform does: once the dialog is gone its owner is active and the keyboard is
// back on the control of the owner that had it before the dialog was made.
TEST_F(DialogTest, ModalDialogGivesTheFocusBackToTheOwnersControl) {
    const HWND edit = CreateWindow("TestEdit", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner, 0, 0, nullptr);
    // The dialog has to remember this control when it takes the focus, and restore it after
    // re-enabling the owner.
    SetFocus(edit);
    PressLater(Qt::Key_Escape);
    EXPECT_EQ(DialogBoxParam(0, "TESTDLG", owner, Proc, 0), 102);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), edit);
}

TEST_F(DialogTest, ModalDialogsNestAndEachEndsItsOwnLoop) {
    int inner = 0;
    HWND outerDialog = 0;
    bool outerDisabledMeanwhile = false;
    onInit = [&](HWND hwnd) {
        // Both dialogs run this onInit. The first call, with outerDialog still 0, belongs to the
        // outer one; the second belongs to the inner one and queues the Escape that ends it.
        if (!outerDialog) {
            outerDialog = hwnd;
            // Posted and not called directly, so that the inner dialog starts from the running
            // loop of the outer one and not from its initialization.
            PostMessage(hwnd, WM_USER + 7, 0, 0);
        } else {
            PressLater(Qt::Key_Escape);
        }
        return TRUE;
    };
    // The outer dialog runs the inner one from a posted message, then ends with Enter.
    static std::function<void()> runInner;
    // Static so that Hook, a local struct that cannot capture, can reach it. The lambda refers to
    // this test's locals and is therefore valid only while the test runs.
    runInner = [&] {
        inner = DialogBoxParam(0, MAKEINTRESOURCE(42), outerDialog, Proc, 0);
        // Read before Enter reaches the outer dialog, whose own command would overwrite the flag.
        outerDisabledMeanwhile = !ownerEnabledDuringCommand;
        // Queued after the inner loop has returned, so the key goes to the outer dialog.
        PressLater(Qt::Key_Return);
    };
    struct Hook {
        // Takes the one posted message and forwards the rest. The qualified name below is needed
        // because this Proc hides the fixture's.
        static BOOL Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_USER + 7) {
                runInner();
                return TRUE;
            }
            return DialogTest::Proc(hwnd, message, wParam, lParam);
        }
    };
    EXPECT_EQ(DialogBoxParam(0, "TESTDLG", owner, Hook::Proc, 0), 101);
    EXPECT_EQ(inner, 102);                // Escape in the inner dialog
    EXPECT_TRUE(outerDisabledMeanwhile);  // the inner dialog disabled the outer one, its owner
    EXPECT_FALSE(IsWindow(outerDialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, ModalDialogDestroyedWithoutEndingAnswersCancel) {
    onInit = [](HWND hwnd) {
        PostMessage(hwnd, WM_USER + 8, 0, 0);
        return TRUE;
    };
    onOther = [](HWND hwnd, UINT message) {
        if (message == WM_USER + 8) {
            DestroyWindow(hwnd);
            return TRUE;
        }
        return FALSE;
    };
    // The answer is the plain 2 and not 102, which shows that the loop noticed the missing window
    // by itself without any call to EndDialog.
    EXPECT_EQ(DialogBoxParam(0, "TESTDLG", owner, Proc, 0), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, ChildDialogSitsInItsParentsClientArea) {
    static const BYTE kChild[] = {
        // style WS_CHILD | WS_VISIBLE, no items, at 8,16 size 40 x 24; no menu, class or caption
        0x00, 0x00, 0x00, 0x50, 0, 8, 0, 16, 0, 40, 0, 24, 0, 0, 0, 0};
    dialog = CreateDialogIndirectSized(0, kChild, sizeof kChild, owner, Proc, 0);
    ASSERT_NE(dialog, 0);
    EXPECT_TRUE(IsChild(owner, dialog));
    // Position plus size gives the far corner: 8 + 40 = 48 and 16 + 24 = 40.
    RECT expected{8, 16, 48, 40};
    MapDialogRect(dialog, &expected);
    RECT window;
    GetWindowRect(dialog, &window);
    POINT at{window.left, window.top};
    // A child's position counts from its parent's client area, so the corner is converted with the
    // owner and not with the dialog.
    ScreenToClient(owner, &at);
    EXPECT_EQ(at.x, expected.left);
    EXPECT_EQ(at.y, expected.top);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, expected.right - expected.left);
    EXPECT_EQ(client.bottom, expected.bottom - expected.top);
    EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(DialogTest, ModalLoopEndsOnQuitAndPassesItOn) {
    onInit = [](HWND) {
        PostQuitMessage(5);
        return TRUE;
    };
    // The bare IDCANCEL again, since EndDialog was not called.
    EXPECT_EQ(DialogBoxParam(0, "TESTDLG", owner, Proc, 0), IDCANCEL);
    EXPECT_FALSE(IsWindow(dialog));
    MSG msg;
    // The modal loop has to post WM_QUIT again with its exit code, or the program's outer loop
    // would never see it. Removing it here also keeps it from reaching a later test.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(DialogTest, TabAndShiftTabGoOverEnabledTabStopsAndWrap) {
    ASSERT_NE(Modeless(), 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    // Modeless leaves the dialog hidden; showing it activates it and puts the focus on the first
    // tab stop, the starting point for the walk below.
    ASSERT_EQ(GetFocus(), Item(101));
    Press(Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), Item(102));
    Press(Qt::Key_Tab);  // 103 is no tab stop, 104 is disabled
    EXPECT_EQ(GetFocus(), Item(IDOK));
    Press(Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), Item(IDCANCEL));
    Press(Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), Item(101));
    // Qt reports Shift+Tab as Key_Backtab with the shift modifier, not as Key_Tab.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(GetFocus(), Item(IDCANCEL));
    EXPECT_EQ(GetNextDlgTabItem(dialog, Item(IDCANCEL), FALSE), Item(101));
    EXPECT_EQ(GetNextDlgTabItem(dialog, Item(101), TRUE), Item(IDCANCEL));
}

TEST_F(DialogTest, ArrowsMoveInsideTheGroupOnly) {
    ASSERT_NE(Modeless(), 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetFocus(Item(102));
    Press(Qt::Key_Right);
    EXPECT_EQ(GetFocus(), Item(103));
    Press(Qt::Key_Down);  // wraps inside the group of 102 and 103
    EXPECT_EQ(GetFocus(), Item(102));
    // IDOK starts the next group, so from there the arrows lead to IDCANCEL and not back to 102.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, Item(IDOK), FALSE), Item(IDCANCEL));
}

TEST_F(DialogTest, DefaultButtonComesFromTheTemplateAndCanBeChanged) {
    ASSERT_NE(Modeless(), 0);
    // The id is in the low word and DC_HASDEFID in the high word, which tells a real default from
    // none.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetFocus(Item(101));
    Press(Qt::Key_Return);
    // The focus is in an edit that leaves Enter to the dialog, so the command comes from the new
    // default button; an IDOK entry would mean that the template's default still held.
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
}

TEST_F(DialogTest, CloseRequestBecomesCancel) {
    ASSERT_NE(Modeless(), 0);
    SendMessage(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dialog));  // a dialog is never destroyed by WM_CLOSE itself
    // The cancel command is posted, not sent, so it reaches Proc only when the queue is drained.
    Route();
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
}

TEST_F(DialogTest, FocusComesBackToTheLastControlOnReactivation) {
    ASSERT_NE(Modeless(), 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    SetFocus(Item(IDCANCEL));
    // Takes the activation away from the dialog, which must note its focused control now in order
    // to restore it later.
    SetActiveWindow(owner);
    EXPECT_EQ(GetActiveWindow(), owner);
    SetActiveWindow(dialog);
    EXPECT_EQ(GetFocus(), Item(IDCANCEL));
}

TEST_F(DialogTest, CheckCallsGoThroughTheButtonMessages) {
    ASSERT_NE(Modeless(), 0);
    EXPECT_TRUE(CheckDlgButton(dialog, 102, kChecked));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), kChecked);
    // Clears the buttons from 102 to 103 and checks the last argument, so the mark set on 102
    // above has to vanish.
    EXPECT_TRUE(CheckRadioButton(dialog, 102, 103, 103));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), kUnchecked);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 103), kChecked);
    // No control has this id. Setting fails with FALSE, while reading gives 0, the same as an
    // unchecked button.
    EXPECT_FALSE(CheckDlgButton(dialog, 999, kChecked));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 999), 0u);
}

// One text for GetDlgItemInt. Failure also reads as 0, so translated is what tells a refused text
// from a real zero.
struct IntCase {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
};

class DialogIntTest : public DialogTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(DialogIntTest, ReadsTheTextAsANumberOrSaysItIsNone) {
    const IntCase& c = GetParam();
    ASSERT_NE(Modeless(), 0);
    SetDlgItemText(dialog, 101, c.text);
    // Starts as the opposite of what is expected, so the test fails if the call leaves the flag
    // unwritten.
    BOOL translated = !c.translated;
    EXPECT_EQ(GetDlgItemInt(dialog, 101, &translated, c.isSigned), c.value);
    EXPECT_EQ(translated, c.translated);
}

// The limits sit at both ends of 32 bits: 4294967295 is the largest unsigned value and 4294967296
// is refused, while 2147483648 is one too many when signed. A minus sign is accepted only for
// signed reading, where -5 comes back as its 32-bit pattern, 4294967291. Blanks around a number
// are skipped, but trailing letters refuse the whole text.
INSTANTIATE_TEST_SUITE_P(Texts, DialogIntTest,
                         ::testing::Values(IntCase{"12", FALSE, TRUE, 12}, IntCase{" 7 ", FALSE, TRUE, 7},
                                           IntCase{"-5", TRUE, TRUE, static_cast<UINT>(-5)},
                                           IntCase{"-5", FALSE, FALSE, 0}, IntCase{"12a", FALSE, FALSE, 0},
                                           IntCase{"", FALSE, FALSE, 0},
                                           IntCase{"4294967296", FALSE, FALSE, 0},
                                           IntCase{"4294967295", FALSE, TRUE, 4294967295u},
                                           IntCase{"2147483648", TRUE, FALSE, 0}));

TEST_F(DialogTest, SetDlgItemIntWritesSignedAndUnsigned) {
    ASSERT_NE(Modeless(), 0);
    char text[16];
    SetDlgItemInt(dialog, 101, static_cast<UINT>(-42), TRUE);
    GetDlgItemText(dialog, 101, text, sizeof text);
    EXPECT_STREQ(text, "-42");
    // The same bits written as unsigned: 4294967296 - 42 = 4294967254. The longest 32-bit number,
    // with its sign and terminator, takes 12 bytes, so the buffer of 16 holds either form.
    SetDlgItemInt(dialog, 101, static_cast<UINT>(-42), FALSE);
    GetDlgItemText(dialog, 101, text, sizeof text);
    EXPECT_STREQ(text, "4294967254");
}

}  // namespace
