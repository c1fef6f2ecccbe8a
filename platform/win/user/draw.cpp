// GDI's drawing calls: lines, rectangles, fills, inversions and blits on a device
// context's painter. Lines use their own pixel rule so that the last point stays undrawn
// in every direction, as on the platform; raster operations map to QPainter's modes.
#include <cmath>

#include "platform/win/user/gdi_internal.h"

namespace platform::user {
namespace {

// Draws shapes, fills and blits through a device context's painter. A typical call finds the
// context, lets Prepare load the context's state into the painter, draws in logical coordinates
// and then has Flush report the touched rectangle. BitBlt passes operations that need no source to
// PatBlt and the rest to StretchBlt, which uses this mapping for its raster operation. Inversions
// on a window with an overlay bypass the painter and toggle rectangles in the overlay instead.
QPainter::CompositionMode ModeOf(DWORD rop) {
    switch (rop) {
        case SRCPAINT:
            return QPainter::RasterOp_SourceOrDestination;
        case SRCAND:
            return QPainter::RasterOp_SourceAndDestination;
        case SRCINVERT:
        case PATINVERT:
            return QPainter::RasterOp_SourceXorDestination;
        case NOTSRCCOPY:
            return QPainter::RasterOp_NotSource;
        case DSTINVERT:
            return QPainter::RasterOp_NotDestination;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

// A line from a to b with its first point and without its last, in either direction (Qt's
// own rule depends on the direction). Thin solid pens are drawn pixel by pixel.
void DrawSegment(QPainter& p, QPoint a, QPoint b) {
    const QPen pen = p.pen();
    if (pen.style() == Qt::NoPen || a == b) {
        return;
    }
    if (pen.width() > 1 || pen.style() != Qt::SolidLine) {
        p.drawLine(a, b);
        return;
    }
    const QColor colour = pen.color();
    // Bresenham's method with dy kept negative, so err = dx + dy balances both axes and one loop
    // serves all directions; sx and sy carry the signs.
    const int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
    const int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
    if (dy == 0) {
        // Going left, the run begins one past b so that b stays undrawn: from x = 5 to x = 2 it
        // starts at 3 with width 3 and covers 3, 4 and 5.
        const int from = sx > 0 ? a.x() : b.x() + 1;
        p.fillRect(QRect(from, a.y(), dx, 1), colour);
        return;
    }
    if (dx == 0) {
        const int from = sy > 0 ? a.y() : b.y() + 1;
        p.fillRect(QRect(a.x(), from, 1, -dy), colour);
        return;
    }
    int err = dx + dy;
    // The loop ends on reaching b, before b is painted. Each pixel is filled once, which matters
    // under the XOR and NOT modes, where a second fill would undo the first.
    for (QPoint c = a; c != b;) {
        p.fillRect(QRect(c, QSize(1, 1)), colour);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            c.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            c.ry() += sy;
        }
    }
}

DWORD PackPoint(QPoint p) {
    return MAKELONG(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDC(hdc);
    // Only the stored position changes, so no painter is needed. The previous position is returned
    // packed.
    return dc ? PackPoint(std::exchange(dc->s.position, QPoint(x, y))) : 0;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc ? Prepare(*dc) : nullptr;
    if (!p) {
        return FALSE;
    }
    const QPoint from = dc->s.position;
    DrawSegment(*p, from, QPoint(x, y));
    // The end point was left undrawn but becomes the new position, so a following LineTo begins by
    // drawing it and joined lines have no gap or doubled pixel.
    dc->s.position = QPoint(x, y);
    Flush(*dc, QRect(from, QPoint(x, y)).normalized());
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = FindDC(hdc);
    // Fewer than two points make no segment and fail here. The context's current position is
    // neither used nor moved.
    QPainter* p = dc && points && count >= 2 ? Prepare(*dc) : nullptr;
    if (!p) {
        return FALSE;
    }
    // Segment by segment: each includes its first point and excludes its last.
    QRect bounds;
    for (int i = 1; i < count; ++i) {
        const QPoint a(points[i - 1].x, points[i - 1].y);
        const QPoint b(points[i].x, points[i].y);
        DrawSegment(*p, a, b);
        bounds |= QRect(a, b).normalized();
    }
    Flush(*dc, bounds);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc ? Prepare(*dc) : nullptr;
    if (!p || right <= left || bottom <= top) {
        // An empty or reversed rectangle draws nothing but still counts as success when the
        // context can be painted on.
        return p != nullptr;
    }
    const QRect r(left, top, right - left, bottom - top);
    const QBrush brush = BrushOf(dc->s.brush);
    const QPen pen = PenOf(dc->s.pen);
    if (brush.style() != Qt::NoBrush) {
        // Without a pen the fill is one pixel smaller at the right and bottom: a 10 by 10
        // rectangle fills 9 by 9.
        p->fillRect(pen.style() == Qt::NoPen ? r.adjusted(0, 0, -1, -1) : r, brush);
    }
    if (pen.style() != Qt::NoPen) {
        // The frame lies inside the rectangle: right and bottom are excluded.
        const int w = pen.width();
        p->fillRect(QRect(left, top, r.width(), std::min(w, r.height())), pen.color());
        p->fillRect(QRect(left, bottom - w, r.width(), std::min(w, r.height())), pen.color());
        p->fillRect(QRect(left, top, std::min(w, r.width()), r.height()), pen.color());
        p->fillRect(QRect(right - w, top, std::min(w, r.width()), r.height()), pen.color());
    }
    Flush(*dc, r);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc ? Prepare(*dc) : nullptr;
    if (!p) {
        return FALSE;
    }
    // Qt's outline reaches one pixel beyond the width and height it is given, so with a thin pen a
    // 10 pixel box needs a 9 pixel rectangle to stay inside.
    p->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    Flush(*dc, QRect(left, top, right - left, bottom - top));
    return TRUE;
}

int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc && rect ? Prepare(*dc) : nullptr;
    if (!p) {
        return 0;
    }
    // Prepare may have set an inverting mode from the context's ROP2; a plain fill must replace
    // the pixels whatever that mode is.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FillWithBrush(*p, ToQRect(*rect), brush);
    Flush(*dc, ToQRect(*rect));
    return 1;
}

int FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc && rect ? Prepare(*dc) : nullptr;
    if (!p) {
        return 0;
    }
    const QRect r = ToQRect(*rect);
    FillWithBrush(*p, QRect(r.left(), r.top(), r.width(), 1), brush);
    // QRect's bottom() and right() name the last row and column inside the rectangle, so all four
    // edges stay within it.
    FillWithBrush(*p, QRect(r.left(), r.bottom(), r.width(), 1), brush);
    FillWithBrush(*p, QRect(r.left(), r.top(), 1, r.height()), brush);
    FillWithBrush(*p, QRect(r.right(), r.top(), 1, r.height()), brush);
    Flush(*dc, r);
    return 1;
}

void InvertRect(HDC hdc, LPCRECT rect) {
    if (rect) {
        PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
    }
}

// A dotted frame drawn by inversion, every other pixel: drawing it again removes it.
void DrawFocusRect(HDC hdc, LPCRECT rect) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !rect || IsRectEmpty(rect)) {
        return;
    }
    const QRect r = ToQRect(*rect);
    // A region merges overlapping dots. In a rectangle one pixel high, the top and bottom rows
    // coincide, and inverting the same dot twice would make it vanish.
    QRegion dots;
    for (int x = r.left(); x <= r.right(); ++x) {
        // The pattern counts from the rectangle's own corner, not from the screen, so the same
        // rectangle gives the same dots again wherever it lies.
        if ((x - r.left()) % 2 == 0) {
            dots += QRect(x, r.top(), 1, 1);
            dots += QRect(x, r.bottom(), 1, 1);
        }
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        if ((y - r.top()) % 2 == 0) {
            dots += QRect(r.left(), y, 1, 1);
            dots += QRect(r.right(), y, 1, 1);
        }
    }
    if (dc->kind == DcKind::Window && dc->overlay) {
        for (const QRect& d : dots) {
            // The overlay has no painter transform here, so the origins are applied by hand.
            dc->overlay->ToggleInverted(d.translated(dc->s.viewportOrg - dc->s.windowOrg));
        }
        return;
    }
    QPainter* p = Prepare(*dc);
    if (!p) {
        return;
    }
    // The source colour has no effect in this mode. Flush is not called, since it acts only on
    // windows with an overlay and those have returned above.
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect& d : dots) {
        p->fillRect(d, Qt::black);
    }
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) {
        return FALSE;
    }
    // Negative extents are turned into positive ones, so a caller may give the rectangle from any
    // corner.
    const QRect r = QRect(x, y, width, height).normalized();
    if (rop == DSTINVERT && dc->kind == DcKind::Window && dc->overlay) {
        dc->overlay->ToggleInverted(r.translated(dc->s.viewportOrg - dc->s.windowOrg));
        return TRUE;
    }
    QPainter* p = Prepare(*dc);
    if (!p) {
        return FALSE;
    }
    switch (rop) {
        case BLACKNESS:
            p->fillRect(r, Qt::black);
            break;
        case WHITENESS:
            p->fillRect(r, Qt::white);
            break;
        case DSTINVERT:
            p->setCompositionMode(QPainter::RasterOp_NotDestination);
            p->fillRect(r, Qt::black);
            break;
        case PATINVERT:
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p->fillRect(r, BrushOf(dc->s.brush));
            break;
        default:
            // PATCOPY and codes not listed above fill with the context's brush; a null brush
            // leaves the pixels as they are.
            FillWithBrush(*p, r, dc->s.brush);
            break;
    }
    Flush(*dc, r);
    return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop) {
    DeviceContext* d = FindDC(dest);
    DeviceContext* s = FindDC(source);
    QImage* src = s ? SourceImage(*s) : nullptr;
    // SourceImage yields an image for memory contexts only, so any other kind of source fails
    // here.
    if (!d || !src || width == 0 || height == 0 || sw == 0 || sh == 0) {
        return FALSE;
    }
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY) {
        return PatBlt(dest, x, y, width, height, rop);
    }
    // Taken before painting begins, so that overlapping areas of one bitmap are read in their old
    // state.
    const QImage copy = src->copy(QRect(sx, sy, sw, sh).normalized());  // the source may be the destination
    QPainter* p = Prepare(*d);
    if (!p) {
        return FALSE;
    }
    p->setCompositionMode(rop == SRCCOPY ? QPainter::CompositionMode_Source : ModeOf(rop));
    p->drawImage(QRect(x, y, width, height).normalized(), copy);
    Flush(*d, QRect(x, y, width, height).normalized());
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    // These must branch off before StretchBlt, which fails without a source image; callers may
    // pass 0 as the source for them.
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY || rop == PATINVERT) {
        return PatBlt(dest, x, y, width, height, rop);
    }
    return StretchBlt(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc ? Prepare(*dc) : nullptr;
    if (!p) {
        // RGB() leaves the top byte zero, so this failure value cannot be mistaken for a colour
        // GetPixel returns.
        return 0xFFFFFFFF;
    }
    p->fillRect(QRect(x, y, 1, 1), ToQColor(color));
    Flush(*dc, QRect(x, y, 1, 1));
    return color;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDC(hdc);
    QImage* img = dc ? SourceImage(*dc) : nullptr;
    if (!img || !img->rect().contains(x, y)) {
        return 0xFFFFFFFF;
    }
    const QRgb c = img->pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DeviceContext* dc = FindDC(hdc);
    const QPixmap pm = IconPixmap(icon);
    QPainter* p = dc && !pm.isNull() ? Prepare(*dc) : nullptr;
    if (!p) {
        return FALSE;
    }
    p->drawPixmap(x, y, pm);
    Flush(*dc, QRect(QPoint(x, y), pm.size()));
    return TRUE;
}
