// The main frame: construction, layout and status area, the menu commands, the picture
// menu of the MDI client, and the path of the profile file.
#include "shell/tprogwin.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/commdlg/commdlg.h"
#include "platform/owl/ctl3d.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/kernel/sysname.h"
#include "diag/debug.h"
#include "lists/listes.h"
#include "shell/embedded.h"
#include "shell/expimp.h"
#include "shell/tabout.h"
#include "shell/tbuttbar.h"
#include "shell/tsysman.h"

char szFromDrive[3];
char szFromDir[_MAX_DIR];
char szIniFile[_MAX_PATH];

namespace {

constexpr COLORREF kStatusGrey = RGB(192, 192, 192);
constexpr COLORREF kStatusRed = RGB(255, 0, 0);
constexpr const char* kHelpFile = "BobX.HLP";
constexpr int kChildMenuPos = 1;  // "&Données": the MDI window list goes there

// Height of one text line of the display's default font.
short DisplayLineHeight() {
    const HDC dc = GetDC(0);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ReleaseDC(0, dc);
    return static_cast<short>(tm.tmHeight + tm.tmExternalLeading);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The MDI client and its picture menu.

DEFINE_RESPONSE_TABLE(TMyMDIClient, TMDIClient)
EV_MESSAGE(WM_RBUTTONDOWN, WMRightButton)
EV_COMMAND(CM_K7, ModifK7)
EV_COMMAND(CM_FILMS, ModifFilms)
EV_COMMAND(CM_REALISATEURS, ModifRealisateur)
EV_COMMAND(CM_ACTEURS, ModifActeur)
EV_COMMAND(CM_GENRES, ModifGenres)
END_RESPONSE_TABLE

TMyMDIClient::TMyMDIClient(TMDIFrame* parent, TModule* module) : TMDIClient(parent, module) {}

void TMyMDIClient::WMRightButton(TMessage& msg) {
    TrackPictureMenu(MAKEPOINT(msg.LParam));
}

void TMyMDIClient::TrackPictureMenu(POINT at) {
    static const struct {
        UINT item;
        UINT command;
        const char* bitmap;
    } pictures[] = {{1, CM_K7, "BobX"},
                    {2, CM_FILMS, "Film"},
                    {3, CM_REALISATEURS, "Chair"},
                    {4, CM_ACTEURS, "Actress"},
                    {5, CM_GENRES, "Clap"}};
    const HINSTANCE instance = GetModule()->hInstance;
    const HMENU menu = LoadMenu(instance, "FLOTMENU");
    if (!menu) {
        return;
    }
    HBITMAP bitmaps[5] = {};
    for (int i = 0; i < 5; ++i) {
        bitmaps[i] = LoadBitmap(instance, pictures[i].bitmap);
        ModifyMenu(menu, pictures[i].item, MF_BYCOMMAND | MF_BITMAP, pictures[i].command,
                   reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(bitmaps[i])));
    }
    ClientToScreen(HWindow, &at);
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, HWindow, nullptr);
    DestroyMenu(menu);
    for (HBITMAP bitmap : bitmaps) {
        if (bitmap) {
            DeleteObject(bitmap);
        }
    }
}

void TMyMDIClient::ModifK7(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifK7();
    }
}
void TMyMDIClient::ModifFilms(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifFilms();
    }
}
void TMyMDIClient::ModifRealisateur(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifRealisateur();
    }
}
void TMyMDIClient::ModifActeur(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifActeur();
    }
}
void TMyMDIClient::ModifGenres(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifGenres();
    }
}

TMyMDIFrame::TMyMDIFrame(LPCSTR title, int menuId, TModule* module) : TMDIFrame(title, menuId, module) {}

void TMyMDIFrame::InitClientWindow() {
    ClientWnd = new TMyMDIClient(this);
}

// ---------------------------------------------------------------------------------------
// The frame.

