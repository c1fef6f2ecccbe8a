// The date library: converts between day numbers, as records store them, and the date
// text that forms, lists, printouts and the exchange file show.
//
// A day number is the Julian Day Number of a Gregorian calendar day (1 January 2000 is
// 2451545); 0 means "no date" and is never the number of a valid day. The date text is
// "DD MM YYYY" (10 characters: day, month, year, one blank between them), for instance
// "05 03 1995"; the empty text stands for 0. Years 1583 to 9999 are accepted.
#pragma once

#include <cstdint>

// Date texts need this many bytes with their closing zero.
constexpr int DATE_TEXT_SIZE = 11;

// Writes the date text of the given calendar day into dest (at least 11 bytes). A day
// that is not a valid calendar date in the accepted years gives the empty text.
void STRDATE(char* dest, int month, int day, int year);

// The day number of a date text, or 0 when the text is empty or not a valid date.
// Accepts what a person types: leading and trailing blanks, one or more blanks between
// the three groups, a one- or two-digit day and month, a four-digit year, and the eight
// digits "DDMMYYYY" without blanks. A null pointer gives 0.
int32_t TOJUL(const char* text);

// Writes the date text of a day number into dest (at least 11 bytes): the empty text for
// 0 and for any number outside the accepted years.
void TODATE(char* dest, int32_t julian);
