// GDI objects (pens, brushes, fonts, bitmaps, the stock objects) and device contexts with
// their state, on QPainter and QImage. The drawing calls are in draw.cpp.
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

// Keeps GDI objects and device contexts in two tables keyed by small integer handles and turns
// their state into Qt pens, brushes and painters. A context stores handles and settings, not Qt
// objects; selecting or setting something changes just that state. Prepare opens a painter when
// one is needed and reloads the whole state into it, so each change takes effect at the next
// drawing call. The stock objects are made on first need and must exist before a context gets its
// default state. The tables are function-local statics, so they can be used even during static
// initialisation.
std::unordered_map<HGDIOBJ, GdiObject>& Objects() {
    static std::unordered_map<HGDIOBJ, GdiObject> objects;
    return objects;
}
// The table owns its contexts. A pointer from FindDC stays good while other contexts are added,
// and until its own entry is erased.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& DCs() {
    static std::unordered_map<HDC, std::unique_ptr<DeviceContext>> dcs;
    return dcs;
}

// Indexed directly by the stock constants, WHITE_BRUSH (0) to SYSTEM_FIXED_FONT (16). An index
// EnsureStock does not fill stays 0, which callers see as no object.
HGDIOBJ gStock[17] = {};
// The one-pixel bitmap that each new context starts with, shared by all of them.
HBITMAP gDefaultBitmap = 0;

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
    // WHITE_BRUSH doubles as the mark that the set has been built, so later calls return at once.
    if (gStock[WHITE_BRUSH]) {
        return;
    }
    auto stock = [](int index, GdiObject o) {
        // The mark makes DeleteObject report success and keep the object, since all contexts share
        // these handles.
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
    // Marked by hand because this bitmap has no index in gStock and does not go through the helper
    // above.
    bm.stock = true;
    gDefaultBitmap = AddObject(std::move(bm));
}

DcState DefaultState() {
    // Must come first: until the stock set exists, the handles copied below are all 0.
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

// Makes sure the context has an active painter, reusing one that is already open. Otherwise it
// opens one on the selected bitmap, the overlay's layer or the scratch image, according to the
// kind. A Paint context has no target here, so it works only while a painter given to it from
// elsewhere is active.
bool SetupPainter(DeviceContext& dc) {
    if (dc.kind == DcKind::Printer) {
        return BeginPrintPainter(dc);  // also starts the page after a NEWFRAME
    }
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
    // own holds the lifetime and painter is the pointer the drawing code uses, because painter may
    // also point to one this context does not own.
    dc.own = std::make_unique<QPainter>(target);
    dc.painter = dc.own.get();
    return dc.painter->isActive();
}

}  // namespace

