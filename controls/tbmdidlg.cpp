// TBMDIDialog: reading the template (header into the creation attributes, items into
// controls), the dialog font and base units, the frame that follows the template's style,
// the grey control backgrounds and the OK / Cancel / close paths.
#include "controls/tbmdidlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/owl/ctl3d.h"
#include "platform/owl/scroller.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/user/windlg.h"
#include "shell/tsysman.h"

namespace {

// The smallest character cell the dialog font may have. The platform's "Helv" came in
// sizes from 8 points up, and asking it for a smaller cell (the film form asks for 6
// pixels) gave its 8-point face, 13 pixels high at 96 dots per inch; our faces have every
// size, and below this one their letters cannot be read.
constexpr int kSmallestCell = 13;

constexpr COLORREF kLightGrey = RGB(192, 192, 192);

// High words of the style: what the window keeps of its own and what the template gives.
constexpr DWORD kOwnStyle = 0xFF30ul << 16;
constexpr DWORD kTemplateFrame = 0x00CFul << 16;

LPSTR CopyName(LPCSTR name) {
    auto* copy = new char[std::strlen(name) + 1];
    std::strcpy(copy, name);
    return copy;
}

}  // namespace

TBMDIDialog::TBMDIDialog(TWindowsObject* parent, int resId, TModule* module)
    : TBWindow(parent, static_cast<LPCSTR>(nullptr), module), ResId(static_cast<SHORT>(resId)) {
    Init();
}

TBMDIDialog::TBMDIDialog(TWindowsObject* parent, LPCSTR resName, TModule* module)
    : TBWindow(parent, static_cast<LPCSTR>(nullptr), module) {
    if (resName) {
        ResName = CopyName(resName);
    }
    Init();
}

TBMDIDialog::TBMDIDialog(TWindowsObject* parent, const void* bytes, DWORD size, TModule* module)
    : TBWindow(parent, static_cast<LPCSTR>(nullptr), module),
      Template(static_cast<const BYTE*>(bytes)),
      TemplateSize(bytes ? size : 0) {
    Init();
}

TBMDIDialog::~TBMDIDialog() {
    delete[] ResName;
    FreeTemplate();
    if (DlgFont) {
        DeleteObject(DlgFont);
    }
}

void TBMDIDialog::Init() {
    LoadWindowAttr();
    EnableTransfer();
    EnableKBHandler();
}

std::string TBMDIDialog::TemplateName() const {
    return ResName ? std::string(ResName) : "#" + std::to_string(ResId);
}

void TBMDIDialog::LoadResourceCopy() {
    const HINSTANCE instance = Module ? Module->hInstance : PROGRAM_INSTANCE;
    const LPCSTR name = ResName ? ResName : MAKEINTRESOURCE(static_cast<WORD>(ResId));
    const HRSRC found = ResName || ResId >= 0 ? FindResource(instance, name, RT_DIALOG) : 0;
    const HGLOBAL loaded = found ? LoadResource(instance, found) : 0;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes) {
        const DWORD size = SizeofResource(instance, found);
        auto* copy = new BYTE[size ? size : 1];
        std::memcpy(copy, bytes, size);
        Template = copy;
        TemplateSize = size;
        TemplateOwned = 1;
        UnlockResource(loaded);
    }
    if (loaded) {
        FreeResource(loaded);
    }
}

// Only templates with a font block are accepted, as every form template has one.
bool TBMDIDialog::ReadTemplate(DialogTemplate& parsed) const {
    return Template && ParseDialogTemplate(Template, TemplateSize, parsed) && parsed.hasFont;
}

