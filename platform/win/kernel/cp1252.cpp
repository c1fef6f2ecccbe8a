// Code page 1252 conversions (see cp1252.h). Bytes 0x00-0x7F and 0xA0-0xFF are the
// Unicode characters of the same value; only 0x80-0x9F need the table.
#include "platform/win/kernel/cp1252.h"

namespace platform {
namespace {

// Converts between CP1252 bytes and Unicode through a pair of single-character functions that the
// string functions call in a loop. Decoding a byte cannot fail; encoding can, and the -1 of
// UnicodeToCp1252 then becomes the caller's replacement. UTF-8 is read by two decoders: NextUtf8
// yields U+FFFD for a malformed sequence and serves Utf8ToCp1252, while NextUtf8Strict returns -1.
// Both need an index inside the text and advance it by at least one byte, so a loop over them
// ends.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Three bytes are enough, because the characters come from Cp1252ToUnicode and lie below 0x10000.
// The euro sign 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; U+FFFD for a malformed one.
char32_t NextUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0) {
        return 0xFFFD;
    }
    // The mask keeps the lead's payload, 0x1F for one extra byte and 0x0F for two: C3 A9 starts as
    // 3 and ends as 0xE9.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The byte that broke the sequence is not consumed: C3 41 gives U+FFFD, and the next
            // call reads 'A'.
            return 0xFFFD;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}

}  // namespace

char16_t Cp1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : static_cast<char16_t>(byte);
}

int UnicodeToCp1252(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<int>(character);
    }
    // U+0081 is found at index 1 and returns 0x81; U+0080 is not in the table and returns -1.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == character) {
            return 0x80 + i;
        }
    }
    return -1;
}

std::u16string Cp1252ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) {
        out += Cp1252ToUnicode(static_cast<unsigned char>(c));
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf16ToCp1252(std::u16string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A surrogate pair is taken as one character, so it leaves one replacement and not two. A
        // lone surrogate falls through to UnicodeToCp1252, which has no byte for it.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            ++i;  // a character beyond the BMP: never in CP1252
            out += replacement;
            continue;
        }
        const int byte = UnicodeToCp1252(unit);
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

long NextUtf8Strict(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start an overlong one, and
    // 0xF5 and up would exceed U+10FFFF.
    const int extra = lead >= 0xC2 && lead < 0xE0   ? 1
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xF0 && lead < 0xF5 ? 3
                                                    : -1;
    if (extra < 0) {
        return -1;
    }
    long c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return -1;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // The least value that needs this length; E0 80 AF decodes to 0x2F, below 0x800, and is
    // refused as overlong.
    const long smallest = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        return -1;
    }
    return c;
}

std::string Utf8ToCp1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int byte = UnicodeToCp1252(NextUtf8(text, i));
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

}  // namespace platform
