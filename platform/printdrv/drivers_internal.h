// What the two printer drivers share: their registration, the port as a path, French texts
// of this UTF-8 source turned into CP1252 for the window layer.
#pragma once

#include <QString>
#include <string>

#include "platform/printdrv/printdrv.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/winprint.h"

namespace platform::printdrv {

bool RegisterPdfDriver();
bool RegisterCupsDriver();
std::string CupsDefaultDestinationName();

// A port or device from the profile (CP1252, backslashes allowed) as a Qt path or name.
QString PortPath(const char* port);
// A file or queue name as a message shows it: whole up to 100 characters, else its
// beginning and its end around "…".
QString Shown(const QString& name);
// UTF-8 text as CP1252 bytes.
std::string ToCp1252(const char* utf8);

}  // namespace platform::printdrv
