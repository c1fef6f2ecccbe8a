// EDIT: typing through the program's handlers, the selection, the limit, the modified
// flag, lines of a multi-line edit and the clipboard commands.
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <cstring>

#include <QPlainTextEdit>
#include <QTextBlock>

#include "controls_support.h"

namespace {

using testing_win::ControlsFixture;

// The tests build EDIT controls under the fixture's parent window, drive them with sent messages
// or with Qt key and mouse events, and read the result back through messages. The fixture's
// helpers act on the handle that Make stored last, so Make has to run before them. A sent message
// has taken effect when the call returns, while Qt input also needs the message queue pumped. This
// variable holds the procedure that the subclassing handlers forward to; it is shared, so a test
// that subclasses sets it again for its own control.
WNDPROC gEditDefault = nullptr;

// A program's subclass that takes digits only, as a numeric field does.
LRESULT DigitsOnly(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The test is for letters, so '4' and Backspace (character 8) both go on to the control.
    if (message == WM_CHAR && std::isalpha(static_cast<int>(wParam))) {
        // Answering without forwarding means the control never sees the character: text, caret and
        // modified flag stay as they were.
        return 0;
    }
    return CallWindowProc(gEditDefault, hwnd, message, wParam, lParam);
}

class EditTest : public ControlsFixture {
  protected:
    HWND Make(DWORD style, const char* text = "") {
        edit = Control("EDIT", text, WS_BORDER | style, 100, {10, 10, 210, style & ES_MULTILINE ? 110 : 34});
        return edit;
    }
    std::string Text() {
        // The size passed on includes the terminator, so up to 511 characters can be compared.
        char buffer[512] = {};
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }
    std::pair<int, int> Sel() {
        // The answer packs the start in the low word and the end in the high word, so positions
        // must fit in 16 bits.
        const auto r = static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0));
        return {LOWORD(r), HIWORD(r)};
    }
    // Both ends travel in lParam, start low and end high. An end of -1 becomes 0xFFFF, which the
    // clipboard test uses to select the whole text.
    void SetSel(int start, int end) { SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(start, end)); }
    void Chars(const char* text) {
        for (; *text; ++text) {
            // Without the cast through unsigned char, a byte such as 0xE9 would be sign-extended
            // where char is signed and arrive as a huge character code.
            SendMessage(edit, WM_CHAR, static_cast<unsigned char>(*text), 1);
        }
    }
    // This sends the key message alone. No WM_CHAR is made from it, so any change in the text
    // comes from the key itself.
    void KeyDown(int vk) { SendMessage(edit, WM_KEYDOWN, static_cast<WPARAM>(vk), 1); }
    BOOL Modified() { return static_cast<BOOL>(SendMessage(edit, EM_GETMODIFY, 0, 0)); }

    HWND edit = 0;
};

