// USER's dialog manager, message boxes and help: dialogs made from dialog templates (modal
// and modeless), the dialog keyboard, the calls on dialog items, MessageBox and WinHelp.
// Texts are CP1252 bytes, as everywhere in the layer.
#pragma once

#include "platform/win/user/winuser.h"

// A dialog procedure answers TRUE for a message it handled (for WM_INITDIALOG: TRUE lets
// the dialog manager put the focus on the control named by wParam).
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// The dialog class every template without a class name of its own gets.
inline constexpr const char* WC_DIALOG = "#32770";

// The dialog command ids (IDOK ... IDNO), WM_GETDLGCODE's DLGC_ answers, DM_GETDEFID and
// DM_SETDEFID, IsDialogMessage and the tab and group orders are in winuser.h.

// ---------------------------------------------------------------------------------------
// Dialogs. A template is found by name or number (MAKEINTRESOURCE) among the module's
// RT_DIALOG resources, or given as its bytes (the Windows 3.1 DLGTEMPLATE layout). The
// template's position and size are in dialog units (MapDialogRect); a popup's position is
// relative to its owner's client area. Its font block (DS_SETFONT) gives the dialog and
// its controls their font ("Helv" and the like map to a sans-serif face) and the base
// units. An item of a class nobody registered fails the dialog, as on the platform.
//
// Modeless: the dialog window, or 0 when the template is missing or malformed or a window
// could not be made. The caller destroys it (DestroyWindow) and routes its messages
// through IsDialogMessage.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam);
HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc);
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM initParam);
// The indirect forms above cannot know the template's size; these do, and refuse a
// template that runs past it.
HWND CreateDialogIndirectSized(HINSTANCE instance, const void* dialogTemplate, DWORD size, HWND owner,
                               DLGPROC proc, LPARAM initParam);

// Modal: disables the owner's top-level window, runs a local message loop (nested in the
// layer's loop, so posted messages, timers and other windows' painting go on) until
// EndDialog, destroys the dialog, enables the owner again and returns EndDialog's result.
// -1 when the dialog could not be made; IDCANCEL when something destroyed the dialog
// without ending it. A WM_QUIT that reaches the loop ends it and is posted again.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam);
int DialogBoxIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc);
int DialogBoxIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                           LPARAM initParam);

// Ends a modal dialog with `result` (hidden at once, destroyed when its loop returns).
// FALSE for a window that is not a dialog.
BOOL EndDialog(HWND dialog, int result);

// The default procedure of dialog windows (and of dialog classes of one's own): calls the
// dialog procedure first, then does the dialog's defaults (WM_CLOSE as IDCANCEL, the
// default button, the focus kept across activation).
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog units to pixels: x and width by the horizontal base unit / 4, y and height by the
// vertical base unit / 8, of the dialog's font (the system's when the dialog has none).
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of a dialog whose font is `font` (0: the system font), as MAKELONG(x, y):
// x is the average width of the font's 52 letters, rounded, y its cell height. Our own
// call: windows that lay out templates themselves (an MDI child made from a template)
// measure with it as the dialog manager does.
LONG GetDialogFontBaseUnits(HANDLE font);  // font: an HFONT

// Buttons of a dialog, through BM_SETCHECK / BM_GETCHECK (0 unchecked, 1 checked,
// 2 indeterminate: the controls' BST_ states).
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);  // 0 for a missing control
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// A control's text as a number. *translated (may be null) is FALSE and the result 0 when
// the text is not a number that fits.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);

// ---------------------------------------------------------------------------------------
// Message boxes
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_NOFOCUS = 0x8000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_MODEMASK = 0x3000;

// Shows `text` under `caption` (null: the platform's "Erreur"; "" stays empty) with the
// button set, icon and default button of `type`, and waits for an answer in a local loop
// as a modal dialog does. Application-modal: the owner's top-level window is disabled
// meanwhile; task-modal, or no owner: every top-level window of the program is. Returns
// the button pressed (IDOK ... IDNO); Escape or the close box answer IDCANCEL when the set
// has that button (IDOK for a lone OK). 0 when the box could not be shown.
// Tests answer boxes without showing them through SetMessageBoxHook (dlghooks.h).
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---------------------------------------------------------------------------------------
// Help. The program's help document is HTML: the help file "X.HLP" stands for the folder
// aide/ beside it (beside the program when the name has no directory), whose index.html
// holds the anchor "index". HELP_INDEX (HELP_CONTENTS) opens the help viewer there, or
// brings it forward on that anchor; HELP_QUIT closes it. FALSE when the document is
// missing or for any other command.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);
