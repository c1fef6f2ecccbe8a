// DateInput and TimeInput: typing in overwrite mode through fixed positions, with the
// separators typed to jump to the next group and digits that cannot start a group turned
// into a group with a leading zero.
#include <string>

#include "controls/editops.h"
#include "controls/fmtinput.h"

using editops::At;

namespace {

// Days of month 0 to 12; February always has 29, a month outside 1 to 12 none.
constexpr int kDaysPerMonth[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int DaysIn(int month) {
    // PairAt can give up to 99, so the range test keeps the index inside the table. The 0 for
    // other months makes every day from 1 on count as too large.
    return month >= 1 && month <= 12 ? kDaysPerMonth[month] : 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The two-digit number at positions at and at + 1 (a missing digit counts as 0).
int PairAt(const std::string& text, int at) {
    const char hi = At(text, at);
    const char lo = At(text, at + 1);
    return (IsDigit(hi) ? hi - '0' : 0) * 10 + (IsDigit(lo) ? lo - '0' : 0);
}

std::string ZeroThen(char c) {
    // The braces matter: they list two characters, while parentheses would mean 48 copies of c, 48
    // being the code of '0'.
    return std::string{'0', c};
}

// Typing in both fields: the separator and the digits by position, Backspace stepping
// back, other control characters as usual, anything else refused; then the selection
// shrinks to the caret.
template <class Separator, class Digit, class Default>
void TypeFixed(TEdit& edit, TMessage& msg, char separator, Separator onSeparator, Digit onDigit, Default onDefault) {
    const auto c = static_cast<char>(msg.WParam);
    int start = 0;
    int end = 0;
    // The handlers work from the start of the selection; its end is not used.
    edit.GetSelection(start, end);
    if (c == separator) {
        onSeparator(start);
    } else if (IsDigit(c)) {
        onDigit(start);
    } else if (c == VK_BACK) {
        // Backspace is itself a control character, so it must be tested before the branch below,
        // which would let the edit control erase.
        editops::StepBack(edit, start);
    } else if (static_cast<unsigned char>(c) < 32) {
        onDefault();
    } else {
        CharRejected = 1;
    }
    // TypeDigit selects the character it means to overwrite. When the digit is refused that
    // selection is still there, and this puts the caret back at its start.
    editops::ShrinkSelection(edit);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// DateInput

DateInput::DateInput(TWindowsObject* parent, int id, int x, int y, int w, int h, WORD textLen, TModule* module)
    : BaseInput(parent, id, textLen == 9 ? "01/01/80" : "01/01/1980", x, y, w, h, textLen == 9 ? 9 : 11, FALSE,
                module) {}

// Both constructors allow two lengths, each counting the terminating zero: 9 for a two-digit year
// (8 characters) and 11 for a four-digit one (10 characters). A textLen other than 9 gives 11.
DateInput::DateInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : BaseInput(parent, resourceId, textLen == 9 ? 9 : 11, module) {}

// clang-format off
DEFINE_RESPONSE_TABLE(DateInput, BaseInput)
    EV_MESSAGE(WM_CHAR, WMChar)
END_RESPONSE_TABLE
// clang-format on

void DateInput::WMChar(TMessage& msg) {
    TypeFixed(
        *this, msg, '/', [this](int at) { TypeSlash(at); }, [this, &msg](int at) { TypeDigit(msg, at); },
        [this, &msg] { DefWndProc(msg); });
}

// The groups start at 0 (month), 3 (day) and 6 (year). A slash at the start or end of a group
// moves to the next one; after a single digit it first pads that digit. With the caret after the 1
// in 12/15/1980, it gives 01/15/1980 and the caret at 3. In the year there is no next group, so it
// is refused.
void DateInput::TypeSlash(int at) {
    const std::string text = editops::Text(HWindow);
    switch (at) {
        case 0:
        case 2:
            editops::Caret(*this, 3);
            break;
        case 1:
            editops::Replace(*this, 0, 2, ZeroThen(At(text, 0)));
            editops::Caret(*this, 3);
            break;
        case 3:
        case 5:
            editops::Caret(*this, 6);
            break;
        case 4:
            editops::Replace(*this, 3, 5, ZeroThen(At(text, 3)));
            editops::Caret(*this, 6);
            break;
        default:
            CharRejected = 1;
            break;
    }
}

// The digit replaces the character at its position when it is accepted.
void DateInput::TypeDigit(TMessage& msg, int at) {
    const auto c = static_cast<char>(msg.WParam);
    // A digit typed on a separator belongs to the group after it, so the slashes at 2 and 5 are
    // never overwritten.
    at = at == 2 ? 3 : at == 5 ? 6 : at;
    // With one character selected, the default handling of the key replaces it, which gives the
    // overwrite mode.
    SetSelection(at, at + 1);
    // Read before the change, so the tests below see the old digits next to the caret.
    const std::string text = editops::Text(HWindow);
    switch (at) {
        case 0:
            if (c == '0' || (c == '1' && At(text, 1) >= '0' && At(text, 1) <= '2')) {
                DefWndProc(msg);
            } else if (c == '1') {
                // A 1 before a digit above 2 would make a month such as 15, so the second digit
                // becomes 0. Typing 1 over 05 gives 10 with the caret at 1, ready for the second
                // digit.
                editops::Replace(*this, 0, 2, "10");
                editops::Caret(*this, 1);
            } else {
                // 2 to 9 cannot begin a month, so 5 becomes 05 and the caret goes to the end of
                // the group.
                editops::Replace(*this, 0, 2, ZeroThen(c));
                editops::Caret(*this, 2);
            }
            // The new month may be shorter than the old one, so the day is checked again on the
            // changed text.
            ResetDay();
            break;
        case 1:
            if ((At(text, 0) == '1' && c > '2') || (At(text, 0) == '0' && c == '0')) {
                CharRejected = 1;
            } else {
                DefWndProc(msg);
                ResetDay();
            }
            break;
        case 3:
            if (c <= '2') {
                DefWndProc(msg);
            } else if (c == '3') {
                // 30 exists in every month but February, where a 3 can only mean the third.
                // Elsewhere the caret stays before the second digit, so that 31 can still be
                // typed.
                const bool february = PairAt(text, 0) == 2;
                editops::Replace(*this, 3, 5, february ? "03" : "30");
                editops::Caret(*this, february ? 5 : 4);
            } else {
                editops::Replace(*this, 3, 5, ZeroThen(c));
                editops::Caret(*this, 5);
            }
            break;
        case 4: {
            // The day as it would read with the new digit: in month 04, a 1 after a 3 gives 31,
            // above the 30 days of that month, and is refused. The year plays no part, so 02/29 is
            // accepted in any year.
            const int day = (IsDigit(At(text, 3)) ? At(text, 3) - '0' : 0) * 10 + (c - '0');
            if (day == 0 || day > DaysIn(PairAt(text, 0))) {
                CharRejected = 1;
            } else {
                DefWndProc(msg);
            }
            break;
        }
        default:
            DefWndProc(msg);  // the year
            break;
    }
}

// Sets the day to 01 when the month no longer has it: 03/31 changed to month 04 becomes 04/01. The
// selection is saved and restored because Replace moves the caret, and typing must go on from
// where it was.
void DateInput::ResetDay() {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    const std::string text = editops::Text(HWindow);
    if (PairAt(text, 3) > DaysIn(PairAt(text, 0))) {
        editops::Replace(*this, 3, 5, "01");
    }
    SetSelection(start, end);
}

// ---------------------------------------------------------------------------------------
// TimeInput

namespace {
WORD TimeLength(WORD textLen) {
    // Lengths count the terminating zero: 9 for hours, minutes and seconds, 6 for hours and
    // minutes. Any other request becomes 6.
    return textLen == 9 ? 9 : 6;
}
}  // namespace

TimeInput::TimeInput(TWindowsObject* parent, int id, int x, int y, int w, int h, WORD textLen, int hours24,
                     TModule* module)
    : BaseInput(parent, id, TimeLength(textLen) == 9 ? "00:00:00" : "00:00", x, y, w, h, TimeLength(textLen),
                FALSE, module),
      Hours24(static_cast<WORD>(hours24 != 0)) {}

TimeInput::TimeInput(TWindowsObject* parent, int resourceId, WORD textLen, int hours24, TModule* module)
    : BaseInput(parent, resourceId, TimeLength(textLen), module), Hours24(static_cast<WORD>(hours24 != 0)) {}

// clang-format off
DEFINE_RESPONSE_TABLE(TimeInput, BaseInput)
    EV_MESSAGE(WM_CHAR, WMChar)
END_RESPONSE_TABLE
// clang-format on

void TimeInput::WMChar(TMessage& msg) {
    TypeFixed(
        *this, msg, ':', [this](int at) { TypeColon(at); }, [this, &msg](int at) { TypeDigit(msg, at); },
        [this, &msg] { DefWndProc(msg); });
}

// After a single hour digit the colon pads it, so 1 becomes 01. From 3 to 5 it only moves the
// caret to the seconds and leaves the minutes as they are.
void TimeInput::TypeColon(int at) {
    if (at == 0 || at == 2) {
        editops::Caret(*this, 3);
    } else if (at == 1) {
        editops::Replace(*this, 0, 2, ZeroThen(At(editops::Text(HWindow), 0)));
        editops::Caret(*this, 3);
    } else if (at <= 5) {
        editops::Caret(*this, 6);
    } else {
        CharRejected = 1;
    }
}

void TimeInput::TypeDigit(TMessage& msg, int at) {
    const auto c = static_cast<char>(msg.WParam);
    at = at == 2 ? 3 : at == 5 ? 6 : at;
    SetSelection(at, at + 1);
    const std::string text = editops::Text(HWindow);
    // The first hour digit that still allows a second one, and the largest second digit.
    const char firstLimit = Hours24 ? '2' : '1';
    // Together with firstLimit this makes 24 or 12 the highest hour that can be typed.
    const char secondLimit = Hours24 ? '4' : '2';
    switch (at) {
        case 0:
            if (c < firstLimit || (c == firstLimit && At(text, 1) <= secondLimit)) {
                DefWndProc(msg);
            } else if (c == firstLimit) {
                // In 24-hour mode, a 2 typed over 17 would read 27, so the hour becomes 20 and the
                // caret waits at its second digit. A 3 takes the branch below and gives 03.
                editops::Replace(*this, 0, 2, std::string{c, '0'});
                editops::Caret(*this, 1);
            } else {
                editops::Replace(*this, 0, 2, ZeroThen(c));
                editops::Caret(*this, 2);
            }
            break;
        case 1:
            if (At(text, 0) == firstLimit && c > secondLimit) {
                CharRejected = 1;
            } else {
                DefWndProc(msg);
            }
            break;
        case 3:
        case 6:
            if (c <= '5') {
                DefWndProc(msg);
            } else {
                // 6 to 9 cannot begin minutes or seconds. A 7 at position 3 gives 07 and puts the
                // caret at 6, past the colon, whereas a padded hour leaves it at 2, on the colon.
                editops::Replace(*this, at, at + 2, ZeroThen(c));
                editops::Caret(*this, at + 3);
            }
            break;
        default:
            // The second digit of minutes or seconds can be any digit, so there is nothing to
            // check.
            DefWndProc(msg);
            break;
    }
}
