// The binary layouts tools/rc produces: the Windows 3.1 dialog template (DLGTEMPLATE and
// its DLGITEMTEMPLATE items) and the Windows 3.x menu template. Little-endian, packed,
// texts as zero-terminated CP1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct DialogItem {
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint32_t style = 0;
    uint8_t classByte = 0;  // 0x80-0x85 for a predefined class, 0 when className is used
    std::string className;
    std::string text;
};

struct Dialog {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;       // empty: none
    std::string className;  // empty: the platform's dialog class
    std::string caption;
    uint16_t pointSize = 0;  // written only when style has DS_SETFONT
    std::string face;
    std::vector<DialogItem> items;
};

struct MenuItem {
    uint16_t flags = 0;  // MF_ options; MF_POPUP and MF_END are set by the encoder
    uint16_t id = 0;
    std::string text;
    bool popup = false;
    std::vector<MenuItem> children;
};

constexpr uint16_t MF_GRAYED = 0x0001;
constexpr uint16_t MF_DISABLED = 0x0002;
constexpr uint16_t MF_CHECKED = 0x0008;
constexpr uint16_t MF_POPUP = 0x0010;
constexpr uint16_t MF_MENUBARBREAK = 0x0020;
constexpr uint16_t MF_MENUBREAK = 0x0040;
constexpr uint16_t MF_END = 0x0080;
constexpr uint16_t MF_HELP = 0x4000;

// The predefined class byte of a class name (BUTTON 0x80 ... COMBOBOX 0x85, without
// regard to case); 0 for any other name.
uint8_t PredefinedClass(const std::string& name);

std::vector<uint8_t> EncodeDialog(const Dialog& dialog);
std::vector<uint8_t> EncodeMenu(const std::vector<MenuItem>& items);

}  // namespace rc
