// The formatted fields: typing sequences of the date, time and number filters as one
// table, BaseInput's deleting keys with real keys (Delete, Shift+Delete, Ctrl+Delete),
// and the paste through each field's own filter.
#include "controls/fmtinput.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/controls/field_fixture.h"

namespace {

// Checks the formatted fields from outside, by sending keys and paste commands to real edit
// windows and reading back text, selection and CharRejected. The typing table runs one sequence
// per row through TypingTest, each on a freshly opened form. BaseInputTest sets two fields side by
// side, one with a blank form and one without, to show what deleting puts back. The last two tests
// cover a paste through a filter and fields made without a template edit.
constexpr int kField = 100;    // an empty edit of the test template
constexpr int kBlanked = 102;  // an edit whose template text is "  /  /  "

// One row: `typed` is sent to a field holding `before` with the caret at `caret`; `after`,
// `caretAfter` and `rejected` are the expected outcome. `rejected` needs its own column because an
// accepted key can leave the text as it was, such as a point typed on the point.
struct TypingCase {
    const char* what;
    FieldFixture::Maker make;
    const char* before;
    int caret;
    const char* typed;
    const char* after;
    int caretAfter;
    bool rejected;
};

// The length counts the closing zero: 9 is room for the 8 characters of "01/01/80".
TEdit* Date(TWindowsObject* f) {
    return new DateInput(f, kField, 9);
}
// Length 6 gives "00:00" and 9 gives "00:00:00"; the last argument is 1 for the 24-hour clock and
// 0 for the 12-hour one.
TEdit* Time24(TWindowsObject* f) {
    return new TimeInput(f, kField, 6, 1);
}
TEdit* Seconds(TWindowsObject* f) {
    return new TimeInput(f, kField, 9, 1);
}
TEdit* Time12(TWindowsObject* f) {
    return new TimeInput(f, kField, 6, 0);
}
TEdit* SFlt(TWindowsObject* f) {
    return new SFltInput(f, kField, 20);
}
TEdit* UFlt(TWindowsObject* f) {
    return new UFltInput(f, kField, 20);
}
TEdit* SInt(TWindowsObject* f) {
    return new SIntInput(f, kField, 20);
}
TEdit* UInt(TWindowsObject* f) {
    return new UIntInput(f, kField, 20);
}

// Typing overwrites in the date and time rows, and a digit that would make an impossible value
// changes its neighbour or is refused. A 1 typed on month 01 gives 11, but on month 05 it gives
// 10, since 15 is no month. A 7 can only be a whole month, so it becomes 07 and the caret goes to
// 2, past both digits. A point typed inside a number cuts off what followed: "12.50" with the
// caret at 1 becomes "1.". A refused key leaves both text and caret unchanged.
const TypingCase kTyping[] = {
    {"month kept, day reset", Date, "02/31/80", 0, "0", "02/01/80", 1, false},
    {"slash after one month digit", Date, "12/25/80", 1, "/", "01/25/80", 3, false},
    {"slash after one day digit", Date, "12/5 /80", 4, "/", "12/05/80", 6, false},
    {"slash in the year", Date, "12/25/80", 6, "/", "12/25/80", 6, true},
    {"month 1 before 0-2", Date, "01/31/80", 0, "1", "11/01/80", 1, false},
    {"month 1 before 5 makes 10", Date, "05/01/80", 0, "1", "10/01/80", 1, false},
    {"month digit above 1", Date, "01/01/80", 0, "7", "07/01/80", 2, false},
    {"month 13 refused", Date, "12/01/80", 1, "3", "12/01/80", 1, true},
    {"month 00 refused", Date, "01/01/80", 1, "0", "01/01/80", 1, true},
    {"digit on the slash goes to the day", Date, "01/01/80", 2, "5", "01/05/80", 5, false},
    {"day 3 gives 30", Date, "03/01/80", 3, "3", "03/30/80", 4, false},
    {"day 3 in February gives 03", Date, "02/01/80", 3, "3", "02/03/80", 5, false},
    {"February day 00 refused", Date, "02/01/80", 4, "0", "02/01/80", 4, true},
    {"February day 30 refused", Date, "02/39/80", 4, "0", "02/39/80", 4, true},
    {"year", Date, "01/01/80", 5, "9", "01/01/90", 7, false},
    {"backspace erases nothing", Date, "01/01/80", 3, "\b", "01/01/80", 2, false},
    {"a letter", Date, "01/01/80", 0, "x", "01/01/80", 0, true},
    {"24 h: 2 before 0", Time24, "00:00", 0, "2", "20:00", 1, false},
    {"24 h: 2 before 5 makes 20", Time24, "05:00", 0, "2", "20:00", 1, false},
    {"24 h: 7 makes 07", Time24, "00:00", 0, "7", "07:00", 2, false},
    {"24 h: 25 refused", Time24, "20:00", 1, "5", "20:00", 1, true},
    {"24 h: 24 typed", Time24, "20:00", 1, "4", "24:00", 2, false},
    {"minutes 7 makes 07", Seconds, "00:00:00", 3, "7", "00:07:00", 6, false},
    {"colon in the minutes", Seconds, "00:00:00", 4, ":", "00:00:00", 6, false},
    {"colon in the seconds", Seconds, "00:00:00", 6, ":", "00:00:00", 6, true},
    {"colon after one hour digit", Time24, "50:00", 1, ":", "05:00", 3, false},
    {"12 h: 1 before 9 makes 10", Time12, "19:00", 0, "1", "10:00", 1, false},
    {"12 h: 2 makes 02", Time12, "00:00", 0, "2", "02:00", 2, false},
    {"12 h: 13 refused", Time12, "10:00", 1, "3", "10:00", 1, true},
    {"point where the point is", SFlt, "12.50", 2, ".", "12.50", 3, false},
    {"point before the point", SFlt, "12.50", 1, ".", "1.", 2, false},
    {"point after the point", SFlt, "12.50", 4, ".", "12.50", 4, true},
    {"point at the start", SFlt, "", 0, ".", "0.", 2, false},
    {"point after the sign", SFlt, "-5", 1, ".", "-0.", 3, false},
    {"sign at the start", SFlt, "5", 0, "-", "-5", 1, false},
    {"sign over the sign", SFlt, "-5", 0, "-", "-5", 1, false},
    {"sign elsewhere", SFlt, "5", 1, "-", "5", 1, true},
    {"unsigned: no sign", UFlt, "5", 0, "-", "5", 0, true},
    {"unsigned point", UFlt, "", 0, ".", "0.", 2, false},
    {"integer digit", UInt, "12", 2, "3", "123", 3, false},
    {"integer: no point", UInt, "12", 2, ".", "12", 2, true},
    {"signed integer sign", SInt, "12", 0, "-", "-12", 1, false},
    {"signed integer: no point", SInt, "12", 2, ".", "12", 2, true},
};

class TypingTest : public FieldFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, TypedCharactersFollowTheFormat) {
    const TypingCase& c = GetParam();
    const HWND field = OpenField(c.make);
    ASSERT_TRUE(field);
    // Equal start and end place a bare caret, with nothing selected.
    Prepare(field, c.before, c.caret, c.caret);
    // Cleared first, so that a refusal left over from an earlier case does not count for this one.
    CharRejected = 0;
    Type(field, c.typed);
    EXPECT_EQ(Text(field), c.after);
    EXPECT_EQ(Selection(field), std::make_pair(c.caretAfter, c.caretAfter));
    EXPECT_EQ(CharRejected != 0, c.rejected);
}