DEFINE_RESPONSE_TABLE(TProgramWindow, TMyMDIFrame)
EV_MESSAGE(WM_SYSCOMMAND, WMSysCommand)
EV_MESSAGE(WM_SYSCOLORCHANGE, WMSysColorChange)
EV_MESSAGE(WM_SIZE, WMSize)
EV_MESSAGE(WM_SETFOCUS, WMSetFocus)
EV_MESSAGE(WM_KILLFOCUS, WMKillFocus)
EV_COMMAND(CM_QUITTER, FileExit)
EV_COMMAND(CM_K7, ModifK7)
EV_COMMAND(CM_FILMS, ModifFilms)
EV_COMMAND(CM_REALISATEURS, ModifRealisateur)
EV_COMMAND(CM_ACTEURS, ModifActeur)
EV_COMMAND(CM_GENRES, ModifGenres)
EV_COMMAND(CM_EXPORT, ExportDb)
EV_COMMAND(CM_IMPORT, ImportDb)
EV_COMMAND(CM_LISTEK7, ListeK7Videos)
EV_COMMAND(CM_IMPRIMANTE, ConfigurerImprimante)
EV_COMMAND(CM_APROPOS, HelpAbout)
END_RESPONSE_TABLE

TProgramWindow::TProgramWindow() : TMyMDIFrame(ApplicationName(), 800) {
    ButtonBar = nullptr;
    ChildMenuPos = kChildMenuPos;
    LineHeight = DisplayLineHeight();
    StatusText[0] = '\0';
    new TSystemManager(this);
    Message(CreditText());
}

TProgramWindow::~TProgramWindow() {
    // A frame deleted without being closed still leaves no system manager behind.
    delete TheSystem;
}

BOOL TProgramWindow::CanClose() {
    delete TheSystem;  // its destructor clears TheSystem
    return TRUE;
}

void TProgramWindow::GetWindowClass(WNDCLASS& wndClass) {
    TMyMDIFrame::GetWindowClass(wndClass);
    wndClass.hIcon = LoadIcon(GetModule()->hInstance, "bobx");
}

LPCSTR TProgramWindow::GetClassName() {
    return "FenetrePrincipale";
}

void TProgramWindow::SetupWindow() {
    TMyMDIFrame::SetupWindow();
    ButtonBar = new TButtonBar(this);
    ButtonBar->Attr.Style = WS_CHILD;
    ButtonBar = static_cast<TButtonBar*>(GetApplication()->MakeWindow(ButtonBar));
    if (ButtonBar) {
        // Hidden once more: it shows with the first list window activated.
        ShowWindow(ButtonBar->HWindow, SW_HIDE);
    }
    if (TheSystem) {
        TheSystem->ButtonBar = ButtonBar;
    }
    Layout();
}

void TProgramWindow::Layout() {
    RECT r;
    GetClientRect(HWindow, &r);
    if (ButtonBar && ButtonBar->HWindow) {
        MoveWindow(ButtonBar->HWindow, 0, 0, r.right, kButtonBarHeight, TRUE);
    }
    if (ClientWnd && ClientWnd->HWindow) {
        // Below 40 + LineHeight the client has no room left: it is then 0 pixels high.
        const int height = std::max(0, static_cast<int>(r.bottom - LineHeight - 40));
        MoveWindow(ClientWnd->HWindow, 0, kButtonBarHeight, r.right, height, TRUE);
    }
    StatusRect = {r.left - 1, r.bottom - LineHeight - 4, r.right + 1, r.bottom};
}

void TProgramWindow::Paint(HDC dc, PAINTSTRUCT&) {
    Layout();
    RECT r;
    GetClientRect(HWindow, &r);
    if (!ButtonBar || !IsWindowVisible(ButtonBar->HWindow)) {
        // The band the hidden tool bar will take shows the window colour meanwhile.
        const RECT band{0, 0, r.right, kButtonBarHeight};
        const HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        FillRect(dc, &band, window);
        DeleteObject(window);
    }
    const HBRUSH grey = CreateSolidBrush(kStatusGrey);
    const HGDIOBJ oldBrush = SelectObject(dc, grey);
    Rectangle(dc, StatusRect.left, StatusRect.top, StatusRect.right, StatusRect.bottom);
    SelectObject(dc, oldBrush);
    DeleteObject(grey);

    SetTextColor(dc, kStatusRed);
    SetBkColor(dc, kStatusGrey);
    SetBkMode(dc, OPAQUE);
    TextOut(dc, 3, r.bottom - LineHeight - 2, StatusText, static_cast<int>(std::strlen(StatusText)));
}

