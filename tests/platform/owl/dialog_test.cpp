// Dialog objects on templates: modal runs ended by Enter and Escape, by name and by number,
// a missing template; modeless dialogs closed by their buttons and by WM_CLOSE; transfer
// into the controls at set-up and back on OK only; a refusing CanClose; the custom-controls
// message box.
#include "platform/owl/dialog.h"

#include <gtest/gtest.h>

#include "platform/owl/application.h"
#include "platform/owl/bwcc.h"
#include "platform/owl/control.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/dlghooks.h"

namespace {

// Must be the id of the check box in the test's template; the objects and the direct lookups below
// both go by it.
constexpr int kBox = 405;

struct Screen {
    // One slot suffices: the check box is the one control with an object, and controls without
    // objects take no part in the transfer.
    WORD vo;
};

// A dialog with one check box object bound to control 405; it may press a key once it is
// set up (posted to the box, so the dialog's own loop delivers it).
class TTestDialog : public TDialog {
  public:
    TTestDialog(LPCSTR name, Screen* screen, bool* deleted = nullptr)
        : TDialog(nullptr, name), deleted_(deleted) {
        // The object exists before any window does; it finds its control when the dialog is set
        // up. The dialog owns it.
        box = new TBCheckBox(this, kBox);
        TransferBuffer = screen;
    }
    TTestDialog(int id, Screen* screen) : TDialog(nullptr, id) {
        box = new TBCheckBox(this, kBox);
        TransferBuffer = screen;
    }
    // Reports the deletion through a flag that belongs to the test, so the test can ask without
    // touching a dead object. The flag must outlive the dialog.
    ~TTestDialog() override {
        if (deleted_) {
            *deleted_ = true;
        }
    }
    void SetupWindow() override {
        // Has to come first: it binds the box to its control and shows the buffer in it. Before
        // that the box has no window to read, toggle or post to.
        TDialog::SetupWindow();
        // Read before the toggle, so it records what the transfer showed.
        shownChecked = box->GetCheck();
        if (toggle) {
            box->Toggle();
        }
        if (key) {
            PostMessage(box->HWindow, WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        }
    }
    // A refusal here is final; the base class is asked only when the dialog agrees.
    BOOL CanClose() override { return agree && TDialog::CanClose(); }

    TBCheckBox* box;
    int key = 0;
    bool toggle = false;
    bool agree = true;
    WORD shownChecked = 0;

  private:
    bool* deleted_ = nullptr;  // set by the named form only
};

class TDialogTest : public ::testing::Test {
  protected:
    static void Click(HWND button) {
        SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }
    // Stands in for the application as the owner of the dialogs, which are made without a parent
    // window.
    TModule module{"dialogs", PROGRAM_INSTANCE};
    // Starts checked while the tests uncheck the box, so the buffer tells whether the transfer
    // back took place.
    Screen screen{BF_CHECKED};
};

struct KeyCase {
    const char* name;
    int key;
    int result;
    // Unchecked means the dialog's change was copied back, checked means it was dropped.
    WORD afterwards;  // the buffer once the dialog is over
};

class ModalKeys : public TDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ModalKeys, EndsTheDialogAndTransfersOnlyOnOk) {
    auto* dialog = new TTestDialog("TESTDLG", &screen);
    dialog->key = GetParam().key;
    dialog->toggle = true;
    // The object is handed over to the module for the run; it must not be used or deleted
    // afterwards.
    EXPECT_EQ(module.ExecDialog(dialog), GetParam().result);
    EXPECT_EQ(screen.vo, GetParam().afterwards);
}

INSTANTIATE_TEST_SUITE_P(Keys, ModalKeys,
                         ::testing::Values(KeyCase{"Enter_is_OK", VK_RETURN, IDOK, BF_UNCHECKED},
                                           KeyCase{"Escape_is_Cancel", VK_ESCAPE, IDCANCEL, BF_CHECKED}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TDialogTest, SetUpShowsTheBufferInTheBoundControls) {
    // Trying both states shows that the box follows the buffer and not a default of its own.
    for (WORD state : {BF_CHECKED, BF_UNCHECKED}) {
        screen.vo = state;
        // Run through Execute directly, a dialog on the stack survives its window, so its fields
        // can still be read after the run.
        TTestDialog dialog("TESTDLG", &screen);
        dialog.key = VK_ESCAPE;
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
        EXPECT_EQ(dialog.shownChecked, state);
        EXPECT_EQ(dialog.HWindow, 0) << "the window is gone with the modal run";
    }
}

TEST_F(TDialogTest, TemplateByNumber) {
    TTestDialog dialog(300, &screen);
    dialog.key = VK_RETURN;
    EXPECT_EQ(dialog.Execute(), IDOK);
}

TEST_F(TDialogTest, MissingTemplateFailsTheRun) {
    // With no parent to take a module from, the module is named explicitly. The modal run returns
    // the error as its result; the modeless one below returns false and keeps the error in Status.
    EXPECT_EQ(module.ExecDialog(new TDialog(nullptr, "NOSUCHDIALOG", &module)), EM_INVALIDWINDOW);
    TDialog modeless(nullptr, "NOSUCHDIALOG", &module);
    EXPECT_FALSE(modeless.Create());
    EXPECT_EQ(modeless.Status, EM_INVALIDWINDOW);
}

// A child object whose control the template lacks fails the set-up, modal or not.
TEST_F(TDialogTest, ChildWithoutItsControlFailsTheDialog) {
    auto* modal = new TTestDialog("TESTDLG", &screen);
    // No control in the template has id 999, so this object cannot be bound at set-up. The modal
    // run reports the error code, MakeWindow a null pointer.
    new TBCheckBox(modal, 999);
    EXPECT_EQ(module.ExecDialog(modal), EM_INVALIDCHILD);
    auto* modeless = new TTestDialog("TESTDLG", &screen);
    new TBCheckBox(modeless, 999);
    EXPECT_EQ(module.MakeWindow(modeless), nullptr);
}

TEST_F(TDialogTest, ModelessOkTransfersAndDeletesTheObject) {
    bool deleted = false;
    auto* dialog = new TTestDialog("TESTDLG", &screen, &deleted);
    ASSERT_EQ(module.MakeWindow(dialog), dialog);
    // Kept aside because the object that holds it is gone after the click.
    const HWND hwnd = dialog->HWindow;
    EXPECT_EQ(dialog->box->HWindow, GetDlgItem(hwnd, kBox));
    EXPECT_EQ(dialog->box->GetCheck(), BF_CHECKED);
    dialog->box->Uncheck();
    // The click is sent, not posted, so closing, transfer and deletion are over when the call
    // returns.
    Click(GetDlgItem(hwnd, IDOK));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(screen.vo, BF_UNCHECKED);
}

TEST_F(TDialogTest, ModelessCloseIsCancelWithoutTransfer) {
    bool deleted = false;
    auto* dialog = new TTestDialog("TESTDLG", &screen, &deleted);
    ASSERT_TRUE(module.MakeWindow(dialog));
    const HWND hwnd = dialog->HWindow;
    dialog->box->Uncheck();
    // The unchecked box differs from the buffer at this point, so an unchanged buffer shows that
    // closing took the Cancel path.
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(screen.vo, BF_CHECKED);
}

// A modeless dialog lives in the application's loop, which gives it the dialog keys.
TEST_F(TDialogTest, ModelessDialogKeysInTheApplicationsLoop) {
    TApplication app("keys", PROGRAM_INSTANCE, 0, nullptr, SW_SHOWNORMAL);
    bool deleted = false;
    auto* dialog = new TTestDialog("TESTDLG", &screen, &deleted);
    ASSERT_TRUE(app.MakeWindow(dialog));
    dialog->Show(SW_SHOWNORMAL);  // the template has no WS_VISIBLE
    dialog->box->Uncheck();
    // No loop is run: the messages are built by hand and given to the step that the application's
    // loop applies to each one. A true result means the message was used up as a dialog key.
    MSG tab{dialog->box->HWindow, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}, 0};
    EXPECT_TRUE(app.ProcessAppMsg(&tab));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog->HWindow, IDOK)) << "the next tab stop; the shade has none";
    // Enter presses the default button whichever control the message is addressed to, so OK
    // transfers and deletes the dialog.
    MSG enter{dialog->box->HWindow, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}, 0};
    EXPECT_TRUE(app.ProcessAppMsg(&enter));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(screen.vo, BF_UNCHECKED);
}