INSTANTIATE_TEST_SUITE_P(Formats, TypingTest, ::testing::ValuesIn(kTyping),
                         [](const ::testing::TestParamInfo<TypingCase>& info) {
                             // Test names must be unique, and two descriptions could become equal
                             // once their signs are '_'; the row's index keeps them apart, as in
                             // "a_letter_16".
                             return CaseName(info.param.what) + "_" + std::to_string(info.index);
                         });

// ---------------------------------------------------------------------------------------

class BaseInputTest : public FieldFixture {
  protected:
    // The two objects are reached through their windows afterwards, so their pointers are not
    // kept. If the form does not open, the fatal assertion keeps the test body from running.
    void SetUp() override {
        OpenFields([](TWindowsObject* f) {
            new BaseInput(f, kBlanked, 9);
            new BaseInput(f, kField, 200);
        });
        ASSERT_TRUE(form);
        blanked = GetDlgItem(form->HWindow, kBlanked);
        plain = GetDlgItem(form->HWindow, kField);
    }
    void Delete(HWND field, Qt::KeyboardModifiers mods = {}) { Key(field, Qt::Key_Delete, {}, mods); }

    HWND blanked = 0;
    HWND plain = 0;
};

TEST_F(BaseInputTest, DeletePutsTheBlankCharactersBack) {
    struct Case {
        int start;
        int end;
        const char* after;
    };
    // Deleted positions take the characters of "  /  /  " at the same places: 3 to 8 covers
    // "25/80" and gets "  /  ", so the slash survives. The empty selection 4 to 4 changes nothing.
    // The caret ends at the selection's start.
    for (const Case& c : {Case{0, 2, "  /25/80"}, Case{3, 8, "12/  /  "}, Case{4, 4, "12/25/80"}}) {
        Prepare(blanked, "12/25/80", c.start, c.end);
        Delete(blanked);
        EXPECT_EQ(Text(blanked), c.after) << c.start << "-" << c.end;
        EXPECT_EQ(Selection(blanked), std::make_pair(c.start, c.start));
    }
    Prepare(plain, "abcdef", 0, 3);
    Delete(plain);
    EXPECT_EQ(Text(plain), "def") << "an empty blank form: the selection goes";
    Prepare(plain, "abcdef", 2, 2);
    Delete(plain);
    EXPECT_EQ(Text(plain), "abcdef") << "never the character after the caret";
}

