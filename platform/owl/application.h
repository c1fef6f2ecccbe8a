// TApplication: the running program's module. It makes the main window, shows it with
// the show mode the entry point received, and runs the message loop until that window is
// gone; keyboard messages pass through the dialog-style keyboard handler on the way.
#pragma once

#include "platform/owl/module.h"
#include "platform/win/user/winuser.h"

class TApplication : public TModule {
  public:
    // There is one application at a time; it becomes GetApplicationObject().
    TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
    ~TApplication() override;  // deletes the main window object if it is still there

    // First instance only: set-up shared by all instances. Does nothing by default.
    virtual void InitApplication();
    // InitMainWindow, then makes the main window and shows it with nCmdShow; without a
    // main window Status becomes EM_INVALIDMAINWINDOW.
    virtual void InitInstance();
    // Sets MainWindow; by default a plain TWindow titled with the application's name.
    virtual void InitMainWindow();
    // InitApplication (no previous instance), InitInstance, then the message loop while
    // Status is 0. Returns Status: the loop's exit code, or the failure code.
    virtual int Run();
    virtual void MessageLoop();
    // Handles a message before it is translated and dispatched; TRUE when it was consumed
    // (a key of the dialog-style keyboard handler, an MDI system key).
    virtual BOOL ProcessAppMsg(LPMSG msg);
    // Whether the program may end: asks the main window.
    virtual BOOL CanClose();

    HINSTANCE hPrevInstance;
    int nCmdShow;
    TWindowsObject* MainWindow = nullptr;  // owned
};
using PTApplication = TApplication*;

// The application object, or nullptr when none exists.
TApplication* GetApplicationObject();