// A full table answers 0 at once, without a search.
HANDLE NextHandle(WORD& next, WORD low, WORD high, std::size_t inUse, bool (*used)(HANDLE)) {
    // Handles run from low up to but not including high, so 0x4000 to 0x7000 gives 12288 of them.
    // inUse must be the size of the same table that used looks in.
    if (inUse >= static_cast<std::size_t>(high - low)) {
        return 0;
    }
    for (int tries = 0; tries < high - low; ++tries) {
        // The search goes on from the last handle given out, not from low, so a freed handle is
        // not reused until the range has come round. With next at 0x4000 the first handle is
        // 0x4001, and 0x4000 itself comes up after the wrap.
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

// The pointer survives later insertions, as unordered_map does not move its elements, but it dies
// when the object is erased.
GdiObject* FindObject(HGDIOBJ handle) {
    auto it = Objects().find(handle);
    return it == Objects().end() ? nullptr : &it->second;
}

// GDI objects live between the menus' and the cursors' ranges.
HGDIOBJ AddObject(GdiObject object) {
    static WORD next = 0x4000;
    const HGDIOBJ h =
        NextHandle(next, 0x4000, 0x7000, Objects().size(), [](HANDLE x) { return Objects().count(x) > 0; });
    // When no handle is free the object is dropped and the caller gets 0.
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
    const HDC h = NextHandle(next, 0x3000, 0x4000, DCs().size(), [](HANDLE x) { return DCs().count(x) > 0; });
    if (h) {
        // Overwrites whatever state the caller put in the context. Set the kind and targets before
        // AddDC, but pens, origins and the like after it. When no handle is free, the context is
        // destroyed on return.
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
        // Paint contexts of the window are kept. erase returns the next iterator, so the loop
        // advances by itself only when it keeps an entry.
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
    // An unknown handle or one of another type draws no line, just like the null pen.
    if (!o || o->type != GdiType::Pen || o->pen.lopnStyle == PS_NULL) {
        return QPen(Qt::NoPen);
    }
    QPen pen(ToQColor(o->pen.lopnColor));
    // A width of 0 becomes 1, because Qt treats a zero width pen specially.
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
    // Small values stand for a system colour index plus one: COLOR_WINDOW + 1 is 6 and reads
    // colour 5. The offset keeps index 0 apart from a null handle, and objects are numbered from
    // 0x4000, so the two cannot collide.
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
        // The table follows the order of the HS_ constants, so 0 is horizontal and 4 is the
        // upright cross. Clamping keeps an odd hatch value inside the array.
        return QBrush(ToQColor(o->brush.lbColor), hatches[std::clamp(o->brush.lbHatch, 0, 5)]);
    }
    return QBrush(ToQColor(o->brush.lbColor));
}

// Gets the painter ready for one drawing call, or returns null when the context cannot be painted
// on. All state is loaded afresh each time, so a caller may change the composition mode afterwards
// without affecting the next call.
QPainter* Prepare(DeviceContext& dc) {
    if (!SetupPainter(dc)) {
        return nullptr;
    }
    QPainter* p = dc.painter;
    p->setRenderHint(QPainter::Antialiasing, false);
    // Only R2_NOT and R2_XORPEN have modes of their own; every other ROP2 value paints normally.
    p->setCompositionMode(dc.s.rop2 == R2_NOT      ? QPainter::RasterOp_NotDestination
                          : dc.s.rop2 == R2_XORPEN ? QPainter::RasterOp_SourceXorDestination
                                                   : QPainter::CompositionMode_SourceOver);
    p->setPen(PenOf(dc.s.pen));
    p->setBrush(BrushOf(dc.s.brush));
    p->setBrushOrigin(dc.s.brushOrg);
    p->setFont(FontOfHandle(dc.s.font));
    QTransform t;
    // Logical to device coordinates: with a viewport origin of 10 and a window origin of 4,
    // logical x = 0 lands on device x = 6. Nothing is scaled.
    t.translate(dc.s.viewportOrg.x() - dc.s.windowOrg.x(), dc.s.viewportOrg.y() - dc.s.windowOrg.y());
    p->setTransform(t);
    if (dc.s.clip) {
        // Comes after the transform, because setClipRect reads its rectangle in the painter's
        // current logical coordinates.
        p->setClipRect(*dc.s.clip);
    } else if (dc.kind != DcKind::Paint) {
        p->setClipping(false);
    }
    return p;
}

void Flush(DeviceContext& dc, const QRect& rect) {
    if (dc.kind == DcKind::Window && dc.overlay) {
        // The rectangle is moved to device coordinates, as the painter's transform does not apply
        // here, and widened by a pixel on each side. Other kinds of context need no update from
        // here.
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
    // Ensures an application object before Qt painting classes are used. The context passed in is
    // ignored.
    EnsureApplication();
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DcKind::Memory;
    return AddDC(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    // Paint and Window contexts are refused and stay in the table; this call is for memory, screen
    // and printer ones.
    if (!dc || dc->kind == DcKind::Paint || dc->kind == DcKind::Window) {
        return FALSE;
    }
    RemoveDC(hdc);
    return TRUE;
}

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void*) {
    // Any driver name other than exactly "DISPLAY" is taken to be a printer; a null driver gives
    // 0.
    if (driver && std::string_view(driver) != "DISPLAY") {
        return CreatePrinterDC(driver, device, output);
    }
    return driver ? GetDC(0) : 0;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // Each side is limited to 16384 pixels, which bounds the memory a single bitmap can take.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return 0;
    }
    GdiObject o(GdiType::Bitmap);
    o.image = QImage(width, height, QImage::Format_RGB32);
    // QImage leaves its pixels uninitialised, so the fill gives new bitmaps defined contents.
    o.image.fill(Qt::black);
    return AddObject(std::move(o));
}

// Monochrome bits: rows padded to 16 bits, a set bit is white.
HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
    const HBITMAP h = CreateCompatibleBitmap(0, width, height);
    GdiObject* o = FindObject(h);
    // Returns 0 when creation failed, or an all black bitmap when no bits were given. A depth
    // other than 1, 24 or 32 also leaves it black.
    if (!o || !bits) {
        return h;
    }
    const auto* b = static_cast<const BYTE*>(bits);
    if (bitsPerPixel == 1) {
        // Width 10 takes 2 bytes a row and width 17 takes 4. The highest bit is the leftmost
        // pixel, so x = 10 is read from byte 1 with mask 0x20.
        const int stride = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool set = b[y * stride + x / 8] & (0x80 >> (x % 8));
                o->image.setPixel(x, y, set ? 0xFFFFFFFF : 0xFF000000);
            }
        }
    } else if (bitsPerPixel == 24 || bitsPerPixel == 32) {
        const int bpp = static_cast<int>(bitsPerPixel) / 8;
        // Rows are rounded up to an even byte count: three 24-bit pixels take 9 bytes and occupy
        // 10.
        const int stride = ((width * bpp + 1) / 2) * 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const BYTE* px = b + y * stride + x * bpp;
                // The bytes are stored blue, green, red, so red is taken from the third.
                o->image.setPixel(x, y, qRgb(px[2], px[1], px[0]));
            }
        }
    }
    return h;
}

