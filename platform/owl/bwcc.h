// The custom-controls library: the dialog class "BorDlg" and the window classes "BorBtn"
// (push and picture buttons), "BorCheck" (check boxes) and "BorShade" (group shades and
// dividing lines), painted by us with the grey chiselled look; its message box and version.
// Class names and style bits are those of resources/bwcc.h, which the resource scripts use;
// the controls answer the BUTTON class's messages (BM_GETCHECK ...) and send BN_CLICKED.
#pragma once

#include "platform/win/user/controls.h"
#include "platform/win/user/winuser.h"
#include "resources/bwcc.h"

// The library's version, 0x0200. Registers the custom-control classes first (once), so a
// dialog template that names them can be created from then on.
WORD BWCCGetVersion();
inline WORD BWCCGETVERSION() {
    return BWCCGetVersion();
}

// The custom-controls message box: the platform's message box (same texts, button sets,
// icons, modes and answers).
int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Registers "BorDlg", "BorBtn", "BorCheck" and "BorShade" when they are not registered yet
// (global classes, found for every module). FALSE when a class could not be registered.
BOOL RegisterCustomControls();

// The light grey of the custom-controls look, RGB(192, 192, 192), as a brush the library
// owns (never delete it).
HBRUSH CustomControlsBrush();