TEST_F(EditTest, AProgramHandlerThatRefusesALetterLetsTheDigitThrough) {
    Make(0);
    // The old procedure has to be stored before the next message reaches DigitsOnly, which
    // forwards through it.
    gEditDefault = SubclassWindow(edit, DigitsOnly);
    SetFocus(edit);
    Key(edit, Qt::Key_A, "a");
    Key(edit, Qt::Key_4, "4");
    Key(edit, Qt::Key_B, "b");
    Key(edit, Qt::Key_2, "2");
    EXPECT_EQ(Text(), "42");
    EXPECT_EQ(Sel(), std::make_pair(2, 2));
    EXPECT_TRUE(Modified());
    Key(edit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(Text(), "4") << "Backspace is a character the handler passes on";
    Key(edit, Qt::Key_7, "7", Qt::AltModifier);
    EXPECT_EQ(Text(), "4") << "Alt with a key types nothing";
}

TEST_F(EditTest, TypingReplacesTheSelectionAndStopsAtTheLimit) {
    Make(0, "abcdef");
    SetSel(1, 4);
    // Dropping the notes made so far leaves just those of the typed character for the check below.
    notes.clear();
    Chars("X");
    EXPECT_EQ(Text(), "aXef");
    EXPECT_EQ(Codes(100), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    // The text holds four characters, so with a limit of 5 the Y still fits and the Z does not.
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    Chars("YZ");
    EXPECT_EQ(Text(), "aXYef") << "the character beyond the limit is dropped";
    // The Y adds its own notifications first, so the refusal of the Z is looked for at the end.
    EXPECT_EQ(Codes(100).back(), EN_MAXTEXT);
    // The text is at its limit of 5, but replacing two characters by one gives 5 - 2 + 1 = 4.
    SetSel(0, 2);
    Chars("Q");
    EXPECT_EQ(Text(), "QYef") << "a selection makes room";
}

TEST_F(EditTest, ReplaceSelAtTheCaretSetsTheModifiedFlagAndSetTextClearsIt) {
    Make(ES_MULTILINE | ES_WANTRETURN);
    SetWindowText(edit, "Dupont Jean");
    EXPECT_FALSE(Modified());
    SetSel(0, 0);
    // The inserted text is 11 letters and spaces plus a two-character break, which puts the caret
    // at 13.
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("Martin Paul\r\n"));
    EXPECT_EQ(Text(), "Martin Paul\r\nDupont Jean");
    EXPECT_EQ(Sel(), std::make_pair(13, 13)) << "the caret goes after the insertion";
    EXPECT_TRUE(Modified());
    SetWindowText(edit, "autre");
    EXPECT_FALSE(Modified());
    SendMessage(edit, EM_SETMODIFY, TRUE, 0);
    EXPECT_TRUE(Modified());
}

TEST_F(EditTest, MultiLineTextIsReadLineByLine) {
    Make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, "Delon Alain\r\nGabin Jean\r\n");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3) << "the final break opens an empty last line";
    char line[32];
    const WORD room = 20;
    // EM_GETLINE reads the buffer's size from its first word and then writes the line over it, so
    // the size is stored again before the next call.
    std::memcpy(line, &room, sizeof room);
    const LRESULT n = SendMessage(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line));
    // The copied line has no terminator; the returned count is what bounds it.
    EXPECT_EQ(std::string(line, static_cast<std::size_t>(n)), "Gabin Jean");
    std::memcpy(line, &room, sizeof room);
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 0);
    std::memcpy(line, &room, sizeof room);
    EXPECT_EQ(SendMessage(edit, EM_GETLINE, 7, reinterpret_cast<LPARAM>(line)), 0) << "no such line";

    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 13) << "a line break counts two characters";
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 5, 0), -1);
    EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 13, 0), 10);
    EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, 15, 0), 1);
    EXPECT_EQ(GetWindowTextLength(edit), 25);

    SetSel(11, 11);
    Chars("\r");
    EXPECT_EQ(Text(), "Delon Alain\r\n\r\nGabin Jean\r\n") << "Enter breaks the line";
    // Position 13 is the start of the new empty line, so Backspace has to take both characters at
    // 11 and 12.
    SetSel(13, 13);
    Chars("\b");
    EXPECT_EQ(Text(), "Delon Alain\r\nGabin Jean\r\n") << "Backspace removes a whole break";
}

// The several-line control answers line and position messages from its document's lines,
// without a copy of its text: every answer must be what the text itself says.
TEST_F(EditTest, LineAndPositionAnswersFollowTheText) {
    const std::string text = "Delon\r\n\r\nGabin J\xE9r\xF4me\r\nx\r\n\r\nfin";
    Make(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, text.c_str());
    std::vector<int> starts = {0};  // platform positions of the lines
    // The search resumes after both characters of a break, so two breaks in a row give two starts.
    // The starts come out as 0, 7, 9, 23, 26 and 28, in a text of 31 characters.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        starts.push_back(static_cast<int>(at) + 2);
    }
    const int length = static_cast<int>(text.size());
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), static_cast<LRESULT>(starts.size()));
    // The bound is inclusive because the position after the last character is a valid caret place.
    for (int w = 0; w <= length; ++w) {
        // The first start beyond w belongs to the next line. For w = 8 that is 9, at index 2, so
        // the line is 1.
        const int line =
            static_cast<int>(std::upper_bound(starts.begin(), starts.end(), w) - starts.begin()) - 1;
        const int end = line + 1 < static_cast<int>(starts.size()) ? starts[line + 1] - 2 : length;
        const int snapped = std::min(w, end);  // inside a break: before it
        SCOPED_TRACE(w);
        EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, w, 0), line);
        EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, w, 0), end - starts[line]);
        SetSel(w, w);
        EXPECT_EQ(Sel(), std::make_pair(snapped, snapped));
    }
    for (std::size_t line = 0; line < starts.size(); ++line) {
        EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, line, 0), starts[line]);
    }
    SetSel(starts[2] + 2, starts[2] + 2);
    KeyDown(VK_DOWN);
    EXPECT_EQ(Sel(), std::make_pair(starts[3] + 1, starts[3] + 1)) << "down to the end of a shorter line";
    KeyDown(VK_UP);
    KeyDown(VK_UP);
    EXPECT_EQ(Sel(), std::make_pair(starts[1], starts[1])) << "an empty line";
}

