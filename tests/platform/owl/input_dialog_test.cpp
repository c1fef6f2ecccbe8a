// TInputDialog on the library's template: caption, prompt and text shown, the text typed
// cut to the buffer's size on OK, the buffer untouched on Cancel; and a form whose edit,
// list and combo box objects are bound by id to a template's controls, transferred both ways.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/win/kernel/module.h"

namespace {

// Types `typed` over the text shown, then presses `key` (posted, so the dialog's own loop
// delivers it).
class TTypingInput : public TInputDialog {
  public:
    // Buffer and size go straight to the base class, which fills the buffer on OK; the size
    // includes the closing zero.
    TTypingInput(LPSTR buffer, WORD size, const char* typed, int key)
        : TInputDialog(nullptr, "Nouvel acteur", "Nom :", buffer, size), typed_(typed), key_(key) {}
    void SetupWindow() override {
        // The base set-up puts caption, prompt and text into the window, so they can be read only
        // after it.
        TInputDialog::SetupWindow();
        char text[64] = {};
        GetWindowText(HWindow, text, sizeof text);
        caption = text;
        GetDlgItemText(HWindow, ID_PROMPT, text, sizeof text);
        prompt = text;
        GetDlgItemText(HWindow, ID_INPUT, text, sizeof text);
        shown = text;
        // A null text leaves the initial one in place.
        if (typed_) {
            SetDlgItemText(HWindow, ID_INPUT, typed_);
        }
        PostMessage(GetDlgItem(HWindow, ID_INPUT), WM_KEYDOWN, static_cast<WPARAM>(key_), 0);
    }
    // Copies taken during set-up, because the window no longer exists when Execute returns and the
    // test compares them.
    std::string caption, prompt, shown;

  private:
    const char* typed_;
    int key_;
};

TEST(TInputDialogTest, ShowsCaptionPromptAndText) {
    char buffer[21] = "Gabin";
    TTypingInput dialog(buffer, sizeof buffer, nullptr, VK_ESCAPE);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(dialog.caption, "Nouvel acteur");
    EXPECT_EQ(dialog.prompt, "Nom :");
    EXPECT_EQ(dialog.shown, "Gabin");
}

struct TypingCase {
    const char* name;
    // Replaces the initial "Gabin" before the key is pressed.
    const char* typed;
    int key;
    int result;
    const char* afterwards;
};

class InputTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(InputTyping, OkCutsToTheBufferCancelKeepsIt) {
    // 8 bytes keep 7 characters and the zero: "Belmondo Jean-Paul" comes back as "Belmond", while
    // Cancel leaves "Gabin".
    char buffer[8] = "Gabin";
    TTypingInput dialog(buffer, sizeof buffer, GetParam().typed, GetParam().key);
    EXPECT_EQ(dialog.Execute(), GetParam().result);
    EXPECT_STREQ(buffer, GetParam().afterwards);
}

INSTANTIATE_TEST_SUITE_P(Keys, InputTyping,
                         ::testing::Values(TypingCase{"short_text", "Delon", VK_RETURN, IDOK, "Delon"},
                                           TypingCase{"long_text_cut", "Belmondo Jean-Paul", VK_RETURN, IDOK,
                                                      "Belmond"},
                                           TypingCase{"cancel", "Belmondo", VK_ESCAPE, IDCANCEL, "Gabin"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------

// Transfer buffers are packed: each control's slot follows the previous one directly.
#pragma pack(push, 1)
struct FormData {
    // 11 is an odd size on purpose for the packing: unpacked, the compiler would put padding after
    // it and the two pointers would not be where the transfer reads them.
    char title[11];
    TListBoxData* names;
    TComboBoxData* genres;
};
#pragma pack(pop)

class TForm : public TDialog {
  public:
    explicit TForm(FormData* data) : TDialog(nullptr, "FORMDLG") {
        // The objects are made in the order of the fields in FormData, which is how each one meets
        // its slot. The edit's length is taken from the slot itself.
        title = new TEdit(this, 401, sizeof(FormData::title));
        names = new TListBox(this, 510);
        // The length equals the size of the genre buffer in the test below, which receives the
        // chosen text.
        genres = new TComboBox(this, 406, 21);
        TransferBuffer = data;
    }
    TEdit* title;
    TListBox* names;
    TComboBox* genres;
};

TEST(TemplateFormTest, BoundControlsTransferBothWays) {
    TModule module("form", PROGRAM_INSTANCE);
    char genre[21] = "Western";
    TListBoxData names;
    names.AddString("Ventura");
    // Marked as selected although added second; the box sorts it to index 0, so the selection must
    // follow the string and not its position.
    names.AddString("Gabin", TRUE);
    TComboBoxData genres;
    genres.AddString("Drame");
    genres.AddString("Western");
    genres.Selection = genre;
    FormData data{"Touchez", &names, &genres};
    auto* form = new TForm(&data);
    ASSERT_EQ(module.MakeWindow(form), form);
    char text[32] = {};
    form->title->GetText(text, sizeof text);
    EXPECT_STREQ(text, "Touchez");
    EXPECT_EQ(form->names->GetSelIndex(), 0) << "Gabin sorts first";
    EXPECT_EQ(form->genres->GetSelIndex(), 1);

    form->title->SetText("Le Cercle rouge");
    form->names->SetSelIndex(1);
    form->genres->SetSelIndex(0);
    // OK copies the controls into the buffers and deletes the form, so from here on the test looks
    // at the data and no longer at the form.
    SendMessage(GetDlgItem(form->HWindow, IDOK), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessage(GetDlgItem(form->HWindow, IDOK), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_STREQ(data.title, "Le Cercle ") << "the edit holds at most 10 characters";
    EXPECT_EQ(names.SelIndex, 1);
    // The strings were read back in the box's order, Gabin then Ventura, the reverse of how they
    // were added.
    EXPECT_EQ(names.Strings[1], "Ventura");
    EXPECT_STREQ(genre, "Drame");
}

}  // namespace
