// The custom controls: window procedures that paint the grey chiselled look with GDI and
// behave as the platform's buttons and check boxes do (mouse capture while pressed, the
// space bar, BN_CLICKED to the parent, the check state, the default-button style).
#include "platform/owl/bwcc.h"

#include <map>

#include "platform/win/user/windlg.h"
#include "platform/win/user/wingdi.h"

namespace {

// Registers four window classes and draws and runs their windows: push button, check box, shade
// and dialog. Each class procedure answers its own painting and dialog-code messages; the button
// and the check box pass the rest to ButtonMessage, which keeps the press, focus and font state
// and calls back when a click is complete. That state lives in a map keyed by window handle,
// filled on demand and emptied at WM_NCDESTROY. Painting only reads it, so a change of state has
// to be followed by InvalidateRect to become visible.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGrayText = RGB(128, 128, 128);

// BM_GETSTATE's bits beside the check state.
constexpr LRESULT kStatePressed = 0x0004;
// Combined with the check state by BM_GETSTATE: a checked, pressed, focused control reports 1 + 4
// + 8 = 13.
constexpr LRESULT kStateFocus = 0x0008;

// What a button or check box remembers between messages.
struct ControlState {
    bool pressed = false;   // drawn pushed in
    // Stays set while the mouse is dragged off the control, when `pressed` is cleared; a mouse
    // click needs both at release.
    bool tracking = false;  // the mouse button or the space bar went down on it
    bool focused = false;
    int check = 0;
    // Set by WM_SETFONT and not deleted here; 0 leaves the device context's own font in use.
    HFONT font = 0;
    HBITMAP normal = 0, down = 0, focus = 0;  // picture buttons; owned
};

// Looking up a handle with [] creates a default entry, so a message that arrives before WM_CREATE
// finds state too. A std::map keeps references valid while other entries come and go, which
// ButtonMessage relies on when its calls cause further messages.
std::map<HWND, ControlState>& States() {
    static std::map<HWND, ControlState> states;
    return states;
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Deletes the three pictures along with the entry. References into the entry are dead afterwards;
// a second call for the same window finds nothing and returns.
void Forget(HWND hwnd) {
    auto it = States().find(hwnd);
    if (it == States().end()) {
        return;
    }
    for (HBITMAP b : {it->second.normal, it->second.down, it->second.focus}) {
        if (b) {
            DeleteObject(b);
        }
    }
    States().erase(it);
}

// LineTo leaves out the end point, so callers pass a coordinate one past the last pixel. The old
// pen goes back before the deletion, because a pen must not be deleted while selected.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A bevel of `depth` pixels inside r: light on the top and left, dark on the other sides
// (or the other way round when sunken).
void Bevel(HDC dc, RECT r, int depth, bool sunken) {
    // Swapping the two colours is all that turns a raised edge into a sunken one.
    const COLORREF topLeft = sunken ? kShadow : kHighlight;
    const COLORREF bottomRight = sunken ? kHighlight : kShadow;
    for (int i = 0; i < depth; ++i) {
        // In a 10 by 10 rectangle at the origin the light lines cover 0 to 8 along the top and
        // left, and the bottom line covers 0 to 9. The top right and bottom left corners are
        // therefore in the second colour. Each further round draws one pixel further in.
        Line(dc, r.left, r.top, r.right - 1, r.top, topLeft);
        Line(dc, r.left, r.top, r.left, r.bottom - 1, topLeft);
        Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, bottomRight);
        Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
        InflateRect(&r, -1, -1);
    }
}

void Notify(HWND hwnd, WORD code) {
    if (const HWND parent = GetParent(hwnd)) {
        // The 16-bit layout of WM_COMMAND: the control's id in wParam, its handle in the low word
        // of lParam and the notification code in the high word.
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd, code));
    }
}

