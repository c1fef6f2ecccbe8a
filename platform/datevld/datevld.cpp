// Date conversions on the proleptic Gregorian calendar with Julian Day Numbers
// (Fliegel and Van Flandern's integer formulas, valid for every year used here).
#include "platform/datevld/datevld.h"

#include <cstring>

namespace {

// Turns date text into day numbers and back. TOJUL parses the text, checks that the day exists and
// then counts it; TODATE checks the number's range, splits it into day, month and year and hands
// them to STRDATE, which checks them again and writes the text. The conversion helpers check
// nothing themselves, so these tests must come first.
constexpr int kFirstYear = 1583;  // the first full year of the Gregorian calendar
constexpr int kLastYear = 9999;   // four digits

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int month, int day, int year) {
    // The month is tested before DaysInMonth runs, which would otherwise index outside its table.
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(month, year);
}

// Years are counted from March, so a leap day falls at the end: January and February become months
// 10 and 11 of the year before. For 1 January 2000, a = 1, y = 6799 and m = 10, which gives
// 2451545.
int32_t ToJulianDay(int month, int day, int year) {
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// Undoes ToJulianDay by taking off centuries (b), years (d), then months from March (m). 2451545
// gives b = 67, d = 99, e = 306 and m = 10, hence 1 January 2000.
void FromJulianDay(int32_t julian, int& month, int& day, int& year) {
    const int a = julian + 32044;
    const int b = (4 * a + 3) / 146097;
    const int c = a - 146097 * b / 4;
    const int d = (4 * c + 3) / 1461;
    const int e = c - 1461 * d / 4;
    const int m = (5 * e + 2) / 153;
    day = e - (153 * m + 2) / 5 + 1;
    month = m + 3 - 12 * (m / 10);
    year = 100 * b + d - 4800 + m / 10;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of 1 to maxDigits digits at p; false when there is none or it is longer.
bool ReadNumber(const char*& p, int minDigits, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (IsDigit(*p)) {
        if (++count > maxDigits) {
            return false;
        }
        value = value * 10 + (*p++ - '0');
    }
    return count >= minDigits;
}

void SkipBlanks(const char*& p) {
    while (*p == ' ') {
        ++p;
    }
}

// "D M YYYY" with blanks between the groups, or "DDMMYYYY".
bool Parse(const char* text, int& month, int& day, int& year) {
    const char* p = text;
    SkipBlanks(p);
    const char* start = p;
    while (IsDigit(*p)) {
        ++p;
    }
    // Exactly eight digits are read as one block: 05031995 is 5 March 1995. Any other run is read
    // again from its start as a day alone.
    if (p - start == 8) {
        day = (start[0] - '0') * 10 + (start[1] - '0');
        month = (start[2] - '0') * 10 + (start[3] - '0');
        year = ((start[4] - '0') * 10 + (start[5] - '0')) * 100 + (start[6] - '0') * 10 + (start[7] - '0');
    } else {
        p = start;
        // A blank must follow the day, so 5/3/1995 is refused.
        if (!ReadNumber(p, 1, 2, day) || *p != ' ') {
            return false;
        }
        SkipBlanks(p);
        if (!ReadNumber(p, 1, 2, month) || *p != ' ') {
            return false;
        }
        SkipBlanks(p);
        if (!ReadNumber(p, 4, 4, year)) {
            return false;
        }
    }
    SkipBlanks(p);
    return *p == '\0';
}

}  // namespace

void STRDATE(char* dest, int month, int day, int year) {
    if (!IsValidDate(month, day, year)) {
        dest[0] = '\0';
        return;
    }
    const int digits[8] = {day / 10,    day % 10,        month / 10,     month % 10,
                           year / 1000, year / 100 % 10, year / 10 % 10, year % 10};
    char* p = dest;
    for (int i = 0; i < 8; ++i) {
        *p++ = static_cast<char>('0' + digits[i]);
        if (i == 1 || i == 3) {
            *p++ = ' ';
        }
    }
    *p = '\0';
}

int32_t TOJUL(const char* text) {
    int month = 0, day = 0, year = 0;
    if (text == nullptr || !Parse(text, month, day, year) || !IsValidDate(month, day, year)) {
        return 0;
    }
    return ToJulianDay(month, day, year);
}

void TODATE(char* dest, int32_t julian) {
    static const int32_t kFirst = ToJulianDay(1, 1, kFirstYear);
    static const int32_t kLast = ToJulianDay(12, 31, kLastYear);
    // 0 lies below kFirst, so "no date" gives the empty text here.
    if (julian < kFirst || julian > kLast) {
        dest[0] = '\0';
        return;
    }
    int month = 0, day = 0, year = 0;
    FromJulianDay(julian, month, day, year);
    STRDATE(dest, month, day, year);
}
