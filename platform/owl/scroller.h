// TScroller: the scroll state of a window in units of its own choosing (a character, a
// text row): range, position, line and page steps. It answers the window's scroll bars,
// keeps them in step, and moves the paint origin by the position (BeginView / EndView).
//
// Positions run from 0 to range - page (never below 0), so the last page is full.
#pragma once

#include "platform/win/user/wingdi.h"

class TWindow;

class TScroller {
  public:
    // Units in pixels, ranges in units. Scroll bars are those of the window's style.
    TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);
    virtual ~TScroller() = default;
    TScroller(const TScroller&) = delete;
    TScroller& operator=(const TScroller&) = delete;

    void SetUnits(int xUnit, int yUnit);      // and the page and bars that depend on them
    void SetRange(long xRange, long yRange);  // and the bars; the position is kept in range
    // Page size in units from the window's client area: (extent + 1) / unit - 1, at least 1
    // (1 while a unit is 0 or there is no window).
    virtual void SetPageSize();
    // The bars' ranges (0 to the last position) and positions, after the position is
    // brought into range.
    virtual void SetSBarRange();

    // Moves the origin of dc by the scroll position (when AutoOrg); EndView puts it back.
    virtual void BeginView(HDC dc, PAINTSTRUCT& paintInfo);
    virtual void EndView();

    // Scroll bar codes (SB_LINEDOWN ...) and the thumb position of SB_THUMBPOSITION / TRACK.
    virtual void HScroll(WORD scrollEvent, int thumbPos);
    virtual void VScroll(WORD scrollEvent, int thumbPos);
    // Goes to the position, brought into range; repaints the window when it changed.
    virtual void ScrollTo(long x, long y);
    void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }

    long MaxXPos() const;
    long MaxYPos() const;
    // Whether any of the rectangle (in units) is in the visible page.
    BOOL IsVisibleRect(long x, long y, int xExt, int yExt) const;

    TWindow* Window;
    long XPos = 0, YPos = 0;
    long XRange, YRange;
    int XUnit, YUnit;
    int XLine = 1, YLine = 1;
    int XPage = 1, YPage = 1;
    BOOL AutoOrg = TRUE;    // BeginView moves the origin
    BOOL TrackMode = TRUE;  // follow the thumb while it is dragged
    BOOL HasHScrollBar, HasVScrollBar;

  private:
    void Scroll(WORD scrollEvent, int thumbPos, bool vertical);
    HDC viewDC_ = 0;
    DWORD savedOrigin_ = 0;
};
using PTScroller = TScroller*;
