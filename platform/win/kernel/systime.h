// KERNEL's clock: today's date and the time of day, local time. Tests may fix the clock.
#pragma once

#include "platform/win/kernel/windef.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;      // 1-12
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;        // 1-31
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// The current local date and time.
void GetLocalTime(SYSTEMTIME* now);

// The date part as the platform's C library gives it.
struct dosdate_t {
    unsigned char day;        // 1-31
    unsigned char month;      // 1-12
    unsigned int year;        // 1980-2099 on the original platform; any year here
    unsigned char dayofweek;  // 0 = Sunday
};
void _dos_getdate(dosdate_t* today);

// Milliseconds since the system started (wraps after 49.7 days), for time limits.
DWORD GetTickCount();

namespace platform {

// From now on the clock reads `fixed` (its day of week is recomputed); nullptr returns
// to the system clock. For tests.
void SetFixedLocalTime(const SYSTEMTIME* fixed);

}  // namespace platform
