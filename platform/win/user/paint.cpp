// Painting a window: WM_PAINT is sent from Qt's paint event with a device context on the
// event's painter; outside a paint a window's context draws on its overlay.
#include <QApplication>
#include <QPaintEvent>

#include "platform/win/user/gdi_internal.h"

namespace platform::user {

HBRUSH ClassBackground(const WindowEntry& e) {
    return e.cls->wc.hbrBackground;
}

// The context lives only for this call: it is registered, published in paintDC for BeginPaint to
// find while WM_PAINT is handled, and removed before the local painter it points to goes away.
void PaintWindow(WindowEntry& e, QPaintEvent* event) {
    QPainter painter(e.client);
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DcKind::Paint;
    dc->hwnd = e.hwnd;
    dc->painter = &painter;
    const HDC hdc = AddDC(std::move(dc));
    const HWND hwnd = e.hwnd;
    // Erase unless every invalidation since the last paint asked not to.
    e.eraseNext = e.eraseAsked || !e.keepAsked;
    // With neither flag set the background is erased; an InvalidateRect with erase FALSE alone
    // prevents it, and a single one with TRUE outweighs any number with FALSE.
    e.eraseAsked = e.keepAsked = false;
    e.paintDC = hdc;
    e.paintRect = event->rect();
    // Emptied before the message goes out, so that what the handler invalidates while painting is
    // kept for the next UpdateWindow.
    e.invalid = QRect();
    Send(hwnd, WM_PAINT);
    // The handler may have destroyed the window, so the entry is looked up again by handle instead
    // of using e.
    if (WindowEntry* live = Find(hwnd)) {
        live->paintDC = 0;
    }
    RemoveDC(hdc);
}

// Lends a context on a painter the caller owns. Only the pointer is kept, so the painter must
// outlive the context, which EndPainterDC removes.
HDC BeginPainterDC(HWND hwnd, QPainter* painter) {
    if (!painter || !painter->isActive()) {
        return 0;
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DcKind::Paint;
    dc->hwnd = hwnd;
    dc->painter = painter;
    return AddDC(std::move(dc));
}

void EndPainterDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (dc && dc->kind == DcKind::Paint) {
        RemoveDC(hdc);
    }
}

void DropOverlayDrawing(WindowEntry& e, const QRect& rect) {
    if (e.overlay) {
        e.overlay->DropDrawing(rect);
    }
}

}  // namespace platform::user

using namespace platform::user;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    WindowEntry* e = FindLive(hwnd);
    if (!e || !ps) {
        return 0;
    }
    *ps = PAINTSTRUCT{};
    HDC hdc = e->paintDC;
    if (!hdc) {
        // Painting asked for outside Qt's paint: the drawing has nowhere to go.
        auto dc = std::make_unique<DeviceContext>();
        dc->kind = DcKind::Screen;
        dc->hwnd = hwnd;
        // At least one pixel each way: an image of zero width or height is null in Qt and cannot
        // be painted on.
        dc->scratch = QImage(std::max(1, e->client ? e->client->width() : 1),
                             std::max(1, e->client ? e->client->height() : 1), QImage::Format_RGB32);
        hdc = AddDC(std::move(dc));
        ps->rcPaint = RECT{0, 0, 0, 0};
    } else {
        ps->rcPaint = FromQRect(e->paintRect);
    }
    ps->hdc = hdc;
    ps->fErase = FALSE;
    if (e->paintDC && e->eraseNext) {
        // Cleared before sending, so a second BeginPaint in the same paint does not erase again.
        // fErase is TRUE only when the handler returned 0, leaving the background to the caller.
        e->eraseNext = false;
        ps->fErase = Send(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
    }
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) {
        return FALSE;
    }
    WindowEntry* e = Find(hwnd);
    // The paint's own context is left to PaintWindow, which removes it; only the scratch one
    // BeginPaint made goes here.
    if (!e || ps->hdc != e->paintDC) {
        DeviceContext* dc = FindDC(ps->hdc);
        if (dc && dc->kind == DcKind::Screen) {
            RemoveDC(ps->hdc);
        }
    }
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    EnsureApplication();
    auto dc = std::make_unique<DeviceContext>();
    dc->hwnd = hwnd;
    if (!hwnd) {
        dc->kind = DcKind::Screen;
        dc->scratch = QImage(1, 1, QImage::Format_RGB32);
        return AddDC(std::move(dc));
    }
    WindowEntry* e = FindLive(hwnd);
    if (!e || !e->client) {
        return 0;
    }
    // Made on the first request and kept on the entry, so later contexts of the window draw on the
    // same overlay.
    if (!e->overlay) {
        e->overlay = new OverlayWidget(e->client);
    }
    e->overlay->setGeometry(e->client->rect());
    e->overlay->raise();  // above children made since
    dc->kind = DcKind::Window;
    dc->overlay = e->overlay;
    return AddDC(std::move(dc));
}

HDC GetWindowDC(HWND hwnd) {
    return GetDC(hwnd);
}

int ReleaseDC(HWND, HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    // A paint context is refused with 0, because the paint that made it is still using it.
    if (!dc || (dc->kind != DcKind::Window && dc->kind != DcKind::Screen)) {
        return 0;
    }
    RemoveDC(hdc);
    return 1;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    if (!hwnd) {
        for (HWND h : AllWindows()) {
            WindowEntry* e = FindLive(h);
            if (e && !(e->style & WS_CHILD)) {
                InvalidateRect(h, nullptr, erase);
            }
        }
        return TRUE;
    }
    WindowEntry* e = FindLive(hwnd);
    if (!e || !e->client) {
        return FALSE;
    }
    const QRect r = rect ? ToQRect(*rect) : e->client->rect();
    (erase ? e->eraseAsked : e->keepAsked) = true;
    // The union of two rectangles is their bounding box: 10x10 at (0,0) joined with 10x10 at
    // (90,90) records 100x100 at (0,0).
    e->invalid |= r;
    // What was drawn on the overlay there would otherwise stay on top of the fresh paint.
    DropOverlayDrawing(*e, r);
    e->client->update(r);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    e->invalid = QRect();
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    WindowEntry* e = FindLive(hwnd);
    if (!e || !e->client) {
        return FALSE;
    }
    // repaint() paints before it returns, whereas the update() of InvalidateRect waits for the
    // event loop. A hidden window keeps its invalid area.
    if (!e->invalid.isEmpty() && e->client->isVisible()) {
        e->client->repaint(e->invalid);
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    WindowEntry* e = FindLive(hwnd);
    if (!e) {
        return FALSE;
    }
    if (rect) {
        *rect = FromQRect(e->invalid);
    }
    return !e->invalid.isEmpty();
}
