// Builds expected template bytes field by field, independently of the compiler, so that
// tests state each layout in the order the platform defines it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TemplateBytes {
  public:
    TemplateBytes& Byte(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    TemplateBytes& Word(uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }
    TemplateBytes& Dword(uint32_t v) { return Word(v & 0xFFFF).Word(v >> 16); }
    TemplateBytes& Text(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return Byte(0);
    }
    // One DLGITEMTEMPLATE with a predefined class byte or a class name.
    TemplateBytes& Item(int x, int y, int cx, int cy, int id, uint32_t style, uint8_t classByte,
                        const std::string& text, const std::string& className = "") {
        Word(x).Word(y).Word(cx).Word(cy).Word(static_cast<uint16_t>(id)).Dword(style);
        if (classByte != 0) {
            Byte(classByte);
        } else {
            Text(className);
        }
        return Text(text).Byte(0);
    }

    std::vector<uint8_t> bytes;
};
