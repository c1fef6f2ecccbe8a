// The showcase's dialog template, read in a file of its own: the template reader and the
// window layer's headers each define DS_SETFONT.
#pragma once

#include <string>
#include <vector>

namespace showcase {
struct Item {
    int x, y, cx, cy, id;
    unsigned long style;
    std::string className, text;
};
struct Dialog {
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::vector<Item> items;
};
// False when the program has no such dialog resource or it is malformed.
bool LoadDialog(const char* name, Dialog& dialog);
}  // namespace showcase
