// BaseInput's editing keys and paste, and the four number fields' typing filters.
#include "controls/fmtinput.h"

#include <algorithm>
#include <cstring>

#include "controls/editops.h"
#include "platform/win/kernel/globalmem.h"
#include "platform/win/user/controls.h"

using editops::At;
using editops::Held;

// Gives the edit fields two kinds of key handling over one shared flag. BaseInput records its text
// at set-up and afterwards refills deleted positions from that record, so set-up must run before
// the deleting keys have anything to put back. NumericInput sorts each typed character into pass
// on, handle specially or refuse. Both send a paste through PasteTyped, which clears CharRejected,
// feeds the characters to the window as WM_CHAR and watches the flag that the filters raise. Since
// the flag is global, it tells only of the latest refusal, whichever field made it.
WORD CharRejected = 0;

namespace {

// Limits the copy made in SetupWindow; the array there gets one byte more for the terminating
// zero.
constexpr int kBlankMax = 127;   // characters of BlankText
constexpr int kClearSpan = 128;  // characters Ctrl+Delete replaces

// The clipboard's text up to its first carriage return; the clipboard is closed at once,
// before any character reaches a filter (whose handler might open a message box).
std::string ClipboardLine(HWND hwnd) {
    std::string text;
    if (!OpenClipboard(hwnd)) {
        return text;
    }
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            const std::size_t room = GlobalSize(data);
            // The length is bounded by the size of the memory block, so clipboard data without a
            // terminating zero is not read past its end.
            text.assign(bytes, strnlen(bytes, room));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    const std::size_t cr = text.find('\r');
    return cr == std::string::npos ? text : text.substr(0, cr);
}

}  // namespace

