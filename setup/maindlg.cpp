// The "MAIN" dialog of the installer and its progress dialog.
#include "setup/maindlg.h"

#include "platform/owl/bwcc.h"
#include "platform/progman/dde.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/windlg.h"
#include "platform/win/user/wingdi.h"
#include "setup/setup.h"

DEFINE_RESPONSE_TABLE(MainDialog, TDialog)
EV_MESSAGE(WM_DDE_ACK, HandleDDEAck)
END_RESPONSE_TABLE

MainDialog::MainDialog() : TDialog(nullptr, "MAIN") {
    // The template names this class: it must exist before the dialog is made.
    SetFlags(WB_PREDEFINEDCLASS, FALSE);
    Register();
}

MainDialog::~MainDialog() = default;

LPCSTR MainDialog::GetClassName() {
    return "MainDlg";
}

// The custom-controls dialog class under another name, with the installer's icon.
void MainDialog::GetWindowClass(WNDCLASS& wndClass) {
    if (!GetClassInfo(0, BORDLGCLASS, &wndClass)) {
        TDialog::GetWindowClass(wndClass);
    }
    wndClass.style &= ~CS_GLOBALCLASS;
    wndClass.hInstance = GetModule() ? GetModule()->hInstance : PROGRAM_INSTANCE;
    wndClass.hIcon = LoadIcon(wndClass.hInstance, "SETUP");
}

void MainDialog::WMInitDialog(TMessage& msg) {
    TDialog::WMInitDialog(msg);
    // The field holds what the installation reads of it, no more: a longer text would be
    // installed cut, into another folder than the one shown.
    char path[kDirectoryFieldLength + 1];
    GetPrivateProfileString("Application", "DefaultPath", "", path, sizeof path, szIniFile);
    SetDlgItemText(HWindow, ID_DIRECTORY, path);
    SendDlgItemMessage(HWindow, ID_DIRECTORY, EM_LIMITTEXT, kDirectoryFieldLength, 0);
    SetWindowText(HWindow, szWindowTitle);
}

void MainDialog::Ok(TMessage& msg) {
    if (running_) {
        return;
    }
    // One attempt only: whatever the outcome, the program ends with its final message.
    running_ = true;
    iSUCCESS = RunSteps() ? 1 : 0;
    running_ = false;
    CloseWindow(iSUCCESS ? IDOK : IDCANCEL);
}

void MainDialog::Cancel(TMessage& msg) {
    if (running_) {
        MessageBeep(MB_OK);
        return;
    }
    TDialog::Cancel(msg);
}

void MainDialog::WMClose(TMessage& msg) {
    if (running_) {
        MessageBeep(MB_OK);
        return;
    }
    TDialog::WMClose(msg);
}

void MainDialog::HandleDDEAck(TMessage& msg) {
    InstallSteps::HandleDDEAck(msg.WParam, msg.LParam);
}

void MainDialog::GetDirectoryText(char* buffer, int size) {
    GetDlgItemText(HWindow, ID_DIRECTORY, buffer, size);
}

BOOL MainDialog::OpenStatus() {
    StatusDlg = new TDialog(this, "STATUS");
    if (!StatusDlg->Create()) {
        delete StatusDlg;
        StatusDlg = nullptr;
        return FALSE;
    }
    StatusDlg->Show(SW_SHOW);
    UpdateWindow(StatusDlg->HWindow);
    return TRUE;
}

void MainDialog::SetStatusText(int id, const char* text) {
    if (StatusDlg && StatusDlg->HWindow) {
        SetDlgItemText(StatusDlg->HWindow, id, text);
        UpdateWindow(StatusDlg->HWindow);
    }
}

void MainDialog::CloseStatus() {
    if (StatusDlg) {
        StatusDlg->ShutDownWindow();  // destroys the window and deletes the object
        StatusDlg = nullptr;
    }
}
