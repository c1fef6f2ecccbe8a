// The program manager of this platform, run inside the installer's own process: a hidden
// top-level window of the window layer that offers the DDE service and topic "PROGMAN" and
// carries out its commands as the desktop's menu (see dde_server.h, program_manager.h).
// There is no desktop shell to talk to, so the installer starts this before it converses.
#pragma once

#include "platform/progman/dde.h"
#include "platform/win/user/winuser.h"

// Set to a value other than "" or "0", it leaves the service out, as on a desktop without
// a program manager (the installer's conversation then gets no answer).
constexpr char kNoProgmanVariable[] = "BOBX_NO_PROGMAN";

// Window class and title of the service's window.
constexpr char kProgmanClass[] = "Progman";
constexpr char kProgmanTitle[] = "Program Manager";

// Starts the service and returns its window; the window that runs already when called
// again. 0 when the service is left out (kNoProgmanVariable) or its window cannot be made.
// The service answers even while the caller's own loop takes only its own window's
// messages: it takes its requests from the queue itself during the conversation.
HWND StartProgramManager(HINSTANCE instance);

// Ends the service: each open conversation gets a WM_DDE_TERMINATE (posted before the
// window goes, so it names a window that no longer exists), then the window is destroyed.
void StopProgramManager();