// The text of a control with its font, coloured for its enabled state.
void DrawLabel(HWND hwnd, HDC dc, RECT r, UINT format) {
    // Longer text is cut to 255 characters and the terminator.
    char text[256] = {};
    GetWindowText(hwnd, text, sizeof text);
    const HFONT font = States()[hwnd].font;
    const HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(hwnd) ? kText : kGrayText);
    DrawText(dc, text, -1, &r, format);
    // Restores the context only if a font was selected into it above.
    if (old) {
        SelectObject(dc, old);
    }
}

// ---------------------------------------------------------------------------------------
// Shared button behaviour: press, release, capture, keys, state messages.

// Handles what push buttons and check boxes share; FALSE leaves msg to the caller.
bool ButtonMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*clicked)(HWND),
                   LRESULT& result) {
    // `s` stays bound across calls that send messages back to this window, such as SetFocus; those
    // nested calls change the same entry.
    ControlState& s = States()[hwnd];
    result = 0;
    switch (message) {
        case WM_LBUTTONDOWN:
        // The classes have CS_DBLCLKS, so the second press of a quick pair arrives as this
        // message. Treating it as a plain press makes two fast clicks count as two.
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            SetCapture(hwnd);
            s.tracking = s.pressed = true;
            InvalidateRect(hwnd, nullptr, FALSE);
            return true;
        case WM_MOUSEMOVE:
            // Needs the capture as well, so moving the mouse does not disturb a press made with
            // the space bar.
            if (s.tracking && GetCapture() == hwnd) {
                RECT r;
                GetClientRect(hwnd, &r);
                const bool inside = PtInRect(&r, MAKEPOINT(lParam));
                if (inside != s.pressed) {
                    // Redrawn only when the pointer crosses the edge, not on every move.
                    s.pressed = inside;
                    InvalidateRect(hwnd, nullptr, FALSE);
                }
            }
            return true;
        case WM_LBUTTONUP: {
            // Worked out before the flags are cleared; a release outside the control has `pressed`
            // false and is no click.
            const bool click = s.tracking && s.pressed;
            s.tracking = s.pressed = false;
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
            InvalidateRect(hwnd, nullptr, FALSE);
            if (click) {
                // Called last, with the state already reset: the parent's handler may do anything,
                // even destroy this window, and `s` is not touched afterwards.
                clicked(hwnd);
            }
            return true;
        }
        case WM_KEYDOWN:
            // Key repeat sends more of these while the bar is held; `tracking` lets only the first
            // one through.
            if (wParam == VK_SPACE && !s.tracking) {
                s.tracking = s.pressed = true;
                InvalidateRect(hwnd, nullptr, FALSE);
                return true;
            }
            return false;
        case WM_KEYUP:
            // Counts only if the bar also went down here, so a key pressed in another window and
            // released in this one does not click.
            if (wParam == VK_SPACE && s.tracking) {
                s.tracking = s.pressed = false;
                InvalidateRect(hwnd, nullptr, FALSE);
                clicked(hwnd);
                return true;
            }
            return false;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            s.focused = message == WM_SETFOCUS;
            // Losing the focus cancels a press by space bar, whose key-up would go elsewhere. A
            // press by mouse holds the capture and goes on.
            if (!s.focused && s.tracking && GetCapture() != hwnd) {
                s.tracking = s.pressed = false;
            }
            InvalidateRect(hwnd, nullptr, FALSE);
            return true;
        case WM_ENABLE:
        case WM_SETTEXT:
            // The default procedure goes first, so that the repaint sees the new text or enabled
            // state.
            result = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return true;
        case WM_SETFONT:
            s.font = static_cast<HFONT>(wParam);
            // lParam says whether the sender wants an immediate redraw.
            if (lParam) {
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return true;
        case WM_GETFONT:
            result = static_cast<LRESULT>(s.font);
            return true;
        case BM_GETSTATE:
            result = s.check | (s.pressed ? kStatePressed : 0) | (s.focused ? kStateFocus : 0);
            return true;
        case BM_SETSTATE:
            // Changes only the look; `tracking` is left alone, so this alone does not lead to a
            // click.
            s.pressed = wParam != 0;
            InvalidateRect(hwnd, nullptr, FALSE);
            return true;
        case BM_SETSTYLE:
            // Replaces the low word, which holds the control's own style, and keeps the general
            // window bits above it: 0x50010000 with wParam 1 becomes 0x50010001.
            SetWindowLong(
                hwnd, GWL_STYLE,
                static_cast<LONG>((StyleOf(hwnd) & ~0xFFFFul) | (static_cast<DWORD>(wParam) & 0xFFFF)));
            if (lParam) {
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return true;
        case WM_NCDESTROY:
            // The last message a window receives, so no later one should recreate the entry. `s`
            // must not be used after this call.
            Forget(hwnd);
            result = DefWindowProc(hwnd, message, wParam, lParam);
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------------------
// "BorBtn"

bool IsDefault(HWND hwnd) {
    // The low four bits hold the button kind. They are read afresh each time, so a BM_SETSTYLE
    // shows at the next paint and in the next WM_GETDLGCODE answer.
    return (StyleOf(hwnd) & 0x0F) == BS_DEFPUSHBUTTON;
}

void ButtonClicked(HWND hwnd) {
    Notify(hwnd, BN_CLICKED);
}

void LoadPictures(HWND hwnd, const CREATESTRUCT& cs) {
    ControlState& s = States()[hwnd];
    // For a child window hMenu carries the control id, which selects the pictures: each resource
    // number is a base plus that id.
    const int id = static_cast<int>(cs.hMenu);
    auto load = [&](int base) {
        return LoadBitmap(cs.hInstance, MAKEINTRESOURCE(static_cast<WORD>(base + id)));
    };
    // A picture that cannot be loaded stays 0; PaintButton then falls back to another one, or
    // DrawPicture draws nothing.
    s.normal = load(BBM_NORMAL);
    s.down = load(BBM_PRESSED);
    s.focus = load(BBM_FOCUSED);
}

void DrawPicture(HDC dc, HBITMAP picture, const RECT& r, int shift) {
    BITMAP bm{};
    if (!picture || !GetObject(picture, sizeof bm, &bm)) {
        return;
    }
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, picture);
    // Centres the picture: one 20 pixels wide in a space of 52 starts 16 from the left, or 17 when
    // the button is pressed.
    const int x = r.left + (r.right - r.left - bm.bmWidth) / 2 + shift;
    const int y = r.top + (r.bottom - r.top - bm.bmHeight) / 2 + shift;
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
    // The picture is taken out before the memory context goes, so it can be selected again at the
    // next paint.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void PaintButton(HWND hwnd, HDC dc) {
    const ControlState& s = States()[hwnd];
    RECT r;
    GetClientRect(hwnd, &r);
    Fill(dc, r, kFace);
    // The default button has a black frame of two pixels instead of one. With the bevel of two, a
    // default button of 60 by 24 keeps 52 by 16 for its content.
    const int border = IsDefault(hwnd) ? 2 : 1;
    for (int i = 0; i < border; ++i) {
        const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(dc, &r, black);
        InflateRect(&r, -1, -1);
    }
    Bevel(dc, r, 2, s.pressed);
    InflateRect(&r, -2, -2);
    const int shift = s.pressed ? 1 : 0;
    if (StyleOf(hwnd) & BBS_BITMAP) {
        // Pressed comes before focused, and each applies only if its picture was loaded; a
        // pressed, focused button without a pressed picture shows the focused one.
        const HBITMAP face = s.pressed && s.down ? s.down : s.focused && s.focus ? s.focus : s.normal;
        DrawPicture(dc, face, r, shift);
        // A picture button gets neither label nor focus rectangle; its focus picture shows the
        // focus.
        return;
    }
    RECT label = r;
    OffsetRect(&label, shift, shift);
    DrawLabel(hwnd, dc, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (s.focused) {
        InflateRect(&r, -1, -1);
        DrawFocusRect(dc, &r);
    }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
        case WM_CREATE:
            // Creates the entry; the value itself is not needed.
            States()[hwnd];
            if (StyleOf(hwnd) & BBS_BITMAP) {
                // lParam points to the CREATESTRUCT only during this message, so the pictures are
                // loaded now.
                LoadPictures(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lParam));
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole button
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            PaintButton(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_GETDLGCODE:
            // Tells the dialog manager whether this is the default button, so it can move that
            // role as the focus changes.
            return DLGC_BUTTON | (IsDefault(hwnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        default:
            break;
    }
    if (ButtonMessage(hwnd, message, wParam, lParam, ButtonClicked, result)) {
        return result;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// "BorCheck"

void SetCheck(HWND hwnd, int check) {
    ControlState& s = States()[hwnd];
    const DWORD kind = StyleOf(hwnd) & 0x0F;
    // Two-state kinds allow 0 and 1, three-state kinds also 2. Values outside are clamped: 2 sent
    // to a plain check box becomes 1.
    const int most = kind == BS_3STATE || kind == BS_AUTO3STATE ? 2 : 1;
    check = check < 0 ? 0 : check > most ? most : check;
    if (s.check != check) {
        s.check = check;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void CheckClicked(HWND hwnd) {
    const DWORD kind = StyleOf(hwnd) & 0x0F;
    const int check = States()[hwnd].check;
    if (kind == BS_AUTOCHECKBOX) {
        // Only the automatic kinds change themselves; for others the parent must send BM_SETCHECK.
        SetCheck(hwnd, check ? 0 : 1);
    } else if (kind == BS_AUTO3STATE) {
        // Runs 0, 1, 2 and back to 0.
        SetCheck(hwnd, (check + 1) % 3);
    }
    // Sent after the change, so a parent that asks for BM_GETCHECK in its handler gets the new
    // state.
    Notify(hwnd, BN_CLICKED);
}

void PaintCheck(HWND hwnd, HDC dc) {
    const ControlState& s = States()[hwnd];
    RECT r;
    GetClientRect(hwnd, &r);
    Fill(dc, r, kFace);
    const int box = 13;
    // Centres the 13-pixel box vertically: a control 17 high puts it at 2.
    const int top = (r.bottom - r.top - box) / 2;
    RECT square{r.left, top, r.left + box, top + box};
    Bevel(dc, square, 1, true);
    InflateRect(&square, -1, -1);
    // The inside turns from white to grey while pressed, which is the only sign of a press here.
    Fill(dc, square, s.pressed ? kFace : kHighlight);
    if (s.check) {
        // A check mark three pixels thick; grey for the third (undetermined) state.
        const COLORREF mark = s.check == 2 ? kGrayText : kText;
        for (int d = 0; d < 3; ++d) {
            // A short stroke down and a longer one up, drawn three times, each a pixel lower. The
            // second stroke starts on the end point that the first leaves out, so the mark has no
            // gap.
            Line(dc, square.left + 2, square.top + 4 + d, square.left + 4, square.top + 6 + d, mark);
            Line(dc, square.left + 4, square.top + 6 + d, square.left + 9, square.top + 1 + d, mark);
        }
    }
    RECT label{r.left + box + 5, r.top, r.right, r.bottom};
    DrawLabel(hwnd, dc, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (s.focused) {
        DrawFocusRect(dc, &label);
    }
}

LRESULT CALLBACK CheckProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
        case WM_CREATE:
            States()[hwnd];
            return 0;
        case WM_ERASEBKGND:
            // PaintCheck fills the whole client area, so erasing first would only add flicker.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            PaintCheck(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_GETDLGCODE:
            return DLGC_BUTTON;
        case BM_GETCHECK:
            return States()[hwnd].check;
        case BM_SETCHECK:
            // Goes through SetCheck, which limits the value and sends no BN_CLICKED; only a user's
            // click notifies the parent.
            SetCheck(hwnd, static_cast<int>(wParam));
            return 0;
        default:
            break;
    }
    if (ButtonMessage(hwnd, message, wParam, lParam, CheckClicked, result)) {
        return result;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// "BorShade": no input; the mouse goes through to what lies below.

void PaintShade(HWND hwnd, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    switch (StyleOf(hwnd) & BSS_KINDMASK) {
        case BSS_HDIP: {
            // The dark row lies just above the middle and the light one on it: a control 2 high
            // has its dark line at 0 and its light one at 1.
            const int y = (r.top + r.bottom) / 2;
            Line(dc, r.left, y - 1, r.right, y - 1, kShadow);
            Line(dc, r.left, y, r.right, y, kHighlight);
            break;
        }
        case BSS_VDIP: {
            const int x = (r.left + r.right) / 2;
            Line(dc, x - 1, r.top, x - 1, r.bottom, kShadow);
            Line(dc, x, r.top, x, r.bottom, kHighlight);
            break;
        }
        // Also taken for any kind without a case of its own. The two line kinds fill no background
        // themselves; it comes from the class brush when the window is erased.
        default:  // BSS_GROUP: a recessed panel
            Fill(dc, r, kFace);
            Bevel(dc, r, 1, true);
            break;
    }
}

LRESULT CALLBACK ShadeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(hwnd, &ps);
            PaintShade(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// ---------------------------------------------------------------------------------------
// "BorDlg": a dialog on the grey brush, whose buttons and statics are drawn on grey too.
// A dialog object sees WM_CTLCOLOR before this class procedure and may answer otherwise.

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLOR) {
        // The high word of lParam says what kind of control is about to be drawn. Other kinds,
        // such as edit fields and list boxes, go on to DefDlgProc.
        const WORD kind = HIWORD(static_cast<DWORD>(lParam));
        if (kind == CTLCOLOR_BTN || kind == CTLCOLOR_DLG || kind == CTLCOLOR_STATIC) {
            const HDC dc = static_cast<HDC>(wParam);
            // The text background must match the returned brush, or text would stand on patches of
            // another colour.
            SetBkColor(dc, kFace);
            SetTextColor(dc, kText);
            return static_cast<LRESULT>(CustomControlsBrush());
        }
    }
    return DefDlgProc(hwnd, message, wParam, lParam);
}

bool RegisterOne(LPCSTR name, WNDPROC proc) {
    WNDCLASS wc{};
    // A class that is already there counts as success, which makes repeated registration harmless.
    if (GetClassInfo(0, name, &wc)) {
        return true;
    }
    // CS_GLOBALCLASS lets other modules create these windows by class name.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = CustomControlsBrush();
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

}  // namespace

HBRUSH CustomControlsBrush() {
    // Made once, at the first call, and shared by the class backgrounds and every WM_CTLCOLOR
    // answer, so callers must not delete it.
    static const HBRUSH brush = CreateSolidBrush(kFace);
    return brush;
}

BOOL RegisterCustomControls() {
    // Each result is kept in its own variable, so one failure does not stop the remaining classes
    // from being registered.
    const bool button = RegisterOne(BUTTON_CLASS, ButtonProc);
    const bool check = RegisterOne(CHECK_CLASS, CheckProc);
    const bool shade = RegisterOne(SHADE_CLASS, ShadeProc);
    const bool dialog = RegisterOne(BORDLGCLASS, DialogProc);
    return button && check && shade && dialog;
}

WORD BWCCGetVersion() {
    // Asking for the version registers the classes as a side effect; whether that worked is not
    // reported.
    RegisterCustomControls();
    return 0x0200;
}

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // Passes its arguments on unchanged, so the box's look and return value are those of
    // MessageBox.
    return MessageBox(owner, text, caption, type);
}
