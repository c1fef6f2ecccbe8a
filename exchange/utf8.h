// UTF-8 exchange files: recognising UTF-8 text and converting its lines to the program's
// character set, Windows ANSI (CP1252), strictly: an invalid sequence or a character that
// CP1252 lacks is reported, never replaced.
#pragma once

#include <string>
#include <string_view>

namespace exchange {

// The UTF-8 byte-order mark that some editors put at the start of a file.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

enum class Utf8Text {
    Ascii,      // bytes below 0x80 only: the same text in both character sets
    MultiByte,  // valid UTF-8 holding at least one multi-byte sequence
    Invalid     // not UTF-8 (CP1252 text with accents practically always is not)
};
Utf8Text ClassifyUtf8(std::string_view text);

enum class Conversion { Done, InvalidUtf8, NotInCp1252 };
// Converts UTF-8 `text` into CP1252 bytes in `out` (replacing its content).
Conversion Utf8ToCp1252Strict(std::string_view text, std::string& out);

}  // namespace exchange
