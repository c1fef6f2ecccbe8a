// TWindow: a window object with creation attributes (style, place, menu, id), painting
// through Paint, and an optional scroller that follows the window's scroll bars and size.
// Its window is a top-level window, an MDI child (when the parent is an MDI frame) or a
// plain child window.
#pragma once

#include "platform/owl/windows_object.h"
#include "platform/win/user/wingdi.h"

class TScroller;

struct TWindowAttr {
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    HMENU Menu = 0;         // top-level windows: the menu bar (given to the window, which destroys it)
    int Id = 0;             // child windows: the control id
    void* Param = nullptr;  // lpCreateParams
};

// Names a control that exists already (made from a dialog template): the object binds to
// the parent's child of this id when the parent is set up.
struct TResId {
    int Id;
};

class TWindow : public TWindowsObject {
  public:
    // Without a parent: an overlapped window at the default place. With an MDI frame as
    // parent: an MDI child at the client's default place. Otherwise a visible child at 0, 0.
    TWindow(TWindowsObject* parent, LPCSTR title, TModule* module = nullptr);
    // Stands for the parent's existing child window of that id (bound in SetupWindow).
    TWindow(TWindowsObject* parent, TResId resource, TModule* module = nullptr);
    ~TWindow() override;  // deletes the scroller; a menu never given to a window is destroyed

    BOOL Create() override;
    LPCSTR GetClassName() override;
    void GetWindowClass(WNDCLASS& wndClass) override;
    void SetupWindow() override;  // the base set-up, then the scroller's ranges
    int GetId() override { return Attr.Id; }

    // Loads the menu resource for Attr.Menu (and the window, once it exists). FALSE when
    // the resource is missing; the old menu then stays.
    BOOL AssignMenu(LPCSTR menuName);
    BOOL AssignMenu(int menuId) { return AssignMenu(MAKEINTRESOURCE(static_cast<WORD>(menuId))); }

    // Draws the window; nothing here. With a scroller, the device context's origin is
    // already moved by the scroll position.
    virtual void Paint(HDC dc, PAINTSTRUCT& paintInfo);

    DECLARE_RESPONSE_TABLE(TWindow);

  public:
    virtual void WMCreate(TMessage& msg);
    virtual void WMPaint(TMessage& msg);
    virtual void WMSize(TMessage& msg);
    virtual void WMHScroll(TMessage& msg);
    virtual void WMVScroll(TMessage& msg);
    virtual void WMMDIActivate(TMessage& msg);

    TWindowAttr Attr;
    TScroller* Scroller = nullptr;  // owned

  private:
    bool menuGiven_ = false;  // Attr.Menu went to a window, which destroys it
};
using PTWindow = TWindow*;
