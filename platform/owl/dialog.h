// TDialog: a window object for a dialog made from a template, found by name or number in
// its module. Modal (Execute, through the module's ExecDialog) or modeless (Create, through
// MakeWindow). At WM_INITDIALOG the object is set up: its child objects bind to the
// template's controls by id and are filled from the transfer buffer. OK asks CanClose,
// reads the controls back into the buffer and ends the dialog with IDOK; Cancel ends it
// with IDCANCEL and transfers nothing.
//
// TInputDialog: the library's one-line input dialog on its own template 32514 (prompt
// 4091, edit 4090, OK and Cancel buttons): shows a caption, a prompt and the caller's
// text; OK copies the edit's text back, cut to the buffer's size.
#pragma once

#include "platform/owl/windows_object.h"
#include "platform/win/user/windlg.h"

struct TDialogAttr {
    LPSTR Name = nullptr;  // owned copy, or a MAKEINTRESOURCE number
    LPARAM Param = 0;      // WM_INITDIALOG's lParam
};

class TDialog : public TWindowsObject {
  public:
    TDialog(TWindowsObject* parent, LPCSTR name, TModule* module = nullptr);
    TDialog(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    ~TDialog() override;

    // Modeless: makes the dialog window (shown when its template says WS_VISIBLE). FALSE,
    // with Status EM_INVALIDWINDOW, when the template is missing or a control failed.
    BOOL Create() override;
    // Modal: runs the dialog until it ends and returns its result (IDOK, IDCANCEL or the
    // value given to CloseWindow); EM_INVALIDWINDOW when it could not be made.
    int Execute() override;

    // Ends the dialog with retValue: a modal one returns it from Execute, a modeless one
    // is destroyed and its object deleted.
    virtual void CloseWindow(int retValue);
    void CloseWindow() override;  // asks CanClose, then ends with IDCANCEL
    virtual void Destroy(int retValue);
    void Destroy() override { Destroy(IDCANCEL); }
    void ShutDownWindow() override { CloseWindow(IDCANCEL); }

    virtual void Ok(TMessage& msg);      // IDOK
    virtual void Cancel(TMessage& msg);  // IDCANCEL
    virtual void WMInitDialog(TMessage& msg);
    void WMClose(TMessage& msg) override;  // the system menu's Close: Cancel

    HWND GetItemHandle(int id) { return GetDlgItem(HWindow, id); }
    LRESULT SendDlgItemMsg(int id, UINT message, WPARAM wParam, LPARAM lParam) {
        return SendDlgItemMessage(HWindow, id, message, wParam, lParam);
    }

    TDialogAttr Attr;
    BOOL IsModal = FALSE;

    DECLARE_RESPONSE_TABLE(TDialog);

  private:
    friend BOOL OwlDialogProc(HWND, UINT, WPARAM, LPARAM);
    HWND OwnerWindow() const;
    HINSTANCE Instance() const;
};
using PTDialog = TDialog*;

// The ids of the input template.
constexpr int ID_INPUT = 4090;
constexpr int ID_PROMPT = 4091;
constexpr int SD_INPUTDIALOG = 32514;

class TInputDialog : public TDialog {
  public:
    // buffer holds bufferSize bytes (not owned): its text is shown and, on OK, replaced by
    // at most bufferSize - 1 characters and a zero. Caption and prompt are copied.
    TInputDialog(TWindowsObject* parent, LPCSTR caption, LPCSTR prompt, LPSTR buffer, WORD bufferSize,
                 TModule* module = nullptr);
    ~TInputDialog() override;

    void SetupWindow() override;
    void TransferData(WORD direction) override;

    LPSTR Prompt;  // owned
    LPSTR Buffer;  // not owned
    WORD BufferSize;
};
using PTInputDialog = TInputDialog*;
