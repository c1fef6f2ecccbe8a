// Strict UTF-8 decoding for the import of UTF-8 exchange files.
#include "exchange/utf8.h"

#include "platform/win/kernel/cp1252.h"

namespace exchange {
namespace {

// Decodes the sequence at text[i]; returns its length and the character in *c, or 0 when
// the bytes there are not a valid sequence (overlong forms and surrogates included).
std::size_t Decode(std::string_view text, std::size_t i, char32_t* c) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    std::size_t length;
    char32_t value;
    char32_t least;
    if (b < 0x80) {
        *c = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2, value = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, value = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, value = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        value = value << 6 | (byte(i + k) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    *c = value;
    return length;
}

}  // namespace

Utf8Text ClassifyUtf8(std::string_view text) {
    bool multi = false;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t c;
        const std::size_t n = Decode(text, i, &c);
        if (n == 0) {
            return Utf8Text::Invalid;
        }
        multi = true;
        i += n;
    }
    return multi ? Utf8Text::MultiByte : Utf8Text::Ascii;
}

Conversion Utf8ToCp1252Strict(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        const std::size_t n = Decode(text, i, &c);
        if (n == 0) {
            return Conversion::InvalidUtf8;
        }
        const int byte = platform::UnicodeToCp1252(c);
        if (byte < 0) {
            return Conversion::NotInCp1252;
        }
        out.push_back(static_cast<char>(byte));
        i += n;
    }
    return Conversion::Done;
}

}  // namespace exchange
