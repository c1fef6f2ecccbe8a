// The field cursor of the import: quote-delimited fields, no escapes.
#include "exchange/ligne.h"

#include <algorithm>
#include <cstring>

std::string_view LIGNE::NextField() {
    if (position == kUsedUp) {
        return {};
    }
    const std::size_t open = texte.find('"', position);
    if (open == std::string_view::npos) {
        position = kUsedUp;
        return {};
    }
    const std::size_t start = open + 1;
    const std::size_t close = texte.find('"', start);
    if (close == std::string_view::npos) {
        // An unclosed field runs to the end of the line.
        position = texte.size();
        return texte.substr(start);
    }
    position = close + 1;
    return texte.substr(start, close - start);
}

LIGNE& LIGNE::Read(char* target, std::size_t size) {
    const std::string_view field = NextField();
    const std::size_t length = std::min(field.size(), size - 1);
    if (length < field.size()) {
        ++cut;
    }
    if (length > 0) {
        std::memcpy(target, field.data(), length);
    }
    // Nothing of what the target held before stays behind the text: it may be stored.
    std::memset(target + length, 0, size - length);
    return *this;
}

LIGNE& LIGNE::operator>>(std::string& target) {
    target.assign(NextField());
    return *this;
}
