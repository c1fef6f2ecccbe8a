// The control classes on the predefined controls: TEdit's text, selection, lines, modified
// flag and clipboard; TStatic and TEdit transfer cut to their size; TListBox and TComboBox
// strings, the platform's sorted order, and their transfer data both ways; TButton and
// TScrollBar made new.
#include "platform/owl/control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/controls.h"

namespace {

// A top-level window holding the controls under test, in creation order.
class TControlsTest : public ::testing::Test {
  protected:
    // Set before Make, since the size is read when the window is created.
    void SetUp() override { parent.Attr.W = parent.Attr.H = 400; }
    // Call this after the test has made its control objects and filled any transfer buffer:
    // creating the parent creates their windows and shows the buffer in them.
    void Make() { ASSERT_TRUE(parent.Create()); }
    // Edits are read through here too, as TEdit is a kind of TStatic. Text beyond 255 characters
    // would be cut.
    static std::string Text(TStatic* control) {
        char buffer[256] = {};
        control->GetText(buffer, sizeof buffer);
        return buffer;
    }
    static std::vector<std::string> Lines(TListBox* box) {
        std::vector<std::string> out;
        for (int i = 0; i < box->GetCount(); ++i) {
            char buffer[64] = {};
            box->GetString(buffer, sizeof buffer, i);
            out.push_back(buffer);
        }
        return out;
    }
    // The parent owns the controls made with new in the tests, which is why no test deletes them.
    TWindow parent{nullptr, "controls"};
};

TEST_F(TControlsTest, EditSelectionInsertAndModifiedFlag) {
    auto* edit = new TEdit(&parent, 101, "Casablanca", 10, 10, 200, 24, 36, FALSE);
    Make();
    EXPECT_FALSE(edit->IsModified()) << "the initial text is not a change";
    edit->SetSelection(0, 4);
    int start = -1, end = -1;
    edit->GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    // The insertion replaces the selected "Casa", giving "Biancablanca"; positions 6 to 12 used
    // below are then the remaining "blanca".
    edit->Insert("Bianca");
    EXPECT_EQ(Text(edit), "Biancablanca");
    EXPECT_TRUE(edit->IsModified());
    edit->ClearModify();
    EXPECT_FALSE(edit->IsModified());
    edit->SetSelection(6, 12);
    edit->DeleteSelection();
    EXPECT_EQ(Text(edit), "Bianca");
    edit->Clear();
    EXPECT_EQ(Text(edit), "");
}

TEST_F(TControlsTest, EditCutAndPasteThroughTheClipboard) {
    auto* from = new TEdit(&parent, 101, "Le Mépris", 10, 10, 200, 24, 36, FALSE);
    auto* to = new TEdit(&parent, 102, "", 10, 40, 200, 24, 36, FALSE);
    Make();
    // Positions count single-byte characters and the end is exclusive: 3 to 9 is "Mépris", the
    // accented letter taking one place.
    from->SetSelection(3, 9);
    from->Cut();
    EXPECT_EQ(Text(from), "Le ");
    to->Paste();
    EXPECT_EQ(Text(to), "Mépris");
    from->SetSelection(0, 2);
    from->Copy();
    // An empty selection at the start puts the caret there, so the paste goes in front of the text
    // and replaces nothing.
    to->SetSelection(0, 0);
    to->Paste();
    EXPECT_EQ(Text(to), "LeMépris");
}

// A field that filters what is pasted overrides the paste command and keeps the others.
class TUpperEdit : public TEdit {
  public:
    using TEdit::TEdit;
    // The base is not called, so the clipboard plays no part: the fixed text goes in at the caret.
    void CMEditPaste(TMessage&) override { Insert("COLLÉ"); }
};

TEST_F(TControlsTest, EditCommandsReachTheEditObject) {
    auto* edit = new TUpperEdit(&parent, 101, "Rififi", 10, 10, 200, 24, 36, FALSE);
    Make();
    edit->SetSelection(0, 2);
    // The command goes to the edit's own window with a zero LParam, as a menu command would, and
    // must find its way to the object's handler.
    SendMessage(edit->HWindow, WM_COMMAND, CM_EDITDELETE, 0);
    EXPECT_EQ(Text(edit), "fifi");
    SendMessage(edit->HWindow, WM_COMMAND, CM_EDITPASTE, 0);
    // Deleting "Ri" left the caret at the start, so the inserted text stands before "fifi".
    EXPECT_EQ(Text(edit), "COLLÉfifi");
    SendMessage(edit->HWindow, WM_COMMAND, CM_EDITCLEAR, 0);
    EXPECT_EQ(Text(edit), "");
}

// A field's WM_CHAR handler sees the character first; the edit inserts it only when the
// handler passes it to the default procedure.
class TDigitsEdit : public TEdit {
  public:
    using TEdit::TEdit;
    // Not virtual: the response table below is what connects it to WM_CHAR. Returning without
    // calling DefWndProc swallows the character.
    void WMChar(TMessage& msg) {
        if (msg.WParam >= '0' && msg.WParam <= '9') {
            DefWndProc(msg);
        }
    }
    DECLARE_RESPONSE_TABLE(TDigitsEdit);
};

// clang-format off
DEFINE_RESPONSE_TABLE(TDigitsEdit, TEdit)
    EV_MESSAGE(WM_CHAR, WMChar)
END_RESPONSE_TABLE
// clang-format on

TEST_F(TControlsTest, CharHandlerRefusesALetterAndPassesADigit) {
    // The length 4 counts the closing zero, which leaves room for 3 characters.
    auto* edit = new TDigitsEdit(&parent, 403, "", 10, 10, 80, 24, 4, FALSE);
    Make();
    // The letters are dropped by the handler. Of the digits 1, 9, 0 and 7, the first three fill
    // the field and the 7 is refused by the edit itself.
    for (char c : {'1', 'a', '9', 'z', '0', '7'}) {
        SendMessage(edit->HWindow, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
    EXPECT_EQ(Text(edit), "190") << "letters refused, then the limit of 3 characters";
    EXPECT_TRUE(edit->IsModified());
}

TEST_F(TControlsTest, MultiLineEditLines) {
    auto* edit = new TEdit(&parent, 101, "Ford\r\nHawks\r\n", 10, 10, 200, 100, 100, TRUE);
    Make();
    EXPECT_EQ(edit->GetNumLines(), 3);
    EXPECT_EQ(edit->GetLineLength(1), 5);
    char line[16] = {};
    EXPECT_TRUE(edit->GetLine(line, sizeof line, 1));
    EXPECT_STREQ(line, "Hawks");
    EXPECT_TRUE(edit->GetLine(line, sizeof line, 2));
    EXPECT_STREQ(line, "") << "the empty last line";
    // One byte short for "Hawks" and its zero. GetLine then reports failure, where the transfers
    // and GetSelString cut the text.
    char small[5] = {};
    EXPECT_FALSE(edit->GetLine(small, sizeof small, 1)) << "5 characters need 6 bytes";
    EXPECT_FALSE(edit->GetLine(line, sizeof line, 3)) << "no such line";
}

struct TextSlots {
    // Character arrays need no padding, so the label follows directly at offset 8, as the transfer
    // expects. The fields stand in the order the controls are made.
    char title[8];
    char label[6];
};

TEST_F(TControlsTest, TextTransferBothWaysCutToTheSlot) {
    // The slot's size doubles as the control's text length, so the transfer moves exactly as many
    // bytes as the slot has.
    auto* edit = new TEdit(&parent, 101, "", 10, 10, 200, 24, sizeof(TextSlots::title), FALSE);
    auto* label = new TStatic(&parent, 102, "", 10, 40, 200, 20, sizeof(TextSlots::label));
    TextSlots slots{};
    std::memcpy(slots.title, "Vertigo", 8);
    std::memcpy(slots.label, "Durée", 6);
    parent.TransferBuffer = &slots;
    Make();
    EXPECT_EQ(Text(edit), "Vertigo");
    EXPECT_EQ(Text(label), "Durée");
    SetWindowText(edit->HWindow, "Les Enfants du paradis");
    parent.TransferData(TF_GETDATA);
    EXPECT_STREQ(slots.title, "Les Enf") << "7 characters and the zero";
    EXPECT_STREQ(slots.label, "Durée");
}

TEST_F(TControlsTest, SortedListBoxKeepsThePlatformsOrder) {
    auto* box = new TListBox(&parent, 510, 10, 10, 200, 120);
    Make();
    for (const char* name : {"Zoé", "éric", "Eve", "Emile", "Édouard"}) {
        box->AddString(name);
    }
    // Accents and case do not decide here: the second letters d, m, r, v do. An order by character
    // code would put the accented names after "Zoé".
    EXPECT_EQ(Lines(box), (std::vector<std::string>{"Édouard", "Emile", "éric", "Eve", "Zoé"}));
    char buffer[32] = "?";
    // Without a selection the result is -1 and the buffer is emptied, so the "?" put there
    // beforehand must be gone.
    EXPECT_EQ(box->GetSelString(buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
    box->SetSelIndex(2);
    // 3 bytes hold two characters and the zero; the index is still returned although the text is
    // cut.
    EXPECT_EQ(box->GetSelString(buffer, 3), 2) << "cut to the buffer";
    EXPECT_STREQ(buffer, "ér");
    // The result is the number of strings left, 5 - 1 = 4.
    EXPECT_EQ(box->DeleteString(0), 4);
    box->ClearList();
    EXPECT_EQ(box->GetCount(), 0);
}

TEST_F(TControlsTest, ListBoxTransferFindsTheSelectionAfterSorting) {
    auto* box = new TListBox(&parent, 510, 10, 10, 200, 120);
    TListBoxData data;
    data.AddString("Western");
    data.AddString("Drame", TRUE);
    data.AddString("Comédie");
    // The transfer buffer holds a pointer to the list data, not the data itself, so it is the
    // address of this pointer that is handed over.
    TListBoxData* slot = &data;
    parent.TransferBuffer = &slot;
    Make();
    EXPECT_EQ(Lines(box), (std::vector<std::string>{"Comédie", "Drame", "Western"}));
    EXPECT_EQ(box->GetSelIndex(), 1);
    box->SetSelIndex(2);
    // Reading back refills the strings from the box in its sorted order: Strings[2] was "Comédie"
    // and is now "Western".
    parent.TransferData(TF_GETDATA);
    EXPECT_EQ(data.SelIndex, 2);
    EXPECT_EQ(data.Strings[2], "Western");
}

TEST_F(TControlsTest, ComboBoxTransferShowsAndWritesTheSelection) {
    auto* combo = new TComboBox(&parent, 406, 10, 10, 200, 120, CBS_DROPDOWN, 8);
    char genre[21] = "drame";
    TComboBoxData data;
    data.AddString("Comédie");
    data.AddString("Drame");
    // The selection's text lives in the caller's buffer. It holds 21 bytes, but the box's own
    // length of 8 limits what is written to it.
    data.Selection = genre;
    TComboBoxData* slot = &data;
    parent.TransferBuffer = &slot;
    Make();
    EXPECT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetSelIndex(), 1) << "matched without regard to case";
    combo->AddString("drame");
    combo->SetText("drame");
    EXPECT_EQ(combo->GetSelIndex(), 2) << "the line spelled as the text before one that differs in case";
    // No line is spelled this way, so the search falls back to the first one equal but for case,
    // "Drame" at 1.
    combo->SetText("DRAME");
    EXPECT_EQ(combo->GetSelIndex(), 1);
    // A drop-down box accepts text that is not in its list: the selection is gone but the typed
    // text remains and is transferred.
    combo->SetText("Science-fiction");
    EXPECT_EQ(combo->GetSelIndex(), -1);
    parent.TransferData(TF_GETDATA);
    EXPECT_STREQ(genre, "Science") << "cut to the box's 8 bytes";
    data.Selection = nullptr;
    parent.TransferData(TF_GETDATA);
    EXPECT_STREQ(genre, "Science") << "no buffer: nothing written";
}

TEST_F(TControlsTest, NewButtonsAndScrollBar) {
    auto* ok = new TButton(&parent, 1, "&Ok", 10, 10, 60, 24, TRUE);
    auto* box = new TCheckBox(&parent, 2, "Vo.", 10, 40, 80, 20, nullptr);
    auto* bar = new TScrollBar(&parent, 3, 10, 70, 150, 0, TRUE);
    Make();
    // The low four bits of the style hold the kind of button.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(ok->HWindow, GWL_STYLE)) & 0x0F, 1u) << "default push button";
    box->Check();
    EXPECT_EQ(box->GetCheck(), BF_CHECKED);
    box->Toggle();
    EXPECT_EQ(box->GetCheck(), BF_UNCHECKED);
    int low = -1, high = -1;
    // No range was set, so 0 to 100 is what the object gives its bar at set-up.
    bar->GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    bar->SetPosition(250);
    EXPECT_EQ(bar->GetPosition(), 100) << "clamped to the range";
    // The step starts from the clamped 100, not from the 250 asked for, and the new position is
    // returned.
    EXPECT_EQ(bar->DeltaPos(-30), 70);
    TScrollBarData data{0, 0, 0};
    // A control can also be asked for its data directly, without a parent's buffer.
    bar->Transfer(&data, TF_GETDATA);
    EXPECT_EQ(data.HighValue, 100);
    EXPECT_EQ(data.Position, 70);
}

}  // namespace
