// TModule: a program or library module as the window objects see it — its instance
// handle (where its resources are found), its name, and the two operations that bring a
// window object to life: MakeWindow (create it) and ExecDialog (run it modally).
#pragma once

#include "platform/win/kernel/windef.h"

class TWindowsObject;

// Status codes of window objects and modules (negative; 0 is success).
constexpr int EM_INVALIDCHILD = -1;
constexpr int EM_INVALIDCLIENT = -2;
constexpr int EM_INVALIDMAINWINDOW = -3;
constexpr int EM_INVALIDMODULE = -4;
constexpr int EM_INVALIDWINDOW = -5;
constexpr int EM_OUTOFMEMORY = -6;

class TModule {
  public:
    // Keeps a copy of name; instance is the module handle (PROGRAM_INSTANCE or 0 for the
    // program).
    TModule(LPCSTR name, HINSTANCE instance, LPSTR cmdLine = nullptr);
    virtual ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    // Creates the window of a constructed window object. Returns the object when its window
    // exists; otherwise reports the error (Error), deletes the object and returns nullptr.
    // Takes ownership of the object either way; nullptr in gives nullptr out.
    virtual TWindowsObject* MakeWindow(TWindowsObject* object);

    // Runs a dialog object modally (its Execute), then deletes it. Returns what the dialog
    // returned; a negative value (an EM_ code) is also reported with Error.
    virtual int ExecDialog(TWindowsObject* dialog);

    // Reports a failure status; by default a line on standard error. Programs override it.
    virtual void Error(int errorCode);

    LPSTR Name;
    HINSTANCE hInstance;
    LPSTR lpCmdLine;  // not owned
    int Status = 0;
};
using PTModule = TModule*;
