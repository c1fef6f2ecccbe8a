// Edit control operations: the text by window, the rest on TEdit's selection calls.
#include "controls/editops.h"

#include <vector>

#include "platform/owl/edit.h"

namespace editops {

std::string Text(HWND edit) {
    const int length = GetWindowTextLength(edit);
    // One extra byte holds the terminating zero that GetWindowText writes; the string is then cut
    // to the count it returns, or left empty if that is negative.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int n = GetWindowText(edit, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(n < 0 ? 0 : n));
}

void Caret(TEdit& edit, int at) {
    edit.SetSelection(at, at);
}

void Replace(TEdit& edit, int from, int to, const std::string& text) {
    // Insert writes over the current selection, so selecting the range first turns it into a
    // replacement.
    edit.SetSelection(from, to);
    edit.Insert(text.c_str());
}

void StepBack(TEdit& edit, int at) {
    if (at > 0) {
        Caret(edit, at - 1);
    }
}

void ShrinkSelection(TEdit& edit) {
    int start = 0;
    int end = 0;
    edit.GetSelection(start, end);
    Caret(edit, start);
}

char At(const std::string& text, int at) {
    return at >= 0 && at < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(at)] : '\0';
}

bool Held(int virtualKey) {
    // GetKeyState sets the high bit of its 16-bit result while the key is down, which makes the
    // value negative.
    return GetKeyState(virtualKey) < 0;
}

}  // namespace editops
