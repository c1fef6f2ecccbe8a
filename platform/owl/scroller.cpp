// TScroller: positions kept within 0 .. range - page, the window's scroll bars kept in
// step with them, and the paint origin moved by the position.
#include "platform/owl/scroller.h"

#include <algorithm>

#include "platform/owl/window.h"

namespace {
// Keeps a scroll position in units and applies it to the scroll bars and to the paint origin.
// Scroll events become a target position in Scroll, and ScrollTo clamps it, moves the bars and has
// the window repainted. The last position depends on the page, so SetPageSize has to run before
// SetSBarRange, as in SetUnits. BeginView and EndView belong around one paint and share the saved
// device context.
int PageOf(int extent, int unit) {
    // For 200 pixels and a unit of 16 this gives 201 / 16 - 1 = 11; 10 pixels would give -1 and
    // are raised to 1.
    return unit > 0 ? std::max(1, (extent + 1) / unit - 1) : 1;
}
}  // namespace

TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window),
      XRange(std::max(0L, xRange)),
      YRange(std::max(0L, yRange)),
      XUnit(xUnit),
      YUnit(yUnit),
      HasHScrollBar(window && (window->Attr.Style & WS_HSCROLL)),
      HasVScrollBar(window && (window->Attr.Style & WS_VSCROLL)) {}

void TScroller::SetUnits(int xUnit, int yUnit) {
    XUnit = xUnit;
    YUnit = yUnit;
    SetPageSize();
    SetSBarRange();
}

void TScroller::SetRange(long xRange, long yRange) {
    XRange = std::max(0L, xRange);
    YRange = std::max(0L, yRange);
    SetSBarRange();
}

void TScroller::SetPageSize() {
    RECT r{};
    if (!Window || !Window->HWindow || !GetClientRect(Window->HWindow, &r)) {
        XPage = YPage = 1;
        return;
    }
    XPage = PageOf(r.right - r.left, XUnit);
    YPage = PageOf(r.bottom - r.top, YUnit);
}

long TScroller::MaxXPos() const {
    return std::max(0L, XRange - XPage);
}

long TScroller::MaxYPos() const {
    return std::max(0L, YRange - YPage);
}

void TScroller::SetSBarRange() {
    // A larger page or a smaller range can leave the position past the end: at 89 of 100, with the
    // page growing from 11 to 21, the last position drops from 89 to 79 and the position follows.
    const long x = std::clamp(XPos, 0L, MaxXPos());
    const long y = std::clamp(YPos, 0L, MaxYPos());
    const HWND hwnd = Window ? Window->HWindow : 0;
    if ((x != XPos || y != YPos) && hwnd) {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    XPos = x;
    YPos = y;
    if (!hwnd) {
        return;
    }
    if (HasHScrollBar) {
        SetScrollRange(hwnd, SB_HORZ, 0, static_cast<int>(MaxXPos()), FALSE);
        SetScrollPos(hwnd, SB_HORZ, static_cast<int>(XPos), TRUE);
    }
    if (HasVScrollBar) {
        SetScrollRange(hwnd, SB_VERT, 0, static_cast<int>(MaxYPos()), FALSE);
        SetScrollPos(hwnd, SB_VERT, static_cast<int>(YPos), TRUE);
    }
}

void TScroller::BeginView(HDC dc, PAINTSTRUCT&) {
    if (!AutoOrg || !dc) {
        return;
    }
    viewDC_ = dc;
    // At position 3 with a unit of 8 the origin becomes -24, which puts unit 3 at the left edge.
    savedOrigin_ = SetViewportOrg(dc, static_cast<int>(-XPos * XUnit), static_cast<int>(-YPos * YUnit));
}

void TScroller::EndView() {
    if (viewDC_) {
        // The saved origin packs x and y in one DWORD; the SHORT casts bring back the sign, 0xFFE8
        // being -24 again.
        SetViewportOrg(viewDC_, static_cast<SHORT>(LOWORD(savedOrigin_)),
                       static_cast<SHORT>(HIWORD(savedOrigin_)));
        viewDC_ = 0;
    }
}

void TScroller::HScroll(WORD scrollEvent, int thumbPos) {
    Scroll(scrollEvent, thumbPos, false);
}

void TScroller::VScroll(WORD scrollEvent, int thumbPos) {
    Scroll(scrollEvent, thumbPos, true);
}

void TScroller::Scroll(WORD scrollEvent, int thumbPos, bool vertical) {
    const long pos = vertical ? YPos : XPos;
    const long line = vertical ? YLine : XLine;
    const long page = vertical ? YPage : XPage;
    long target = pos;
    switch (scrollEvent) {
        case SB_LINEDOWN:
            target = pos + line;
            break;
        case SB_LINEUP:
            target = pos - line;
            break;
        case SB_PAGEDOWN:
            target = pos + page;
            break;
        case SB_PAGEUP:
            target = pos - page;
            break;
        case SB_TOP:
            target = 0;
            break;
        case SB_BOTTOM:
            target = vertical ? MaxYPos() : MaxXPos();
            break;
        case SB_THUMBPOSITION:
            target = thumbPos;
            break;
        case SB_THUMBTRACK:
            if (!TrackMode) {
                return;
            }
            target = thumbPos;
            break;
        default:
            return;
    }
    // The target may lie out of range here: a line up from 0 asks for -1, which ScrollTo clamps to
    // 0 and then drops as no change.
    if (vertical) {
        ScrollTo(XPos, target);
    } else {
        ScrollTo(target, YPos);
    }
}

void TScroller::ScrollTo(long x, long y) {
    x = std::clamp(x, 0L, MaxXPos());
    y = std::clamp(y, 0L, MaxYPos());
    if (x == XPos && y == YPos) {
        return;
    }
    XPos = x;
    YPos = y;
    const HWND hwnd = Window ? Window->HWindow : 0;
    if (!hwnd) {
        return;
    }
    if (HasHScrollBar) {
        SetScrollPos(hwnd, SB_HORZ, static_cast<int>(XPos), TRUE);
    }
    if (HasVScrollBar) {
        SetScrollPos(hwnd, SB_VERT, static_cast<int>(YPos), TRUE);
    }
    // Views draw relative to the window's corner themselves, so the whole area is new.
    InvalidateRect(hwnd, nullptr, TRUE);
}

BOOL TScroller::IsVisibleRect(long x, long y, int xExt, int yExt) const {
    // Rectangles that only touch the page do not count: with XPos 10 and XPage 5, one at x 8 is
    // out with a width of 2 and in with 3, if its rows overlap too.
    return x + xExt > XPos && x < XPos + XPage && y + yExt > YPos && y < YPos + YPage;
}
