// Drawing surfaces with the metrics of their font (DeviceContext), the surface of a window
// being repainted (PaintContext), and the printer access built on them. All positions and
// sizes are device units: pixels of a window or a memory surface, dots of a printer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/kernel/module.h"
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

// A library loaded at run time. error: 0 loaded, 1 the library failed to load, 2 (set by
// PrinterDLL) the driver has no set-up entry.
class DLL {
  public:
    DLL(HWND hwnd, const char* name);
    ~DLL();
    DLL(const DLL&) = delete;
    DLL& operator=(const DLL&) = delete;

    // The library's exported entry of that name, or nullptr.
    FARPROC GetProcAddress(const char* entry) const;
    operator void*() { return error ? nullptr : this; }
    int operator!() const { return error; }

    HINSTANCE hLib;
    HWND hwnd;
    std::int16_t error;
};

// A printer driver with its set-up entry "DEVICEMODE". The device and port are kept whole,
// whatever their length.
class PrinterDLL : public DLL {
  public:
    using DeviceModeProc = void (*)(HWND, HINSTANCE, LPSTR, LPSTR);

    PrinterDLL(HWND hwnd, const char* driverFile, const char* device, const char* port);
    // Shows the driver's own set-up dialog for the device and port. Callers check error
    // first: with no set-up entry this does nothing.
    void Setup();

    DeviceModeProc DeviceMode;
    std::string device;
    std::string port;
};

// A line printer on the default printer (the "device" entry of section "windows" of
// WIN.INI): one text line per call, page breaks of its own, the job started by the
// constructor and ended by Close or the destructor.
class Printer {
  public:
    // error after construction: 0 ready; 1 the entry is present but empty; 2 it is missing
    // or has fewer than three parts (or holds a zero byte); 3 the driver failed to load, has
    // no set-up entry or is named with a folder (never loaded); 4 the platform refused to
    // start the job. Nothing is reported here.
    Printer(HWND hwnd, const char* docName);
    // Close(), then the driver and the surface are freed.
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    int Escape(int code, int count, const char* in, void* out);
    // Writes one line at (x, y) in device units, after a page break when the page is full.
    // Does nothing once error is set; a line the platform cannot print sets error 4.
    void TextOut(int x, int y, const char* text);
    int CharSpacing() const { return dc ? dc->CharSpacing() : 0; }
    int LineSpacing() const { return dc ? dc->LineSpacing() : 0; }
    // TextOut at the printer's x and y, then down one line.
    Printer& operator<<(const char* text);
    // Ends the job: when a line was written, ejects the last page and hands the document
    // over. Returns error: 4 when the job failed on the way (the file could not be written,
    // the queue refused it), and the document then never counts as printed. Later calls
    // only return error.
    int Close();
    operator void*() { return error ? nullptr : this; }
    int operator!() const { return error; }
    // Why the printer failed, one sentence for the user (CP1252), "" when error is 0.
    std::string Raison() const;

    std::int16_t x = 0;
    std::int16_t y = 0;
    PrinterDLL* driver = nullptr;
    DeviceContext* dc = nullptr;
    std::string deviceName, driverName, portName;
    std::int16_t error = 0;
    HWND hwnd;
    char docName[40];
    std::int16_t linesPerPage = 0;
    std::int16_t charsPerLine = 0;
    std::int16_t lineCount = 0;
    std::int16_t pageHasText = 0;

  private:
    int Open();
    void Fail(const std::string& why);
    bool closed = false;
    bool nulInEntry = false;  // error 2: the entry holds a zero byte
    bool jobFailed = false;  // the job started and then failed
    std::string jobError;    // what the platform said
};