TEST_F(EditTest, KeysMoveTheCaretAndDeleteWithoutTypingAnything) {
    Make(0, "abcd");
    SetSel(2, 2);
    KeyDown(VK_DELETE);
    EXPECT_EQ(Text(), "abd");
    KeyDown(VK_HOME);
    EXPECT_EQ(Sel(), std::make_pair(0, 0));
    // End puts the caret at 3 in "abd", and Left brings it to 2.
    KeyDown(VK_END);
    KeyDown(VK_LEFT);
    EXPECT_EQ(Sel(), std::make_pair(2, 2));
    SetFocus(edit);
    Key(edit, Qt::Key_Left, {}, Qt::ShiftModifier);
    EXPECT_EQ(Sel(), std::make_pair(1, 2)) << "Shift extends the selection";
    KeyDown(VK_DELETE);
    EXPECT_EQ(Text(), "ad");
    Chars("\r");
    EXPECT_EQ(Text(), "ad") << "a single-line field takes no line break";
}

TEST_F(EditTest, UppercaseFieldsConvertWhatIsTyped) {
    Make(ES_UPPERCASE);
    // The literal is split because f is a hexadecimal digit and would be read as part of the
    // escape before it.
    Chars(
        "r\xe9"
        "f\xb5\x9c");
    EXPECT_EQ(Text(),
              "R\xc9"
              "F\xb5\x8c")
        << "the platform's upper case: \xb5 has none";
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboardInCp1252) {
    Make(0, "caf\xe9 cr\xe8me");
    SetSel(0, 4);
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_FALSE(Modified()) << "copying changes nothing";
    ASSERT_TRUE(OpenClipboard(frame));
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // The handle stays the clipboard's property, so it is unlocked after reading but not freed.
    const HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, 0);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "caf\xe9");
    GlobalUnlock(data);
    // The clipboard has one opener at a time, so it must be closed before the control can cut into
    // it.
    EXPECT_TRUE(CloseClipboard());

    SetSel(4, 10);
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(), "caf\xe9");
    EXPECT_TRUE(Modified());
    // Setting the text also clears the modified flag, so the check after the paste shows the
    // paste's own effect.
    SetWindowText(edit, "");
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), " cr\xe8me");
    EXPECT_TRUE(Modified()) << "pasting marks the field changed";
    SetSel(0, -1);
    SendMessage(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(), "");
}

TEST_F(EditTest, PasteIntoASingleLineStopsAtTheLineBreakAndTheLimit) {
    testing_win::Pump();
    ASSERT_TRUE(OpenClipboard(frame));
    EmptyClipboard();
    // The text needs 11 bytes with its terminator. Once SetClipboardData accepts the block, the
    // clipboard owns it and the test must not free it.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 32);
    std::strcpy(static_cast<char*>(GlobalLock(block)), "12345\r\n678");
    GlobalUnlock(block);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());

    Make(0);
    SendMessage(edit, EM_LIMITTEXT, 4, 0);
    SendMessage(edit, WM_PASTE, 0, 0);
    // The line break would stop the paste after five characters; the limit of 4 stops it sooner.
    EXPECT_EQ(Text(), "1234");

    const HWND multi = Control("EDIT", "", ES_MULTILINE, 101, {10, 50, 200, 150});
    SendMessage(multi, WM_PASTE, 0, 0);
    char text[32] = {};
    GetWindowText(multi, text, sizeof text);
    EXPECT_STREQ(text, "12345\r\n678");
}

