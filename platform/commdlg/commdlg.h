// COMMDLG: the open-file and save-file dialogs as the programs call them, with the
// platform's OPENFILENAME record and extended error codes. The dialogs are Qt's own file
// dialog (never the desktop's native one), run modally in the window layer's loop.
// Paths are CP1252 bytes with "/" separators; backslashes given in are accepted. The
// dialogs never change the current directory (as with OFN_NOCHANGEDIR): the database is
// opened there by a relative name.
#pragma once

#include "platform/win/user/winuser.h"

struct OPENFILENAME {
    DWORD lStructSize;        // sizeof(OPENFILENAME)
    HWND hwndOwner;           // disabled while the dialog runs; gets the Help button's message
    HINSTANCE hInstance;      // unused
    LPCSTR lpstrFilter;       // pairs "description\0pattern[;pattern]\0", ended by an empty one
    LPSTR lpstrCustomFilter;  // unused
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;    // 1-based pair shown first (0 or too large: the first); the one chosen
    LPSTR lpstrFile;       // in: the initial name (may be empty); out: the full path chosen
    DWORD nMaxFile;        // size of lpstrFile in bytes
    LPSTR lpstrFileTitle;  // out, optional: the name without its directory
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;  // 0: the directory of lpstrFile, else the current directory
    LPCSTR lpstrTitle;       // 0: "Ouvrir" / "Enregistrer sous"
    DWORD Flags;
    WORD nFileOffset;     // out: where the name starts in lpstrFile
    WORD nFileExtension;  // out: where the extension starts (after the dot); the terminating zero when none
    LPCSTR lpstrDefExt;   // appended (with a dot) to a name typed without an extension
    LPARAM lCustData;
    void* lpfnHook;  // dialog hooks and templates of one's own are not supported
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;  // save: ask before replacing a file
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;     // our dialogs never show a read-only box
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;  // a Help button: sends HELPMSGSTRING to the owner
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;  // out: the extension is not lpstrDefExt
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;  // implies OFN_PATHMUSTEXIST
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

// The registered message (RegisterWindowMessage) the Help button sends to hwndOwner, with
// lParam = the OPENFILENAME record.
inline constexpr const char* HELPMSGSTRING = "commdlg_help";

// CommDlgExtendedError codes
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// TRUE when the user chose a file: its full path is in lpstrFile and the out fields are
// set. FALSE when the user cancelled (CommDlgExtendedError 0) or on a failure (its code;
// FNERR_BUFFERTOOSMALL leaves the size needed in the first two bytes of lpstrFile).
// While the dialog runs, a name that breaks the flags' rules (a missing file, a missing
// directory, a file to be replaced that the user does not want to replace, a name with no
// CP1252 spelling) is answered with a message box and the dialog stays open.
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);

// The error of the last file dialog; 0 after success or a cancel.
DWORD CommDlgExtendedError();
