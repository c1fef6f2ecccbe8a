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
    platform::user::CenterWindow(HWindow);
    SetDlgItemText(HWindow, ID_ABOUT_CREDIT, CreditText());
    SetDlgItemText(HWindow, ID_ABOUT_PRODUCT, ApplicationName());
    if (TheSystem && TheSystem->Frame) {
        std::memcpy(SavedStatus, TheSystem->Frame->StatusText, sizeof SavedStatus);
        TheSystem->StatusLineMessage("Merci d'aider les développeurs indépendants");
    }
    TDialog::SetupWindow();
}

