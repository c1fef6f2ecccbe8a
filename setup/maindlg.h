// The installer's main window: the "MAIN" dialog asking for the installation directory.
// Its OK button runs the installation steps; the progress dialog "STATUS" shows while the
// files are copied; the program manager's acknowledgements reach it as WM_DDE_ACK.
#pragma once

#include "platform/owl/dialog.h"
#include "setup/steps.h"

class MainDialog : public TDialog, public InstallSteps {
  public:
    MainDialog();
    ~MainDialog() override;

    LPCSTR GetClassName() override;
    void GetWindowClass(WNDCLASS& wndClass) override;

    void WMInitDialog(TMessage& msg) override;
    void Ok(TMessage& msg) override;
    // While the steps run (the conversation's wait dispatches the dialog's messages),
    // Cancel, the close box and a second OK are ignored: the steps run inside OK.
    void Cancel(TMessage& msg) override;
    void WMClose(TMessage& msg) override;
    void HandleDDEAck(TMessage& msg);

    TDialog* StatusDlg = nullptr;  // a child object while the files are copied

    DECLARE_RESPONSE_TABLE(MainDialog);

  protected:
    HWND DialogWindow() override { return HWindow; }
    void GetDirectoryText(char* buffer, int size) override;
    BOOL OpenStatus() override;
    void SetStatusText(int id, const char* text) override;
    void CloseStatus() override;

  private:
    bool running_ = false;
};
