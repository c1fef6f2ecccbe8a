// Readers of the two binary templates resources hold: the Windows 3.1 dialog template
// (DLGTEMPLATE and its DLGITEMTEMPLATE items) and the Windows 3.x menu template, as
// tools/rc writes them (resource.h). Bounds-checked: a truncated or malformed template
// is refused, never read past its size. The window layer builds dialogs and menus from
// what these return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/kernel/windef.h"

struct DialogItemTemplate {
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    DWORD style = 0;
    // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR" or "COMBOBOX" for a class byte
    // (any other byte of 0x80 or above reads as "STATIC"), else the class name given.
    std::string className;
    std::string text;  // CP1252; an ordinal text (0xFF and a number) reads as "#number"
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    DWORD style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;       // empty: none; an ordinal reads as "#number"
    std::string className;  // empty: the platform's dialog class
    std::string caption;
    bool hasFont = false;  // DS_SETFONT: the point size and face follow the caption
    WORD pointSize = 0;
    std::string face;
    std::vector<DialogItemTemplate> items;
};

// False, with `dialog` unspecified, when the bytes are not a whole template.
bool ParseDialogTemplate(const void* bytes, DWORD size, DialogTemplate& dialog);

struct MenuTemplateItem {
    WORD flags = 0;  // as stored: MF_POPUP, MF_END, MF_GRAYED, MF_CHECKED ...
    WORD id = 0;     // 0 for pop-ups, which have none
    std::string text;
    std::vector<MenuTemplateItem> items;  // a pop-up's items

    bool IsPopup() const { return (flags & 0x0010) != 0; }
    bool IsSeparator() const { return flags == 0 && id == 0 && text.empty(); }
};

// The top level of the menu, or false when the bytes are not a whole menu template
// (a level must end with an item flagged MF_END, nesting at most 16 deep).
bool ParseMenuTemplate(const void* bytes, DWORD size, std::vector<MenuTemplateItem>& menu);
