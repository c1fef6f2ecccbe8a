// Edit control operations by window: thin wrappers on the edit messages.
#include "controls/editops.h"

#include <vector>

#include "platform/win/user/controls.h"

namespace editops {

std::string Text(HWND edit) {
    const int length = GetWindowTextLength(edit);
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int n = GetWindowText(edit, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(n < 0 ? 0 : n));
}

void Selection(HWND edit, int& start, int& end) {
    const auto sel = static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0));
    start = LOWORD(sel);
    end = HIWORD(sel);
}

void Select(HWND edit, int start, int end) {
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(start, end));
}

void Caret(HWND edit, int at) {
    Select(edit, at, at);
}

void Replace(HWND edit, int from, int to, const std::string& text) {
    Select(edit, from, to);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void StepBack(HWND edit, int at) {
    if (at > 0) {
        Caret(edit, at - 1);
    }
}

void ShrinkSelection(HWND edit) {
    int start = 0;
    int end = 0;
    Selection(edit, start, end);
    Caret(edit, start);
}

char At(const std::string& text, int at) {
    return at >= 0 && at < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(at)] : '\0';
}

bool Held(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

}  // namespace editops
