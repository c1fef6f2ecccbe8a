// wsprintf: the platform's small formatter. Each directive is parsed here and only the
// supported integer, character and string conversions are handed to snprintf, so a
// format text can never reach %n or read an argument of a type it does not name.
#include "platform/win/kernel/lstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Directive {
    std::string flags;
    int width = -1;
    int precision = -1;
    char size = 0;  // 'l', 'h' or 0
    char type = 0;
};

// Parses the directive after a '%' at `p`; returns the position after it, or nullptr
// when the text is not a complete directive.
const char* ParseDirective(const char* p, Directive& d) {
    while (*p == '-' || *p == '0' || *p == '#') {
        d.flags += *p++;
    }
    auto number = [&p](int& out) {
        out = 0;
        while (*p >= '0' && *p <= '9') {
            out = out < 10000 ? out * 10 + (*p - '0') : out;  // cap: nothing wider is useful
            ++p;
        }
    };
    if (*p >= '1' && *p <= '9') {
        number(d.width);
    }
    if (*p == '.') {
        ++p;
        number(d.precision);
    }
    if (*p == 'l' || *p == 'L' || *p == 'h' || *p == 'H') {
        d.size = static_cast<char>(*p++ | 0x20);
    }
    if (*p == '\0') {
        return nullptr;
    }
    d.type = *p++;
    return p;
}

std::string CFormat(const Directive& d, const char* conversion) {
    std::string format(1, '%');
    format += d.flags;
    if (d.width >= 0) {
        format += std::to_string(d.width);
    }
    if (d.precision >= 0) {
        format += '.';
        format += std::to_string(d.precision);
    }
    format += conversion;
    return format;
}

// Appends one conversion to `out`; false when the type is not a conversion.
bool Convert(const Directive& d, va_list& args, std::string& out) {
    char buffer[WSPRINTF_LIMIT + 16];
    int n = 0;
    switch (d.type) {
        case 'd':
        case 'i': {
            // "l" names the platform's 32-bit LONG; "h" a short, promoted to int.
            const int value = va_arg(args, int);
            n = std::snprintf(buffer, sizeof buffer, CFormat(d, "d").c_str(),
                              d.size == 'h' ? short(value) : value);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const unsigned value = va_arg(args, unsigned);
            const char conversion[2] = {d.type, '\0'};
            n = std::snprintf(buffer, sizeof buffer, CFormat(d, conversion).c_str(),
                              d.size == 'h' ? static_cast<unsigned short>(value) : value);
            break;
        }
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            n = std::snprintf(buffer, sizeof buffer, CFormat(Directive{d.flags, d.width}, "c").c_str(), c);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            n = std::snprintf(buffer, sizeof buffer, CFormat(d, "s").c_str(), s != nullptr ? s : "(null)");
            break;
        }
        default:
            return false;
    }
    out.append(buffer, n < 0 ? 0 : std::min<std::size_t>(n, sizeof buffer - 1));
    return true;
}

}  // namespace

int wvnsprintf(LPSTR dest, int size, LPCSTR format, va_list args) {
    if (dest == nullptr || size <= 0) {
        return 0;
    }
    size = std::min(size, WSPRINTF_LIMIT);
    std::string out;
    va_list work;
    va_copy(work, args);
    for (const char* p = format; *p != '\0' && out.size() < WSPRINTF_LIMIT;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        Directive d;
        const char* next = ParseDirective(p + 1, d);
        if (next == nullptr) {
            break;  // a lone '%' at the end
        }
        if (d.type == '%') {
            out += '%';
        } else if (!Convert(d, work, out)) {
            out += d.type;  // an unknown conversion stands for its own character
        }
        p = next;
    }
    va_end(work);
    const std::size_t length = std::min<std::size_t>(out.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(dest, out.data(), length);
    dest[length] = '\0';
    return static_cast<int>(length);
}

int wvsprintf(LPSTR dest, LPCSTR format, va_list args) {
    return wvnsprintf(dest, WSPRINTF_LIMIT, format, args);
}

int wnsprintf(LPSTR dest, int size, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int length = wvnsprintf(dest, size, format, args);
    va_end(args);
    return length;
}

int wsprintf(LPSTR dest, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int length = wvsprintf(dest, format, args);
    va_end(args);
    return length;
}
