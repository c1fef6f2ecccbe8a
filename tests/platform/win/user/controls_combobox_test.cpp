// COMBOBOX and SCROLLBAR: the drop-down list's strings, selection and notifications
// (CBN_CLOSEUP after the choice is made), the edit of a drop-down, and the scroll bar
// control that reports and leaves the moving to the program.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "controls_support.h"

namespace {

using testing_win::ControlsFixture;
using testing_win::Pump;

// Make must run first in each test, since Add, Widget and Text all work on the handle it stores in
// combo.
class ComboBoxTest : public ControlsFixture {
  protected:
    // The id is 108 throughout, which is what the tests pass to Codes. The height of 110 counts
    // the opened list as well as the closed box.
    HWND Make(DWORD style) {
        combo = Control("COMBOBOX", "", style | WS_VSCROLL, 108, {205, 7, 315, 117});
        return combo;
    }
    LRESULT Add(const char* text) {
        return SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // Looked up afresh on each call, and null if the control's widget is not a QComboBox.
    QComboBox* Widget() { return qobject_cast<QComboBox*>(platform::user::ClientWidget(combo)); }
    std::string Text() {
        char buffer[64] = {};
        GetWindowText(combo, buffer, sizeof buffer);
        return buffer;
    }

    HWND combo = 0;
};

// Of the 110 by 110 rectangle the closed box keeps the full width but less than the height; the
// remainder has to leave room for more than three list rows.
TEST_F(ComboBoxTest, TheClosedBoxKeepsItsOwnHeightAndTheRestIsTheList) {
    Make(CBS_DROPDOWNLIST);
    RECT r;
    GetWindowRect(combo, &r);
    EXPECT_LT(r.bottom - r.top, 110);
    EXPECT_EQ(r.right - r.left, 110);
    EXPECT_GT(Widget()->maxVisibleItems(), 3);
}

TEST_F(ComboBoxTest, StringsAndTheSelectionOfADropDownList) {
    Make(CBS_DROPDOWNLIST);
    // The literals are split after \xe9 because a hex escape takes in every hex digit that
    // follows: the "a" of "alisateur" or the "f" of "férence" would become part of the number.
    for (const char* s : {"Titre", "Genre",
                          "R\xe9"
                          "alisateur",
                          "R\xe9"
                          "f\xe9rence K7"}) {
        Add(s);
    }
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(),
              "R\xe9"
              "alisateur");
    char item[32] = {};
    // The result is the length in bytes without the terminator: "Référence K7" has 12 characters,
    // each é being one byte.
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(item)), 12);
    EXPECT_STREQ(item,
                 "R\xe9"
                 "f\xe9rence K7");
    // Starting at -1 searches from the first entry. "ge" finds "Genre" at index 1, so the match
    // ignores case and needs only the beginning of the string.
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ge")),
              1);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Nom")),
              CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1) << "a failed search keeps the selection";
    // Index 9 is beyond the four entries. Unlike a failed CB_SELECTSTRING, this failure also
    // clears the selection, as the next check shows.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_LIMITTEXT, 20, 0), CB_ERR) << "a drop-down list has no edit";
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(Codes(108).empty()) << "the program's changes are not notified";
}

// The parent's handler reads the selection at the very moment CBN_CLOSEUP arrives, so a box that
// notified before storing the choice would show the old index, 0, and not 2.
TEST_F(ComboBoxTest, CloseUpReachesTheParentWithTheChoiceAlreadyMade) {
    Make(CBS_DROPDOWNLIST);
    for (const char* s : {"Titre", "Genre",
                          "R\xe9"
                          "alisateur"}) {
        Add(s);
    }
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    // Neither an index nor CB_ERR, so a close-up that never came can't pass for a result.
    LRESULT selectionAtCloseUp = -5;
    onCommand = [&](WPARAM, LPARAM lParam) {
        if (HIWORD(lParam) == CBN_CLOSEUP) {
            selectionAtCloseUp = SendMessage(combo, CB_GETCURSEL, 0, 0);
        }
    };
    SetFocus(combo);
    Click(combo, QPoint(20, 8));
    ASSERT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    QAbstractItemView* view = Widget()->view();
    // This only moves the highlight to the third entry; the Return key below makes it the choice
    // and closes the list.
    view->setCurrentIndex(view->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);
    Pump();
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    const std::vector<WORD> codes = Codes(108);
    // Guards the index below: with fewer than two codes, size() - 2 would wrap around to a huge
    // unsigned number.
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[codes.size() - 2], CBN_SELENDOK);
    EXPECT_EQ(codes.back(), CBN_CLOSEUP);
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_DROPDOWN), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
    EXPECT_EQ(selectionAtCloseUp, 2);

    // Empties the record so that the second opening can be compared with an exact list of codes.
    notes.clear();
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    Pump();
    EXPECT_EQ(Codes(108), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}))
        << "closed without a choice";
    EXPECT_EQ(selectionAtCloseUp, 2);
    // The callback refers to a local variable, so it is removed before that variable goes out of
    // scope.
    onCommand = nullptr;
}

