// The about box: centred on the screen, the product and credit texts, and the status line
// saved while it is open.
#include "shell/tabout.h"

#include <cstring>

#include "shell/embedded.h"
#include "shell/tprogwin.h"
#include "shell/tsysman.h"

TAboutDialog::TAboutDialog(TWindowsObject* parent, TModule* module)
    : TDialog(parent, "DIALOG_ABOUT", module) {
    SavedStatus[0] = '\0';
}

TAboutDialog::~TAboutDialog() {
    if (TheSystem) {
        TheSystem->StatusLineMessage(SavedStatus);
    }
}

void TAboutDialog::SetupWindow() {
    CenterWindow(HWindow);
    SetDlgItemText(HWindow, ID_ABOUT_CREDIT, CreditText());
    SetDlgItemText(HWindow, ID_ABOUT_PRODUCT, ApplicationName());
    if (TheSystem && TheSystem->Frame) {
        std::memcpy(SavedStatus, TheSystem->Frame->StatusText, sizeof SavedStatus);
        TheSystem->StatusLineMessage("Merci d'aider les développeurs indépendants");
    }
    TDialog::SetupWindow();
}

void CenterWindow(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    MoveWindow(hwnd, x, y, width, height, TRUE);
}
