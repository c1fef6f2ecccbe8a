// The debug module's state (one set for the whole program, all zero at start), shared by
// the logging in debug.cpp and the control panel in debugctl.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/user/winuser.h"

struct DebugState {
    bool bInstalled = false;  // DebugSetup has succeeded
    bool bActive = false;     // switched on (control 701)
    bool bCount = false;      // lines start with the event counter (702)
    std::int32_t lCounter = 0;  // events that passed the filter
    bool bDisplay = false;    // lines go to the debug window (703)
    HWND hDebugWnd = 0;
    WORD nLines = 0;     // lines in the debug window
    WORD nMaxLines = 0;  // most lines kept there
    bool bFilter = false;  // only the events in aFilter pass (704)
    WORD nFilter = 0;
    WORD aFilter[32] = {};
    bool bLog = false;  // lines go to the log file (706)
    char szLogFile[64] = {};
    bool bLogFailureShown = false;  // the debug window said once that the log cannot be written
};

extern DebugState gDebug;

// The filter as text: the numbers of aFilter in decimal joined by commas ("" when none),
// cut to `size` - 1 characters.
void DebugFilterText(char* text, std::size_t size);

// Cuts a line of `length` characters (the buffer holds at least 132) to the 131 of a line:
// a longer one keeps 128 characters and ends with "...".
void DebugCutLine(char* line, std::size_t length);
