// The drawing surfaces: a window's, a memory one, a printer's, and the one of a repaint.
// Each gives its surface back the way it got it.
#include "print/l.h"

DeviceContext::DeviceContext(HWND hwnd) : hwnd(hwnd), hdc(GetDC(hwnd)), tm{}, origin(Origin::Window) {
    ReadMetrics();
}

DeviceContext::DeviceContext(const DeviceContext* other)
    : hwnd(other ? other->hwnd : 0), hdc(CreateCompatibleDC(other ? other->hdc : 0)), tm{},
      origin(Origin::Created) {
    ReadMetrics();
}

DeviceContext::DeviceContext(HWND hwnd, const char* driver, const char* device, const char* port,
                             const void* devMode)
    : hwnd(hwnd), hdc(CreateDC(driver, device, port, devMode)), tm{}, origin(Origin::Created) {
    ReadMetrics();
}

DeviceContext::DeviceContext(HWND hwnd, HDC hdc, Origin origin) : hwnd(hwnd), hdc(hdc), tm{}, origin(origin) {
    ReadMetrics();
}

DeviceContext::~DeviceContext() {
    if (!hdc) {
        return;
    }
    if (origin == Origin::Window) {
        ReleaseDC(hwnd, hdc);
    } else if (origin == Origin::Created) {
        DeleteDC(hdc);
    }
}

// A surface that could not be made keeps zero metrics.
void DeviceContext::ReadMetrics() {
    if (hdc) {
        GetTextMetrics(hdc, &tm);
    }
}

PaintContext::PaintContext(HWND hwnd) : DeviceContext(hwnd, 0, Origin::Painted), ps{} {
    hdc = BeginPaint(hwnd, &ps);
    ReadMetrics();
}

PaintContext::~PaintContext() {
    EndPaint(hwnd, &ps);
}
