// TWindow: creation from the attributes (top-level, MDI child or child window), painting
// with the scroller's origin, and the scroller's share of size and scroll messages.
#include "platform/owl/window.h"

#include "platform/owl/mdi.h"
#include "platform/owl/scroller.h"
#include "platform/win/kernel/module.h"

TWindow::TWindow(TWindowsObject* parent, LPCSTR title, TModule* module) : TWindowsObject(parent, module) {
    SetCaption(title);
    if (!parent) {
        Attr.Style = WS_OVERLAPPEDWINDOW;
        Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    } else if (parent->IsFlagSet(WB_MDIFRAME)) {
        SetFlags(WB_MDICHILD, TRUE);
        Attr.Style = WS_CLIPSIBLINGS;
        Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    } else {
        Attr.Style = WS_CHILD | WS_VISIBLE;
    }
}

TWindow::TWindow(TWindowsObject* parent, TResId resource, TModule* module) : TWindowsObject(parent, module) {
    Attr.Id = resource.Id;
    Attr.Style = WS_CHILD | WS_VISIBLE;
    SetFlags(WB_FROMRESOURCE, TRUE);
    DisableAutoCreate();
}

TWindow::~TWindow() {
    delete Scroller;
    Scroller = nullptr;
    if (Attr.Menu && !menuGiven_) {
        DestroyMenu(Attr.Menu);
    }
}

BOOL TWindow::Create() {
    if (HWindow) {
        return TRUE;
    }
    if (!Register()) {
        Status = EM_INVALIDWINDOW;
        return FALSE;
    }
    const HINSTANCE instance = Module ? Module->hInstance : PROGRAM_INSTANCE;
    const bool ownClass = !IsFlagSet(WB_PREDEFINEDCLASS);
    LPCSTR title = Title ? Title : "";
    HWND created = 0;
    if (IsFlagSet(WB_MDICHILD)) {
        TMDIClient* client = Parent ? Parent->GetClient() : nullptr;
        if (!client || !client->HWindow) {
            Status = EM_INVALIDCLIENT;
            return FALSE;
        }
        MDICREATESTRUCT mcs{GetClassName(),
                            title,
                            instance,
                            Attr.X,
                            Attr.Y,
                            Attr.W,
                            Attr.H,
                            static_cast<LONG>(Attr.Style),
                            reinterpret_cast<LPARAM>(Attr.Param)};
        owl_detail::SetCreationWindow(ownClass ? this : nullptr);
        created =
            static_cast<HWND>(SendMessage(client->HWindow, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    } else {
        const bool child = Attr.Style & WS_CHILD;
        const HMENU menuOrId = child ? static_cast<HMENU>(Attr.Id) : Attr.Menu;
        // From here the layer owns the menu: a failed creation may have destroyed it, and
        // a leak is better than destroying a handle twice.
        menuGiven_ = menuGiven_ || (!child && Attr.Menu);
        owl_detail::SetCreationWindow(ownClass ? this : nullptr);
        created = CreateWindowEx(Attr.ExStyle, GetClassName(), title, Attr.Style, Attr.X, Attr.Y, Attr.W,
                                 Attr.H, Parent ? Parent->HWindow : 0, menuOrId, instance, Attr.Param);
    }
    owl_detail::SetCreationWindow(nullptr);
    if (!created || !IsWindow(created)) {
        if (Status == 0) {
            Status = EM_INVALIDWINDOW;
        }
        return FALSE;
    }
    if (HWindow != created) {
        // A class whose messages did not reach us during creation: bind now, set up here.
        Attach(created);
        SetupWindow();
        if (Status) {
            Destroy();
            return FALSE;
        }
    }
    return Status == 0;
}

LPCSTR TWindow::GetClassName() {
    return "OWLWindow";
}

void TWindow::GetWindowClass(WNDCLASS& wndClass) {
    TWindowsObject::GetWindowClass(wndClass);
    wndClass.style = CS_HREDRAW | CS_VREDRAW;
}

void TWindow::SetupWindow() {
    TWindowsObject::SetupWindow();
    if (Scroller) {
        Scroller->SetPageSize();
        Scroller->SetSBarRange();
    }
}

BOOL TWindow::AssignMenu(LPCSTR menuName) {
    const HMENU menu = LoadMenu(Module ? Module->hInstance : PROGRAM_INSTANCE, menuName);
    if (!menu) {
        return FALSE;
    }
    const HMENU old = Attr.Menu;
    Attr.Menu = menu;
    if (HWindow && !(Attr.Style & WS_CHILD)) {
        SetMenu(HWindow, menu);
        if (old) {
            DestroyMenu(old);  // taken off the window: nobody else destroys it
        }
        menuGiven_ = true;
    } else if (old && !menuGiven_) {
        DestroyMenu(old);
    }
    return TRUE;
}

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

// clang-format off
DEFINE_RESPONSE_TABLE(TWindow, TWindowsObject)
    EV_MESSAGE(WM_CREATE, WMCreate)
    EV_MESSAGE(WM_PAINT, WMPaint)
    EV_MESSAGE(WM_SIZE, WMSize)
    EV_MESSAGE(WM_HSCROLL, WMHScroll)
    EV_MESSAGE(WM_VSCROLL, WMVScroll)
    EV_MESSAGE(WM_MDIACTIVATE, WMMDIActivate)
END_RESPONSE_TABLE
// clang-format on

// Set-up runs while the window is being created; a set-up that failed stops the creation.
void TWindow::WMCreate(TMessage& msg) {
    SetupWindow();
    if (Status) {
        msg.Result = -1;
        return;
    }
    DefWndProc(msg);
}

void TWindow::WMPaint(TMessage& msg) {
    if (IsFlagSet(WB_PREDEFINEDCLASS) || DefaultProc) {
        DefWndProc(msg);  // a class that paints itself
        return;
    }
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(HWindow, &ps);
    if (Scroller) {
        Scroller->BeginView(dc, ps);
    }
    Paint(dc, ps);
    if (Scroller) {
        Scroller->EndView();
    }
    EndPaint(HWindow, &ps);
}

void TWindow::WMSize(TMessage& msg) {
    if (Scroller && msg.WParam != SIZE_MINIMIZED) {
        Scroller->SetPageSize();
        Scroller->SetSBarRange();
    }
    DefWndProc(msg);
}

// The window's own scroll bars send no control in the high word; a scroll bar control's
// messages are its parent's to handle.
void TWindow::WMHScroll(TMessage& msg) {
    if (Scroller && msg.LP.Hi == 0) {
        Scroller->HScroll(LOWORD(msg.WParam), static_cast<SHORT>(msg.LP.Lo));
    } else {
        DefWndProc(msg);
    }
}

void TWindow::WMVScroll(TMessage& msg) {
    if (Scroller && msg.LP.Hi == 0) {
        Scroller->VScroll(LOWORD(msg.WParam), static_cast<SHORT>(msg.LP.Lo));
    } else {
        DefWndProc(msg);
    }
}

// A child that stops being the active one remembers where its focus was; the focus goes
// back there when the child gets it again (WMSetFocus).
void TWindow::WMMDIActivate(TMessage& msg) {
    if (IsFlagSet(WB_KBHANDLER) && !msg.WParam) {
        SaveFocusChild();
    }
    DefWndProc(msg);
}
