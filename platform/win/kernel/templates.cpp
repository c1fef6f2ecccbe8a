// Dialog and menu template readers (see templates.h).
#include "platform/win/kernel/templates.h"

#include <cstring>

namespace {

// The dialog style bit that says a font block follows the caption (DS_SETFONT of USER).
constexpr DWORD kSetFontStyle = 0x40;

constexpr WORD kPopup = 0x0010;
constexpr WORD kEnd = 0x0080;
constexpr int kMaxMenuDepth = 16;

// Reads little-endian fields from a byte range; every read fails past the end.
class Reader {
  public:
    // Null `bytes` is accepted: the reads test p_ first, so each fails and the template is
    // refused.
    Reader(const void* bytes, DWORD size) : p_(static_cast<const BYTE*>(bytes)), end_(p_ + size) {}

    bool Byte(BYTE& v) {
        if (p_ == nullptr || p_ >= end_) {
            return false;
        }
        v = *p_++;
        return true;
    }
    // Low byte first: the bytes 34 12 read as 0x1234. On failure `v` is untouched, but a byte may
    // already have been consumed, so a failed Reader is not to be read further.
    bool Word(WORD& v) {
        BYTE lo = 0, hi = 0;
        if (!Byte(lo) || !Byte(hi)) {
            return false;
        }
        v = static_cast<WORD>(lo | hi << 8);
        return true;
    }
    bool Short(std::int16_t& v) {
        WORD w = 0;
        if (!Word(w)) {
            return false;
        }
        v = static_cast<std::int16_t>(w);
        return true;
    }
    bool Dword(DWORD& v) {
        WORD lo = 0, hi = 0;
        if (!Word(lo) || !Word(hi)) {
            return false;
        }
        v = static_cast<DWORD>(lo) | static_cast<DWORD>(hi) << 16;
        return true;
    }
    // The search for the closing zero is limited to the bytes left, so unterminated text fails.
    // The cursor ends up past the zero, and a lone zero byte gives an empty text.
    bool Text(std::string& v) {
        const void* zero =
            p_ != nullptr && p_ < end_ ? std::memchr(p_, 0, static_cast<std::size_t>(end_ - p_)) : nullptr;
        if (zero == nullptr) {
            return false;
        }
        const auto* stop = static_cast<const BYTE*>(zero);
        v.assign(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(stop - p_));
        p_ = stop + 1;
        return true;
    }
    // A text, or the ordinal form 0xFF followed by a number, read as "#number".
    bool TextOrOrdinal(std::string& v) {
        // FF 05 00 reads as "#5".
        if (p_ != nullptr && p_ < end_ && *p_ == 0xFF) {
            ++p_;
            WORD number = 0;
            if (!Word(number)) {
                return false;
            }
            v = "#";
            v += std::to_string(number);
            return true;
        }
        return Text(v);
    }
    // Compares the count with the bytes left instead of forming p_ + count first, which could
    // point past the range. A count of 0 succeeds and empties `v`.
    bool Bytes(std::size_t count, std::vector<BYTE>& v) {
        if (p_ == nullptr || static_cast<std::size_t>(end_ - p_) < count) {
            return false;
        }
        v.assign(p_, p_ + count);
        p_ += count;
        return true;
    }
    bool AtEnd() const { return p_ == end_; }

  private:
    const BYTE* p_;
    const BYTE* end_;
};

bool ItemClass(Reader& in, std::string& name) {
    static const char* const predefined[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    // The first byte is read from a copy, because when it is below 0x80 it is also the first
    // letter of the class name and Text must still see it. Otherwise the copy, already past the
    // byte, replaces `in`: 0x83 picks entry 3, "LISTBOX".
    Reader peek = in;
    BYTE first = 0;
    if (!peek.Byte(first)) {
        return false;
    }
    if (first < 0x80) {
        return in.Text(name);
    }
    in = peek;
    name = first <= 0x85 ? predefined[first - 0x80] : "STATIC";
    return true;
}

bool Item(Reader& in, DialogItemTemplate& item) {
    BYTE count = 0;
    // The order of these reads is the stored layout, and && stops at the first one that fails.
    return in.Short(item.x) && in.Short(item.y) && in.Short(item.cx) && in.Short(item.cy) &&
           in.Word(item.id) && in.Dword(item.style) && ItemClass(in, item.className) &&
           in.TextOrOrdinal(item.text) && in.Byte(count) && in.Bytes(count, item.creationData);
}

bool MenuLevel(Reader& in, int depth, std::vector<MenuTemplateItem>& items) {
    if (depth > kMaxMenuDepth) {
        return false;
    }
    for (;;) {
        MenuTemplateItem item;
        if (!in.Word(item.flags) || ((item.flags & kPopup) == 0 && !in.Word(item.id)) ||
            !in.Text(item.text)) {
            return false;
        }
        // A pop-up's items follow its text directly and run to their own kEnd item. Only then does
        // the pop-up's own kEnd count: flags 0x0090 mean that its items are read first and then
        // this level closes too.
        if ((item.flags & kPopup) != 0 && !MenuLevel(in, depth + 1, item.items)) {
            return false;
        }
        const bool last = (item.flags & kEnd) != 0;
        items.push_back(std::move(item));
        if (last) {
            return true;
        }
    }
}

}  // namespace

bool ParseDialogTemplate(const void* bytes, DWORD size, DialogTemplate& dialog) {
    Reader in(bytes, size);
    BYTE count = 0;
    if (!in.Dword(dialog.style) || !in.Byte(count) || !in.Short(dialog.x) || !in.Short(dialog.y) ||
        !in.Short(dialog.cx) || !in.Short(dialog.cy) || !in.TextOrOrdinal(dialog.menu) ||
        !in.TextOrOrdinal(dialog.className) || !in.Text(dialog.caption)) {
        return false;
    }
    // The style alone tells whether the font block is present. Misjudging it would shift every
    // item read after it.
    dialog.hasFont = (dialog.style & kSetFontStyle) != 0;
    if (dialog.hasFont && (!in.Word(dialog.pointSize) || !in.Text(dialog.face))) {
        return false;
    }
    dialog.items.assign(count, DialogItemTemplate{});
    for (DialogItemTemplate& item : dialog.items) {
        if (!Item(in, item)) {
            return false;
        }
    }
    return true;
}

bool ParseMenuTemplate(const void* bytes, DWORD size, std::vector<MenuTemplateItem>& menu) {
    Reader in(bytes, size);
    WORD version = 0;
    WORD offset = 0;
    // Items are appended as they are read, so after a failure `menu` may hold the first part of
    // the menu.
    menu.clear();
    return in.Word(version) && in.Word(offset) && version == 0 && offset == 0 && MenuLevel(in, 0, menu);
}
