// Printing on the window layer: device contexts made for a printer driver, device and port
// (CreateDC), the printer escapes, and what a printer driver module gives the layer.
//
// A printer's device context measures and draws in dots of the printer (300 per inch). Its
// font at creation is the device's own, a fixed-pitch 10-point face; its background mode
// is TRANSPARENT (paper is white). STARTDOC checks that the destination takes a job and
// writes nothing yet; the job's output starts with the first drawing, so a job ended
// without ENDDOC (DeleteDC) or with nothing drawn leaves no trace at its destination.
#pragma once

#include <QString>
#include <string>

#include "platform/win/user/wingdi.h"

class QPagedPaintDevice;

constexpr int NEWFRAME = 1;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;
constexpr int GETPHYSPAGESIZE = 12;
constexpr int SP_ERROR = -1;

// Runs a printer escape on a printer's device context:
//   STARTDOC (inData: the document's name, count bytes), NEWFRAME (ends the page),
//   ENDDOC (ends the job and hands it to its destination),
//   GETPHYSPAGESIZE (outData: a POINT, the paper's width and height in dots).
// Returns a positive number on success, SP_ERROR on failure (PrintJobError says why) and
// 0 for an escape the device does not know or a context that is not a printer's. After a
// failure the job draws nothing more and every later escape fails.
int Escape(HDC hdc, int escape, int count, LPCSTR inData, void* outData);

namespace platform {

// Why the last escape of the printer's job failed, a French sentence in CP1252; "" when
// nothing failed or hdc is not a printer's context.
std::string PrintJobError(HDC hdc);

}  // namespace platform

namespace platform::user {

// One print job's drawing surface, made by a printer driver module for a device and port.
class PrintSurface {
  public:
    virtual ~PrintSurface() = default;
    // What the job draws on; it lives as long as the surface.
    virtual QPagedPaintDevice* Device() = 0;
    // Whether the destination takes a job now, with the document's name; else false and
    // the reason in why.
    virtual bool Start(const QString& docName, QString& why) = 0;
    // After the painter has ended: whether the whole document reached its destination.
    virtual bool Finish(QString& why) = 0;
    // The job ends without ENDDOC: nothing may reach the destination. Called before the
    // painter ends.
    virtual void Abort() = 0;
    // Why drawing on the device failed (a page that could not be begun, a painter that
    // could not end), when the surface knows; "" otherwise.
    virtual QString Trouble() { return QString(); }
};

// The entry "CREATESURFACE" of a printer driver module: a new surface for (device, port)
// that the caller owns, or nullptr.
using CreateSurfaceProc = PrintSurface* (*)(LPCSTR device, LPCSTR port);

// Dots per inch of every printer surface.
constexpr int kPrinterResolution = 300;

}  // namespace platform::user
