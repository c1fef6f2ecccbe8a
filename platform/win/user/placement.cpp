// Placement: showing, moving and sizing windows with their WM_SHOWWINDOW, WM_SIZE and
// WM_MOVE, rectangles and coordinates, the normal placement, and window scroll bars.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegion>
#include <QScrollBar>

#include "platform/win/user/controls.h"
#include "platform/win/user/host.h"

namespace platform::user {
namespace {

// An MDI child is placed through its sub-window, any other window through its outer widget. The
// result can be null, so callers test it.
QWidget* PlacementWidget(WindowEntry& e) {
    return e.sub ? static_cast<QWidget*>(e.sub.data()) : e.outer.data();
}

// The window rectangle in its parent's client coordinates (top level: the screen).
QRect LocalWindowRect(WindowEntry& e) {
    QWidget* w = PlacementWidget(e);
    return w ? w->geometry() : QRect();
}

// Commands not listed, such as SW_SHOWNA, SW_MINIMIZE and SW_SHOWMINNOACTIVE, let ShowWindow
// change the window without touching the active one.
bool Activates(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMAXIMIZED ||
           command == SW_SHOWMINIMIZED || command == SW_RESTORE;
}

// The state flags are set before Qt is called, so a size report made during the call already reads
// the new state.
void ApplyState(WindowEntry& e, int command) {
    QWidget* w = PlacementWidget(e);
    if (!w) {
        return;
    }
    switch (command) {
        case SW_SHOWMAXIMIZED:
            e.maximized = true;
            e.minimized = false;
            w->showMaximized();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            // maximized is left as it was. Where both flags are set, the code that reads them
            // tests minimized first, so the window counts as minimised.
            e.minimized = true;
            w->showMinimized();
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            if (e.minimized || e.maximized) {
                e.minimized = e.maximized = false;
                w->showNormal();
            } else {
                w->show();
            }
            break;
        // SW_SHOW and SW_SHOWNA among others come here: the widget is shown and the maximised or
        // minimised flags stay as they are.
        default:
            w->show();
            break;
    }
}

}  // namespace

// A child's area that it no longer covers in its parent's client area (`uncovered`, in the
// parent's client coordinates) is invalidated there and erased, as the platform does when a
// child is hidden, moved or destroyed; MDI children are repainted by their area itself.
void InvalidateUncovered(WindowEntry& e, const QRegion& uncovered) {
    // The parent must be live: given a zero handle, InvalidateRect would invalidate the top-level
    // windows instead.
    if (!(e.style & WS_CHILD) || e.sub || e.mdiClient || !FindLive(e.parent)) {
        return;
    }
    for (const QRect& r : uncovered) {
        const RECT area = FromQRect(r);
        InvalidateRect(e.parent, &area, TRUE);
    }
}

// The part of the window's rectangle its parent shows: none while it is not on screen.
QRegion CoveredArea(WindowEntry& e) {
    // Take this before hiding or moving the window; once the widget is hidden the region is empty
    // and nothing would be found uncovered.
    QWidget* w = PlacementWidget(e);
    return w && w->isVisible() ? QRegion(w->geometry()) : QRegion();
}

// Sends WM_SIZE and WM_MOVE only for what differs from the last report. While placing is above
// zero it stays silent, so that a MoveWindow in progress ends in one report instead of several.
void ReportSizeAndMove(WindowEntry& e) {
    if (!e.client || !e.created || e.placing) {
        return;
    }
    const HWND hwnd = e.hwnd;
    // The normal rectangle follows the window only in its normal state, so it still holds the
    // place to return to while maximised or minimised.
    if (!e.minimized && !e.maximized) {
        e.normal = FromQRect(LocalWindowRect(e));
    }
    const int cx = e.client->width();
    const int cy = e.client->height();
    if (cx != e.lastCx || cy != e.lastCy) {
        // Stored before sending, so that a handler leading back here does not get the same size
        // reported again.
        e.lastCx = cx;
        e.lastCy = cy;
        const WPARAM kind = e.minimized ? SIZE_MINIMIZED : e.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        // The width goes in the low word and the height in the high one: 640 by 480 gives
        // 0x01E00280.
        Send(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
    }
    // The WM_SIZE handler may have destroyed the window, so e is not used past this point.
    WindowEntry* live = FindLive(hwnd);
    if (!live || !live->client) {
        return;
    }
    // WM_MOVE carries the client area's origin in the parent's client coordinates.
    const QPoint origin =
        live->client->mapTo(PlacementWidget(*live), QPoint(0, 0)) + LocalWindowRect(*live).topLeft();
    // For example, a placement widget at (30,40) whose client area starts at (4,24) inside it
    // gives an origin of (34,64).
    if (origin.x() != live->lastX || origin.y() != live->lastY) {
        live->lastX = origin.x();
        live->lastY = origin.y();
        // A negative coordinate is cut to 16 bits, -5 becoming 0xFFFB, so the receiver has to read
        // each word as signed.
        Send(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x()), static_cast<WORD>(origin.y())));
    }
}

