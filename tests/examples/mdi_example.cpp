// A small program on the window layer alone, shown on a virtual display by its test: a
// frame with its menu and a painted status line, an MDI client with two children, and the
// picture menu that a right click on the empty client area pops up.
//
//   mdi_example [--popup] [--quit-after MS]
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/windows.h"

namespace {

// Builds a frame window holding an MDI client and two list children, and pumps messages until the
// frame is destroyed. Both window classes are registered before the frame is created, and the
// frame's WM_CREATE handler makes the client, subclasses it and opens the children. Picture menu
// choices arrive at the subclassed client, which writes the chosen name into the shared status
// text and invalidates the frame for repainting. Two timers, set from the command line, take the
// user's part by opening the menu and by ending the program.
constexpr UINT kFirstChild = 4000;
constexpr UINT kQuitTimer = 1;
constexpr UINT kPopupTimer = 2;
constexpr int kStatusHeight = 20;

HINSTANCE gInstance = PROGRAM_INSTANCE;
HWND gClient = 0;
WNDPROC gClientProc = nullptr;
char gStatus[80] = "Exemple de la couche fen\xEAtres";

void SetStatus(HWND frame, const char* text) {
    // At most 79 characters are copied; the last byte starts as zero and is not written here, so a
    // longer text is cut and still ended.
    std::strncpy(gStatus, text, sizeof gStatus - 1);
    InvalidateRect(frame, nullptr, FALSE);
}

HWND OpenList(const char* title) {
    MDICREATESTRUCT mcs{"ListeExemple", title, gInstance, CW_USEDEFAULT, CW_USEDEFAULT, 260, 150, 0, 0};
    return static_cast<HWND>(SendMessage(gClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

// The picture menu: its five items become the five pictures, then it is tracked at the
// point of the click.
void ShowPictureMenu(HWND client, POINT at) {
    // Items 1 to 5 take commands 110 to 114, the range ClientProc turns into names.
    static const struct {
        UINT item;
        UINT command;
        const char* bitmap;
    } pictures[] = {
        {1, 110, "BobX"}, {2, 111, "Film"}, {3, 112, "Chair"}, {4, 113, "Actress"}, {5, 114, "Clap"}};
    const HMENU menu = LoadMenu(gInstance, "FLOTMENU");
    if (!menu) {
        return;
    }
    HBITMAP bitmaps[5] = {};
    for (int i = 0; i < 5; ++i) {
        bitmaps[i] = LoadBitmap(gInstance, pictures[i].bitmap);
        ModifyMenu(menu, pictures[i].item, MF_BYCOMMAND | MF_BITMAP, pictures[i].command,
                   reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(bitmaps[i])));
    }
    // The click is in client coordinates, but TrackPopupMenu takes screen coordinates.
    ClientToScreen(client, &at);
    // Returns when the popup has closed, so the menu can go next. The bitmaps follow, since a menu
    // does not own the ones its items show.
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, client, nullptr);
    DestroyMenu(menu);
    for (HBITMAP b : bitmaps) {
        DeleteObject(b);
    }
}

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RBUTTONDOWN) {
        ShowPictureMenu(hwnd, MAKEPOINT(lParam));
        return 0;
    }
    if (message == WM_COMMAND && wParam >= 110 && wParam <= 114) {
        // Indexed from 110, so command 112 gives the third name. That name is split because a hex
        // escape would take the following a as another digit.
        static const char* const names[] = {"K7", "Films",
                                            "R\xE9"
                                            "alisateurs",
                                            "Acteurs", "Genres"};
        const std::string text = std::string("Image choisie : ") + names[wParam - 110];
        SetStatus(GetParent(hwnd), text.c_str());
        return 0;
    }
    return CallWindowProc(gClientProc, hwnd, message, wParam, lParam);
}