void TBMDIDialog::LoadWindowAttr() {
    DlgFont = 0;
    const LONG system = GetDialogBaseUnits();
    BaseUnitX = static_cast<SHORT>(LOWORD(system));
    BaseUnitY = static_cast<SHORT>(HIWORD(system));
    if (!Template) {
        LoadResourceCopy();
    }
    DialogTemplate parsed;
    if (!ReadTemplate(parsed)) {
        std::fprintf(stderr, "MDIDIALOG: the dialog template %s cannot be loaded\n", TemplateName().c_str());
        FreeTemplate();
        return;
    }
    SetCaption(parsed.caption.c_str());
    if (static_cast<SHORT>(parsed.pointSize) > 0) {
        MakeDialogFont(parsed);
    }
    Attr.Style = parsed.style;
    TemplateStyle = parsed.style;
    Attr.X = Attr.Y = CW_USEDEFAULT;
    const bool sizing = parsed.style & (DS_MODALFRAME | WS_THICKFRAME);
    const int frameX = GetSystemMetrics(sizing ? SM_CXFRAME : SM_CXBORDER);
    const int frameY = GetSystemMetrics(sizing ? SM_CYFRAME : SM_CYBORDER);
    Attr.W = DialogX(parsed.cx) + 2 * frameX;
    Attr.H = DialogY(parsed.cy) + GetSystemMetrics(SM_CYCAPTION) + 2 * frameY;
}

