// The dialog-style keyboard handler for windows that are not dialogs: Tab and Shift+Tab
// move the focus among the container's tab-stop children, arrows within a group, Enter
// clicks the focused push button or sends IDOK, Escape sends IDCANCEL. A control that asks
// for a key (WM_GETDLGCODE) keeps it.
#pragma once

#include "platform/win/user/winuser.h"

// Handles msg (a key press inside container) as a dialog would. TRUE when the key was
// consumed and must not be translated or dispatched.
BOOL HandleDialogKeys(HWND container, const MSG& msg);
