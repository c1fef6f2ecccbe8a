// The dialog manager's own table: what the layer keeps for each window made from a dialog
// template (its procedure, font, base units, default button, modal result). Shared by the
// dialog files; not for callers.
#pragma once

#include <memory>

#include "platform/win/kernel/templates.h"
#include "platform/win/user/windlg.h"
#include "platform/win/user/wingdi.h"

namespace platform::user {

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = 0;  // made from the template's font block; deleted with the dialog
    int baseX = 0;   // base units of the dialog's font, in pixels
    int baseY = 0;
    WORD defId = 0;  // DM_SETDEFID; 0 = the template's default button, else IDOK
    HWND focus = 0;  // the control that had the focus when the dialog lost activation
    bool modal = false;
    bool ended = false;
    int result = 0;
};

// The state of a dialog window, or nullptr for any other window.
std::shared_ptr<DialogState> DialogStateOf(HWND hwnd);

// The first visible, enabled WS_TABSTOP control of the dialog, or 0.
HWND FirstTabItem(HWND dialog);

// Moves the focus to a control as the dialog keyboard does (an edit's text selected).
void FocusDialogControl(HWND control);

}  // namespace platform::user
