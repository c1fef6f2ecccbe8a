// The window layer's tables, shared by its implementation files: window classes, window
// entries and the helpers that translate between them and Qt. Not for callers.
#pragma once

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/user/qtbridge.h"
#include "platform/win/user/wingdi.h"

class QMenuBar;
class QScrollBar;

namespace platform::user {

class ClientWidget_;
class HostWidget;
class OverlayWidget;

struct WindowClass {
    std::string name;
    WNDCLASS wc{};
    std::string menuName;  // owned copy of wc.lpszMenuName when it is a text
    WidgetFactory factory = nullptr;
    bool builtin = false;
};

struct ScrollState {
    int min = 0;
    int max = 0;
    int pos = 0;
    bool shown = false;
};

struct WindowEntry {
    HWND hwnd = 0;
    std::uint64_t serial = 0;  // creation order
    std::shared_ptr<WindowClass> cls;
    DWORD style = 0;
    DWORD exStyle = 0;
    WORD id = 0;
    HWND parent = 0;  // child windows
    HWND owner = 0;   // top-level windows owned by another
    HINSTANCE instance = 0;
    std::string text;
    WNDPROC proc = nullptr;
    void* object = nullptr;
    HMENU menu = 0;
    HMENU systemMenu = 0;
    std::vector<HWND> children;  // creation order

    QPointer<QWidget> outer;      // carries the placement
    QPointer<QWidget> client;     // draws and hosts the children
    HostWidget* host = nullptr;   // 0 for a window shown by a class's own widget
    QPointer<QMdiSubWindow> sub;  // MDI children
    QPointer<OverlayWidget> overlay;

    bool created = false;  // WM_CREATE answered
    bool destroying = false;
    bool eraseNext = true;    // the next paint erases the background
    bool eraseAsked = false;  // since the last paint: an invalidation asked to erase
    bool keepAsked = false;   // ... or asked not to
    HDC paintDC = 0;          // during the paint event
    QRect paintRect;
    QRect invalid;    // what is waiting to be painted
    int placing = 0;  // inside MoveWindow: Qt's move and resize reports wait
    bool minimized = false;
    bool maximized = false;
    RECT normal{};                 // the placement in normal state
    int lastCx = -1, lastCy = -1;  // the client size last reported with WM_SIZE
    int lastX = 0x7FFFFFFF, lastY = 0x7FFFFFFF;
    HWND lastActivePopup = 0;
    ScrollState scroll[2];

    // MDICLIENT
    QPointer<QMdiArea> mdiArea;
    HMENU windowMenu = 0;
    UINT idFirstChild = 0;
    std::vector<HWND> mdiChildren;  // creation order
    HWND mdiActive = 0;
    bool listSeparator = false;  // the separator before the window list is ours
    HWND mdiClient = 0;          // MDI children: their client
};

// The entry of a live window, or 0. A destroyed window's handle names nothing at once; its
// entry and widget stay in memory until FreeDeadWindows, so that a pointer taken before a
// send is still safe to read after it (but check the handle again before acting on it).
WindowEntry* Find(HWND hwnd);
WindowEntry* FindLive(HWND hwnd);  // also 0 while the window is being destroyed
std::vector<HWND> AllWindows();    // in creation order
std::shared_ptr<WindowClass> FindClass(LPCSTR name);

// Freeing destroyed windows. The loops (GetMessage, PeekMessage, WaitMessage, the drain of
// the queue) call FreeDeadWindows at each turn; it frees nothing while any window
// procedure is running (CanFreeWindows), and keeps a window whose widget, a widget inside
// it or a widget around it is handling a Qt event (WidgetInUse), for a later turn.
void FreeDeadWindows();
void ScheduleFreeDeadWindows();  // a turn of Qt's own loop frees them too
bool CanFreeWindows();
bool WidgetInUse(const QWidget* widget);  // nullptr: whether any event is being handled
std::size_t DeadWindowCount();
void DropPostedMessages(HWND hwnd);  // a dying window's queued messages go with it
void KillWindowTimers(HWND hwnd);
void EnsureBuiltinClasses();
void RegisterControlClasses();  // BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX, SCROLLBAR (controls/)

// Messages the layer sends on its own.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void ReportSizeAndMove(WindowEntry& e);  // WM_SIZE / WM_MOVE when they changed
// What a child covers of its parent while on screen, and the invalidation (with erasing) of
// what it covers no more after it was hidden, moved or destroyed.
QRegion CoveredArea(WindowEntry& e);
void InvalidateUncovered(WindowEntry& e, const QRegion& uncovered);
void RefreshFrameTitle(WindowEntry& e);
void ApplyMenuBar(WindowEntry& e);
void CancelMenus(HWND owner);  // 0: every open pop-up
void ShowSystemMenu(HWND hwnd);

// Input from Qt, queued as messages. serial links the message to the saved Qt event.
void QueueInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, class QEvent* event,
                QObject* receiver = nullptr);
