// The main frame of bobx: an MDI frame with the tool bar across the top, the MDI client in
// the middle and a one-line status area at the bottom that the frame paints itself. Its
// menu (resource 800) opens the list windows, exports and imports the collection, prints,
// and shows the about box; a right click on the empty client area pops up the picture
// menu "FLOTMENU" with the same five lists.
#pragma once

#include "platform/owl/owl.h"
#include "platform/win/kernel/path.h"

class TButtonBar;

// Command numbers of menu 800.
constexpr int CM_QUITTER = 101;
constexpr int CM_K7 = 110;
constexpr int CM_FILMS = 111;
constexpr int CM_REALISATEURS = 112;
constexpr int CM_ACTEURS = 113;
constexpr int CM_GENRES = 114;
constexpr int CM_LISTEK7 = 121;
constexpr int CM_IMPRIMANTE = 122;
constexpr int CM_APROPOS = 131;
constexpr int CM_EXPORT = 151;
constexpr int CM_IMPORT = 152;
// The system menu's "&Debug ..." (bobx --debug or BOBX_DEBUG=1): the debug control panel.
constexpr int CM_DEBUG = 190;

// Heights of the layout, in pixels.
constexpr int kButtonBarHeight = 36;

// The MDI client: the picture menu on a right click over its empty area, and the five list
// commands that menu sends.
class TMyMDIClient : public TMDIClient {
  public:
    explicit TMyMDIClient(TMDIFrame* parent, TModule* module = nullptr);

    void WMRightButton(TMessage& msg);
    void ModifK7(TMessage& msg);
    void ModifFilms(TMessage& msg);
    void ModifRealisateur(TMessage& msg);
    void ModifActeur(TMessage& msg);
    void ModifGenres(TMessage& msg);

    // Shows the picture menu with its top left corner at `at` (client coordinates) and
    // returns once it has closed; the chosen command reaches this window.
    void TrackPictureMenu(POINT at);

    DECLARE_RESPONSE_TABLE(TMyMDIClient);
};

// An MDI frame whose client is a TMyMDIClient.
class TMyMDIFrame : public TMDIFrame {
  public:
    TMyMDIFrame(LPCSTR title, int menuId, TModule* module = nullptr);
    void InitClientWindow() override;
};

class TProgramWindow : public TMyMDIFrame {
  public:
    // Title "Bobinex 1.10", menu 800; makes TheSystem. The window is made later (MakeWindow).
    TProgramWindow();
    ~TProgramWindow() override;

    // Destroys the system manager and agrees: closing the frame always succeeds.
    BOOL CanClose() override;
    void GetWindowClass(WNDCLASS& wndClass) override;  // class icon "bobx"
    LPCSTR GetClassName() override;                    // "FenetrePrincipale"
    // The MDI client, then the tool bar (hidden until a list window is first activated).
    void SetupWindow() override;
    // Lays out the tool bar and the MDI client and paints the status area.
    void Paint(HDC dc, PAINTSTRUCT& paintInfo) override;

    // Places the tool bar and the MDI client and computes StatusRect from the client size.
    void Layout();

    // Shows `text` on the status line: at most 79 characters, the rest is cut.
    void Message(const char* text);

    // The Help button of the export and import file dialogs opens the program's help.
    void DefWndProc(TMessage& msg) override;

    void WMSysCommand(TMessage& msg);
    void WMSysColorChange(TMessage& msg);
    void WMSize(TMessage& msg) override;
    void WMSetFocus(TMessage& msg) override;
    void WMKillFocus(TMessage& msg);
    void FileExit(TMessage& msg);
    void ModifK7(TMessage& msg);
    void ModifFilms(TMessage& msg);
    void ModifRealisateur(TMessage& msg);
    void ModifActeur(TMessage& msg);
    void ModifGenres(TMessage& msg);
    void ExportDb(TMessage& msg);
    void ImportDb(TMessage& msg);
    void ListeK7Videos(TMessage& msg);
    void ConfigurerImprimante(TMessage& msg);
    void HelpAbout(TMessage& msg);

    char StatusText[80];
    short LineHeight;
    RECT StatusRect{};
    TButtonBar* ButtonBar = nullptr;

    DECLARE_RESPONSE_TABLE(TProgramWindow);
};

// The program file's drive and directory, and the profile file BOBX.INI beside it. They
// hold a path of any length the platform allows, so a program installed deep in the file
// tree still finds its own profile. Where the program's directory cannot be written (a
// system package's, anything under /usr), szIniFile is the bare name "BOBX.INI", a file
// of the platform's profile directory beside WIN.INI ($XDG_CONFIG_HOME/bobinex), which is
// made when missing.
extern char szFromDrive[3];
extern char szFromDir[_MAX_DIR];
extern char szIniFile[_MAX_PATH];

// Computes szFromDrive, szFromDir and szIniFile from the program file's path (or from
// the path given).
void ComputeIniFile();
void ComputeIniFileFor(const char* programPath);
