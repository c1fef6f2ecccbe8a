// GDI objects and device contexts, and the drawing calls, on QPainter. Lines use a flat
// cap so that their last point stays undrawn, as on the platform; raster operations map to
// QPainter's raster composition modes.
#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/win/user/gdi_internal.h"

namespace platform::user {
namespace {

std::unordered_map<HGDIOBJ, GdiObject>& Objects() {
    static std::unordered_map<HGDIOBJ, GdiObject> objects;
    return objects;
}
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& DCs() {
    static std::unordered_map<HDC, std::unique_ptr<DeviceContext>> dcs;
    return dcs;
}

HGDIOBJ gStock[17] = {};
HBITMAP gDefaultBitmap = 0;

// GDI handles live above the window handles' usual range and below the cursors'.
HANDLE NextHandle(WORD& next, WORD low, WORD high, bool (*used)(HANDLE)) {
    for (int tries = 0; tries < high - low; ++tries) {
        next = static_cast<WORD>(next + 1);
        if (next < low || next >= high) {
            next = low;
        }
        if (!used(next)) {
            return next;
        }
    }
    return 0;
}

GdiObject MakeBrush(UINT style, COLORREF color) {
    GdiObject o(GdiType::Brush);
    o.brush = LOGBRUSH{style, color, 0};
    return o;
}
GdiObject MakePen(UINT style, int width, COLORREF color) {
    GdiObject o(GdiType::Pen);
    o.pen = LOGPEN{style, POINT{width, 0}, color};
    return o;
}

void EnsureStock() {
    if (gStock[WHITE_BRUSH]) {
        return;
    }
    auto stock = [](int index, GdiObject o) {
        o.stock = true;
        gStock[index] = AddObject(std::move(o));
    };
    stock(WHITE_BRUSH, MakeBrush(BS_SOLID, RGB(255, 255, 255)));
    stock(LTGRAY_BRUSH, MakeBrush(BS_SOLID, RGB(192, 192, 192)));
    stock(GRAY_BRUSH, MakeBrush(BS_SOLID, RGB(128, 128, 128)));
    stock(DKGRAY_BRUSH, MakeBrush(BS_SOLID, RGB(64, 64, 64)));
    stock(BLACK_BRUSH, MakeBrush(BS_SOLID, RGB(0, 0, 0)));
    stock(NULL_BRUSH, MakeBrush(BS_NULL, 0));
    stock(WHITE_PEN, MakePen(PS_SOLID, 1, RGB(255, 255, 255)));
    stock(BLACK_PEN, MakePen(PS_SOLID, 1, RGB(0, 0, 0)));
    stock(NULL_PEN, MakePen(PS_NULL, 0, 0));
    const int fonts[] = {OEM_FIXED_FONT, ANSI_FIXED_FONT,     ANSI_VAR_FONT,
                         SYSTEM_FONT,    DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT};
    for (int f : fonts) {
        LOGFONT lf{};
        const bool fixed = f == OEM_FIXED_FONT || f == ANSI_FIXED_FONT || f == SYSTEM_FIXED_FONT;
        lf.lfHeight = f == ANSI_VAR_FONT ? 13 : 15;
        lf.lfWeight = FW_NORMAL;
        lf.lfPitchAndFamily = fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS);
        std::strcpy(lf.lfFaceName, fixed ? "Courier" : "System");
        GdiObject o(GdiType::Font);
        o.font = lf;
        o.qfont = FontFromLogFont(lf);
        stock(f, std::move(o));
    }
    GdiObject pal(GdiType::Palette);
    stock(DEFAULT_PALETTE, std::move(pal));
    GdiObject bm(GdiType::Bitmap);
    bm.image = QImage(1, 1, QImage::Format_RGB32);
    bm.image.fill(Qt::black);
    bm.stock = true;
    gDefaultBitmap = AddObject(std::move(bm));
}

DcState DefaultState() {
    EnsureStock();
    DcState s{};
    s.pen = gStock[BLACK_PEN];
    s.brush = gStock[WHITE_BRUSH];
    s.font = gStock[SYSTEM_FONT];
    s.bitmap = gDefaultBitmap;
    s.text = RGB(0, 0, 0);
    s.bk = RGB(255, 255, 255);
    s.bkMode = OPAQUE;
    s.rop2 = R2_COPYPEN;
    return s;
}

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

bool SetupPainter(DeviceContext& dc) {
    if (dc.painter && dc.painter->isActive()) {
        return true;
    }
    QPaintDevice* target = nullptr;
    if (dc.kind == DcKind::Memory) {
        GdiObject* bm = FindObject(dc.s.bitmap);
        target = bm ? &bm->image : nullptr;
    } else if (dc.kind == DcKind::Window && dc.overlay) {
        target = &dc.overlay->layer();
    } else if (dc.kind == DcKind::Screen) {
        target = &dc.scratch;
    }
    if (!target) {
        return false;
    }
    dc.own = std::make_unique<QPainter>(target);
    dc.painter = dc.own.get();
    return dc.painter->isActive();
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
    const int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
    const int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
    if (dy == 0) {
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

}  // namespace

GdiObject* FindObject(HGDIOBJ handle) {
    auto it = Objects().find(handle);
    return it == Objects().end() ? nullptr : &it->second;
}

HGDIOBJ AddObject(GdiObject object) {
    static WORD next = 0x4000;
    const HGDIOBJ h = NextHandle(next, 0x4000, 0x7000, [](HANDLE x) { return Objects().count(x) > 0; });
    if (h) {
        Objects().emplace(h, std::move(object));
    }
    return h;
}

DeviceContext* FindDC(HDC hdc) {
    auto it = DCs().find(hdc);
    return it == DCs().end() ? nullptr : it->second.get();
}

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
    static WORD next = 0x3000;
    const HDC h = NextHandle(next, 0x3000, 0x4000, [](HANDLE x) { return DCs().count(x) > 0; });
    if (h) {
        dc->s = DefaultState();
        DCs()[h] = std::move(dc);
    }
    return h;
}

void RemoveDC(HDC hdc) {
    DCs().erase(hdc);
}

void ForgetWindowDCs(HWND hwnd) {
    for (auto it = DCs().begin(); it != DCs().end();) {
        if (it->second->hwnd == hwnd && it->second->kind != DcKind::Paint) {
            it = DCs().erase(it);
        } else {
            ++it;
        }
    }
}

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QPen PenOf(HPEN handle) {
    GdiObject* o = FindObject(handle);
    if (!o || o->type != GdiType::Pen || o->pen.lopnStyle == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    QPen pen(ToQColor(o->pen.lopnColor));
    pen.setWidth(std::max(1, static_cast<int>(o->pen.lopnWidth.x)));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (o->pen.lopnStyle) {
        case PS_DASH:
            pen.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
            pen.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            pen.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            break;
    }
    return pen;
}

QBrush BrushOf(HBRUSH handle) {
    if (handle > 0 && handle <= COLOR_BTNHIGHLIGHT + 1) {
        return QBrush(ToQColor(GetSysColor(handle - 1)));  // a class background given as a colour index
    }
    GdiObject* o = FindObject(handle);
    if (!o || o->type != GdiType::Brush || o->brush.lbStyle == BS_NULL) {
        return QBrush(Qt::NoBrush);
    }
    if (o->brush.lbStyle == BS_PATTERN) {
        return QBrush(o->pattern);
    }
    if (o->brush.lbStyle == BS_HATCHED) {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(ToQColor(o->brush.lbColor), hatches[std::clamp(o->brush.lbHatch, 0, 5)]);
    }
    return QBrush(ToQColor(o->brush.lbColor));
}

QPainter* Prepare(DeviceContext& dc) {
    if (!SetupPainter(dc)) {
        return nullptr;
    }
    QPainter* p = dc.painter;
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setCompositionMode(dc.s.rop2 == R2_NOT      ? QPainter::RasterOp_NotDestination
                          : dc.s.rop2 == R2_XORPEN ? QPainter::RasterOp_SourceXorDestination
                                                   : QPainter::CompositionMode_SourceOver);
    p->setPen(PenOf(dc.s.pen));
    p->setBrush(BrushOf(dc.s.brush));
    p->setBrushOrigin(dc.s.brushOrg);
    p->setFont(FontOfHandle(dc.s.font));
    QTransform t;
    t.translate(dc.s.viewportOrg.x() - dc.s.windowOrg.x(), dc.s.viewportOrg.y() - dc.s.windowOrg.y());
    p->setTransform(t);
    if (!dc.s.clip.isEmpty()) {
        p->setClipRect(dc.s.clip);
    } else if (dc.kind != DcKind::Paint) {
        p->setClipping(false);
    }
    return p;
}

void Flush(DeviceContext& dc, const QRect& rect) {
    if (dc.kind == DcKind::Window && dc.overlay) {
        dc.overlay->update(rect.translated(dc.s.viewportOrg - dc.s.windowOrg).adjusted(-1, -1, 1, 1));
    }
}

QImage* SourceImage(DeviceContext& dc) {
    if (dc.kind == DcKind::Memory) {
        GdiObject* bm = FindObject(dc.s.bitmap);
        return bm ? &bm->image : nullptr;
    }
    return nullptr;
}

void FillWithBrush(QPainter& painter, const QRect& rect, HBRUSH brush) {
    const QBrush b = BrushOf(brush);
    if (b.style() != Qt::NoBrush) {
        painter.fillRect(rect, b);
    }
}

}  // namespace platform::user

using namespace platform::user;

HDC CreateCompatibleDC(HDC) {
    EnsureApplication();
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DcKind::Memory;
    return AddDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->kind == DcKind::Paint || dc->kind == DcKind::Window) {
        return FALSE;
    }
    RemoveDC(hdc);
    return TRUE;
}

HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
    if (!driver || std::string_view(driver) != "DISPLAY") {
        return 0;
    }
    return GetDC(0);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return 0;
    }
    GdiObject o(GdiType::Bitmap);
    o.image = QImage(width, height, QImage::Format_RGB32);
    o.image.fill(Qt::black);
    return AddObject(std::move(o));
}

// Monochrome bits: rows padded to 16 bits, a set bit is white.
HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
    const HBITMAP h = CreateCompatibleBitmap(0, width, height);
    GdiObject* o = FindObject(h);
    if (!o || !bits) {
        return h;
    }
    const auto* b = static_cast<const BYTE*>(bits);
    if (bitsPerPixel == 1) {
        const int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool set = b[y * stride + x / 8] & (0x80 >> (x % 8));
                o->image.setPixel(x, y, set ? 0xFFFFFFFF : 0xFF000000);
            }
        }
    } else if (bitsPerPixel == 24 || bitsPerPixel == 32) {
        const int bpp = static_cast<int>(bitsPerPixel) / 8;
        const int stride = ((width * bpp + 1) / 2) * 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const BYTE* px = b + y * stride + x * bpp;
                o->image.setPixel(x, y, qRgb(px[2], px[1], px[0]));
            }
        }
    }
    return h;
}

int GetObject(HGDIOBJ handle, int size, void* out) {
    GdiObject* o = FindObject(handle);
    if (!o || !out) {
        return 0;
    }
    auto copy = [&](const auto& value) {
        const int n = std::min<int>(size, static_cast<int>(sizeof value));
        std::memcpy(out, &value, n);
        return n;
    };
    switch (o->type) {
        case GdiType::Pen:
            return copy(o->pen);
        case GdiType::Brush:
            return copy(o->brush);
        case GdiType::Font:
            return copy(o->font);
        case GdiType::Bitmap: {
            BITMAP bm{0, o->image.width(), o->image.height(), o->image.width() * 4, 1, 32, nullptr};
            return copy(bm);
        }
        default:
            return 0;
    }
}

