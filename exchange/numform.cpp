// Number forms of the exchange file, written and read with <charconv> so that neither
// direction depends on the C locale.
#include "exchange/numform.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace exchange {
namespace {

// Writing puts <charconv> output into the caller's buffer; reading takes the longest number at the
// start of the text and ignores what follows, so no reader reports failure. For a float,
// NumberLength finds where the number ends, the conversion goes through double, Overflows settles
// a result out of range and ToFloat narrows it.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

// The length of the number at the start of `text` (without sign), 0 when there is none.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = SkipDigits(text, 0);
    std::size_t digits = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t after = SkipDigits(text, i + 1);
        digits += after - (i + 1);
        i = after;
    }
    // At least one digit is needed on either side of the point: ".5" and "5." are numbers, "." is
    // not.
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t end = SkipDigits(text, j);
        // An exponent counts only with a digit in it: "2.5e" has length 3, "2.5e+3" length 6.
        if (end > j) {
            i = end;
        }
    }
    return i;
}

// Whether a number that <charconv> found out of range is too large (true) or too small.
bool Overflows(std::string_view number) {
    const std::size_t point = number.find_first_of(".eE");
    const std::size_t intEnd = point == std::string_view::npos ? number.size() : point;
    // "123e400" starts at 3 and ends at 403, too large; "0.001e-400" starts at -2 and ends at
    // -402, too small.
    long magnitude = 0;  // decimal position of the first non-zero digit
    const std::size_t firstNonZero = number.find_first_of("123456789");
    if (firstNonZero < intEnd) {
        magnitude = static_cast<long>(intEnd - firstNonZero);
    } else if (firstNonZero != std::string_view::npos) {
        magnitude = -static_cast<long>(firstNonZero - intEnd - 1);
    }
    const std::size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) {
        const std::string_view exponent = number.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        const std::size_t digits = exponent.find_first_of("0123456789");
        long value = 0;
        // The bound keeps a very long exponent from overflowing value; its sign has decided the
        // matter long before.
        for (std::size_t k = digits; k < exponent.size() && value < 100000; ++k) {
            value = value * 10 + (exponent[k] - '0');
        }
        magnitude += negative ? -value : value;
    }
    return magnitude > 0;
}

// Converting a double outside the float's range is undefined behaviour, so both limits are tested
// before the cast.
float ToFloat(double value) {
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

}  // namespace

std::size_t FormatValeur(float value, char* out) {
    // to_chars writes no zero byte, so one byte is held back for it.
    const auto result = std::to_chars(out, out + kValeurTextSize - 1, value, std::chars_format::general, 6);
    *result.ptr = '\0';
    return static_cast<std::size_t>(result.ptr - out);
}

std::size_t FormatUnsigned16(std::int16_t value, char* out) {
    const auto result = std::to_chars(out, out + 5, static_cast<std::uint16_t>(value));
    *result.ptr = '\0';
    return static_cast<std::size_t>(result.ptr - out);
}

std::int16_t LeadingDigits16(std::string_view text) {
    std::uint16_t value = 0;
    for (std::size_t i = 0; i < text.size() && IsDigit(text[i]); ++i) {
        // The cast keeps the low 16 bits at each digit, so "65537" gives 1.
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
    }
    return static_cast<std::int16_t>(value);
}

int LeadingCode(std::string_view text) {
    int code = 0;
    for (std::size_t i = 0; i < text.size() && IsDigit(text[i]); ++i) {
        // Tested before multiplying, so code * 10 cannot overflow: "1234567" gives -1 at its
        // seventh digit, while leading zeros do no harm.
        if (code > 100000) {
            return -1;
        }
        code = code * 10 + (text[i] - '0');
    }
    return code;
}

float LeadingValeur(std::string_view text) {
    bool negative = false;
    // from_chars accepts no leading '+', so the sign is taken off here and applied at the end.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const std::size_t length = NumberLength(text);
    if (length == 0) {
        return 0.0f;
    }
    const std::string_view number = text.substr(0, length);
    double value = 0.0;
    const auto result =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    // from_chars leaves value unchanged when out of range, so the result has to be chosen here.
    if (result.ec == std::errc::result_out_of_range) {
        value = Overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return ToFloat(negative ? -value : value);
}

}  // namespace exchange