void RefreshFrameTitle(WindowEntry& e) {
    QWidget* w = PlacementWidget(e);
    // A plain child has no title to set; an MDI child is a child too, but its sub-window carries
    // one.
    if (!w || (e.style & WS_CHILD && !e.sub)) {
        return;
    }
    w->setWindowTitle(ToQString(e.text.c_str()));
    if (e.cls->wc.hIcon) {
        const QPixmap icon = IconPixmap(e.cls->wc.hIcon);
        if (!icon.isNull()) {
            w->setWindowIcon(QIcon(icon));
        }
    }
}

void UpdateScrollBars(WindowEntry& e) {
    if (!e.host) {
        return;
    }
    for (int bar = 0; bar < 2; ++bar) {
        QScrollBar* sb = e.host->scrollBar(bar);
        const ScrollState& s = e.scroll[bar];
        // Without the block, setting the range and value here would emit the bar's signals as if
        // the user had scrolled.
        const QSignalBlocker block(sb);
        // The range comes before the value, because Qt clamps a value to the range in force when
        // it is set.
        sb->setRange(s.min, s.max);
        sb->setValue(s.pos);
        // A page is a tenth of the range and at least 1: a range of 0 to 250 pages by 25, one of 0
        // to 5 by 1.
        sb->setPageStep(std::max(1, (s.max - s.min) / 10));
    }
    e.host->Relayout();
}

}  // namespace platform::user

using namespace platform::user;

// Returns whether the window was visible before, not whether the call succeeded. Messages and Qt
// calls in between can destroy the window, so the entry is looked up again after them.
BOOL ShowWindow(HWND hwnd, int command) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    const BOOL wasVisible = (e->style & WS_VISIBLE) ? TRUE : FALSE;
    if (command == SW_HIDE) {
        if (!wasVisible) {
            // Already hidden: no message, but its widget must not show with its parent.
            if (QWidget* w = PlacementWidget(*e)) {
                w->hide();
            }
            return FALSE;
        }
        Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!(e = FindLive(hwnd))) {
            return wasVisible;
        }
        // Cleared after WM_SHOWWINDOW, whose handler still finds the window visible, and before
        // the widget hides, so that handlers run by the focus change find it hidden.
        e->style &= ~WS_VISIBLE;
        const QRegion uncovered = CoveredArea(*e);
        if (QWidget* w = PlacementWidget(*e)) {
            w->hide();  // Qt moves the focus on: a sibling's WM_SETFOCUS may destroy anything
        }
        if (!(e = FindLive(hwnd))) {
            return wasVisible;
        }
        InvalidateUncovered(*e, uncovered);
        if (!(e = FindLive(hwnd))) {
            return wasVisible;
        }
        // A hidden window cannot stay active: its owner takes over.
        if (GetActiveWindow() == hwnd) {
            SetActiveWindow(e->owner);
        }
        return wasVisible;
    }
    if (!wasVisible) {
        // Sent only when the window was hidden, and before its widget appears; showing a visible
        // window again sends no WM_SHOWWINDOW.
        Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(e = FindLive(hwnd))) {
            return FALSE;
        }
        e->style |= WS_VISIBLE;
    }
    ApplyState(*e, command);
    if ((e = FindLive(hwnd))) {
        if (e->host) {
            e->host->Relayout();
        }
        // Showing can change the size, as maximising does, so the report follows once the host has
        // laid itself out.
        ReportSizeAndMove(*e);
    }
    if ((e = FindLive(hwnd)) && Activates(command)) {
        // An MDI child is activated through its MDI client, a top-level window directly; a plain
        // child leaves the active window alone.
        if (e->mdiClient) {
            if (WindowEntry* client = FindLive(e->mdiClient)) {
                MdiActivate(*client, hwnd);
            }
        } else if (!(e->style & WS_CHILD)) {
            SetActiveWindow(hwnd);
        }
    }
    return wasVisible;
}

