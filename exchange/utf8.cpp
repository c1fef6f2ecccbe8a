// Strict UTF-8 decoding for the import of UTF-8 exchange files.
#include "exchange/utf8.h"

#include "platform/win/kernel/cp1252.h"

namespace exchange {
// Decodes UTF-8 one sequence at a time with a strict reader that moves the index on and returns a
// negative value for a bad sequence, which ends the work at once. Empty text classifies as Ascii
// and converts to an empty result.
Utf8Text ClassifyUtf8(std::string_view text) {
    bool multi = false;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        if (platform::NextUtf8Strict(text, i) < 0) {
            return Utf8Text::Invalid;
        }
        multi = true;
    }
    return multi ? Utf8Text::MultiByte : Utf8Text::Ascii;
}

Conversion Utf8ToCp1252Strict(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const long c = platform::NextUtf8Strict(text, i);
        if (c < 0) {
            return Conversion::InvalidUtf8;
        }
        const int byte = platform::UnicodeToCp1252(static_cast<char32_t>(c));
        // A failure leaves in out what was converted before it: "A" followed by a character
        // outside CP1252 leaves "A".
        if (byte < 0) {
            return Conversion::NotInCp1252;
        }
        out.push_back(static_cast<char>(byte));
    }
    return Conversion::Done;
}

}  // namespace exchange
