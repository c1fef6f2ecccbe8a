// PictInput: typing against a picture in overwrite mode, as one table: codes, literals
// skipped and never inserted, separators jumping to their group, Backspace not erasing.
#include <gtest/gtest.h>

#include <string>

#include "controls/tvalidat.h"
#include "tests/controls/field_fixture.h"

namespace {

// Turns each row of a table into a test of its own: a PictInput is made with the row's picture,
// given a text and a caret, and typed into, then its text, caret and CharRejected are compared
// with the row. CharRejected is a global shared by the rows. A separate test checks that the field
// keeps its own copy of the picture.
struct PictureCase {
    const char* what;
    const char* picture;
    const char* before;
    int caret;
    const char* typed;
    const char* after;
    int caretAfter;
    bool rejected;  // CharRejected after the last character
};

// In the first row 1 and 2 overwrite places 0 and 1, the dash moves the caret from 2 to 3, and 3
// overwrites place 3: '12-30' with the caret at 4. In an empty field the dash is not stored, which
// leaves '123'.
const PictureCase kPictures[] = {
    {"digits over a stored value", "##-##", "00-00", 0, "12-3", "12-30", 4, false},
    {"the literal is skipped in an empty field", "##-##", "", 0, "12-3", "123", 3, false},
    {"the separator jumps to its group", "##-##", "00-00", 0, "-", "00-00", 3, false},
    {"a lower-case x is refused", "##-##", "00-00", 0, "x", "00-00", 0, true},
    {"a code character is refused", "##-##", "00-00", 0, "#", "00-00", 0, true},
    {"backspace never erases", "##-##", "12-30", 3, "\b", "12-30", 2, false},
    {"beyond the picture", "##", "12", 2, "3", "12", 2, true},
    {"letters, digits, anything", "A9N", "", 0, "a1b", "a1b", 3, false},
    {"a digit where a letter goes", "A9N", "", 0, "1", "", 0, true},
    {"lower-case codes act as codes", "xx", "", 0, "\xE9!", "\xE9!", 2, false},
    {"a date's blanks take digits", "##########", "05 03 1995", 2, "7", "05703 1995", 3, false},
    {"a blank fits #", "##########", "05 03 1995", 0, " ", " 5 03 1995", 1, false},
};

class PictureTest : public FieldFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, TypingFollowsThePicture) {
    const PictureCase& c = GetParam();
    const HWND field = OpenField([&c](TWindowsObject* f) { return new PictInput(f, 100, c.picture, 11); });
    ASSERT_TRUE(field);
    Prepare(field, c.before, c.caret, c.caret);
    // Cleared first, or a refusal in an earlier row would count here.
    CharRejected = 0;
    Type(field, c.typed);
    EXPECT_EQ(Text(field), c.after);
    EXPECT_EQ(Selection(field), std::make_pair(c.caretAfter, c.caretAfter));
    EXPECT_EQ(CharRejected != 0, c.rejected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return CaseName(info.param.what);
                         });

TEST_F(FieldFixture, ThePictureIsAnUpperCasedCopy) {
    char picture[] = "a9nx";
    PictInput* field = nullptr;
    OpenFields([&](TWindowsObject* f) { field = new PictInput(f, 100, picture, 11); });
    ASSERT_TRUE(form);
    // Changed after construction: a field that kept the caller's pointer would show '#'.
    picture[0] = '#';
    EXPECT_STREQ(field->Picture, "A9NX");
}

}  // namespace
