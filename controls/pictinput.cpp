// PictInput: typing against a picture mask, in overwrite mode.
#include <cstring>
#include <string>

#include "controls/editops.h"
#include "controls/tvalidat.h"
#include "platform/win/kernel/lstring.h"

namespace {

// Upper case is enough for the picture, because the constructor upper-cases its copy.
constexpr const char* kCodes = "X#A9N";

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsCode(char c) {
    // strchr also finds a string's terminating zero, so without the first test '\0' would count as
    // a code.
    return c != '\0' && std::strchr(kCodes, c) != nullptr;
}

}  // namespace

PictInput::PictInput(TWindowsObject* parent, int resourceId, LPCSTR picture, WORD textLen, TModule* module)
    : TValidatedEdit(parent, resourceId, textLen, module) {
    const std::size_t n = picture ? std::strlen(picture) : 0;
    // A null picture becomes an empty string, so Picture can always be measured and deleted.
    Picture = new char[n + 1];
    std::memcpy(Picture, picture ? picture : "", n + 1);
    AnsiUpper(Picture);
}

PictInput::~PictInput() {
    delete[] Picture;
}

int PictInput::PictureLength() const {
    return static_cast<int>(std::strlen(Picture));
}

bool PictInput::IsLiteral(int at) const {
    // False from the end of the picture on, which is what stops the skipping loop in WMChar.
    return at < PictureLength() && !IsCode(Picture[at]);
}

bool PictInput::Fits(char c, int at) const {
    if (at >= PictureLength()) {
        return false;
    }
    // Unsigned, so that accented characters (0x80 and up) pass the 0x20 test instead of comparing
    // as negative.
    const auto byte = static_cast<unsigned char>(c);
    switch (Picture[at]) {
        case '#':
            return IsDigit(c) || c == ' ';
        case '9':
            return IsDigit(c);
        case 'A':
            return IsAsciiLetter(c);
        case 'N':
            return IsAsciiLetter(c) || IsDigit(c);
        case 'X':
            return byte >= 0x20 && byte != 0x7F;
        default:
            return false;
    }
}

// clang-format off
DEFINE_RESPONSE_TABLE(PictInput, TValidatedEdit)
    EV_MESSAGE(WM_CHAR, WMChar)
END_RESPONSE_TABLE
// clang-format on

void PictInput::WMChar(TMessage& msg) {
    const auto c = static_cast<char>(msg.WParam);
    int p = 0;
    int end = 0;
    GetSelection(p, end);
    const int length = PictureLength();
    if (static_cast<unsigned char>(c) < 32) {
        if (c == VK_BACK) {
            editops::StepBack(*this, p);
        } else {
            DefWndProc(msg);
        }
    } else if (IsLiteral(p) && c == Picture[p]) {
        editops::Caret(*this, p + 1);
    } else {
        // With picture "99/99", a 5 typed at position 2 moves p to 3. Selecting 3 to 4 then makes
        // the edit control replace that character instead of inserting.
        while (IsLiteral(p)) {
            ++p;
        }
        SetSelection(p, p + 1);
        if (Fits(c, p)) {
            DefWndProc(msg);
        } else {
            // A separator typed early jumps ahead: in "99/99", '/' at position 1 is found at 2 and
            // the caret goes to 3. Code characters are excluded, since they would match the mask's
            // own codes, and the length test keeps the search inside the picture.
            const char* found = IsCode(c) || p >= length ? nullptr : std::strchr(Picture + p, c);
            if (found) {
                editops::Caret(*this, static_cast<int>(found - Picture) + 1);
            } else {
                CharRejected = 1;
            }
        }
    }
    editops::ShrinkSelection(*this);
}
