// Dialogs from templates: the dialog class, making a dialog window and its controls from a
// template's bytes, DefDlgProc, EndDialog and the modal loop.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/win/kernel/lstring.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/user/dialog_internal.h"
#include "platform/win/user/qtdialogs.h"
#include "platform/win/user/user_internal.h"

namespace platform::user {
namespace {

// Win16 numbers of the two messages the dialog manager sends to controls itself.
constexpr UINT kEmSetSel = WM_USER + 1;
constexpr UINT kBmSetStyle = WM_USER + 4;
constexpr DWORD kBsPushButton = 0;
constexpr DWORD kBsDefPushButton = 1;
// A dialog is never larger than the screen, whatever its template asks.
RECT ClampToScreen(RECT r) {
    // Limits the size, not the position: on a screen 640 wide, a left edge of 50 and a width of
    // 800 give a right edge of 690. A negative width or height becomes 0.
    r.right = r.left + std::clamp<int>(r.right - r.left, 0, GetSystemMetrics(SM_CXSCREEN));
    r.bottom = r.top + std::clamp<int>(r.bottom - r.top, 0, GetSystemMetrics(SM_CYSCREEN));
    return r;
}

// The creation data a control of that class reads, or nullptr when the template holds too
// little of it.
void* CreationData(const DialogItemTemplate& item) {
    if (item.creationData.empty()) {
        return nullptr;
    }
    // An MDI client reads a whole CLIENTCREATESTRUCT through this pointer, so shorter data would
    // be read past its end. Class names are compared without regard to case.
    if (stricmp(item.className.c_str(), "MDICLIENT") == 0 &&
        item.creationData.size() < sizeof(CLIENTCREATESTRUCT)) {
        return nullptr;
    }
    // Points into the template item itself, so the DialogTemplate has to stay alive until the
    // control has been created.
    return const_cast<BYTE*>(item.creationData.data());
}

// Maps each dialog window to its state. The shared pointers let a caller such as DefDlgProc or
// RunModal go on using a state after WM_NCDESTROY has erased its entry.
std::map<HWND, std::shared_ptr<DialogState>>& States() {
    static std::map<HWND, std::shared_ptr<DialogState>> states;
    return states;
}

void EnsureDialogClass() {
    if (!FindClass(WC_DIALOG)) {
        // A class background may be a system colour index plus one instead of a real brush. The
        // added one keeps colour index 0 distinct from "no brush".
        RegisterBuiltinClass(WC_DIALOG, DefDlgProc, nullptr, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
    }
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// As TopLevelOf, but a handle that names no window comes back as it is.
HWND TopLevelOrGiven(HWND hwnd) {
    while (hwnd && (StyleOf(hwnd) & WS_CHILD)) {
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

// The dialog font of a font block: bold, as the platform made dialog fonts, sized in
// points at 96 dots per inch.
HFONT MakeDialogFont(const DialogTemplate& t) {
    LOGFONT lf{};
    // Points become pixels, with 36 added to round to the nearest: 8 points give (768 + 36) / 72 =
    // 11. The minus sign asks for the height of the characters without the internal leading.
    lf.lfHeight = -static_cast<int>((t.pointSize * 96 + 36) / 72);
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // Copies at most LF_FACESIZE - 1 bytes. The structure was zeroed above, so a name cut at that
    // length still ends in a zero.
    std::strncpy(lf.lfFaceName, t.face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

void SetBaseUnits(DialogState& state) {
    // The low word is the horizontal unit and the high word the vertical one. A template without a
    // font block uses the units of the system font.
    const LONG units = state.font ? GetDialogFontBaseUnits(state.font) : GetDialogBaseUnits();
    state.baseX = LOWORD(units);
    state.baseY = HIWORD(units);
}

RECT ToPixels(const DialogState& state, int x, int y, int cx, int cy) {
    // A dialog unit is a quarter of the base width and an eighth of the base height. The right
    // edge is scaled as a position and not as left plus scaled width, so adjoining controls share
    // an edge: with baseX 7, x 3 and cx 5 the edges are 5 and 14, while the width scaled alone
    // would be 8, not 9.
    return RECT{x * state.baseX / 4, y * state.baseY / 8, (x + cx) * state.baseX / 4,
                (y + cy) * state.baseY / 8};
}

// Grows the window so that its client area has the size the template asked for.
void FitClientArea(HWND dialog, int cx, int cy) {
    RECT window, client;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // What the frame, caption and menu took away from the client area. If a window 300 wide has a
    // client area of 294 and the template asks for 300, dx is 6 and the window becomes 306 wide.
    const int dx = cx - (client.right - client.left);
    const int dy = cy - (client.bottom - client.top);
    if (dx || dy) {
        POINT at{window.left, window.top};
        if (StyleOf(dialog) & WS_CHILD) {
            // GetWindowRect reports screen coordinates, but MoveWindow places a child relative to
            // its parent's client area. Without the conversion a child dialog would jump away from
            // its place.
            ScreenToClient(GetParent(dialog), &at);
        }
        MoveWindow(dialog, at.x, at.y, window.right - window.left + dx, window.bottom - window.top + dy,
                   FALSE);
    }
}

HWND MakeDialogWindow(HINSTANCE instance, const DialogTemplate& t, HWND owner, DialogState& state) {
    // The window is made hidden, so that it does not appear before its controls exist and
    // WM_INITDIALOG has run. CreateFromTemplate looks at the unchanged t.style to decide about
    // showing it.
    const DWORD style = t.style & ~WS_VISIBLE;
    const RECT r = ClampToScreen(ToPixels(state, t.x, t.y, t.cx, t.cy));
    POINT at{r.left, r.top};
    HWND parent = owner;
    // A dialog that is no child belongs to the owner's top-level window, and its template position
    // counts from the owner's client area, so it is turned into screen coordinates. A child dialog
    // keeps its position relative to the owner.
    if (!(style & WS_CHILD)) {
        parent = TopLevelOrGiven(owner);
        if (owner) {
            ClientToScreen(owner, &at);
        }
    }
    HMENU menu = 0;
    // For a child window the menu argument of CreateWindowEx is the control id, so a menu is
    // loaded only for the other dialogs.
    if (!(style & WS_CHILD) && !t.menu.empty()) {
        menu = LoadMenu(instance, t.menu.c_str());
    }
    const char* cls = t.className.empty() ? WC_DIALOG : t.className.c_str();
    const HWND dialog = CreateWindowEx(0, cls, t.caption.c_str(), style, at.x, at.y, r.right - r.left,
                                       r.bottom - r.top, parent, menu, instance, nullptr);
    // A window destroys its menu along with itself. If no window was made, the menu still belongs
    // to this function.
    if (!dialog && menu) {
        DestroyMenu(menu);
    }
    if (dialog) {
        FitClientArea(dialog, r.right - r.left, r.bottom - r.top);
    }
    return dialog;
}

bool MakeControls(HINSTANCE instance, const DialogTemplate& t, HWND dialog, const DialogState& state) {
    for (const DialogItemTemplate& item : t.items) {
        const RECT r = ToPixels(state, item.x, item.y, item.cx, item.cy);
        void* data = CreationData(item);
        // WS_CHILD is forced whatever the template says, and the item's id travels in the menu
        // argument, where GetDlgItem later finds it.
        const HWND control = CreateWindowEx(
            0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, r.left, r.top,
            r.right - r.left, r.bottom - r.top, dialog, static_cast<HMENU>(item.id), instance, data);
        if (!control) {
            // One control that cannot be made fails the whole dialog: CreateFromTemplate then
            // destroys the window together with the controls made so far.
            return false;
        }
        if (state.font) {
            // The controls share the dialog's font and do not own it. The state keeps the handle
            // until WM_NCDESTROY.
            SendMessage(control, WM_SETFONT, static_cast<WPARAM>(state.font), FALSE);
        }
    }
    return true;
}

// Shows a dialog that is to be seen and puts the focus where WM_INITDIALOG asked.
void ShowDialog(HWND dialog, DialogState& state, bool focusFirst, HWND first) {
    if (focusFirst) {
        state.focus = first;
    } else if (const HWND f = GetFocus(); f && IsChild(dialog, f)) {
        state.focus = f;  // the dialog procedure chose the focus itself
    }
    // Showing the window can activate it, and the WM_ACTIVATE handling puts the focus on
    // state.focus. That is why the field is filled in before this call.
    ShowWindow(dialog, SW_SHOWNORMAL);
    // Checked again, since showing the window runs message handlers that may have moved the focus
    // already or destroyed the control.
    if (state.focus && IsWindow(state.focus) && GetFocus() != state.focus) {
        FocusDialogControl(state.focus);
    }
}

HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                        bool modal) {
    EnsureApplication();
    EnsureDialogClass();
    auto state = std::make_shared<DialogState>();
    state->proc = proc;
    state->modal = modal;
    if (t.hasFont) {
        state->font = MakeDialogFont(t);
    }
    // Has to come before MakeDialogWindow and MakeControls, as both scale the template's numbers
    // by these units.
    SetBaseUnits(*state);
    const HWND dialog = MakeDialogWindow(instance, t, owner, *state);
    if (!dialog) {
        // The state is not in the table yet, so no WM_NCDESTROY will free this font.
        if (state->font) {
            DeleteObject(state->font);
        }
        return 0;
    }
    // Entered only after the window exists. Messages sent while it was being created find no state
    // in DefDlgProc and get DefWindowProc's treatment, so the dialog procedure sees its first
    // message after this point.
    States()[dialog] = state;
    if (state->font) {
        SendMessage(dialog, WM_SETFONT, static_cast<WPARAM>(state->font), FALSE);
    }
    if (!MakeControls(instance, t, dialog, *state)) {
        // The state is in the table by now, so the font and the entry are released by the
        // WM_NCDESTROY case of DialogDefaults and not here.
        DestroyWindow(dialog);
        return 0;
    }
    const HWND first = FirstTabItem(dialog);
    const LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, static_cast<WPARAM>(first), param);
    // The dialog procedure may have destroyed the window during WM_INITDIALOG. The local shared
    // pointer keeps the state valid even then.
    if (!IsWindow(dialog)) {
        return 0;
    }
    // A modal dialog is shown even without WS_VISIBLE in its template. One that called EndDialog
    // during WM_INITDIALOG is never shown, but its handle is still returned, so that RunModal can
    // destroy it and hand back the result.
    if (!state->ended && (modal || (t.style & WS_VISIBLE))) {
        ShowDialog(dialog, *state, focusFirst != 0 && first, first);
    } else if (focusFirst && first) {
        // The dialog stays hidden for now. The control is remembered, so that RestoreFocus finds
        // it when the dialog is activated later.
        state->focus = first;
    }
    return dialog;
}

// The template bytes of a named or numbered RT_DIALOG resource, parsed.
bool LoadTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate& t) {
    const HRSRC found = FindResource(instance, name, RT_DIALOG);
    if (!found) {
        return false;
    }
    const HGLOBAL loaded = LoadResource(instance, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const bool ok = bytes && ParseDialogTemplate(bytes, SizeofResource(instance, found), t);
    // Also runs when parsing failed, so a loaded resource is released on either outcome.
    if (loaded) {
        UnlockResource(loaded);
        FreeResource(loaded);
    }
    return ok;
}

HWND CreateNamed(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
    DialogTemplate t;
    if (!LoadTemplate(instance, name, t)) {
        return 0;
    }
    return CreateFromTemplate(instance, t, owner, proc, param, modal);
}

HWND CreateIndirect(HINSTANCE instance, const void* bytes, DWORD size, HWND owner, DLGPROC proc, LPARAM param,
                    bool modal) {
    DialogTemplate t;
    if (!bytes || !ParseDialogTemplate(bytes, size, t)) {
        return 0;
    }
    return CreateFromTemplate(instance, t, owner, proc, param, modal);
}

// The local loop of a modal dialog: the owner's top-level window stays disabled while it
// runs and gets the activation back at the end, with the focus it had before the dialog
// was made (`focus`).
int RunModal(HWND dialog, HWND owner, HWND focus) {
    // Leaves before the owner is disabled, so a dialog that could not be made does not lock its
    // owner.
    if (!dialog) {
        return -1;
    }
    // Held for the whole loop: destroying the dialog erases its table entry, but the result is
    // read after that.
    const std::shared_ptr<DialogState> state = DialogStateOf(dialog);
    const HWND top = TopLevelOrGiven(owner);
    // Remembers whether this call is the one that disables the window. An owner that was disabled
    // before, for instance by an outer modal dialog, stays so afterwards.
    const bool disabled = top && IsWindowEnabled(top);
    if (disabled) {
        EnableWindow(top, FALSE);
    }
    while (!state->ended && IsWindow(dialog)) {
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage has taken WM_QUIT out of the queue. It is posted again with the same exit
            // code, so that the loop outside this one ends too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // IsDialogMessage dispatches what belongs to the dialog itself. The rest, such as messages
        // for other windows of the thread, is dispatched here and goes on working during the modal
        // loop.
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    if (disabled && IsWindow(top)) {
        // Comes before the dialog is destroyed: a disabled window cannot take the activation,
        // which would otherwise pass to some other window.
        EnableWindow(top, TRUE);
    }
    if (IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    GiveBackActivation(top, focus);
    // A dialog that went away without EndDialog, or a loop ended by WM_QUIT, counts as cancelled.
    return state->ended ? state->result : IDCANCEL;
}

int ModalNamed(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    // Read first, since making the dialog may already move the focus into it.
    const HWND focus = GetFocus();
    return RunModal(CreateNamed(instance, name, owner, proc, param, true), owner, focus);
}

int ModalIndirect(HINSTANCE instance, const void* bytes, HWND owner, DLGPROC proc, LPARAM param) {
    const HWND focus = GetFocus();
    return RunModal(CreateIndirect(instance, bytes, UnsizedTemplateBound(bytes), owner, proc, param, true),
                    owner, focus);
}

// Answers DM_GETDEFID: a push button that has the focus is the default one while it has
// it (so Enter clicks it); otherwise the id set with DM_SETDEFID, else the template's
// default push button; 0 when the dialog has none.
LRESULT DefaultId(HWND dialog, const DialogState& state) {
    const HWND focus = GetFocus();
    if (focus && GetParent(focus) == dialog &&
        (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        return MAKELONG(static_cast<WORD>(GetDlgCtrlID(focus)), DC_HASDEFID);
    }
    WORD id = state.defId;
    // An id set with DM_SETDEFID is nonzero and skips the search. Otherwise the children are asked
    // in order until one reports itself as the default push button.
    for (HWND c = GetWindow(dialog, GW_CHILD); c && !id; c = GetWindow(c, GW_HWNDNEXT)) {
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            id = static_cast<WORD>(GetDlgCtrlID(c));
        }
    }
    return id ? MAKELONG(id, DC_HASDEFID) : 0;
}

bool IsButton(HWND hwnd) {
    char name[16] = {};
    return hwnd && GetClassName(hwnd, name, sizeof name) && stricmp(name, "BUTTON") == 0;
}

void SetDefaultId(HWND dialog, DialogState& state, WORD id) {
    // Has to be read before state.defId changes, or the button that loses the default look could
    // no longer be found.
    const LRESULT old = DefaultId(dialog, state);
    const HWND before = HIWORD(old) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(old)) : 0;
    state.defId = id;
    const HWND after = GetDlgItem(dialog, id);
    // The style message is sent to buttons only, because numbers from WM_USER up mean something
    // different in each window class.
    if (before && before != after && IsButton(before)) {
        SendMessage(before, kBmSetStyle, kBsPushButton, TRUE);
    }
    if (after && IsButton(after)) {
        SendMessage(after, kBmSetStyle, kBsDefPushButton, TRUE);
    }
}

void RestoreFocus(HWND dialog, DialogState& state) {
    // The remembered handle may be stale or no longer inside this dialog. The first tab item then
    // takes its place.
    HWND target = state.focus && IsWindow(state.focus) && IsChild(dialog, state.focus) ? state.focus : 0;
    if (!target) {
        target = FirstTabItem(dialog);
    }
    if (target && GetFocus() != target) {
        FocusDialogControl(target);
    }
}

void CloseAsCancel(HWND dialog) {
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    // Closing is turned into the command of a Cancel button, so the dialog procedure decides what
    // happens. The command is sent even if there is no such control; if there is one and it is
    // disabled, closing is refused with a beep.
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
}

LRESULT DialogDefaults(HWND dialog, DialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Reached only by a dialog without a procedure, since DefDlgProc returns the
            // procedure's own answer. TRUE lets the first tab item have the focus.
            return TRUE;
        case WM_CLOSE:
            CloseAsCancel(dialog);
            return 0;
        case DM_GETDEFID:
            return DefaultId(dialog, state);
        case DM_SETDEFID:
            SetDefaultId(dialog, state, static_cast<WORD>(wParam));
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (const HWND f = GetFocus(); f && IsChild(dialog, f)) {
                    state.focus = f;
                }
            } else if (!IsIconic(dialog)) {
                RestoreFocus(dialog, state);
            }
            return 0;
        case WM_SETFOCUS:
            // The dialog window itself does not keep the focus but passes it on to one of its
            // controls.
            RestoreFocus(dialog, state);
            return 0;
        case WM_GETFONT:
            return static_cast<LRESULT>(state.font);
        case WM_SETFONT:
            return 0;
        case WM_NCDESTROY:
            // The last message of the window and the one place where a registered dialog's font
            // and table entry are released. The state reference stays valid after the erase,
            // because DefDlgProc holds a shared pointer to it.
            if (state.font) {
                DeleteObject(state.font);
                state.font = 0;
            }
            States().erase(dialog);
            return DefWindowProc(dialog, message, wParam, lParam);
        default:
            return DefWindowProc(dialog, message, wParam, lParam);
    }
}

}  // namespace

DWORD UnsizedTemplateBound(const void* bytes) {
    // A caller that passes a bare pointer gives no length, so the size of the global memory block
    // serves as the limit for the parser. A null pointer, or one that GlobalHandle does not know,
    // gives 0.
    const HGLOBAL block = bytes ? GlobalHandle(bytes) : 0;
    return block ? GlobalSize(block) : 0;
}

std::shared_ptr<DialogState> DialogStateOf(HWND hwnd) {
    auto it = States().find(hwnd);
    return it == States().end() ? nullptr : it->second;
}

HWND FirstTabItem(HWND dialog) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const DWORD style = StyleOf(c);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
            return c;
        }
    }
    return 0;
}

void FocusDialogControl(HWND control) {
    const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    SetFocus(control);
    if (code & DLGC_HASSETSEL) {
        // The low word is the start of the selection and the high word its end, so 0 to 0xFFFF
        // covers the whole text.
        SendMessage(control, kEmSetSel, 0, MAKELPARAM(0, 0xFFFF));
    }
}

}  // namespace platform::user

