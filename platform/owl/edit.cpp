// Static and edit controls: text, transfer, and the edit messages behind TEdit's calls.
#include "platform/owl/edit.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/user/controls.h"

// Wraps the system's static and edit controls as window objects, turning each call into a
// window-text call or a message to HWindow. Text goes in through SetText, comes out through
// GetText, and Transfer uses both to move it between the control and a slot of TextLen bytes. The
// edit class builds on the static one and adds the text limit, selection, line and clipboard
// calls. Menu commands reach those calls through the response table at the end.
TStatic::TStatic(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, WORD textLen,
                 TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), TextLen(textLen) {
    // Clears the bit whatever TControl left in the style, so Tab passes over static text. The edit
    // constructor runs after this one and sets it again.
    Attr.Style &= ~WS_TABSTOP;
    EnableTransfer();
}

TStatic::TStatic(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : TControl(parent, resourceId, module), TextLen(textLen) {
    EnableTransfer();
}

LPCSTR TStatic::GetClassName() {
    return "STATIC";
}

int TStatic::GetText(LPSTR buffer, int maxChars) {
    if (!buffer || maxChars <= 0) {
        return 0;
    }
    // Emptied first, so a caller gets a valid empty string even when there is no window to read
    // from.
    buffer[0] = '\0';
    return HWindow ? GetWindowText(HWindow, buffer, maxChars) : 0;
}

void TStatic::SetText(LPCSTR text) {
    SetCaption(text);
}

int TStatic::GetTextLen() {
    return HWindow ? GetWindowTextLength(HWindow) : 0;
}

WORD TStatic::Transfer(void* buffer, WORD direction) {
    auto* text = static_cast<char*>(buffer);
    // A zero TextLen means the control has no slot in the buffer. Leaving here also keeps TextLen
    // - 1 below from going negative and becoming a huge length.
    if (TextLen == 0) {
        return 0;
    }
    if (direction == TF_GETDATA) {
        GetText(text, TextLen);
    } else if (direction == TF_SETDATA) {
        // The slot holds at most TextLen bytes: never read past them.
        std::string value(text, strnlen(text, TextLen - 1));
        // With TextLen 5 and a slot filled by "Hello" without a zero, four characters are taken
        // and the control shows "Hell".
        SetText(value.c_str());
    }
    // The slot's size is returned for any direction, even one that moves no data.
    return TextLen;
}

// ---------------------------------------------------------------------------------------

TEdit::TEdit(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
             BOOL multiline, TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLen, module) {
    Attr.Style |= WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
    if (multiline) {
        Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL;
    }
}

TEdit::TEdit(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : TStatic(parent, resourceId, textLen, module) {}

LPCSTR TEdit::GetClassName() {
    return "EDIT";
}

void TEdit::SetupWindow() {
    TStatic::SetupWindow();
    if (TextLen > 0) {
        // Needs HWindow, so it follows the base set-up. The limit leaves room for the zero: a
        // TextLen of 21 lets the user type 20 characters, which Transfer can then return uncut.
        SendMessage(HWindow, EM_LIMITTEXT, TextLen - 1, 0);
    }
}

void TEdit::Insert(LPCSTR text) {
    if (HWindow) {
        // Null becomes an empty string, which deletes the selection just as DeleteSelection does.
        SendMessage(HWindow, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    }
}

void TEdit::GetSelection(int& start, int& end) {
    const auto sel = static_cast<DWORD>(HWindow ? SendMessage(HWindow, EM_GETSEL, 0, 0) : 0);
    start = LOWORD(sel);
    end = HIWORD(sel);
}

BOOL TEdit::SetSelection(int start, int end) {
    return HWindow && SendMessage(HWindow, EM_SETSEL, 0, MAKELONG(start, end)) != 0;
}

int TEdit::GetNumLines() {
    return HWindow ? static_cast<int>(SendMessage(HWindow, EM_GETLINECOUNT, 0, 0)) : 0;
}

int TEdit::GetLineIndex(int lineNumber) {
    return HWindow ? static_cast<int>(SendMessage(HWindow, EM_LINEINDEX, lineNumber, 0)) : -1;
}

int TEdit::GetLineLength(int lineNumber) {
    if (!HWindow) {
        return 0;
    }
    const int index = lineNumber < 0 ? -1 : GetLineIndex(lineNumber);
    if (lineNumber >= 0 && index < 0) {
        return 0;
    }
    return static_cast<int>(SendMessage(HWindow, EM_LINELENGTH, static_cast<WPARAM>(index), 0));
}

// EM_GETLINE takes the buffer's size in its first word and writes no zero.
BOOL TEdit::GetLine(LPSTR buffer, int size, int lineNumber) {
    if (!buffer || size <= 0) {
        return FALSE;
    }
    buffer[0] = '\0';
    if (!HWindow || lineNumber < 0 || lineNumber >= GetNumLines()) {
        return FALSE;
    }
    const int length = GetLineLength(lineNumber);
    // A line that doesn't fit is refused whole, not cut: 9 characters fit a size of 10, but 10
    // don't, because of the zero.
    if (length >= size) {
        return FALSE;
    }
    // The extra WORD gives even an empty line space for the size that is stored at the front
    // before the call. A line of 5 gets 8 bytes and a stated room of 6.
    std::vector<char> line(static_cast<std::size_t>(length) + sizeof(WORD) + 1, '\0');
    const WORD room = static_cast<WORD>(length + 1);
    std::memcpy(line.data(), &room, sizeof room);
    const int copied = static_cast<int>(SendMessage(HWindow, EM_GETLINE, static_cast<WPARAM>(lineNumber),
                                                    reinterpret_cast<LPARAM>(line.data())));
    const int n = copied < 0 ? 0 : copied > length ? length : copied;
    std::memcpy(buffer, line.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n == length;
}

BOOL TEdit::IsModified() {
    return HWindow && SendMessage(HWindow, EM_GETMODIFY, 0, 0) != 0;
}

void TEdit::ClearModify() {
    if (HWindow) {
        SendMessage(HWindow, EM_SETMODIFY, FALSE, 0);
    }
}

void TEdit::Cut() {
    if (HWindow) {
        SendMessage(HWindow, WM_CUT, 0, 0);
    }
}

void TEdit::Copy() {
    if (HWindow) {
        SendMessage(HWindow, WM_COPY, 0, 0);
    }
}

void TEdit::Paste() {
    if (HWindow) {
        SendMessage(HWindow, WM_PASTE, 0, 0);
    }
}

void TEdit::Undo() {
    if (HWindow) {
        SendMessage(HWindow, EM_UNDO, 0, 0);
    }
}

// These handlers are virtual and the table holds member pointers, so a derived class's override is
// called through the entries below without a table entry of its own.
void TEdit::CMEditCut(TMessage&) {
    Cut();
}

void TEdit::CMEditCopy(TMessage&) {
    Copy();
}

void TEdit::CMEditPaste(TMessage&) {
    Paste();
}

void TEdit::CMEditDelete(TMessage&) {
    DeleteSelection();
}

void TEdit::CMEditClear(TMessage&) {
    Clear();
}

void TEdit::CMEditUndo(TMessage&) {
    Undo();
}

// clang-format off
DEFINE_RESPONSE_TABLE(TEdit, TStatic)
    EV_COMMAND(CM_EDITCUT, CMEditCut)
    EV_COMMAND(CM_EDITCOPY, CMEditCopy)
    EV_COMMAND(CM_EDITPASTE, CMEditPaste)
    EV_COMMAND(CM_EDITDELETE, CMEditDelete)
    EV_COMMAND(CM_EDITCLEAR, CMEditClear)
    EV_COMMAND(CM_EDITUNDO, CMEditUndo)
END_RESPONSE_TABLE
// clang-format on
