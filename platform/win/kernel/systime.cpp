// The clock (see systime.h).
#include "platform/win/kernel/systime.h"

#include <sys/time.h>

#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>

namespace {

std::mutex g_mutex;
// Empty means the real clock is used. Guarded by g_mutex, so a reader cannot copy a half-written
// time.
std::optional<SYSTEMTIME> g_fixed;

// Works in UTC through timegm, so no time zone shifts the date: 1995, 3, 1 becomes tm_year 95,
// tm_mon 2 and yields 3, a Wednesday.
WORD DayOfWeek(int year, int month, int day) {
    tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    timegm(&date);  // normalises and fills tm_wday
    return static_cast<WORD>(date.tm_wday);
}

}  // namespace

namespace platform {

void SetFixedLocalTime(const SYSTEMTIME* fixed) {
    std::lock_guard lock(g_mutex);
    if (fixed == nullptr) {
        g_fixed.reset();
        return;
    }
    g_fixed = *fixed;
    // The caller's wDayOfWeek is ignored and derived from the date, so the two agree.
    g_fixed->wDayOfWeek = DayOfWeek(fixed->wYear, fixed->wMonth, fixed->wDay);
}

}  // namespace platform

void GetLocalTime(SYSTEMTIME* now) {
    {
        std::lock_guard lock(g_mutex);
        // A fixed time stands still: calls return the same value until it is replaced or reset.
        if (g_fixed) {
            *now = *g_fixed;
            return;
        }
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm local{};
    localtime_r(&tv.tv_sec, &local);
    *now = SYSTEMTIME{static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
                      static_cast<WORD>(local.tm_wday),        static_cast<WORD>(local.tm_mday),
                      static_cast<WORD>(local.tm_hour),        static_cast<WORD>(local.tm_min),
                      static_cast<WORD>(local.tm_sec),         static_cast<WORD>(tv.tv_usec / 1000)};
}

void _dos_getdate(dosdate_t* today) {
    SYSTEMTIME now{};
    // Going through GetLocalTime makes a fixed time show here too.
    GetLocalTime(&now);
    today->day = static_cast<unsigned char>(now.wDay);
    today->month = static_cast<unsigned char>(now.wMonth);
    today->year = now.wYear;
    today->dayofweek = static_cast<unsigned char>(now.wDayOfWeek);
}

DWORD GetTickCount() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // The sum is formed in 64 bits before the cast to DWORD drops the high part; 12 s and
    // 345678901 ns give 12345.
    return static_cast<DWORD>(static_cast<std::uint64_t>(t.tv_sec) * 1000u +
                              static_cast<std::uint64_t>(t.tv_nsec) / 1000000u);
}