// A size below 0 is refused; the copy is never longer than the structure.
int GetObject(HGDIOBJ handle, int size, void* out) {
    GdiObject* o = FindObject(handle);
    if (!o || !out || size < 0) {
        return 0;
    }
    auto copy = [&](const auto& value) {
        // A short buffer gets the leading part of the structure, and the result says how many
        // bytes were written.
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
            // Describes the 32-bit image held here, whatever depth the bitmap was created with.
            // The bits pointer is null, so the pixels cannot be reached this way.
            BITMAP bm{0, o->image.width(), o->image.height(), o->image.width() * 4, 1, 32, nullptr};
            return copy(bm);
        }
        default:
            return 0;
    }
}

int GetDeviceCaps(HDC hdc, int index) {
    EnsureApplication();
    // Only printers have their own answers. Every other handle, 0 and unknown ones included, is
    // answered for the screen.
    if (DeviceContext* dc = FindDC(hdc); dc && dc->kind == DcKind::Printer) {
        return PrinterDeviceCaps(*dc, index);
    }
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
    // The brush takes its own copy of the pixels, so later drawing on the bitmap, or deleting it,
    // does not change the brush.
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
            // The style is stored as given. BrushOf paints nothing for BS_NULL and treats a style
            // it does not know as solid.
            return AddObject(MakeBrush(brush->lbStyle, brush->lbColor));
    }
}

HGDIOBJ GetStockObject(int index) {
    EnsureApplication();
    EnsureStock();
    return index >= 0 && index < 17 ? gStock[index] : 0;
}

// The object's type decides which slot it fills, and the previous handle of that slot is returned
// so that the caller can put it back. A null or unknown handle changes nothing and returns 0, as
// does a palette.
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
            // An open painter still draws into the old bitmap's image. It is ended here, and the
            // next Prepare opens one on the new bitmap.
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
        // An open painter may be working on this image, and erasing it would leave the painter
        // with a dead target. Select another bitmap first, then delete.
        if (dc->kind == DcKind::Memory && dc->s.bitmap == handle) {
            return FALSE;
        }
    }
    Objects().erase(handle);
    return TRUE;
}

BOOL UnrealizeObject(HGDIOBJ handle) {
    // Nothing needs resetting, because Prepare applies the brush origin on each call; the result
    // just tells whether the handle exists.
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
    // Any mode but OPAQUE and TRANSPARENT is refused with 0 and the old mode stays.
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
    // The result is the new depth, counted from 1, and is what RestoreDC takes as a positive
    // level.
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->saved.empty()) {
        return FALSE;
    }
    const int n = static_cast<int>(dc->saved.size());
    // Negative values count back from the newest: with three saved states, -1 gives index 2, while
    // 1 gives index 0. A level of 0 gives -1 and is refused below.
    const int index = saved < 0 ? n + saved : saved - 1;
    if (index < 0 || index >= n) {
        return FALSE;
    }
    // Copied before the resize, which destroys this entry along with the states saved after it.
    const DcState s = dc->saved[index];
    dc->saved.resize(index);
    if (dc->kind == DcKind::Memory && s.bitmap != dc->s.bitmap) {
        // Goes through SelectObject so that a painter on the current bitmap is closed; assigning
        // the state alone would leave it drawing into the wrong image.
        SelectObject(hdc, s.bitmap);
    }
    dc->s = s;
    return TRUE;
}

static DWORD PackPoint(QPoint p) {
    // x goes in the low word and y in the high one, each cut to 16 bits, so -1 becomes 0xFFFF and
    // the caller must read the halves as signed.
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
    // right and bottom are excluded, while this QRect constructor takes the last point inside,
    // hence the - 1.
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // Clipping can only shrink here. The first call takes the rectangle as it is, and an empty
    // result is kept as an empty clip, not as no clip.
    dc->s.clip = dc->s.clip ? dc->s.clip->intersected(r) : r;
    return dc->s.clip->isEmpty() ? 1 : 2;  // NULLREGION : SIMPLEREGION
}
