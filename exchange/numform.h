// The number forms of the exchange file: how the export writes 16-bit numbers and the float
// `Valeur`, and how the import reads numbers back from the start of a field's text.
// Independent of the C locale, so a program that set a French locale still writes "2.5".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace exchange {

// Longest text FormatValeur writes, with its zero byte ("-1.17549e-38").
constexpr std::size_t kValeurTextSize = 16;

// Writes `value` in the general numeric form: at most six significant digits, plain notation
// unless the decimal exponent is below -4 or at least 6, trailing zeros and a trailing decimal
// point dropped ("0", "2.5", "1e+06", "1.23457e-05"). `out` holds kValeurTextSize bytes;
// returns the text's length.
std::size_t FormatValeur(float value, char* out);

// Writes a 16-bit field as the unsigned decimal value of its bits (-1 gives "65535"). `out`
// holds 6 bytes; returns the text's length.
std::size_t FormatUnsigned16(std::int16_t value, char* out);

// The leading decimal digits of `text` as a 16-bit value (the low 16 bits of the number, so
// that "65535" gives back -1); 0 when the text does not start with a digit.
std::int16_t LeadingDigits16(std::string_view text);

// The line code: the leading decimal digits of `text`, 0 when none. Codes that do not fit
// an int read as a value no line code has.
int LeadingCode(std::string_view text);

// The decimal floating-point number at the start of `text`: optional sign, digits, optional
// decimal point and digits, optional exponent. 0 when the text does not start with one.
// Values beyond the float range give infinity with the sign; tiny values give 0.
float LeadingValeur(std::string_view text);

}  // namespace exchange
