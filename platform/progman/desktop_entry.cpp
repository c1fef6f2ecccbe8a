// Escapes and quoting of desktop entry values, and file name stems derived from titles.
#include "platform/progman/desktop_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace progman {
namespace {

// Three conversions walk their input byte by byte and build a new string. EscapeStringValue keeps
// a value on one line, ExecValue quotes a program path and sends the result through
// EscapeStringValue, and FileStem spells a text in characters fit for a file name. The first two
// give nullopt for text they cannot carry, while FileStem accepts every input.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// UTF-8 of the C1 controls U+0080-U+009F: 0xC2 followed by 0x80-0x9F.
bool StartsC1Control(std::string_view text, size_t i) {
    return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xC2 &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

bool IsStemCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::optional<std::string> EscapeStringValue(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case ' ':
                // Inner spaces stay as they are: " a b " becomes "\sa b\s".
                out += (i == 0 || i + 1 == text.size()) ? "\\s" : " ";
                break;
            default:
                if (IsControl(static_cast<unsigned char>(c)) || StartsC1Control(text, i)) {
                    return std::nullopt;
                }
                out += c;
        }
    }
    return out;
}

std::optional<std::string> ExecValue(std::string_view program) {
    if (program.empty()) {
        return std::nullopt;
    }
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '=' || IsControl(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        // These four characters keep a special meaning inside double quotes, so each gets a
        // backslash.
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
        if (c == '%') {
            quoted += '%';
        }
    }
    quoted += '"';
    // This second pass doubles the backslashes just added: '$' in the path ends as two backslashes
    // and '$', and a backslash ends as four.
    return EscapeStringValue(quoted);
}

std::string FileStem(std::string_view text) {
    if (text.empty()) {
        return "_";
    }
    static const char kHex[] = "0123456789ABCDEF";
    std::string stem;
    stem.reserve(text.size());
    for (char c : text) {
        if (IsStemCharacter(c)) {
            stem += c;
        } else {
            // Unsigned, so that the shift gives an index from 0 to 15 for bytes above 0x7F too:
            // 0xE9 gives "_E9". The underscore is escaped as well, to "_5F", which keeps the
            // result reversible.
            const auto byte = static_cast<unsigned char>(c);
            stem += '_';
            stem += kHex[byte >> 4];
            stem += kHex[byte & 0xF];
        }
    }
    return stem;
}

}  // namespace progman
