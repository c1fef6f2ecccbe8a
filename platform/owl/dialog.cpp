// Dialog objects on the dialog manager. The object takes over the dialog window's
// procedure when the window's first message of its own reaches the dialog procedure, so
// every later message goes to the object's response table first and then, as its default,
// to the window's class procedure (the dialog manager's defaults).
#include "platform/owl/dialog.h"

#include <cstring>
#include <string>

#include "platform/owl/bwcc.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/controls.h"

namespace {

TDialog* gDialogBeingMade = nullptr;

LPSTR CopyName(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) {
        return const_cast<LPSTR>(name);
    }
    const std::size_t n = std::strlen(name);
    auto* copy = new char[n + 1];
    std::memcpy(copy, name, n + 1);
    return copy;
}

LPSTR CopyText(LPCSTR text) {
    return text ? CopyName(text) : nullptr;
}

}  // namespace

// Binds the dialog being made; afterwards the object has seen the message already (it is
// its default procedure that calls us), so only WM_INITDIALOG's answer matters.
BOOL OwlDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!TWindowsObject::FromHandle(hwnd) && gDialogBeingMade) {
        TDialog* dialog = gDialogBeingMade;
        gDialogBeingMade = nullptr;
        dialog->Attach(hwnd);
        if (message == WM_INITDIALOG) {
            TMessage msg(hwnd, message, wParam, lParam);
            dialog->DispatchAMessage(msg);
            return static_cast<BOOL>(msg.Result);
        }
        return FALSE;
    }
    return message == WM_INITDIALOG;
}

TDialog::TDialog(TWindowsObject* parent, LPCSTR name, TModule* module) : TWindowsObject(parent, module) {
    Attr.Name = CopyName(name);
    RegisterCustomControls();  // templates may name the custom-controls classes
    SetFlags(WB_PREDEFINEDCLASS, TRUE);
    EnableKBHandler();  // Tab, Enter and Escape in the application's loop (modeless)
    DisableAutoCreate();
}

TDialog::TDialog(TWindowsObject* parent, int resourceId, TModule* module)
    : TDialog(parent, MAKEINTRESOURCE(static_cast<WORD>(resourceId)), module) {}

TDialog::~TDialog() {
    if (Attr.Name && !IS_INTRESOURCE(Attr.Name)) {
        delete[] Attr.Name;
    }
}

HWND TDialog::OwnerWindow() const {
    return Parent ? Parent->HWindow : 0;
}

HINSTANCE TDialog::Instance() const {
    return Module ? Module->hInstance : PROGRAM_INSTANCE;
}

BOOL TDialog::Create() {
    if (HWindow) {
        return TRUE;
    }
    IsModal = FALSE;
    gDialogBeingMade = this;
    const HWND made = CreateDialogParam(Instance(), Attr.Name, OwnerWindow(), OwlDialogProc, Attr.Param);
    gDialogBeingMade = nullptr;
    if (!made || HWindow != made) {
        if (made && IsWindow(made)) {
            DestroyWindow(made);
        }
        Status = Status ? Status : EM_INVALIDWINDOW;
        return FALSE;
    }
    return Status == 0;
}

int TDialog::Execute() {
    if (HWindow) {
        return EM_INVALIDWINDOW;
    }
    IsModal = TRUE;
    gDialogBeingMade = this;
    const int result = DialogBoxParam(Instance(), Attr.Name, OwnerWindow(), OwlDialogProc, Attr.Param);
    gDialogBeingMade = nullptr;
    IsModal = FALSE;
    if (Status) {
        return Status;  // the set-up failed and ended the dialog
    }
    if (result == -1) {
        Status = EM_INVALIDWINDOW;
    }
    return Status ? Status : result;
}

void TDialog::CloseWindow(int retValue) {
    if (IsModal) {
        Destroy(retValue);
    } else {
        Destroy(retValue);
        delete this;
    }
}

void TDialog::CloseWindow() {
    if (CanClose()) {
        CloseWindow(IDCANCEL);
    }
}

void TDialog::Destroy(int retValue) {
    if (!HWindow) {
        return;
    }
    if (IsModal) {
        EndDialog(HWindow, retValue);  // the modal loop destroys the window
    } else {
        TWindowsObject::Destroy();
    }
}

void TDialog::Ok(TMessage&) {
    if (CanClose()) {
        TransferData(TF_GETDATA);
        CloseWindow(IDOK);
    }
}

void TDialog::Cancel(TMessage&) {
    CloseWindow(IDCANCEL);
}

// Set-up failing (a child object without its control) ends the dialog.
void TDialog::WMInitDialog(TMessage& msg) {
    SetupWindow();
    if (Status) {
        Destroy(Status);
        msg.Result = FALSE;
        return;
    }
    DefWndProc(msg);
}

void TDialog::WMClose(TMessage& msg) {
    Cancel(msg);
}

// Enter and the OK button reach a dialog as a command (no control) or as a child's
// notification: both lead to Ok, and likewise for Cancel.
// clang-format off
DEFINE_RESPONSE_TABLE(TDialog, TWindowsObject)
    EV_MESSAGE(WM_INITDIALOG, WMInitDialog)
    EV_COMMAND(IDOK, Ok)
    EV_COMMAND(IDCANCEL, Cancel)
    EV_CHILD(IDOK, Ok)
    EV_CHILD(IDCANCEL, Cancel)
END_RESPONSE_TABLE
// clang-format on

// ---------------------------------------------------------------------------------------

TInputDialog::TInputDialog(TWindowsObject* parent, LPCSTR caption, LPCSTR prompt, LPSTR buffer,
                           WORD bufferSize, TModule* module)
    : TDialog(parent, SD_INPUTDIALOG, module),
      Prompt(CopyText(prompt)),
      Buffer(buffer),
      BufferSize(bufferSize) {
    SetCaption(caption);
}

TInputDialog::~TInputDialog() {
    delete[] Prompt;
}

void TInputDialog::SetupWindow() {
    TDialog::SetupWindow();
    if (Title) {
        SetWindowText(HWindow, Title);
    }
    if (BufferSize > 0) {
        SendDlgItemMsg(ID_INPUT, EM_LIMITTEXT, BufferSize - 1, 0);
    }
}

// The buffer is read only up to its size, whether or not it holds a zero.
void TInputDialog::TransferData(WORD direction) {
    if (direction == TF_SETDATA) {
        SetDlgItemText(HWindow, ID_PROMPT, Prompt ? Prompt : "");
        const std::string text =
            Buffer && BufferSize ? std::string(Buffer, strnlen(Buffer, BufferSize - 1)) : "";
        SetDlgItemText(HWindow, ID_INPUT, text.c_str());
    } else if (direction == TF_GETDATA && Buffer && BufferSize > 0) {
        Buffer[0] = '\0';
        GetDlgItemText(HWindow, ID_INPUT, Buffer, BufferSize);
        Buffer[BufferSize - 1] = '\0';
    }
}