int GetDeviceCaps(HDC, int index) {
    EnsureApplication();
    switch (index) {
        case HORZRES:
            return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES:
            return GetSystemMetrics(SM_CYSCREEN);
        case BITSPIXEL:
            return 24;
        case PLANES:
            return 1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        default:
            return 0;
    }
}

HPEN CreatePen(UINT style, int width, COLORREF color) {
    return AddObject(MakePen(style, width, color));
}
HPEN CreatePenIndirect(const LOGPEN* pen) {
    return pen ? CreatePen(pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor) : 0;
}
HBRUSH CreateSolidBrush(COLORREF color) {
    return AddObject(MakeBrush(BS_SOLID, color));
}
HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    GdiObject o = MakeBrush(BS_HATCHED, color);
    o.brush.lbHatch = hatch;
    return AddObject(std::move(o));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    GdiObject* bm = FindObject(bitmap);
    if (!bm || bm->type != GdiType::Bitmap) {
        return 0;
    }
    GdiObject o = MakeBrush(BS_PATTERN, 0);
    o.brush.lbHatch = bitmap;
    o.pattern = bm->image.copy();
    return AddObject(std::move(o));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) {
        return 0;
    }
    switch (brush->lbStyle) {
        case BS_PATTERN:
            return CreatePatternBrush(static_cast<HBITMAP>(brush->lbHatch));
        case BS_HATCHED:
            return CreateHatchBrush(brush->lbHatch, brush->lbColor);
        default:
            return AddObject(MakeBrush(brush->lbStyle, brush->lbColor));
    }
}

