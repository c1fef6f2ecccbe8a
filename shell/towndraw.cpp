// Drawing helpers of the owner-drawn buttons (towndraw.h): panels, bevels, bitmaps and the
// picture buttons of the tool bar, on the window layer's GDI.
#include "shell/towndraw.h"

namespace {

constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);

HPEN NewShadowPen() {
    return CreatePen(PS_SOLID, 1, kShadow);
}

void Line(HDC hdc, int x1, int y1, int x2, int y2) {
    MoveTo(hdc, x1, y1);
    LineTo(hdc, x2, y2);
}

// The bitmap's size; false when the handle is not a bitmap.
bool BitmapSize(HBITMAP bitmap, int& width, int& height) {
    BITMAP bm{};
    if (bitmap == 0 || GetObject(bitmap, sizeof bm, &bm) == 0) {
        return false;
    }
    width = bm.bmWidth;
    height = bm.bmHeight;
    return true;
}

// Copies the whole bitmap (bw x bh) into (x, y, w, h) through a memory surface.
void BlitBitmap(HDC hdc, HBITMAP bitmap, int x, int y, int w, int h, int bw, int bh) {
    const HDC memory = CreateCompatibleDC(hdc);
    if (memory == 0) {
        return;
    }
    const HGDIOBJ old = SelectObject(memory, bitmap);
    StretchBlt(hdc, x, y, w, h, memory, 0, 0, bw, bh, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// What a button request asks for: nothing (a focus change, an empty button), or a face
// released or pressed. A draw-entire request always paints the button released.
bool ButtonRequest(const DRAWITEMSTRUCT* item, int& pressed) {
    if (item == nullptr || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) ||
        IsRectEmpty(&item->rcItem)) {
        return false;
    }
    pressed = !(item->itemAction & ODA_DRAWENTIRE) && (item->itemState & ODS_SELECTED) ? 1 : 0;
    return true;
}

// Face, picture and frame of a button; `picture` draws at the top-left corner it is given.
template <typename Picture>
void PaintButton(const DRAWITEMSTRUCT& item, int pressed, int pictureWidth, int pictureHeight,
                 Picture picture) {
    const HDC hdc = item.hDC;
    const RECT& r = item.rcItem;
    FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    // The item's surface is normally clipped to the button already; clipping here keeps a
    // large picture inside the item on any surface.
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
    picture((r.right - pictureWidth) / 2 + pressed, (r.bottom - pictureHeight) / 2 + pressed);
    RestoreDC(hdc, saved);
    WndDraw3DRect(hdc, r.left, r.top, r.right, r.bottom, W3D_OUTLINE | (pressed ? W3D_PRESSED : 0), 2);
}

}  // namespace

void Create3DEffect(HDC hdc, const RECT& rect, int width, int style) {
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush =
        SelectObject(hdc, GetStockObject(style == EFFECT_WHITE ? WHITE_BRUSH : LTGRAY_BRUSH));
    Rectangle(hdc, L, T, R, B);

    const HPEN grey = NewShadowPen();
    const HGDIOBJ topLeft = style == EFFECT_SUNKEN  ? grey
                            : style == EFFECT_WHITE ? GetStockObject(BLACK_PEN)
                                                    : GetStockObject(WHITE_PEN);
    SelectObject(hdc, topLeft);
    for (int i = 1; i <= width; ++i) {
        Line(hdc, L + i, T + i, L + i, B - 1);
        Line(hdc, L + i, T + i, R - 1, T + i);
    }
    SelectObject(hdc, style == EFFECT_SUNKEN ? GetStockObject(WHITE_PEN) : grey);
    for (int i = 1; i <= width; ++i) {
        Line(hdc, L + i, B - 1 - i, R - 1, B - 1 - i);
        Line(hdc, R - 1 - i, B - 2, R - 1 - i, T + i);
    }

    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(grey);
}

void WndDraw3DRect(HDC hdc, int left, int top, int right, int bottom, UINT flags, int width) {
    if (flags & W3D_OUTLINE) {
        const HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
        Rectangle(hdc, left, top, right, bottom);
        SelectObject(hdc, oldBrush);
        ++left, ++top, --right, --bottom;
    }
    const bool down = flags & (W3D_SUNKEN | W3D_PRESSED);
    const HPEN topLeft = CreatePen(PS_SOLID, 1, down ? kShadow : kLight);
    const HPEN bottomRight = CreatePen(PS_SOLID, 1, down ? kLight : kShadow);
    const int r = right - 1, b = bottom - 1;

    const HGDIOBJ oldPen = SelectObject(hdc, topLeft);
    for (int i = 0; i < width; ++i) {
        const POINT upAndAcross[] = {{left + i, b - i}, {left + i, top + i}, {r + 1 - i, top + i}};
        SelectObject(hdc, topLeft);
        Polyline(hdc, upAndAcross, 3);
        if (flags & W3D_PRESSED) {
            break;  // a pressed button shows a single shadow line on its top and left
        }
        const POINT acrossAndUp[] = {{left + i + 1, b - i}, {r - i, b - i}, {r - i, top + i}};
        SelectObject(hdc, bottomRight);
        Polyline(hdc, acrossAndUp, 3);
    }

    SelectObject(hdc, oldPen);
    DeleteObject(topLeft);
    DeleteObject(bottomRight);
}

void WndDrawBitmap(HDC hdc, HBITMAP bitmap, int x, int y, int width, int height) {
    int bw = 0, bh = 0;
    if (!BitmapSize(bitmap, bw, bh)) {
        return;
    }
    if (width == 0) {
        width = bw;
    }
    if (x == -1) {
        x = (width - bw) / 2;
        width = bw;
    }
    if (height == 0) {
        height = bh;
    }
    if (y == -1) {
        y = (height - bh) / 2;
        height = bh;
    }
    BlitBitmap(hdc, bitmap, x, y, width, height, bw, bh);
}

void WndDrawBitmapButton(const DRAWITEMSTRUCT* item, HBITMAP bitmap) {
    int pressed = 0;
    if (!ButtonRequest(item, pressed)) {
        return;
    }
    int bw = 0, bh = 0;
    const bool hasPicture = BitmapSize(bitmap, bw, bh);
    // Placed directly rather than through WndDrawBitmap: a computed corner of -1 (a picture
    // two pixels wider than the button) must not read as "centred".
    PaintButton(*item, pressed, bw, bh, [&](int x, int y) {
        if (hasPicture) {
            BlitBitmap(item->hDC, bitmap, x, y, bw, bh, bw, bh);
        }
    });
}

void WndDrawIconButton(const DRAWITEMSTRUCT* item, HICON icon) {
    int pressed = 0;
    if (!ButtonRequest(item, pressed)) {
        return;
    }
    static const int iconWidth = GetSystemMetrics(SM_CXICON);
    static const int iconHeight = GetSystemMetrics(SM_CYICON);
    HICON loaded = 0;
    if (icon == 0 && item->hwndItem != 0) {
        char name[33] = {};
        GetWindowText(item->hwndItem, name, sizeof name);
        if (name[0] != 0) {
            loaded = LoadIcon(static_cast<HINSTANCE>(GetWindowWord(item->hwndItem, GWW_HINSTANCE)), name);
        }
        icon = loaded;
    }
    PaintButton(*item, pressed, iconWidth, iconHeight, [&](int x, int y) {
        if (icon != 0) {
            DrawIcon(item->hDC, x, y, icon);
        }
    });
    if (loaded != 0) {
        DestroyIcon(loaded);
    }
}
