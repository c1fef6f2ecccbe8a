// TMDIFrame and TMDIClient: the client window made at the frame's set-up with the window
// list in the child menu, and the operations on all MDI children.
#include "platform/owl/mdi.h"

#include <algorithm>

// Builds the MDI frame and the client window inside it, and passes cascade, tile and arrange
// requests from the frame to the client as WM_MDI messages. The frame's SetupWindow makes the
// client object, gives it the menu for the window list, creates and sizes its window, and only
// then lets the base create the document windows, which need that client. Without a client window
// the arranging calls do nothing. Unhandled frame messages normally end in DefFrameProc with the
// client's handle.
TMDIClient::TMDIClient(TMDIFrame* parent, TModule* module) : TWindow(parent, "", module) {
    // TWindow's constructor marked this object as an MDI child because its parent is a frame; left
    // so, Create would look for the client's own window, not yet made, and fail with
    // EM_INVALIDCLIENT.
    SetFlags(WB_MDICHILD, FALSE);
    SetFlags(WB_PREDEFINEDCLASS, TRUE);
    DisableAutoCreate();  // the frame makes it first, before its other children
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    Attr.X = Attr.Y = Attr.W = Attr.H = 0;
    Attr.Param = &ClientAttr;
}

LPCSTR TMDIClient::GetClassName() {
    return "MDICLIENT";
}

HWND TMDIClient::GetActiveChild() const {
    return HWindow ? LOWORD(static_cast<std::uintptr_t>(SendMessage(HWindow, WM_MDIGETACTIVE, 0, 0))) : 0;
}

void TMDIClient::CascadeChildren() {
    if (HWindow) {
        SendMessage(HWindow, WM_MDICASCADE, 0, 0);
    }
}

void TMDIClient::TileChildren() {
    if (HWindow) {
        SendMessage(HWindow, WM_MDITILE, MDITILE_VERTICAL, 0);
    }
}

void TMDIClient::ArrangeIcons() {
    if (HWindow) {
        SendMessage(HWindow, WM_MDIICONARRANGE, 0, 0);
    }
}

TMDIFrame::TMDIFrame(LPCSTR title, LPCSTR menuName, TModule* module) : TWindow(nullptr, title, module) {
    SetFlags(WB_MDIFRAME, TRUE);
    Attr.Style |= WS_CLIPCHILDREN;
    if (menuName) {
        AssignMenu(menuName);
    }
}

TMDIFrame::TMDIFrame(LPCSTR title, int menuId, TModule* module)
    : TMDIFrame(title, MAKEINTRESOURCE(static_cast<WORD>(menuId)), module) {}

void TMDIFrame::InitClientWindow() {
    ClientWnd = new TMDIClient(this);
}

void TMDIFrame::SetupWindow() {
    if (!ClientWnd) {
        InitClientWindow();
    }
    if (!ClientWnd) {
        Status = EM_INVALIDCLIENT;
        return;
    }
    const HMENU menu = GetMenu(HWindow);
    // Filled in before Create, since the MDICLIENT class reads the structure while its window is
    // made.
    ClientWnd->ClientAttr.hWindowMenu = menu ? GetSubMenu(menu, ChildMenuPos) : 0;
    if (!ClientWnd->Create()) {
        Status = EM_INVALIDCLIENT;
        return;
    }
    RECT r{};
    GetClientRect(HWindow, &r);
    MoveWindow(ClientWnd->HWindow, 0, 0, r.right, r.bottom, TRUE);
    TWindow::SetupWindow();
}

// Collects first and closes later, because ShutDownWindow deletes the child and so changes the
// list being walked. Children without a window are neither asked nor closed.
BOOL TMDIFrame::CloseChildren() {
    std::vector<TWindowsObject*> children;
    ForEach([&children](TWindowsObject* child) {
        if (child->IsFlagSet(WB_MDICHILD) && child->HWindow) {
            children.push_back(child);
        }
    });
    for (TWindowsObject* child : children) {
        if (!child->CanClose()) {
            return FALSE;
        }
    }
    for (TWindowsObject* child : children) {
        const auto& now = Children();
        if (std::find(now.begin(), now.end(), child) != now.end()) {  // not gone with another
            child->ShutDownWindow();
        }
    }
    return TRUE;
}

void TMDIFrame::CascadeChildren() {
    if (ClientWnd) {
        ClientWnd->CascadeChildren();
    }
}

void TMDIFrame::TileChildren() {
    if (ClientWnd) {
        ClientWnd->TileChildren();
    }
}

void TMDIFrame::ArrangeIcons() {
    if (ClientWnd) {
        ClientWnd->ArrangeIcons();
    }
}

void TMDIFrame::DefWndProc(TMessage& msg) {
    if (DefaultProc) {
        TWindow::DefWndProc(msg);
        return;
    }
    const HWND client = ClientWnd && ClientWnd->HWindow ? ClientWnd->HWindow : 0;
    // DefFrameProc also resizes the client on WM_SIZE, so a size handler that does not pass the
    // message on leaves the client at its old size.
    msg.Result = DefFrameProc(msg.Receiver, client, msg.Message, msg.WParam, msg.LParam);
}