void TProgramWindow::Message(const char* text) {
    std::strncpy(StatusText, text ? text : "", sizeof StatusText - 1);
    StatusText[sizeof StatusText - 1] = '\0';
    if (HWindow) {
        InvalidateRect(HWindow, &StatusRect, FALSE);
    }
}

void TProgramWindow::DefWndProc(TMessage& msg) {
    static const UINT fileDialogHelp = RegisterWindowMessage(HELPMSGSTRING);
    if (msg.Message == fileDialogHelp) {
        WinHelp(HWindow, kHelpFile, HELP_INDEX, 0);
        msg.Result = 0;
        return;
    }
    TMyMDIFrame::DefWndProc(msg);
}

void TProgramWindow::WMSysCommand(TMessage& msg) {
    if (msg.WParam == CM_DEBUG && DebugWindow()) {
        DebugControl(this);
        return;
    }
    DefWndProc(msg);
}

void TProgramWindow::WMSysColorChange(TMessage&) {
    Ctl3dColorChange();
}

void TProgramWindow::WMSize(TMessage& msg) {
    InvalidateRect(HWindow, nullptr, FALSE);
    TMyMDIFrame::WMSize(msg);
    // The base handling stretches the MDI client over the whole frame, which would leave
    // the frame nothing of its own to paint: the layout is put back at once.
    Layout();
}

void TProgramWindow::WMSetFocus(TMessage&) {}
void TProgramWindow::WMKillFocus(TMessage&) {}

void TProgramWindow::FileExit(TMessage&) {
    CloseWindow();
}

void TProgramWindow::ModifK7(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifK7();
    }
}
void TProgramWindow::ModifFilms(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifFilms();
    }
}
void TProgramWindow::ModifRealisateur(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifRealisateur();
    }
}
void TProgramWindow::ModifActeur(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifActeur();
    }
}
void TProgramWindow::ModifGenres(TMessage&) {
    if (TheSystem) {
        TheSystem->ModifGenres();
    }
}

void TProgramWindow::ExportDb(TMessage&) {
    ::ExportDb();
}

void TProgramWindow::ImportDb(TMessage&) {
    const bool closed = CloseChildren();  // the import runs whatever the children answered
    ::ImportDb();
    if (closed) {
        OublierListes();  // no window is left to show them: their next need reads the import
    }
}

// ListeK7Videos and ConfigurerImprimante: impression.cpp.

void TProgramWindow::HelpAbout(TMessage&) {
    GetApplication()->ExecDialog(new TAboutDialog(this));
}

// ---------------------------------------------------------------------------------------

namespace {

// A program may keep its profile beside it when it can write there. Nothing under /usr
// counts: that tree belongs to the system's packages, even for a user who may write it.
bool KeepsProfileBeside(const char* directory) {
    return std::strncmp(directory, "/usr/", 5) != 0 &&
           access(platform::SystemName(directory).c_str(), W_OK) == 0;
}

}  // namespace

void ComputeIniFile() {
    char path[_MAX_PATH];
    const int length = GetModuleFileName(0, path, sizeof path);
    // A path that fills the buffer may have been cut and would name a folder above as the
    // program's; like one CP1252 cannot spell (length 0), it gives no folder to keep
    // BOBX.INI in.
    ComputeIniFileFor(length > 0 && length < static_cast<int>(sizeof path) - 1 ? path : "");
}

void ComputeIniFileFor(const char* programPath) {
    char name[_MAX_FNAME];
    char ext[_MAX_EXT];
    _splitpath(programPath, szFromDrive, szFromDir, name, ext);
    char directory[_MAX_PATH];
    _makepath(directory, szFromDrive, szFromDir, nullptr, nullptr);
    if (KeepsProfileBeside(directory)) {
        _makepath(szIniFile, szFromDrive, szFromDir, "BOBX", "INI");
        return;
    }
    // Beside WIN.INI: a bare name is a file of the platform's profile directory, which
    // the profile calls find in the system's own spelling of its path. The folder (and
    // ~/.config) may not exist yet on a first start.
    const std::string profiles = platform::ProfileDirectory();
    mkdir(profiles.substr(0, profiles.rfind('/')).c_str(), 0755);
    mkdir(profiles.c_str(), 0755);
    std::snprintf(szIniFile, sizeof szIniFile, "BOBX.INI");
}