// Bold, the point size taken as the cell height in pixels. The base units come from the
// face actually used: the average width of its letters plus one, and its cell height.
void TBMDIDialog::MakeDialogFont(const DialogTemplate& parsed) {
    const LPCSTR face = parsed.face.empty() ? nullptr : parsed.face.c_str();
    auto make = [face](int cell) {
        return CreateFont(cell, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    };
    auto cellOf = [this](HFONT font) {
        const HDC dc = GetDC(Parent ? Parent->HWindow : 0);
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(Parent ? Parent->HWindow : 0, dc);
        return static_cast<int>(tm.tmHeight);
    };
    DlgFont = make(static_cast<SHORT>(parsed.pointSize));
    int cell = cellOf(DlgFont);
    if (cell < kSmallestCell) {
        DeleteObject(DlgFont);
        DlgFont = make(kSmallestCell);
        cell = cellOf(DlgFont);
    }
    BaseUnitX = static_cast<SHORT>(LOWORD(GetDialogFontBaseUnits(DlgFont)) + 1);
    BaseUnitY = static_cast<SHORT>(cell);
}

void TBMDIDialog::FreeTemplate() {
    if (TemplateOwned) {
        delete[] Template;
        TemplateOwned = 0;
    }
    Template = nullptr;
    TemplateSize = 0;
}

void TBMDIDialog::GetWindowClass(WNDCLASS& wndClass) {
    TBWindow::GetWindowClass(wndClass);
    if (TSystemManager::bgbrush) {
        wndClass.hbrBackground = TSystemManager::bgbrush;
    }
}

LPCSTR TBMDIDialog::GetClassName() {
    return "MDIDIALOG";
}

// ---------------------------------------------------------------------------------------
// Set-up: the controls first, then the objects bind to them, then the focus.

void TBMDIDialog::SetupWindow() {
    DialogTemplate parsed;
    if (ReadTemplate(parsed)) {
        ControlsCreated = 0;
        CreateControls(parsed);
        FreeTemplate();
        ControlsCreated = 1;
        Show(SW_SHOW);
    }
    TWindowsObject::SetupWindow();
    if (Status) {
        return;
    }
    RecordFocusChild();
    if (IsFlagSet(WB_MDICHILD)) {
        // The window may hold the focus already, and then hears no WM_SETFOCUS that would
        // pass it on to the focus child.
        SetFocus(HWindow);
        RestoreFocusChild();
    }
    if (Scroller) {
        Scroller->SetPageSize();
        Scroller->SetSBarRange();
    }
}

// Statics share the id -1 (65535): they are always made. Any other id that a child has
// already is not made twice.
void TBMDIDialog::CreateControls(const DialogTemplate& parsed) {
    const HINSTANCE instance = Module ? Module->hInstance : PROGRAM_INSTANCE;
    for (const DialogItemTemplate& item : parsed.items) {
        const int id = static_cast<SHORT>(item.id);
        if (id > 0 && GetDlgItem(HWindow, id)) {
            continue;
        }
        void* data = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
        const HWND control = CreateWindowEx(0, item.className.c_str(), item.text.c_str(), item.style,
                                            DialogX(item.x), DialogY(item.y), DialogX(item.cx),
                                            DialogY(item.cy), HWindow, static_cast<HMENU>(item.id), instance, data);
        if (!control) {
            std::fprintf(stderr, "MDIDIALOG: control %d (%s) of %s cannot be made\n", id, item.className.c_str(),
                         TemplateName().c_str());
            continue;
        }
        Ctl3dSubclassCtl(control);
        SendMessage(control, WM_SETFONT, static_cast<WPARAM>(DlgFont), TRUE);
    }
}

// The first child object with a window that is a tab stop, else the first child window.
void TBMDIDialog::RecordFocusChild() {
    if (!IsFlagSet(WB_KBHANDLER) || FocusChildHandle) {
        return;
    }
    auto styleHas = [](DWORD bits) {
        return [bits](TWindowsObject* child) {
            return child->HWindow && (static_cast<DWORD>(GetWindowLong(child->HWindow, GWL_STYLE)) & bits);
        };
    };
    TWindowsObject* focus = FirstThat(styleHas(WS_TABSTOP));
    if (!focus) {
        focus = FirstThat(styleHas(WS_CHILD));
    }
    if (focus) {
        FocusChildHandle = focus->HWindow;
    }
}

// ---------------------------------------------------------------------------------------
// Messages

// clang-format off
DEFINE_RESPONSE_TABLE(TBMDIDialog, TBWindow)
    EV_MESSAGE(WM_CTLCOLOR, ControlColor)
    EV_MESSAGE(WM_NCPAINT, WMNCPaint)
    EV_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
END_RESPONSE_TABLE
// clang-format on

void TBMDIDialog::ControlColor(TMessage& msg) {
    const HWND control = msg.LP.Lo;
    const WORD kind = msg.LP.Hi;
    char className[8] = {};
    const bool list = kind == CTLCOLOR_LISTBOX && ::GetClassName(control, className, sizeof className) > 0 &&
                      className[0] == 'L';
    if ((kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC || list) && TSystemManager::graybrush) {
        SetBkColor(static_cast<HDC>(msg.WParam), kLightGrey);
        msg.Result = static_cast<LRESULT>(TSystemManager::graybrush);
        return;
    }
    DefWndProc(msg);
}

// The MDI client gives every child the whole document frame; the form keeps only what its
// template asks for (the film form has no maximise box), and no frame until its controls exist.
void TBMDIDialog::ApplyTemplateFrame() {
    if (!HWindow || !TemplateStyle) {
        return;  // no template: the framework's frame stays
    }
    const auto current = static_cast<DWORD>(GetWindowLong(HWindow, GWL_STYLE));
    DWORD style = (current & kOwnStyle) | (TemplateStyle & kTemplateFrame) | (current & 0xFFFFul);
    style = ControlsCreated ? style | WS_VISIBLE : style & ~WS_VISIBLE;
    if (style != current) {
        SetWindowLong(HWindow, GWL_STYLE, static_cast<LONG>(style));
    }
}

void TBMDIDialog::WMNCPaint(TMessage& msg) {
    ApplyTemplateFrame();
    DefWndProc(msg);
}

void TBMDIDialog::WMNCCalcSize(TMessage& msg) {
    ApplyTemplateFrame();
    DefWndProc(msg);
}

// A handler that shuts the window down returns at once: the object is gone.
void TBMDIDialog::WMCommand(TMessage& msg) {
    if (msg.LP.Hi == 0) {
        switch (LOWORD(msg.WParam)) {
            case IDOK:
                if (CanClose()) {
                    TransferData(TF_GETDATA);
                    ShutDownWindow();
                }
                return;
            case IDCANCEL:
                TWindowsObject::CloseWindow();
                return;
            default:
                break;
        }
    }
    TBWindow::WMCommand(msg);
}

void TBMDIDialog::WMClose(TMessage&) {
    CloseWindow();
}

void TBMDIDialog::CloseWindow() {
    CloseWindow(IDCANCEL);
}

void TBMDIDialog::CloseWindow(int id) {
    if (const HWND control = HWindow ? GetDlgItem(HWindow, id) : 0) {
        SendMessage(HWindow, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(control, 0));
        return;
    }
    TWindowsObject::CloseWindow();
}
