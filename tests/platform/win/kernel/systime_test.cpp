// The clock: the system's local time, and a fixed time for tests.
#include "platform/win/kernel/systime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(SystemTimeTest, ReadsTheLocalDate) {
    const std::time_t before = std::time(nullptr);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(now.wYear, local.tm_year + 1900);
    EXPECT_EQ(now.wMonth, local.tm_mon + 1);
    EXPECT_LE(now.wMilliseconds, 999);
    EXPECT_LE(now.wDayOfWeek, 6);
}

TEST(SystemTimeTest, FixedTimeGetsItsDayOfWeekAndReachesTheDosDate) {
    const SYSTEMTIME leapDay{2024, 2, 0, 29, 10, 30, 0, 0};
    platform::SetFixedLocalTime(&leapDay);
    dosdate_t today{};
    _dos_getdate(&today);
    platform::SetFixedLocalTime(nullptr);
    EXPECT_EQ(today.year, 2024u);
    EXPECT_EQ(today.month, 2);
    EXPECT_EQ(today.day, 29);
    EXPECT_EQ(today.dayofweek, 4);  // a Thursday
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_GE(now.wYear, 2025);  // back on the system clock
}

TEST(SystemTimeTest, TickCountNeverGoesBack) {
    const DWORD first = GetTickCount();
    const DWORD second = GetTickCount();
    EXPECT_LE(second - first, 1000u);  // unsigned: a step back would wrap to a huge value
}

}  // namespace