TEST_F(BaseInputTest, ShiftDeleteCutsAndPutsBlanksBack) {
    // Emptied first, so the "25" found later can only come from the cut.
    SetClipboard("");
    Prepare(blanked, "12/25/80", 3, 5);
    Delete(blanked, Qt::ShiftModifier);
    EXPECT_EQ(Clipboard(), "25");
    EXPECT_EQ(Text(blanked), "12/  /80");
    EXPECT_EQ(Selection(blanked), std::make_pair(3, 3));
}

TEST_F(BaseInputTest, CtrlDeleteClearsTheFirst128Characters) {
    // The caret stands at 5 without a selection, to show that Ctrl+Delete works from the start of
    // the text and brings the caret back to 0.
    Prepare(blanked, "12/25/80", 5, 5);
    Delete(blanked, Qt::ControlModifier);
    EXPECT_EQ(Text(blanked), "  /  /  ");
    EXPECT_EQ(Selection(blanked), std::make_pair(0, 0));
    // 130 characters, two beyond the limit: the first 128 go and "bc" stays. The field's length of
    // 200 leaves room for them.
    Prepare(plain, std::string(128, 'a') + "bc", 0, 0);
    Delete(plain, Qt::ControlModifier);
    EXPECT_EQ(Text(plain), "bc");
}

TEST_F(BaseInputTest, PasteTypesUpToTheFirstLineBreak) {
    // The paste stops at the carriage return, so "56" never reaches the field.
    SetClipboard("34\r\n56");
    Prepare(plain, "12", 2, 2);
    Key(plain, Qt::Key_Insert, {}, Qt::ShiftModifier);
    EXPECT_EQ(Text(plain), "1234");
    // The field is not prepared again: "ab" landing at the end also shows that the first paste
    // left the caret behind its last character.
    SetClipboard("ab");
    SendMessage(plain, WM_COMMAND, CM_EDITPASTE, 0);  // the edit command
    EXPECT_EQ(Text(plain), "1234ab");
}

TEST_F(FieldFixture, PasteStopsAtTheFirstCharacterTheFilterRefuses) {
    const HWND field = OpenField(UInt);
    ASSERT_TRUE(field);
    SetClipboard("12a34");
    Key(field, Qt::Key_Insert, {}, Qt::ShiftModifier);
    // The refused 'a' ends the paste; had it only been skipped, the text would be "1234".
    EXPECT_EQ(Text(field), "12");
    EXPECT_EQ(CharRejected, 1);
    Prepare(field, "", 0, 0);
    SetClipboard("7\r\n8");
    SendMessage(field, WM_COMMAND, CM_EDITPASTE, 0);
    EXPECT_EQ(Text(field), "7");
    // A line break ends the paste without counting as a refusal. The test does not reset the flag
    // after the 1 above, so the 0 has to come from the field's own code.
    EXPECT_EQ(CharRejected, 0);
}

TEST_F(FieldFixture, FreeFormsStartAtTheirFormat) {
    struct Case {
        WORD length;
        bool time;
        const char* text;
    };
    // The length chooses the format: 9 gives a two-digit year, 20 a four-digit one, and a time
    // length of 3, too short for any format, still gives "00:00".
    for (const Case& c : {Case{9, false, "01/01/80"}, Case{20, false, "01/01/1980"}, Case{9, true, "00:00:00"},
                          Case{6, true, "00:00"}, Case{3, true, "00:00"}}) {
        TEdit* field = nullptr;
        OpenFields([&](TWindowsObject* f) {
            // These constructors take a position and size instead of binding to a template edit.
            // The casts give both branches the one type that the conditional operator needs.
            field = c.time ? static_cast<TEdit*>(new TimeInput(f, 900, 10, 200, 100, 20, c.length, 1))
                           : static_cast<TEdit*>(new DateInput(f, 900, 10, 200, 100, 20, c.length));
        });
        ASSERT_TRUE(form && field->HWindow);
        EXPECT_EQ(Text(field->HWindow), c.text);
        // TextLen follows the chosen format and not the length asked for: 20 becomes 11 for
        // "01/01/1980", and 3 becomes 6 for "00:00".
        EXPECT_EQ(field->TextLen, std::string(c.text).size() + 1);
    }
}

}  // namespace