// Sorting follows the language, not the byte values: "été" comes between "Automne" and "hiver",
// while by bytes \xe9 would put it last.
TEST_F(ComboBoxTest, ADropDownHasAnEditWithALimitAndSortsWhenAsked) {
    Make(CBS_DROPDOWN | CBS_SORT);
    for (const char* s : {"\xe9t\xe9", "Automne", "hiver"}) {
        Add(s);
    }
    char item[16] = {};
    SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "\xe9t\xe9");
    EXPECT_EQ(SendMessage(combo, CB_LIMITTEXT, 4, 0), TRUE);
    // The limit of 4 applies to text set by the program too: "Printemps" is cut to "Prin".
    SetWindowText(combo, "Printemps");
    EXPECT_EQ(Text(), "Prin");
    SetFocus(combo);
    // The edit is full at four characters, so it has to be emptied before a typed one can get in.
    Widget()->lineEdit()->setText("");
    Key(combo, Qt::Key_A, "a");
    EXPECT_EQ(Text(), "a");
    EXPECT_NE(std::find(Codes(108).begin(), Codes(108).end(), CBN_EDITCHANGE), Codes(108).end());
}

class ScrollBarTest : public ControlsFixture {};

// As a control the bar is addressed with SB_CTL and its messages go to the parent. A step must
// report SB_LINEDOWN first and SB_ENDSCROLL last, while both the stored position and the widget's
// value stay at 10.
TEST_F(ScrollBarTest, TheControlReportsToItsParentAndMovesOnlyWhenTold) {
    const HWND bar = Control("SCROLLBAR", "", SBS_VERT, 7, {10, 10, 26, 200});
    SetScrollRange(bar, SB_CTL, 0, 50, TRUE);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 10, TRUE), 0);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 99, TRUE), 10);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50) << "kept within the range";
    int lo = -1, hi = -1;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 50);
    // Leaves room on both sides, so a bar that moved by itself would show it.
    SetScrollPos(bar, SB_CTL, 10, TRUE);

    std::vector<std::pair<WPARAM, HWND>> got;
    rec.On(WM_VSCROLL, [&](HWND, WPARAM code, LPARAM lParam) -> LRESULT {
        // The high word of lParam carries the control's handle, by which a parent can tell several
        // bars apart.
        got.emplace_back(code, static_cast<HWND>(HIWORD(lParam)));
        return 0;
    });
    auto* widget = qobject_cast<QScrollBar*>(platform::user::ClientWidget(bar));
    ASSERT_NE(widget, nullptr);
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), std::make_pair(static_cast<WPARAM>(SB_LINEDOWN), bar));
    EXPECT_EQ(got.back().first, static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    EXPECT_EQ(widget->value(), 10);
}

}  // namespace

namespace {

// The window goes while its list is still open. Pump then handles whatever the opening and the
// destruction left pending, and only afterwards is the handle checked to be gone.
TEST_F(ComboBoxTest, DestroyingTheBoxWhileItsListIsOpenIsSafe) {
    Make(CBS_DROPDOWNLIST);
    Add("un");
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(DestroyWindow(combo));
    Pump();
    EXPECT_FALSE(IsWindow(combo));
}

}  // namespace
