// Calls on a dialog's items: check states through the button messages, numbers as texts,
// and dialog units to pixels.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/user/dialog_internal.h"

using namespace platform::user;

namespace {

// Win16 numbers of the button messages.
constexpr UINT kBmGetCheck = WM_USER + 0;
constexpr UINT kBmSetCheck = WM_USER + 1;

}  // namespace

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND button = GetDlgItem(dialog, id);
    if (!button) {
        return FALSE;
    }
    SendMessage(button, kBmSetCheck, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    // A missing control gives 0, the same as an unchecked button.
    return button ? static_cast<UINT>(SendMessage(button, kBmGetCheck, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!IsWindow(dialog) || firstId > lastId) {
        return FALSE;
    }
    // Ids without a control are skipped. With the range 10 to 13 and checkId 12, button 12 is set
    // and the others are cleared; a checkId outside the range clears the whole group.
    for (int id = firstId; id <= lastId; ++id) {
        if (const HWND button = GetDlgItem(dialog, id)) {
            SendMessage(button, kBmSetCheck, id == checkId ? 1 : 0, 0);
        }
    }
    return TRUE;
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) {
        *translated = FALSE;
    }
    char text[32] = {};
    if (!GetDlgItem(dialog, id) || GetDlgItemText(dialog, id, text, sizeof text) == 0) {
        return 0;
    }
    const char* p = text;
    while (*p == ' ') {
        ++p;
    }
    // An unsigned reading refuses a minus sign outright, so "-0" fails as well.
    if (!isSigned && *p == '-') {
        return 0;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    while (end && *end == ' ') {
        ++end;
    }
    // The number is read in 64 bits, so that the range can be checked afterwards: "4294967295" is
    // valid unsigned but too large signed.
    const bool fits = isSigned ? value >= INT32_MIN && value <= INT32_MAX : value >= 0 && value <= UINT32_MAX;
    // Refuses a text without digits, one with anything but spaces after the number, and one out of
    // range. In each case 0 is returned and *translated stays FALSE, which tells a failure from a
    // real 0.
    if (end == p || !end || *end != 0 || errno == ERANGE || !fits) {
        return 0;
    }
    if (translated) {
        *translated = TRUE;
    }
    // A negative number comes back as its bit pattern: -5 is returned as 4294967291, and the
    // caller casts it to int.
    return static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The longest text, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    if (isSigned) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", value);
    }
    return SetDlgItemText(dialog, id, text);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    if (!rect || !IsWindow(dialog)) {
        return FALSE;
    }
    int bx, by;
    // A window made from a template uses the units of its own font, any other window the system's.
    if (const auto state = DialogStateOf(dialog)) {
        bx = state->baseX;
        by = state->baseY;
    } else {
        const LONG units = GetDialogBaseUnits();
        bx = LOWORD(units);
        by = HIWORD(units);
    }
    // Each edge is scaled by itself and cut to whole pixels: 50 units at a base width of 7 give
    // 350 / 4 = 87.
    rect->left = rect->left * bx / 4;
    rect->right = rect->right * bx / 4;
    rect->top = rect->top * by / 8;
    rect->bottom = rect->bottom * by / 8;
    return TRUE;
}