// The position is in the parent's client coordinates for a child and in screen coordinates for a
// top-level window.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    QWidget* w = PlacementWidget(*e);
    if (!w) {
        return FALSE;
    }
    if (e->maximized || e->minimized) {
        // Moving a maximised or minimised window changes where it returns to.
        e->normal = RECT{x, y, x + width, y + height};
        return TRUE;
    }
    const QRegion before = CoveredArea(*e);
    // Holds back ReportSizeAndMove while Qt moves the widget. It is a count, not a flag, so a
    // nested MoveWindow does not lift the outer one's hold.
    ++e->placing;
    w->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    if (!(e = FindLive(hwnd))) {
        return TRUE;  // destroyed by what Qt's move reported
    }
    // A 100x50 child moved from x 10 to x 30 uncovers a strip 20 wide and 50 high at its old left
    // edge, and only that is invalidated in the parent.
    InvalidateUncovered(*e, before.subtracted(CoveredArea(*e)));
    if (e->host) {
        e->host->Relayout();
    }
    if (!(e = FindLive(hwnd))) {
        return TRUE;
    }
    // The returns since the increment are taken only when the entry is gone, so a surviving window
    // gets its count back down before the report, which would otherwise be skipped.
    --e->placing;
    ReportSizeAndMove(*e);
    if (repaint && FindLive(hwnd)) {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    // Supplies the half that a flag says to keep: with SWP_NOSIZE, a 200x100 window sent to (5,5)
    // becomes MoveWindow at (5,5) with 200 by 100.
    const QRect now = LocalWindowRect(*e);
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        MoveWindow(hwnd, (flags & SWP_NOMOVE) ? now.x() : x, (flags & SWP_NOMOVE) ? now.y() : y,
                   (flags & SWP_NOSIZE) ? now.width() : cx, (flags & SWP_NOSIZE) ? now.height() : cy,
                   !(flags & SWP_NOREDRAW));
    }
    // Hiding wins when both flags are given. SW_SHOWNA is not among the commands that activate,
    // which is how SWP_NOACTIVATE is honoured.
    if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
    } else if (flags & SWP_SHOWWINDOW) {
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    }
    // The entry is fetched again because the move and the show above send messages.
    if (!(flags & SWP_NOZORDER) && (e = FindLive(hwnd))) {
        if (QWidget* w = PlacementWidget(*e)) {
            RaiseWidget(w);
        }
        if (e->mdiClient && !(flags & SWP_NOACTIVATE)) {
            Send(hwnd, WM_CHILDACTIVATE);
        }
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    WindowEntry* e = Find(hwnd);
    if (!e || !rect) {
        return FALSE;
    }
    // A window without a client widget still succeeds, with an empty rectangle.
    if (!e->client) {
        *rect = RECT{0, 0, 0, 0};
        return TRUE;
    }
    *rect = RECT{0, 0, e->client->width(), e->client->height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    WindowEntry* e = Find(hwnd);
    if (!rect) {
        return FALSE;
    }
    // A zero handle stands for the whole screen.
    if (!hwnd) {
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    QWidget* w = e ? PlacementWidget(*e) : nullptr;
    if (!w) {
        return FALSE;
    }
    // Qt gives a top-level widget's geometry in screen coordinates but a child's relative to its
    // parent, so a child's corner has to be mapped.
    const QPoint topLeft = w->isWindow() ? w->geometry().topLeft() : w->mapToGlobal(QPoint(0, 0));
    *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + w->width(), topLeft.y() + w->height()};
    return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
    WindowEntry* e = Find(hwnd);
    if (!e || !wp) {
        return FALSE;
    }
    // Refreshed only in the normal state; otherwise the rectangle last stored by a report or by
    // MoveWindow is returned.
    if (!e->minimized && !e->maximized) {
        e->normal = FromQRect(LocalWindowRect(*e));
    }
    wp->length = sizeof(WINDOWPLACEMENT);
    wp->flags = 0;
    wp->showCmd = e->minimized ? SW_SHOWMINIMIZED : e->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // Hidden takes precedence over the minimised or maximised state chosen above.
    if (!(e->style & WS_VISIBLE)) {
        wp->showCmd = SW_HIDE;
    }
    wp->ptMinPosition = POINT{-1, -1};
    wp->ptMaxPosition = POINT{-1, -1};
    wp->rcNormalPosition = e->normal;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
    WindowEntry* e = FindLive(hwnd);
    if (!e || !wp) {
        return FALSE;
    }
    const RECT& r = wp->rcNormalPosition;
    // Restored first, since MoveWindow on a maximised or minimised window only records the
    // rectangle. The requested state comes last, so the new rectangle is already the normal one
    // when the window is maximised again.
    if (e->minimized || e->maximized) {
        ShowWindow(hwnd, SW_RESTORE);
    }
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    ShowWindow(hwnd, static_cast<int>(wp->showCmd));
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    if (e->mdiClient) {
        if (WindowEntry* client = FindLive(e->mdiClient)) {
            MdiActivate(*client, hwnd);
        }
        return TRUE;
    }
    if (QWidget* w = PlacementWidget(*e)) {
        RaiseWidget(w);
    }
    // A child or hidden window is raised but not made active.
    if (!(e->style & WS_CHILD) && (e->style & WS_VISIBLE)) {
        SetActiveWindow(hwnd);
    }
    return TRUE;
}

HWND GetLastActivePopup(HWND owner) {
    WindowEntry* e = FindLive(owner);
    if (!e) {
        return 0;
    }
    WindowEntry* popup = FindLive(e->lastActivePopup);
    // The remembered popup counts only while it is live, visible and still owned by this window;
    // failing that, the owner itself is the answer.
    if (popup && popup->owner == owner && (popup->style & WS_VISIBLE)) {
        return popup->hwnd;
    }
    return owner;
}

void ClientToScreen(HWND hwnd, LPPOINT point) {
    WindowEntry* e = Find(hwnd);
    // On failure the point is left unchanged, and the caller gets no sign of it.
    if (!e || !e->client || !point) {
        return;
    }
    const QPoint p = e->client->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void ScreenToClient(HWND hwnd, LPPOINT point) {
    WindowEntry* e = Find(hwnd);
    if (!e || !e->client || !point) {
        return;
    }
    const QPoint p = e->client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

HWND WindowFromPoint(POINT screenPoint) {
    EnsureApplication();
    const QPoint p(screenPoint.x, screenPoint.y);
    QWidget* w = QApplication::widgetAt(p);
    if (!w) {
        // Some platforms (offscreen) place no window under a point: ask our own windows.
        const std::vector<HWND> windows = AllWindows();
        // Walked from the end, so where windows overlap the one listed last is found.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            WindowEntry* e = FindLive(*it);
            if (!e || (e->style & WS_CHILD) || !e->outer || !e->outer->isVisible()) {
                continue;
            }
            if (e->outer->geometry().contains(p)) {
                // childAt() gives null over an area no child covers; the outer widget itself is
                // then the hit.
                w = e->outer->childAt(e->outer->mapFromGlobal(p));
                w = w ? w : e->outer.data();
                break;
            }
        }
    }
    return w ? WindowFromWidget(w) : 0;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
    WindowEntry* p = FindLive(parent);
    if (!p) {
        return 0;
    }
    RECT r;
    GetClientRect(parent, &r);
    // PtInRect leaves out the right and bottom edges: in a client area 100 wide, x 99 is inside
    // and x 100 returns 0.
    if (!PtInRect(&r, clientPoint)) {
        return 0;
    }
    // The last child in the list wins where siblings overlap. Hidden ones are passed over, and a
    // point on no child gives the parent itself.
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
        WindowEntry* c = FindLive(*it);
        QWidget* w = c ? PlacementWidget(*c) : nullptr;
        if (w && w->isVisible() && w->geometry().contains(QPoint(clientPoint.x, clientPoint.y))) {
            return *it;
        }
    }
    return parent;
}

int SetScrollPos(HWND hwnd, int bar, int position, BOOL) {
    // With SB_CTL the handle is a scroll bar control, which keeps its own position and is reached
    // by message. The other values index the entry's scroll array, hence the check on bar below.
    if (bar == SB_CTL) {
        return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(position), TRUE));
    }
    WindowEntry* e = FindLive(hwnd);
    if (!e || bar < SB_HORZ || bar > SB_VERT) {
        return 0;
    }
    ScrollState& s = e->scroll[bar];
    const int old = s.pos;
    // std::clamp needs its bounds in order, so a reversed range is sorted first. With 0 to 100, a
    // position of 130 is stored as 100.
    s.pos = std::clamp(position, std::min(s.min, s.max), std::max(s.min, s.max));
    UpdateScrollBars(*e);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    if (bar == SB_CTL) {
        return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    }
    WindowEntry* e = Find(hwnd);
    return e && bar >= SB_HORZ && bar <= SB_VERT ? e->scroll[bar].pos : 0;
}

