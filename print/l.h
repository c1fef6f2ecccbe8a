// Drawing surfaces with the metrics of their font (DeviceContext), the surface of a window
// being repainted (PaintContext), and the printer access built on them. All positions and
// sizes are device units: pixels of a window or a memory surface, dots of a printer.
#pragma once

#include "platform/win/user/wingdi.h"

class DeviceContext {
  public:
    // The window's own surface (GetDC); released to the window by the destructor.
    explicit DeviceContext(HWND hwnd);
    // A memory surface compatible with `other`'s (the screen's when null), for the same
    // window; deleted by the destructor.
    explicit DeviceContext(const DeviceContext* other);
    // A surface created for a printer driver, device and output port (CreateDC); deleted
    // by the destructor. `hdc` is 0 when the platform could not make one.
    DeviceContext(HWND hwnd, const char* driver, const char* device, const char* port, const void* devMode);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Character height plus external leading, and the average character width, of the
    // font the surface had when it was made.
    int LineSpacing() const { return tm.tmHeight + tm.tmExternalLeading; }
    int CharSpacing() const { return tm.tmAveCharWidth; }

    HWND hwnd;
    HDC hdc;
    TEXTMETRIC tm;

  protected:
    enum class Origin { Window, Created, Painted };
    DeviceContext(HWND hwnd, HDC hdc, Origin origin);
    void ReadMetrics();

  private:
    Origin origin;
};

// The surface of a window while it repaints itself: BeginPaint at construction, EndPaint
// at destruction. Drawing goes to the paint's surface: on this platform a window's surface
// outside its paint event is a layer above its children, so the paint itself is where a
// window's own picture belongs.
class PaintContext : public DeviceContext {
  public:
    explicit PaintContext(HWND hwnd);
    ~PaintContext();

    PAINTSTRUCT ps;
};
