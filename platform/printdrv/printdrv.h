// The printer drivers that come with the platform, as built-in modules: "CUPS.DRV" prints
// to the CUPS queue named by the device, "PDF.DRV" writes a PDF file named by the port.
// Each exports "CREATESURFACE" (the window layer's printer surface, see winprint.h) and
// "DEVICEMODE" (its set-up dialog, called with the window, the module, device and port).
//
// The default printer is the entry "device" of section "windows" of WIN.INI, as
// "device,driver,port": "Laser,CUPS,Laser" or "PDF,PDF,liste.pdf".
#pragma once

#include <string>

#include "platform/win/user/winuser.h"

namespace platform {

// Makes "CUPS.DRV" and "PDF.DRV" built-in modules; later calls do nothing. True once done.
bool RegisterPrinterDrivers();

// Writes the "device" entry of WIN.INI when it is missing (an entry present, even empty,
// is the user's and stays): the CUPS default destination as "<queue>,CUPS,<queue>", or,
// with no CUPS destination, "PDF,PDF,liste.pdf". Returns the entry as it now stands.
std::string EnsureDefaultPrinter();

// The CUPS default destination in CP1252, "" when there is none, no CUPS server answers
// or CP1252 cannot spell its name.
std::string CupsDefaultDestination();

}  // namespace platform