TEST_F(TDialogTest, RefusingCanCloseKeepsTheDialogOpen) {
    bool deleted = false;
    auto* dialog = new TTestDialog("TESTDLG", &screen, &deleted);
    dialog->agree = false;
    ASSERT_TRUE(module.MakeWindow(dialog));
    dialog->box->Uncheck();
    // OK asks CanClose before it does anything else; the refusal keeps the window, the object and
    // the old buffer.
    Click(GetDlgItem(dialog->HWindow, IDOK));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(IsWindow(dialog->HWindow));
    EXPECT_EQ(screen.vo, BF_CHECKED) << "nothing transferred";
    // The dialog still disagrees here, yet Cancel closes it.
    Click(GetDlgItem(dialog->HWindow, IDCANCEL));
    EXPECT_TRUE(deleted) << "Cancel does not ask";
}

TEST_F(TDialogTest, CustomControlsDialogClassIsGrey) {
    auto* dialog = new TTestDialog("TESTDLG", &screen);
    ASSERT_TRUE(module.MakeWindow(dialog));
    char cls[32] = {};
    GetClassName(dialog->HWindow, cls, sizeof cls);
    EXPECT_STREQ(cls, BORDLGCLASS);
    // The answer to this message is the brush for the control's background; it must be the very
    // brush the custom controls share.
    const LRESULT brush = SendMessage(dialog->HWindow, WM_CTLCOLOR, 0, MAKELPARAM(dialog->box->HWindow, 6));
    EXPECT_EQ(static_cast<HBRUSH>(brush), CustomControlsBrush());
    // Nothing has closed this modeless dialog, so the test deletes it itself.
    delete dialog;
}

TEST(BWCCMessageBoxTest, IsThePlatformsMessageBox) {
    // Answers the message box with No in the user's place and records the call; without it the
    // test would wait for a click.
    platform::user::MessageBoxAnswerer answerer(IDNO);
    EXPECT_EQ(BWCCMessageBox(0, "Supprimer ?", "Confirmation", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL),
              IDNO);
    ASSERT_EQ(answerer.Calls().size(), 1u);
    EXPECT_EQ(answerer.Calls()[0].text, "Supprimer ?");
    EXPECT_EQ(answerer.Calls()[0].caption, "Confirmation");
    EXPECT_EQ(answerer.Calls()[0].type, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
}

}  // namespace