// A window's scroll bar shows while its range is not empty, as on the platform.
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL) {
    if (bar == SB_CTL) {
        SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
        return;
    }
    WindowEntry* e = FindLive(hwnd);
    if (!e || bar < SB_HORZ || bar > SB_VERT) {
        return;
    }
    ScrollState& s = e->scroll[bar];
    s.min = minPos;
    s.max = maxPos;
    // A narrower range pulls the position in: 80 becomes 50 when the range shrinks to 0 to 50.
    s.pos = std::clamp(s.pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    s.shown = minPos != maxPos;
    UpdateScrollBars(*e);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    if (bar == SB_CTL) {
        SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
        return;
    }
    WindowEntry* e = Find(hwnd);
    // An unknown window or bar reads as 0 to 0, and either pointer may be null when only one end
    // is wanted.
    const bool ok = e && bar >= SB_HORZ && bar <= SB_VERT;
    if (minPos) {
        *minPos = ok ? e->scroll[bar].min : 0;
    }
    if (maxPos) {
        *maxPos = ok ? e->scroll[bar].max : 0;
    }
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return;
    }
    for (int b = SB_HORZ; b <= SB_VERT; ++b) {
        if (bar == b || bar == SB_BOTH) {
            // Overrides the visibility derived from the range until the next SetScrollRange sets
            // it again.
            e->scroll[b].shown = show;
        }
    }
    UpdateScrollBars(*e);
}

void ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT) {
    WindowEntry* e = FindLive(hwnd);
    if (!e || !e->client) {
        return;
    }
    // With a rectangle Qt scrolls only the pixels inside it; without one the client's child
    // widgets move as well.
    if (scrollRect) {
        e->client->scroll(dx, dy, ToQRect(*scrollRect));
    } else {
        e->client->scroll(dx, dy);
    }
    if (e->overlay) {
        // The overlay is a child of the client widget, so the scroll can carry it along; it goes
        // back to the corner.
        e->overlay->move(0, 0);  // drawn over the window, not scrolled with its content
    }
}
