// TAboutDialog: the about box "DIALOG_ABOUT", shown at every start and by the menu. It
// names the product and the credit, and shows a thank-you on the status line while it is
// open; the previous status text comes back when it closes.
#pragma once

#include "platform/owl/dialog.h"

constexpr int ID_ABOUT_PRODUCT = 408;
constexpr int ID_ABOUT_CREDIT = 409;

class TAboutDialog : public TDialog {
  public:
    explicit TAboutDialog(TWindowsObject* parent, TModule* module = nullptr);
    // Puts the saved status text back on the status line.
    ~TAboutDialog() override;

    // Centres the box on the screen, fills the two texts, saves the status text and
    // shows the thank-you in its place.
    void SetupWindow() override;

    char SavedStatus[80];
};