using namespace platform::user;

// The platform's dialog manager measures the 52 letters of the dialog's font, not the
// face's nominal average width: our faces are wider than the ones the templates were drawn
// for, and the nominal average of DejaVu Sans is a fifth below its letters' (a static of
// 119 units cut " Installation du programme dans : " after "programme"). Measured this
// way, the texts fit the boxes their templates give them.
LONG GetDialogFontBaseUnits(HANDLE font) {
    EnsureApplication();
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const HDC dc = GetDC(0);
    const HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const int width = LOWORD(GetTextExtent(dc, kLetters, 52));
    // The font is taken out of the device context before that is released, so that its owner can
    // delete it later.
    if (old) {
        SelectObject(dc, old);
    }
    ReleaseDC(0, dc);
    // The average letter width, rounded: 52 letters that take 364 pixels give 364 / 26 = 14 and
    // (14 + 1) / 2 = 7. The lower limit of 1 keeps a failed measurement from shrinking each dialog
    // size to nothing.
    const int x = std::max((width / 26 + 1) / 2, 1);
    const int y = std::max(static_cast<int>(tm.tmHeight), 1);
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The copy keeps the state alive during the call, even if the dialog procedure destroys its
    // own window.
    const std::shared_ptr<DialogState> state = DialogStateOf(dialog);
    if (!state) {
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    if (state->proc) {
        const BOOL handled = state->proc(dialog, message, wParam, lParam);
        if (message == WM_INITDIALOG) {
            return handled;  // FALSE: the procedure placed the focus itself
        }
        // A nonzero answer ends the processing, except for WM_NCDESTROY: that goes on to
        // DialogDefaults in any case, or the font and the table entry would be left behind.
        if (handled && message != WM_NCDESTROY) {
            return handled;
        }
    }
    return DialogDefaults(dialog, *state, message, wParam, lParam);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return CreateNamed(instance, name, owner, proc, 0, false);
}
HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    return CreateNamed(instance, name, owner, proc, param, false);
}
HWND CreateDialogIndirect(HINSTANCE instance, const void* bytes, HWND owner, DLGPROC proc) {
    return CreateIndirect(instance, bytes, UnsizedTemplateBound(bytes), owner, proc, 0, false);
}
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* bytes, HWND owner, DLGPROC proc,
                               LPARAM param) {
    return CreateIndirect(instance, bytes, UnsizedTemplateBound(bytes), owner, proc, param, false);
}
// For callers that know the length of their template, which need not lie in global memory.
HWND CreateDialogIndirectSized(HINSTANCE instance, const void* bytes, DWORD size, HWND owner, DLGPROC proc,
                               LPARAM param) {
    return CreateIndirect(instance, bytes, size, owner, proc, param, false);
}

// Returns the value given to EndDialog, IDCANCEL if the dialog ended some other way, or -1 if it
// could not be made.
int DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return ModalNamed(instance, name, owner, proc, 0);
}
int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    return ModalNamed(instance, name, owner, proc, param);
}
int DialogBoxIndirect(HINSTANCE instance, const void* bytes, HWND owner, DLGPROC proc) {
    return ModalIndirect(instance, bytes, owner, proc, 0);
}
int DialogBoxIndirectParam(HINSTANCE instance, const void* bytes, HWND owner, DLGPROC proc, LPARAM param) {
    return ModalIndirect(instance, bytes, owner, proc, param);
}

BOOL EndDialog(HWND dialog, int result) {
    const std::shared_ptr<DialogState> state = DialogStateOf(dialog);
    if (!state) {
        return FALSE;
    }
    // Only marks the end and hides the window, so it can be called from within the dialog
    // procedure. RunModal destroys a modal dialog once its loop sees the flag; a modeless one
    // stays hidden until its owner destroys it.
    state->ended = true;
    state->result = result;
    ShowWindow(dialog, SW_HIDE);
    PostMessage(dialog, WM_NULL, 0, 0);  // wakes the modal loop
    return TRUE;
}
