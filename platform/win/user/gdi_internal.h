// GDI's tables: the objects (pens, brushes, fonts, bitmaps) and the device contexts that
// draw with them. Shared by the GDI implementation files only.
#pragma once

#include <optional>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/win/user/host.h"

namespace platform::user {

enum class GdiType { Pen, Brush, Font, Bitmap, Palette };

struct GdiObject {
    explicit GdiObject(GdiType t) : type(t) {}
    GdiType type;
    bool stock = false;
    LOGPEN pen{};
    LOGBRUSH brush{};
    QImage pattern;  // BS_PATTERN
    LOGFONT font{};
    QFont qfont;
    QImage image;  // bitmaps
};

GdiObject* FindObject(HGDIOBJ handle);
HGDIOBJ AddObject(GdiObject object);

enum class DcKind { Paint, Window, Memory, Screen, Printer };

struct PrintJob;  // print_dc.cpp

struct DcState {
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HBITMAP bitmap;
    COLORREF text;
    COLORREF bk;
    int bkMode;
    int rop2;
    QPoint position;
    QPoint viewportOrg;
    QPoint windowOrg;
    QPoint brushOrg;
    std::optional<QRect> clip;  // none = drawing is not clipped; an empty rectangle clips all
};

struct DeviceContext {
    DcKind kind;
    HWND hwnd = 0;
    QPainter* painter = nullptr;  // the paint event's painter, or ours
    std::unique_ptr<QPainter> own;
    QPointer<OverlayWidget> overlay;
    QImage scratch;  // what a screen context "draws" on
    DcState s{};
    std::vector<DcState> saved;
    std::shared_ptr<PrintJob> job;  // a printer's: the driver's surface and the job's painter
};

DeviceContext* FindDC(HDC hdc);
HDC AddDC(std::unique_ptr<DeviceContext> dc);
void RemoveDC(HDC hdc);

// A painter ready for the context's current objects and origin; 0 if it cannot draw.
QPainter* Prepare(DeviceContext& dc);
void Flush(DeviceContext& dc, const QRect& deviceRect);  // shows an overlay's change
QPen PenOf(HPEN pen);
QBrush BrushOf(HBRUSH brush);
QImage* SourceImage(DeviceContext& dc);

// Printer contexts (print_dc.cpp): made for a driver module; the painter begins with the
// job's first drawing; fonts are measured on the printer's surface (nullptr: the screen).
HDC CreatePrinterDC(LPCSTR driver, LPCSTR device, LPCSTR port);
bool BeginPrintPainter(DeviceContext& dc);
QPaintDevice* MetricsDevice(const DeviceContext& dc);
int PrinterDeviceCaps(const DeviceContext& dc, int index);

// The font a context draws with, and its metrics.
QFont FontOfHandle(HFONT font);
QFont FontFromLogFont(const LOGFONT& font);

}  // namespace platform::user