bool DeliveringToWidget();  // while default processing hands an input event to its widget
bool DefaultToWidget(WindowEntry& e, UINT message);
void SendToWidget(QWidget* widget, QEvent* event);  // past the input bridge
void SetKeyDown(int vk, bool down);
void SetModifierState(bool shift, bool control, bool alt);
void SetLastMessagePos(int x, int y);

// Focus and activation as Qt reports them.
void NoteQtFocusIn(HWND hwnd, Qt::FocusReason reason);
void NoteQtActivation(HWND top);
void ForgetWindowInput(HWND hwnd);
HCURSOR CurrentCursor();
QCursor CursorOf(HCURSOR cursor);
QPixmap IconPixmap(HICON icon);
HCURSOR RegisterCursor(const QCursor& cursor, const QPixmap& icon);
HCURSOR LoadCursorResource(HINSTANCE instance, LPCSTR name);
HICON LoadIconResource(HINSTANCE instance, LPCSTR name);
void NoteMouseOver(HWND hwnd, int hit, UINT mouseMessage);
QPoint ClampToClip(QPoint global);
void RaiseWidget(QWidget* widget);  // top-level windows only where the platform can

HWND CreateWindowInternal(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                          int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param,
                          WindowEntry* mdiClient);
void RegisterBuiltinClass(const char* name, WNDPROC proc, WidgetFactory factory, HBRUSH background);

// MDI
void MdiPlaceChild(WindowEntry& client, WindowEntry& child, int x, int y, int cx, int cy);
void CreateMdiArea(WindowEntry& client, const CREATESTRUCT& cs);
HWND MdiCreateChild(WindowEntry& client, const MDICREATESTRUCT& mcs);
void MdiActivate(WindowEntry& client, HWND child);
void MdiForgetChild(WindowEntry& child);
void MdiHideSub(WindowEntry& child);
void ApplyFrameStyle(WindowEntry& e);  // the caption's boxes follow the style
LRESULT MdiClientMessage(WindowEntry& client, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
void MdiRefreshWindowMenu(WindowEntry& client);

// Painting
void PaintWindow(WindowEntry& e, class QPaintEvent* event);
void DropOverlayDrawing(WindowEntry& e, const QRect& rect);
void ForgetWindowDCs(HWND hwnd);
HBRUSH ClassBackground(const WindowEntry& e);
QColor ToQColor(COLORREF color);
void FillWithBrush(QPainter& painter, const QRect& rect, HBRUSH brush);

// The top-level window of `hwnd` (itself when it is one); 0 for a stale handle.
HWND TopLevelOf(HWND hwnd);

// The size of a template the indirect forms are not told: that of the memory block it is
// in (a loaded resource), 0 for bytes of unknown extent, which are refused.
DWORD UnsizedTemplateBound(const void* bytes);

// The next free handle after `next` in [low, high), wrapping round; 0 when inUse fills the range.
// Menus, device contexts, GDI objects and cursors each draw from their own range.
HANDLE NextHandle(WORD& next, WORD low, WORD high, std::size_t inUse, bool (*used)(HANDLE));

// Scroll bars of a window
void UpdateScrollBars(WindowEntry& e);
QRect ToQRect(const RECT& r);
RECT FromQRect(const QRect& r);

}  // namespace platform::user