void PaintStatus(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    const HGDIOBJ old = SelectObject(dc, grey);
    // One pixel beyond each side keeps the left and right borders outside the window, leaving the
    // top and bottom lines visible.
    Rectangle(dc, r.left - 1, r.bottom - kStatusHeight, r.right + 1, r.bottom);
    // The brush has to be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(grey);
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(192, 192, 192));
    TextOut(dc, 3, r.bottom - kStatusHeight + 3, gStatus, -1);
    EndPaint(hwnd, &ps);
}

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            // The window list goes into the frame menu's second popup. Children are numbered from
            // 4000, well clear of the frame's own commands 101 and 131.
            CLIENTCREATESTRUCT ccs{GetSubMenu(GetMenu(hwnd), 1), kFirstChild};
            gClient = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10,
                                   10, hwnd, 0, gInstance, &ccs);
            gClientProc = SubclassWindow(gClient, ClientProc);
            OpenList("Liste des K7");
            OpenList("Liste des Films");
            return 0;
        }
        case WM_SIZE:
            // Not passed on to DefFrameProc, which would stretch the client over the whole frame
            // and cover the status line. A client area 400 high leaves 380 for the MDI client.
            MoveWindow(gClient, 0, 0, LOWORD(lParam), HIWORD(lParam) - kStatusHeight, TRUE);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_PAINT:
            PaintStatus(hwnd);
            return 0;
        case WM_COMMAND:
            if (wParam == 101) {
                DestroyWindow(hwnd);
                return 0;
            }
            if (wParam == 131) {
                SetStatus(hwnd, "Bobinex 1.10");
                return 0;
            }
            break;
        case WM_TIMER:
            // Timers repeat, so this one is stopped first; the popup's own message loop would
            // otherwise let it fire again while the menu is open.
            KillTimer(hwnd, static_cast<UINT>(wParam));
            if (wParam == kPopupTimer) {
                ShowPictureMenu(gClient, POINT{40, 40});
            } else {
                // Closes a popup still being tracked before its owner is destroyed.
                SendMessage(hwnd, WM_CANCELMODE, 0, 0);
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    // Unhandled commands must come here too: DefFrameProc activates a child when its number is
    // picked from the window list.
    return DefFrameProc(hwnd, gClient, message, wParam, lParam);
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        char title[64];
        GetWindowText(hwnd, title, sizeof title);
        SetBkMode(dc, TRANSPARENT);
        // Stops count from the origin 8, so the columns begin at x = 8, 68 and 168.
        const int stops[] = {60, 160};
        TabbedTextOut(dc, 8, 8,
                      "R\xE9"
                      "f.\tTitre\tDur\xE9"
                      "e",
                      -1, 2, stops, 8);
        TabbedTextOut(dc, 8, 28, "K001\tLa Grande Illusion\t114", -1, 2, stops, 8);
        MoveTo(dc, 8, 24);
        LineTo(dc, 240, 24);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

bool Register(const char* name, WNDPROC proc, HBRUSH background, HICON icon) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = gInstance;
    wc.hIcon = icon;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    int quitAfter = 0;
    bool popup = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--popup") == 0) {
            popup = true;
        } else if (std::strcmp(argv[i], "--quit-after") == 0 && i + 1 < argc) {
            // A --quit-after without a value is ignored, and text atoi cannot read gives 0, which
            // sets no timer.
            quitAfter = std::atoi(argv[++i]);
        }
    }
    const HICON icon = LoadIcon(gInstance, "bobx");
    // A class background given as a system colour is the index plus one, so that no colour looks
    // like a null brush.
    if (!Register("FenetrePrincipale", FrameProc, static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1), icon) ||
        !Register("ListeExemple", ListProc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), icon)) {
        return 1;
    }
    const HWND frame = CreateWindow("FenetrePrincipale", "Bobinex 1.10", WS_OVERLAPPEDWINDOW, 20, 20, 640,
                                    440, 0, LoadMenu(gInstance, MAKEINTRESOURCE(800)), gInstance, nullptr);
    if (!frame) {
        return 2;
    }
    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);
    if (quitAfter > 0) {
        SetTimer(frame, kQuitTimer, static_cast<UINT>(quitAfter), nullptr);
    }
    if (popup) {
        SetTimer(frame, kPopupTimer, 500, nullptr);
    }
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
