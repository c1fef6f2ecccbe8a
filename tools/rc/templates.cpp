// Encoders of the dialog and menu templates (see templates.h).
#include "tools/rc/templates.h"

#include <strings.h>

#include "tools/rc/symbols.h"

namespace rc {
namespace {

// Serializes dialog and menu descriptions into packed little-endian byte vectors. Both encoders
// append fields in template order to a local ByteWriter and hand its buffer over with Take as the
// last step. No padding or offsets are written, so a reader finds each field only by walking those
// before it, and reordering any write changes the format.
class ByteWriter {
  public:
    void Byte(uint8_t v) { bytes_.push_back(v); }
    void Word(uint16_t v) {
        Byte(static_cast<uint8_t>(v & 0xFF));
        Byte(static_cast<uint8_t>(v >> 8));
    }
    // Low word first: 0x80C00040 becomes 40 00 C0 80.
    void Dword(uint32_t v) {
        Word(static_cast<uint16_t>(v & 0xFFFF));
        Word(static_cast<uint16_t>(v >> 16));
    }
    void Text(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        Byte(0);
    }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

// Writes the tree depth first: a popup's children follow its text directly, before its next
// sibling. No item count is stored; MF_END on the last item of each level closes that level, so a
// popup in last place carries 0x0090.
void WriteMenuLevel(ByteWriter& out, const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        uint16_t flags = item.flags;
        flags |= item.popup ? MF_POPUP : 0;
        flags |= i + 1 == items.size() ? MF_END : 0;
        out.Word(flags);
        // A popup has no id field, so its text comes right after the flags.
        if (!item.popup) {
            out.Word(item.id);
        }
        out.Text(item.text);
        if (item.popup) {
            WriteMenuLevel(out, item.children);
        }
    }
}

}  // namespace

uint8_t PredefinedClass(const std::string& name) {
    static const char* const names[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    for (int i = 0; i < 6; ++i) {
        if (strcasecmp(name.c_str(), names[i]) == 0) {
            // The order of `names` is the encoding: EDIT at index 1 gives 0x81.
            return static_cast<uint8_t>(0x80 + i);
        }
    }
    return 0;
}

std::vector<uint8_t> EncodeDialog(const Dialog& dialog) {
    ByteWriter out;
    out.Dword(dialog.style);
    out.Byte(static_cast<uint8_t>(dialog.items.size()));
    // The cast keeps the bits of a negative coordinate: -1 is written as FF FF.
    out.Word(static_cast<uint16_t>(dialog.x));
    out.Word(static_cast<uint16_t>(dialog.y));
    out.Word(static_cast<uint16_t>(dialog.cx));
    out.Word(static_cast<uint16_t>(dialog.cy));
    out.Text(dialog.menu);
    out.Text(dialog.className);
    out.Text(dialog.caption);
    // The style bit alone tells a reader that the font fields are present.
    if ((dialog.style & style::DS_SETFONT) != 0) {
        out.Word(dialog.pointSize);
        out.Text(dialog.face);
    }
    for (const DialogItem& item : dialog.items) {
        out.Word(static_cast<uint16_t>(item.x));
        out.Word(static_cast<uint16_t>(item.y));
        out.Word(static_cast<uint16_t>(item.cx));
        out.Word(static_cast<uint16_t>(item.cy));
        out.Word(item.id);
        out.Dword(item.style);
        if (item.classByte != 0) {
            out.Byte(item.classByte);
        } else {
            out.Text(item.className);
        }
        out.Text(item.text);
        out.Byte(0);  // no creation data
    }
    return out.Take();
}

std::vector<uint8_t> EncodeMenu(const std::vector<MenuItem>& items) {
    ByteWriter out;
    out.Word(0);  // version
    out.Word(0);  // header size
    WriteMenuLevel(out, items);
    return out.Take();
}

}  // namespace rc
