// EDIT: the platform's edit control. Every change goes through this window procedure, in
// the platform's terms (positions with "\r\n" line breaks, a text limit, the modified
// flag), so that a program that subclasses the control and refuses a character, or
// hands a key to the default processing, sees exactly the platform's behaviour.
#include <QTextBlock>
#include <algorithm>
#include <cstring>

#include "platform/win/kernel/lstring.h"
#include "platform/win/user/controls/edit_widget.h"

namespace platform::user::controls {
namespace {

// An inserted text in the platform's measure: a Qt position and its platform position
// differ by one per line break before it. (The control's own text answers these itself,
// EditCore, without a copy.)
int WinLength(const QString& t) {
    return static_cast<int>(t.size() + t.count(QLatin1Char('\n')));
}

// Walks the text adding 2 for a line break and 1 for anything else. In "a\nb", 0 gives 0, 1 and 2
// both give 1 (the break), 3 gives 2, and anything larger gives the end, 3.
int QtPos(const QString& t, int w) {
    int win = 0;
    for (int q = 0; q < t.size(); ++q) {
        const int width = t[q] == QLatin1Char('\n') ? 2 : 1;
        if (w < win + width) {
            return q;  // inside a line break: before it
        }
        win += width;
    }
    return static_cast<int>(t.size());
}

bool Held(int vk) {
    return GetKeyState(vk) < 0;
}

// Positions are Qt's, with a line break as one character. The anchor is the end that stays put
// when a selection is extended and the caret the end that moves, so the anchor may be the larger;
// from and to put them in order.
struct Sel {
    int anchor;
    int caret;
    int from() const { return std::min(anchor, caret); }
    int to() const { return std::max(anchor, caret); }
    bool empty() const { return anchor == caret; }
};

Sel SelectionOf(const EditCore& edit) {
    Sel s{};
    edit.Selection(&s.anchor, &s.caret);
    return s;
}

// The platform's case of CP1252 letters (so "ÿ" and "µ" stay as they are).
QString CaseOf(DWORD style, const QString& text) {
    if (!(style & (ES_UPPERCASE | ES_LOWERCASE))) {
        return text;
    }
    std::string bytes = FromQString(text);
    const auto length = static_cast<UINT>(bytes.size());
    if (style & ES_UPPERCASE) {
        AnsiUpperBuff(bytes.data(), length);
    } else {
        AnsiLowerBuff(bytes.data(), length);
    }
    return ToQString(bytes.data(), static_cast<int>(length));
}

void Changed(HWND hwnd, EditCore& edit) {
    // Set first, so that a parent that asks EM_GETMODIFY in its handler already sees the change.
    edit.modified = true;
    Notify(hwnd, EN_UPDATE);
    Notify(hwnd, EN_CHANGE);
}

// Replaces the selection with what fits under the limit. Returns false (and tells the
// parent) when something had to be left out.
bool ReplaceSelection(HWND hwnd, EditCore& edit, QString text, bool whole) {
    const Sel s = SelectionOf(edit);
    // The selected text goes away, so its length counts as free: limit 10, 9 in use and 3 selected
    // leave 10 - (9 - 3) = 4. All these lengths are the platform's, a break counting as 2.
    const int room = edit.limit - (edit.WinLength() - (edit.WinPos(s.to()) - edit.WinPos(s.from())));
    if (!(StyleOf(hwnd) & ES_MULTILINE)) {
        text = text.left(text.indexOf(QLatin1Char('\n')) < 0 ? text.size() : text.indexOf(QLatin1Char('\n')));
    }
    text = CaseOf(StyleOf(hwnd), text);
    bool fits = true;
    if (WinLength(text) > room) {
        fits = false;
        // A typed character goes in whole or not at all, and on refusal the selection stays;
        // pasted text is cut to fit instead.
        if (whole) {
            Notify(hwnd, EN_MAXTEXT);
            return false;
        }
        // The cut does not split a line break: with room for 3, "ab\ncd" becomes "ab", with room
        // for 4 "ab\n". A negative room, possible once the limit is lowered below the present
        // length, counts as 0.
        text = text.left(QtPos(text, std::max(room, 0)));
    }
    // With nothing to insert and nothing to remove, the modified flag stays as it is and no
    // EN_CHANGE goes out. An empty text over a selection goes on and deletes it.
    if (text.isEmpty() && s.empty()) {
        if (!fits) {
            Notify(hwnd, EN_MAXTEXT);
        }
        return fits;
    }
    edit.Replace(s.from(), s.to(), text);
    Changed(hwnd, edit);
    // The notifications sent by Changed may have destroyed the control.
    if (!fits && IsWindow(hwnd)) {
        Notify(hwnd, EN_MAXTEXT);
    }
    return fits;
}

void DeleteRange(HWND hwnd, EditCore& edit, int from, int to) {
    // An empty range, as from Backspace at the start or Delete at the end of the text, sets no
    // flag and sends no notification.
    if (from >= to) {
        return;
    }
    edit.Replace(from, to, QString());
    Changed(hwnd, edit);
}

std::string SelectedText(EditCore& edit) {
    const Sel s = SelectionOf(edit);
    return WithCarriageReturns(FromQString(edit.Slice(s.from(), s.to())));
}

void Copy(HWND hwnd, EditCore& edit) {
    const Sel s = SelectionOf(edit);
    // A password field does not give its text to the clipboard; Cut refuses it as well, so that
    // nothing is deleted without having been copied.
    if (!s.empty() && !(StyleOf(hwnd) & ES_PASSWORD)) {
        CopyTextToClipboard(hwnd, SelectedText(edit));
    }
}

void Cut(HWND hwnd, EditCore& edit) {
    const Sel s = SelectionOf(edit);
    if (s.empty() || (StyleOf(hwnd) & (ES_PASSWORD | ES_READONLY))) {
        return;
    }
    // Copy reads the selection afresh, so it has to run before the deletion.
    Copy(hwnd, edit);
    DeleteRange(hwnd, edit, s.from(), s.to());
}

void Paste(HWND hwnd, EditCore& edit) {
    std::string text;
    if ((StyleOf(hwnd) & ES_READONLY) || !ClipboardText(hwnd, &text) || text.empty()) {
        return;
    }
    ReplaceSelection(hwnd, edit, WithoutCarriageReturns(ToQString(text.c_str())), false);
}

// ---------------------------------------------------------------------------------------
// Keys

int WordLeft(const EditCore& t, int q) {
    // Blanks before the caret are skipped first, then the word: in "ab cd" the caret goes from 5
    // to 3, and from 3 to 0.
    while (q > 0 && t.At(q - 1).isSpace()) {
        --q;
    }
    while (q > 0 && !t.At(q - 1).isSpace()) {
        --q;
    }
    return q;
}

int WordRight(const EditCore& t, int q) {
    const int n = t.Length();
    // Passes the rest of the word, then the blanks behind it: in "ab cd" from 0 to 3, the start of
    // the next word.
    while (q < n && !t.At(q).isSpace()) {
        ++q;
    }
    while (q < n && t.At(q).isSpace() && t.At(q) != QLatin1Char('\n')) {
        ++q;
    }
    return q;
}

int VerticalMove(const EditCore& t, int q, int lines) {
    // The column comes from the present caret and is not remembered. In "abcdef\nxy" a step down
    // from 5 has column 5 and start 7, and is held to the line's end at 9; a step back up then
    // lands at 2, not 5.
    const int column = q - t.LineStart(q);
    const int target = std::clamp(t.LineOf(q) + lines, 0, t.LineCount() - 1);
    const int start = t.StartOfLine(target);
    return std::min(start + column, t.LineEnd(start));
}

// The caret's destination for a movement key, or -1 when the key moves nothing.
int Destination(HWND hwnd, EditCore& edit, int vk, int caret) {
    const EditCore& t = edit;
    const bool multi = StyleOf(hwnd) & ES_MULTILINE;
    const bool ctrl = Held(VK_CONTROL);
    const int n = t.Length();
    switch (vk) {
        case VK_LEFT:
            return ctrl ? WordLeft(t, caret) : std::max(caret - 1, 0);
        case VK_RIGHT:
            return ctrl ? WordRight(t, caret) : std::min(caret + 1, n);
        case VK_UP:
            // In a single-line field Up and Down act as Left and Right, and the page keys do
            // nothing.
            return multi ? VerticalMove(t, caret, -1) : std::max(caret - 1, 0);
        case VK_DOWN:
            return multi ? VerticalMove(t, caret, 1) : std::min(caret + 1, n);
        case VK_PRIOR:
            return multi ? VerticalMove(t, caret, -edit.VisibleLines()) : -1;
        case VK_NEXT:
            return multi ? VerticalMove(t, caret, edit.VisibleLines()) : -1;
        case VK_HOME:
            return ctrl ? 0 : t.LineStart(caret);
        case VK_END:
            return ctrl ? n : t.LineEnd(caret);
        default:
            return -1;
    }
}

void KeyDown(HWND hwnd, EditCore& edit, int vk) {
    const Sel s = SelectionOf(edit);
    const bool shift = Held(VK_SHIFT);
    const bool readOnly = StyleOf(hwnd) & ES_READONLY;
    if (vk == VK_DELETE) {
        if (shift) {
            Cut(hwnd, edit);
        } else if (!readOnly) {
            // With no selection the range is the one character after the caret. A line break is
            // one character to Qt, so its "\r" and "\n" go together; at the end of the text the
            // range is empty.
            DeleteRange(hwnd, edit, s.from(), s.empty() ? std::min(s.caret + 1, edit.Length()) : s.to());
        }
        return;
    }
    if (vk == VK_INSERT) {
        if (shift) {
            Paste(hwnd, edit);
        } else if (Held(VK_CONTROL)) {
            Copy(hwnd, edit);
        }
        return;
    }
    const int to = Destination(hwnd, edit, vk, s.caret);
    if (to >= 0) {
        // Shift keeps the anchor and moves only the caret; without it both ends land on the
        // destination and the selection collapses.
        edit.Select(shift ? s.anchor : to, to);
    }
}

// c is unsigned so that CP1252 letters from 0x80 up do not turn negative and fall under the c <
// 0x20 test.
void Char(HWND hwnd, EditCore& edit, unsigned char c) {
    const DWORD style = StyleOf(hwnd);
    const bool multi = style & ES_MULTILINE;
    // The clipboard characters come before the read-only check because copying is allowed in a
    // read-only field; Paste and Cut make that check themselves.
    switch (c) {
        case 0x03:
            Copy(hwnd, edit);
            return;
        case 0x16:
            Paste(hwnd, edit);
            return;
        case 0x18:
            Cut(hwnd, edit);
            return;
        default:
            break;
    }
    if (style & ES_READONLY) {
        MessageBeep(0);
        return;
    }
    if (c == VK_BACK) {
        const Sel s = SelectionOf(edit);
        DeleteRange(hwnd, edit, s.empty() ? std::max(s.caret - 1, 0) : s.from(), s.to());
        return;
    }
    QString typed;
    if (c == '\r' || c == '\n') {
        if (!multi) {
            return;
        }
        typed = QStringLiteral("\n");
    } else if (c == '\t') {
        if (!multi) {
            return;
        }
        typed = QStringLiteral("\t");
    } else if (c < 0x20 || c == 0x7F) {
        return;  // the desktop reports Delete as the character 0x7F too: the key did its work
    } else {
        const char ch = static_cast<char>(c);
        typed = ToQString(&ch, 1);
    }
    if (!ReplaceSelection(hwnd, edit, typed, true)) {
        MessageBeep(0);
    }
}

// ---------------------------------------------------------------------------------------
// Messages

LRESULT GetText(EditCore& edit, WPARAM size, LPARAM lParam) {
    auto* out = reinterpret_cast<char*>(lParam);
    if (!out || size == 0) {
        return 0;
    }
    const std::string text = WithCarriageReturns(FromQString(edit.Text()));
    // size includes the terminator, so at most size - 1 bytes of text are copied: size 4 with
    // "hello" gives "hel" and returns 3.
    const std::size_t n = std::min<std::size_t>(size - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT SetText(HWND hwnd, EditCore& edit, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    edit.SetAll(WithoutCarriageReturns(ToQString(text ? text : "")));
    edit.modified = false;
    Notify(hwnd, EN_UPDATE);
    Notify(hwnd, EN_CHANGE);
    return TRUE;
}

LRESULT SetSel(EditCore& edit, LPARAM lParam) {
    const int start = static_cast<SHORT>(LOWORD(lParam));
    const int end = static_cast<SHORT>(HIWORD(lParam));
    // A start of -1 removes the selection and leaves the caret where it is.
    if (start == -1) {
        const Sel s = SelectionOf(edit);
        edit.Select(s.caret, s.caret);
        return TRUE;
    }
    // Both ends arrive as platform positions: for "a\r\nb" (length 4), 0 and 3 become Qt's 0 and
    // 2. Values past the end are held to it, and a negative end means the end of the text.
    const int last = edit.WinLength();
    const int a = edit.QtPos(std::clamp(start, 0, last));
    const int c = end < 0 ? edit.Length() : edit.QtPos(std::min(end, last));
    edit.Select(a, c);
    return TRUE;
}

LRESULT GetLine(HWND hwnd, EditCore& edit, WPARAM line, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer) {
        return 0;
    }
    WORD room;
    // The caller puts the buffer's size in its first WORD, which the text then overwrites, so it
    // is read first; memcpy is used because the buffer need not be aligned.
    std::memcpy(&room, buffer, sizeof room);
    const int start = (StyleOf(hwnd) & ES_MULTILINE) ? edit.StartOfLine(static_cast<int>(line)) : 0;
    if (start < 0) {
        return 0;
    }
    const std::string text = FromQString(edit.Slice(start, edit.LineEnd(start)));
    const std::size_t n = std::min<std::size_t>(room, text.size());
    // No terminator is added and the line break is left out; the returned count tells the caller
    // where the text stops.
    std::memcpy(buffer, text.data(), n);
    return static_cast<LRESULT>(n);
}

LRESULT LineIndex(EditCore& edit, WPARAM wParam) {
    // Taken as a signed 16-bit number, so 0xFFFF is -1 and means the line with the caret.
    const int line = static_cast<int>(static_cast<SHORT>(wParam));
    const int start = line < 0 ? edit.LineStart(SelectionOf(edit).caret) : edit.StartOfLine(line);
    return start < 0 ? -1 : edit.WinPos(start);
}

LRESULT LineLength(EditCore& edit, WPARAM wParam) {
    const int at = static_cast<int>(static_cast<SHORT>(wParam));
    // wParam is a character position, not a line number. In "ab\r\ncde", 5 is Qt position 4, on
    // the line from 3 to 6, so the answer is 3. The result needs no conversion, since within one
    // line both measures agree.
    const int q = at < 0 ? SelectionOf(edit).from() : edit.QtPos(at);
    const int start = edit.LineStart(q);
    return edit.LineEnd(start) - start;
}

LRESULT LineFromChar(EditCore& edit, WPARAM wParam) {
    const int at = static_cast<int>(static_cast<SHORT>(wParam));
    return edit.LineOf(at < 0 ? SelectionOf(edit).from() : edit.QtPos(at));
}

LRESULT EditMessage(HWND hwnd, EditCore& edit, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    *handled = true;
    const bool multi = StyleOf(hwnd) & ES_MULTILINE;
    switch (message) {
        case WM_GETTEXT:
            return GetText(edit, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return edit.WinLength();
        case WM_SETTEXT:
            return SetText(hwnd, edit, lParam);
        case WM_CHAR:
            Char(hwnd, edit, static_cast<unsigned char>(wParam));
            return 0;
        case WM_KEYDOWN:
            KeyDown(hwnd, edit, static_cast<int>(wParam));
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            return 0;  // Qt's widget never sees a key: it would type past the procedure
        case WM_CUT:
            Cut(hwnd, edit);
            return 0;
        case WM_COPY:
            Copy(hwnd, edit);
            return 0;
        case WM_PASTE:
            Paste(hwnd, edit);
            return 0;
        case WM_CLEAR: {
            const Sel s = SelectionOf(edit);
            if (!(StyleOf(hwnd) & ES_READONLY)) {
                DeleteRange(hwnd, edit, s.from(), s.to());
            }
            return 0;
        }
        case WM_GETDLGCODE: {
            // A multi-line field with ES_WANTRETURN keeps Enter; Tab and Escape stay the dialog's.
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            const bool enter = msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
                   (multi && (StyleOf(hwnd) & ES_WANTRETURN) && enter ? DLGC_WANTMESSAGE : 0);
        }
        case WM_SETFOCUS:
            Notify(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            Notify(hwnd, EN_KILLFOCUS);
            return 0;
        case EM_GETSEL: {
            const Sel s = SelectionOf(edit);
            return static_cast<LRESULT>(
                MAKELONG(static_cast<WORD>(edit.WinPos(s.from())), static_cast<WORD>(edit.WinPos(s.to()))));
        }
        case EM_SETSEL:
            return SetSel(edit, lParam);
        case EM_REPLACESEL: {
            const char* text = reinterpret_cast<const char*>(lParam);
            ReplaceSelection(hwnd, edit, WithoutCarriageReturns(ToQString(text ? text : "")), false);
            return 0;
        }
        case EM_GETMODIFY:
            return edit.modified ? TRUE : FALSE;
        case EM_SETMODIFY:
            edit.modified = wParam != 0;
            return 0;
        case EM_LIMITTEXT:
            // 0 asks for the largest limit, 65535, and larger values are held to it. Text already
            // present is not cut here; ReplaceSelection applies the limit to what comes in later.
            edit.limit = wParam == 0 ? 65535 : static_cast<int>(std::min<WPARAM>(wParam, 65535));
            return 0;
        case EM_GETLINECOUNT:
            return multi ? edit.LineCount() : 1;
        case EM_GETLINE:
            return GetLine(hwnd, edit, wParam, lParam);
        case EM_LINEINDEX:
            return multi ? LineIndex(edit, wParam) : 0;
        case EM_LINELENGTH:
            return LineLength(edit, wParam);
        case EM_LINEFROMCHAR:
            return multi ? LineFromChar(edit, wParam) : 0;
        case EM_GETFIRSTVISIBLELINE:
            return edit.FirstVisibleLine();
        case EM_SETREADONLY: {
            const DWORD style = StyleOf(hwnd);
            // Both settings have to change: Char, Cut, Paste and KeyDown look at the style bit,
            // while the Qt widget is told separately.
            SetWindowLong(hwnd, GWL_STYLE,
                          static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
            edit.SetReadOnly(wParam != 0);
            return TRUE;
        }
        case EM_CANUNDO:
        case EM_UNDO:
        case WM_UNDO:
            return FALSE;  // no undo kept
        default:
            *handled = false;
            return 0;
    }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (EditCore* edit = EditOf(hwnd)) {
        bool handled = false;
        const LRESULT r = EditMessage(hwnd, *edit, message, wParam, lParam, &handled);
        if (handled) {
            return r;
        }
    }
    return CommonControlProc(hwnd, message, wParam, lParam);
}

QWidget* MakeEdit(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    const DWORD style = static_cast<DWORD>(cs.style);
    // The name may be a resource id rather than a pointer, and reading it as a string would then
    // follow a bad address; such a control starts empty.
    const QString text =
        WithoutCarriageReturns(ToQString(cs.lpszName && !IS_INTRESOURCE(cs.lpszName) ? cs.lpszName : ""));
    if (style & ES_MULTILINE) {
        auto* edit = new MultiLineEdit(style, parent);
        edit->SetAll(text);
        AttachInput(edit->viewport(), hwnd);  // clicks reach the procedure too
        return Prepared(edit, cs);
    }
    auto* edit = new SingleLineEdit(style, parent);
    edit->SetAll(text);
    // What Qt changes on its own (the desktop's middle-button paste) counts as typing.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [hwnd, edit] { Changed(hwnd, *edit); });
    return Prepared(edit, cs);
}

}  // namespace

void RegisterEditClass() {
    RegisterBuiltinClass("EDIT", EditProc, MakeEdit, 0);
    // The class has to be registered before it can be found and given its text cursor.
    if (auto cls = FindClass("EDIT")) {
        cls->wc.hCursor = LoadCursor(0, IDC_IBEAM);
    }
}

}  // namespace platform::user::controls
