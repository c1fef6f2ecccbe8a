// The decoding side of resources: bitmaps and icons are PNG images, cursors a hotspot and a
// PNG, menus the menu template; the loaders find the bytes in the kernel's registry.
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/win/user/gdi_internal.h"

#include "platform/win/kernel/resource.h"

namespace platform::user {
namespace {

// Bitmaps have no transparency on this platform: transparent pixels take the button face
// colour, which is what the programs' pictures are drawn on.
QImage Opaque(const QImage& image) {
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(ToQColor(GetSysColor(COLOR_BTNFACE)));
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

QImage DecodePng(const void* bytes, DWORD size) {
    QImage image;
    if (bytes && size > 0) {
        image.loadFromData(static_cast<const uchar*>(bytes), static_cast<int>(size), "PNG");
    }
    return image;
}

// Decodes the bytes of a resource, or gives 0 when it is missing; the registry's copy is
// released again, the decoded object keeps its own.
template <typename Decode>
HANDLE FromResource(HINSTANCE instance, LPCSTR name, LPCSTR type, Decode decode) {
    const HRSRC found = FindResource(instance, name, type);
    const HGLOBAL loaded = found ? LoadResource(instance, found) : 0;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const HANDLE made = data ? decode(data, SizeofResource(instance, found)) : 0;
    if (loaded) {
        UnlockResource(loaded);
        FreeResource(loaded);
    }
    return made;
}

}  // namespace

HBITMAP DecodeBitmap(const void* bytes, DWORD size) {
    const QImage image = DecodePng(bytes, size);
    return image.isNull() ? 0 : CreateBitmapFromImage(Opaque(image));
}

HICON DecodeIcon(const void* bytes, DWORD size) {
    const QImage image = DecodePng(bytes, size);
    return image.isNull() ? 0 : RegisterCursor(QCursor(), QPixmap::fromImage(image));
}

HCURSOR DecodeCursor(const void* bytes, DWORD size) {
    if (!bytes || size < 4) {
        return 0;
    }
    const auto* b = static_cast<const BYTE*>(bytes);
    const int hx = b[0] | (b[1] << 8);
    const int hy = b[2] | (b[3] << 8);
    const QImage image = DecodePng(b + 4, size - 4);
    if (image.isNull()) {
        return 0;
    }
    const QPixmap pm = QPixmap::fromImage(image);
    return RegisterCursor(QCursor(pm, std::min(hx, pm.width() - 1), std::min(hy, pm.height() - 1)), pm);
}

HBITMAP CreateBitmapFromImage(const QImage& image) {
    if (image.isNull()) {
        return 0;
    }
    GdiObject o(GdiType::Bitmap);
    o.image = image.convertToFormat(QImage::Format_RGB32);
    return AddObject(std::move(o));
}

QImage* BitmapImage(HBITMAP bitmap) {
    GdiObject* o = FindObject(bitmap);
    return o && o->type == GdiType::Bitmap ? &o->image : nullptr;
}

QPainter* PainterOf(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? Prepare(*dc) : nullptr;
}

HCURSOR LoadCursorResource(HINSTANCE instance, LPCSTR name) {
    return FromResource(instance, name, RT_CURSOR, DecodeCursor);
}

HICON LoadIconResource(HINSTANCE instance, LPCSTR name) {
    return FromResource(instance, name, RT_ICON, DecodeIcon);
}

}  // namespace platform::user

using namespace platform::user;

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    EnsureApplication();
    return FromResource(instance, name, RT_BITMAP, DecodeBitmap);
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    return FromResource(instance, name, RT_MENU, DecodeMenu);
}
