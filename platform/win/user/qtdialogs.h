// The seam for platform code that shows Qt dialogs (message boxes, the common dialogs):
// running one modally inside the layer's message loop, and the help viewer window.
#pragma once

#include "platform/win/user/winuser.h"

class QDialog;
class QTextBrowser;

namespace platform::user {

// Shows `dialog` modal and waits for it to finish while the layer's messages go on being
// dispatched. The owner's top-level window is disabled meanwhile (every top-level window
// of the program when `wholeTask` is set or there is no owner) and enabled again
// afterwards, when it gets the activation and its focus back. Windows that are not the
// program's own (the help viewer) stay usable. Returns the dialog's result code. A
// WM_QUIT that arrives meanwhile rejects the dialog and is posted again.
int RunQtDialog(QDialog& dialog, HWND owner, bool wholeTask);

// What the platform does when a modal dialog ends: `top` is the active window again, for
// the window system as well, and the keyboard focus goes back to `focus` when that is
// still one of its windows. Nothing for a stale `top`.
void GiveBackActivation(HWND top, HWND focus);

// The help viewer WinHelp opened, or nullptr when it is not open.
QTextBrowser* HelpViewer();

}  // namespace platform::user
