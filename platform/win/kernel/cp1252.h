// The platform's character set, Windows ANSI (code page 1252), and its conversions to
// Unicode. Every text the programs handle is CP1252 bytes; the window layer converts at
// the boundary to Qt, the rest of the system never sees another encoding.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The Unicode character of a CP1252 byte. The five bytes that code page 1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, so
// that every byte string survives a round trip.
char16_t Cp1252ToUnicode(unsigned char byte);

// The CP1252 byte of a Unicode character, or -1 when code page 1252 has none.
int UnicodeToCp1252(char32_t character);

std::u16string Cp1252ToUtf16(std::string_view text);
std::string Cp1252ToUtf8(std::string_view text);

// Characters without a CP1252 byte become `replacement`. Invalid UTF-16 (a lone
// surrogate) or UTF-8 counts as such a character.
std::string Utf16ToCp1252(std::u16string_view text, char replacement = '?');
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

// One strictly decoded UTF-8 character at text[i] (i < text.size()), advancing i past it;
// -1 for a malformed, truncated, overlong or surrogate sequence or one beyond U+10FFFF,
// i then left somewhere inside it.
long NextUtf8Strict(std::string_view text, std::size_t& i);

}  // namespace platform
