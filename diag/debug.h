// DEBUG: numbered diagnostic events for the whole program. Code anywhere reports an event
// with Debug; once a window has installed the facility (DebugSetup) and its control panel
// (DebugControl) switched it on, the events that pass the filter by number are counted,
// shown in the debug window (the newest lines, the last selected) and appended to a log file.
#pragma once

#include "platform/owl/owl.h"

// Installs the facility on `hwnd`: appends a separator and "&Debug ..." (command `command`,
// sent as WM_SYSCOMMAND) to the window's system menu and makes the hidden debug window,
// which keeps at most `maxLines` lines. The log file is "<program>.LOG" in the current
// directory. 1 on success; 0, changing nothing, when the facility is installed already,
// the window has no system menu or the debug window cannot be made.
int DebugSetup(HWND hwnd, WORD command, WORD maxLines);

// Runs the control panel (dialog "DEBUGCONTROL") modally over `parent`'s window. Returns
// 1 when the user confirmed (the settings are then stored; a debug window switched on is
// put above the other windows, without the keyboard), 0 when he cancelled, -1 when the
// dialog could not be made.
int DebugControl(TWindowsObject* parent);

// The control panel's dialog procedure: TRUE for a message it handled.
BOOL DEBUGCONTROLDLGFN(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Reports event `event` with a message made from `format` and the arguments (printf's
// directives). 1 when the event passed: it was then counted, shown and logged as the
// panel says; 0 when the facility is not installed, is off, or the filter stopped it.
// A line longer than 131 characters is cut to 128 and ends with "...". A log file that
// cannot be written is skipped for that line; the first such failure after the panel
// stored its settings is said once in the debug window. Call it from the GUI thread.
int Debug(WORD event, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));

// The debug window (0 until installed).
HWND DebugWindow();

// For tests: forgets the installation and every setting, destroying the debug window,
// so that the next DebugSetup installs afresh.
void DebugReset();