void PasteTyped(HWND hwnd) {
    CharRejected = 0;
    const std::string text = ClipboardLine(hwnd);
    for (char c : text) {
        // Both conditions are checked anew before each character, because the handler of the
        // previous one may have destroyed the window or raised CharRejected. Characters accepted
        // before a refusal stay in the field.
        if (!IsWindow(hwnd) || CharRejected) {
            break;
        }
        // The cast to unsigned char keeps codes above 127, such as accented letters, from being
        // sign-extended into a huge WPARAM.
        SendMessage(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

// ---------------------------------------------------------------------------------------
// BaseInput

BaseInput::BaseInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
                     BOOL multiline, TModule* module)
    : TEdit(parent, id, text, x, y, w, h, textLen, multiline, module) {}

BaseInput::BaseInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : TEdit(parent, resourceId, textLen, module) {}

BaseInput::~BaseInput() {
    delete[] BlankText;
}

void BaseInput::SetupWindow() {
    TEdit::SetupWindow();
    const std::string text = editops::Text(HWindow);
    // Without a line break find_first_of gives npos, and the minimum then falls back to kBlankMax,
    // so one expression covers both limits.
    const std::string first = text.substr(0, std::min(text.find_first_of("\r\n"), std::size_t{kBlankMax}));
    // Releasing the old copy first lets set-up run again without a leak; on the first run the
    // pointer is null, which delete[] accepts.
    delete[] BlankText;
    BlankText = new char[first.size() + 1];
    std::memcpy(BlankText, first.c_str(), first.size() + 1);
}

// Both ends are brought inside BlankText, so positions past it give fewer characters or none. With
// "01/01/80" (8 characters), 3 to 5 gives "01", 6 to 20 gives "80" and 10 to 12 gives an empty
// string. Limiting the start first also keeps clamp's lower bound from exceeding its upper one.
std::string BaseInput::BlanksOf(int start, int end) const {
    const std::string blank = BlankText ? BlankText : "";
    const int from = std::min(start, static_cast<int>(blank.size()));
    const int to = std::clamp(end, from, static_cast<int>(blank.size()));
    return blank.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// The selected characters are overwritten by those of the same positions in the blank form, so
// later characters keep their places: with blank "00:00:00", deleting 3 to 5 of "12:34:56" leaves
// "12:00:56".
void BaseInput::DeleteToBlanks() {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    if (start == end) {
        return;  // Delete never removes the character after the caret
    }
    editops::Replace(*this, start, end, BlanksOf(start, end));
    editops::Caret(*this, start);
}

void BaseInput::CutToBlanks() {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    // Taken before Cut, while start and end still describe the selection; the cut closes the gap
    // and Insert then reopens it with the blanks.
    const std::string blanks = BlanksOf(start, end);
    Cut();
    Insert(blanks.c_str());
    editops::Caret(*this, start);
}

void BaseInput::ClearToBlank() {
    SetSelection(0, kClearSpan);
    Insert(BlankText ? BlankText : "");
    editops::Caret(*this, 0);
}

// clang-format off
DEFINE_RESPONSE_TABLE(BaseInput, TEdit)
    EV_MESSAGE(WM_KEYDOWN, WMKeyDown)
    EV_MESSAGE(WM_KEYUP, WMKeyUp)
    EV_COMMAND(CM_EDITCUT, CMEditCut)
    EV_COMMAND(CM_EDITDELETE, CMEditDelete)
    EV_COMMAND(CM_EDITCLEAR, CMEditClear)
    EV_COMMAND(CM_EDITPASTE, CMEditPaste)
END_RESPONSE_TABLE
// clang-format on

void BaseInput::WMKeyDown(TMessage& msg) {
    // Shift is tested before Ctrl, so Delete with both held cuts. The keys handled here are not
    // passed on, otherwise the edit control would also do its own paste or deletion on the raw
    // text.
    const bool shift = Held(VK_SHIFT);
    const bool ctrl = Held(VK_CONTROL);
    if (msg.WParam == VK_INSERT && shift) {
        PasteTyped(HWindow);
    } else if (msg.WParam == VK_DELETE && shift) {
        CutToBlanks();
    } else if (msg.WParam == VK_DELETE && ctrl) {
        ClearToBlank();
    } else if (msg.WParam == VK_DELETE) {
        DeleteToBlanks();
    } else {
        DefWndProc(msg);
    }
}

void BaseInput::WMKeyUp(TMessage& msg) {
    if (msg.WParam == VK_DELETE && !Held(VK_SHIFT) && !Held(VK_CONTROL)) {
        return;
    }
    DefWndProc(msg);
}

void BaseInput::CMEditCut(TMessage&) {
    CutToBlanks();
}

void BaseInput::CMEditDelete(TMessage&) {
    CutToBlanks();
}

void BaseInput::CMEditClear(TMessage&) {
    ClearToBlank();
}

void BaseInput::CMEditPaste(TMessage&) {
    PasteTyped(HWindow);
}

// ---------------------------------------------------------------------------------------
// Numbers

NumericInput::NumericInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
                           WORD textLen, bool sign, bool point, TModule* module)
    : TEdit(parent, id, text, x, y, w, h, textLen, FALSE, module), sign_(sign), point_(point) {}

NumericInput::NumericInput(TWindowsObject* parent, int resourceId, WORD textLen, bool sign, bool point,
                           TModule* module)
    : TEdit(parent, resourceId, textLen, module), sign_(sign), point_(point) {}

// clang-format off
DEFINE_RESPONSE_TABLE(NumericInput, TEdit)
    EV_MESSAGE(WM_CHAR, WMChar)
    EV_MESSAGE(WM_KEYDOWN, WMKeyDown)
    EV_MESSAGE(WM_KEYUP, WMKeyUp)
    EV_COMMAND(CM_EDITPASTE, CMEditPaste)
END_RESPONSE_TABLE
// clang-format on

void NumericInput::WMChar(TMessage& msg) {
    // Codes below 32 pass because Backspace and other control keys also arrive as WM_CHAR. A
    // refused character is simply not passed on, so the text stays as it was, and CharRejected
    // tells a running paste to stop.
    const auto c = static_cast<unsigned char>(msg.WParam);
    if (c < 32 || (c >= '0' && c <= '9')) {
        DefWndProc(msg);
    } else if (c == '-' && sign_) {
        TypeSign(msg);
    } else if (c == '.' && point_) {
        TypePoint();
    } else {
        CharRejected = 1;
    }
}

// The sign goes only at the start; typed over an existing sign it replaces it.
void NumericInput::TypeSign(TMessage& msg) {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    const std::string text = editops::Text(HWindow);
    if (start != 0) {
        CharRejected = 1;
    } else if (At(text, 0) != '-') {
        DefWndProc(msg);
    } else {
        // With only a caret at 0 the old sign is the one character replaced, so "-12" stays "-12"
        // and the caret moves behind the sign. With a selection from 0 the whole selection gives
        // way: all of "-12" selected becomes "-".
        editops::Replace(*this, 0, end == 0 ? 1 : end, "-");
        editops::Caret(*this, 1);
    }
}

// One point: typed where the point is, the caret steps over it; typed before it (or with
// none), the rest of the number gives way to it ("0." at the very start).
void NumericInput::TypePoint() {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    const std::string text = editops::Text(HWindow);
    const std::size_t point = text.find('.');
    // Examples with "12.5", whose point is at 2: with the caret at 3 the key is refused, at 2 the
    // caret moves to 3, and at 1 everything from there on is replaced, leaving "1.".
    if (point != std::string::npos && static_cast<int>(point) < start) {
        CharRejected = 1;
    } else if (point != std::string::npos && static_cast<int>(point) == start) {
        editops::Caret(*this, start + 1);
    } else {
        // A point right after a minus sign also counts as leading, so typing it in "-5" with the
        // caret at 1 gives "-0.".
        const bool leading = start == 0 || (start == 1 && At(text, 0) == '-');
        editops::Replace(*this, start, static_cast<int>(text.size()), leading ? "0." : ".");
    }
}

void NumericInput::WMKeyDown(TMessage& msg) {
    // Returning without the default handling keeps the edit control from inserting the clipboard
    // text directly, past WMChar.
    if (msg.WParam == VK_INSERT && Held(VK_SHIFT)) {
        PasteTyped(HWindow);
        return;
    }
    DefWndProc(msg);
}

void NumericInput::WMKeyUp(TMessage& msg) {
    if (msg.WParam == VK_INSERT && Held(VK_SHIFT)) {
        return;
    }
    DefWndProc(msg);
}

void NumericInput::CMEditPaste(TMessage&) {
    PasteTyped(HWindow);
}

// Neither sign nor point: pasting "12.5" into an empty field stops at the point and leaves "12".
UIntInput::UIntInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
                     TModule* module)
    : NumericInput(parent, id, text, x, y, w, h, textLen, false, false, module) {}
UIntInput::UIntInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : NumericInput(parent, resourceId, textLen, false, false, module) {}

// Sign without point: "-7.5" pasted into an empty field leaves "-7".
SIntInput::SIntInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
                     TModule* module)
    : NumericInput(parent, id, text, x, y, w, h, textLen, true, false, module) {}
SIntInput::SIntInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : NumericInput(parent, resourceId, textLen, true, false, module) {}

// Point without sign: a paste of "-3" is refused at its first character and inserts nothing.
UFltInput::UFltInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
                     TModule* module)
    : NumericInput(parent, id, text, x, y, w, h, textLen, false, true, module) {}
UFltInput::UFltInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : NumericInput(parent, resourceId, textLen, false, true, module) {}

// With both flags set, WMChar can reach TypeSign as well as TypePoint.
SFltInput::SFltInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
                     TModule* module)
    : NumericInput(parent, id, text, x, y, w, h, textLen, true, true, module) {}
SFltInput::SFltInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : NumericInput(parent, resourceId, textLen, true, true, module) {}