HGDIOBJ GetStockObject(int index) {
    EnsureApplication();
    EnsureStock();
    return index >= 0 && index < 17 ? gStock[index] : 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    DeviceContext* dc = FindDC(hdc);
    GdiObject* o = FindObject(handle);
    if (!dc || !o) {
        return 0;
    }
    HGDIOBJ old = 0;
    switch (o->type) {
        case GdiType::Pen:
            old = dc->s.pen;
            dc->s.pen = handle;
            break;
        case GdiType::Brush:
            old = dc->s.brush;
            dc->s.brush = handle;
            break;
        case GdiType::Font:
            old = dc->s.font;
            dc->s.font = handle;
            break;
        case GdiType::Bitmap:
            if (dc->kind != DcKind::Memory) {
                return 0;
            }
            old = dc->s.bitmap;
            if (dc->own) {
                dc->own->end();
                dc->own.reset();
                dc->painter = nullptr;
            }
            dc->s.bitmap = handle;
            break;
        default:
            return 0;
    }
    return old;
}

BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* o = FindObject(handle);
    if (!o) {
        return FALSE;
    }
    if (o->stock) {
        return TRUE;
    }
    // A bitmap still selected into a memory context stays until the context lets it go.
    for (auto& [h, dc] : DCs()) {
        if (dc->kind == DcKind::Memory && dc->s.bitmap == handle) {
            return FALSE;
        }
    }
    Objects().erase(handle);
    return TRUE;
}

BOOL UnrealizeObject(HGDIOBJ handle) {
    return FindObject(handle) ? TRUE : FALSE;
}

BOOL SetBrushOrg(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) {
        return FALSE;
    }
    dc->s.brushOrg = QPoint(x, y);
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF c) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? std::exchange(dc->s.text, c) : 0;
}
COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->s.text : 0;
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? std::exchange(dc->s.bk, c) : 0;
}
COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->s.bk : 0;
}
int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = FindDC(hdc);
    return dc && (mode == OPAQUE || mode == TRANSPARENT) ? std::exchange(dc->s.bkMode, mode) : 0;
}
int GetBkMode(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->s.bkMode : 0;
}
int SetROP2(HDC hdc, int mode) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? std::exchange(dc->s.rop2, mode) : 0;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) {
        return 0;
    }
    dc->saved.push_back(dc->s);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->saved.empty()) {
        return FALSE;
    }
    const int n = static_cast<int>(dc->saved.size());
    const int index = saved < 0 ? n + saved : saved - 1;
    if (index < 0 || index >= n) {
        return FALSE;
    }
    const DcState s = dc->saved[index];
    dc->saved.resize(index);
    if (dc->kind == DcKind::Memory && s.bitmap != dc->s.bitmap) {
        SelectObject(hdc, s.bitmap);
    }
    dc->s = s;
    return TRUE;
}

static DWORD PackPoint(QPoint p) {
    return MAKELONG(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? PackPoint(std::exchange(dc->s.windowOrg, QPoint(x, y))) : 0;
}
DWORD SetViewportOrg(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? PackPoint(std::exchange(dc->s.viewportOrg, QPoint(x, y))) : 0;
}
DWORD GetViewportOrg(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? PackPoint(dc->s.viewportOrg) : 0;
}
DWORD GetWindowOrg(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? PackPoint(dc->s.windowOrg) : 0;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) {
        return 0;
    }
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    dc->s.clip = dc->s.clip.isEmpty() ? r : dc->s.clip.intersected(r);
    return dc->s.clip.isEmpty() ? 1 : 2;  // NULLREGION : SIMPLEREGION
}

DWORD MoveTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDC(hdc);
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
    dc->s.position = QPoint(x, y);
    Flush(*dc, QRect(from, QPoint(x, y)).normalized());
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = FindDC(hdc);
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
        return p != nullptr;
    }
    const QRect r(left, top, right - left, bottom - top);
    const QBrush brush = BrushOf(dc->s.brush);
    const QPen pen = PenOf(dc->s.pen);
    if (brush.style() != Qt::NoBrush) {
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
    QRegion dots;
    for (int x = r.left(); x <= r.right(); ++x) {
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
            dc->overlay->ToggleInverted(d.translated(dc->s.viewportOrg - dc->s.windowOrg));
        }
        return;
    }
    QPainter* p = Prepare(*dc);
    if (!p) {
        return;
    }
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
    if (!d || !src || width == 0 || height == 0 || sw == 0 || sh == 0) {
        return FALSE;
    }
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY) {
        return PatBlt(dest, x, y, width, height, rop);
    }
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
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY || rop == PATINVERT) {
        return PatBlt(dest, x, y, width, height, rop);
    }
    return StretchBlt(dest, x, y, width, height, source, sx, sy, width, height, rop);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DeviceContext* dc = FindDC(hdc);
    QPainter* p = dc ? Prepare(*dc) : nullptr;
    if (!p) {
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