TEST_F(EditTest, ShiftDeleteCutsCtrlInsertCopiesAndShiftInsertPastes) {
    Make(0, "12345");
    SetFocus(edit);
    SetSel(1, 3);
    Key(edit, Qt::Key_Insert, {}, Qt::ControlModifier);
    EXPECT_EQ(Text(), "12345");
    EXPECT_FALSE(Modified());
    // Cutting "45" replaces the "23" copied before, so the later paste shows which one the
    // clipboard holds.
    SetSel(3, 5);
    Key(edit, Qt::Key_Delete, {}, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "123");
    EXPECT_TRUE(Modified());
    SetSel(0, 0);
    Key(edit, Qt::Key_Insert, {}, Qt::ShiftModifier);
    EXPECT_EQ(Text(), "45123") << "the cut text comes back at the caret";
    Key(edit, Qt::Key_Delete, "\x7f");
    EXPECT_EQ(Text(), "4523") << "plain Delete removes the character after the caret, and types nothing";
}

TEST_F(EditTest, AClickInAMultiLineEditReachesTheProcedureAndPlacesTheCaret) {
    Make(ES_MULTILINE, "premier\r\nsecond");
    std::vector<UINT> seen;
    // A lambda with captures cannot become a window procedure, so the handler reaches the local
    // vector through a static pointer.
    static std::vector<UINT>* gSeen = nullptr;
    gSeen = &seen;
    gEditDefault = SubclassWindow(edit, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_LBUTTONDOWN && gSeen) {
            gSeen->push_back(m);
        }
        return CallWindowProc(gEditDefault, h, m, w, l);
    });
    auto* widget = qobject_cast<QPlainTextEdit*>(platform::user::ClientWidget(edit));
    ASSERT_NE(widget, nullptr);
    QWidget* viewport = widget->viewport();
    QTextCursor secondLine(widget->document());
    // Qt counts a line break as one position and the platform as two: the second line starts at 8
    // here and at 9 in Sel.
    secondLine.setPosition(8);  // "premier" and its break
    const QPoint at(2, widget->cursorRect(secondLine).center().y());
    // The events go to the viewport, the child widget in which a QPlainTextEdit receives its mouse
    // input.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QCoreApplication::sendEvent(viewport, &release);
    testing_win::Pump();
    // The handler stays installed until the window is destroyed, after the vector has gone out of
    // scope.
    gSeen = nullptr;
    EXPECT_EQ(seen, std::vector<UINT>{WM_LBUTTONDOWN});
    EXPECT_EQ(Sel(), std::make_pair(9, 9)) << "the start of the second line";
}

TEST_F(EditTest, OnlyAMultiLineFieldThatWantsEnterTakesItFromTheDialog) {
    MSG enter{0, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}, 0};
    MSG tab{0, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}, 0};
    const auto code = [](HWND h, MSG* m) {
        // Passing the message in lParam lets the control answer for that key, so Enter and Tab can
        // get different answers.
        return SendMessage(h, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(m));
    };
    const HWND single = Make(0);
    const HWND plain = Control("EDIT", "", ES_MULTILINE, 101, {10, 40, 200, 90});
    const HWND wants = Control("EDIT", "", ES_MULTILINE | ES_WANTRETURN, 102, {10, 100, 200, 150});
    EXPECT_FALSE(code(single, &enter) & DLGC_WANTMESSAGE);
    EXPECT_FALSE(code(plain, &enter) & DLGC_WANTMESSAGE);
    EXPECT_TRUE(code(wants, &enter) & DLGC_WANTMESSAGE);
    EXPECT_FALSE(code(wants, &tab) & DLGC_WANTMESSAGE);
    EXPECT_TRUE(code(single, nullptr) & DLGC_HASSETSEL);
}

TEST(ClipboardTest, OneOpenerAtATimeAndNoDataWhenClosed) {
    // No fixture creates a window here, so the application is set up explicitly.
    platform::user::EnsureApplication();
    EXPECT_FALSE(CloseClipboard()) << "not open";
    EXPECT_FALSE(EmptyClipboard());
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_FALSE(OpenClipboard(0)) << "already open";
    EXPECT_EQ(SetClipboardData(CF_BITMAP, 0), 0);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0) << "closed";
}

}  // namespace
