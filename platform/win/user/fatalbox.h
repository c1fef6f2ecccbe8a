// Failed assertions shown to a desktop user: the message (with the line that says what
// to do, when the failure has one) in a message box, where a display is there, before the
// program ends. Standard error and the exit status stay those of platform/win/kernel/fatal.h.
#pragma once

namespace platform::user {

// Installs the box for every later failure, whether or not the application object exists
// yet: before it does (a failure during static initialisation), the box runs in a child
// process of its own, so that a display that cannot be reached changes neither the exit
// status nor what standard error shows. `caption` (CP1252, a literal: kept as given) titles
// the box; nullptr keeps the caption installed before ("Bobinex" when none was).
// No box offscreen (tests) or without a display: the failure goes on as before.
void InstallFatalMessageBox(const char* caption);

}  // namespace platform::user
