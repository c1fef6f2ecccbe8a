// TMDIFrame and TMDIClient: a main window whose client area is an MDI client holding
// document windows. The frame's menu carries the window list in its child menu (the
// pop-up at ChildMenuPos); the frame cascades, tiles and closes its MDI children.
#pragma once

#include "platform/owl/window.h"

class TMDIFrame;

// Command number of the first MDI child in the window list; the next ones follow.
constexpr UINT IDM_FIRSTCHILD = 0x7F00;

class TMDIClient : public TWindow {
  public:
    explicit TMDIClient(TMDIFrame* parent, TModule* module = nullptr);

    LPCSTR GetClassName() override;  // "MDICLIENT"

    // The active MDI child window, or 0.
    HWND GetActiveChild() const;
    void CascadeChildren();
    void TileChildren();
    void ArrangeIcons();

    CLIENTCREATESTRUCT ClientAttr{0, IDM_FIRSTCHILD};
};
using PTMDIClient = TMDIClient*;

class TMDIFrame : public TWindow {
  public:
    TMDIFrame(LPCSTR title, LPCSTR menuName, TModule* module = nullptr);
    TMDIFrame(LPCSTR title, int menuId, TModule* module = nullptr);

    // Makes the client object (a TMDIClient by default); SetupWindow creates its window.
    virtual void InitClientWindow();
    TMDIClient* GetClient() override { return ClientWnd; }
    // InitClientWindow, the client's window with the window list at ChildMenuPos, then
    // the base set-up. Without a client Status becomes EM_INVALIDCLIENT.
    void SetupWindow() override;

    // Asks every MDI child whether it may close; only if all agree, closes them all and
    // returns TRUE. Otherwise nothing is closed and the result is FALSE.
    virtual BOOL CloseChildren();
    virtual void CascadeChildren();
    virtual void TileChildren();
    virtual void ArrangeIcons();

    void DefWndProc(TMessage& msg) override;  // the platform's frame procedure

    TMDIClient* ClientWnd = nullptr;  // a child object: deleted with the frame
    int ChildMenuPos = 0;
};
using PTMDIFrame = TMDIFrame*;
