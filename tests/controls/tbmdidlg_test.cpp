// TBMDIDialog: templates hosted as MDI children of the bobx frame: font and base units,
// size and frame style, the controls made from the items, the failure line, control
// colours, the dialog keyboard, OK refused by CanClose, and the close box as Cancel.
#include "controls/tbmdidlg.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QWidget>
#include <cstring>
#include <string>
#include <vector>

#include "platform/owl/control.h"
#include "platform/owl/edit.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/windlg.h"
#include "shell/tsysman.h"
#include "tests/controls/form_fixture.h"

namespace {

// Opens TBMDIDialog forms from test templates in FormFixture's frame and inspects the windows that
// result, or constructs a form without a parent when the constructor's work is all that matters.
// RecordingForm writes commands and close checks through pointers into the fixture, so they can
// still be read after closing has deleted the form. AnsweringEdit lets a test refuse or allow the
// close. Other tests build a template byte by byte, or damage one, to check how it is read.
struct Command {
    int id;
    HWND control;
};

// A form that notes the commands it gets and whether it was asked to close, and passes
// them on to TBMDIDialog unless told not to.
class RecordingForm : public TBMDIDialog {
  public:
    RecordingForm(TWindowsObject* parent, LPCSTR name, std::vector<Command>* commands, int* asked)
        : TBMDIDialog(parent, name), commands_(commands), asked_(asked) {}
    void WMCommand(TMessage& msg) override {
        // BN_CLICKED is 0, like the code of a menu command, while the notifications of an edit are
        // not.
        if (msg.LP.Hi == 0) {  // commands and clicks, not the edits' notifications
            commands_->push_back({LOWORD(msg.WParam), msg.LP.Lo});
        }
        if (passOn) {
            TBMDIDialog::WMCommand(msg);
        }
    }
    BOOL CanClose() override {
        // Counted before the answer is known, so a refused close counts as well.
        ++*asked_;
        return TBMDIDialog::CanClose();
    }
    // When false, OK and Cancel are noted but go no further, so the form stays open and a test can
    // go on pressing keys.
    bool passOn = true;

  private:
    std::vector<Command>* commands_;
    int* asked_;
};

// An edit whose close check answers as told.
class AnsweringEdit : public TEdit {
  public:
    AnsweringEdit(TWindowsObject* parent, int id, const bool* answer) : TEdit(parent, id, 40), answer_(answer) {}
    BOOL CanClose() override { return *answer_; }

  private:
    // A pointer, so the test can change the answer while the window is open.
    const bool* answer_;
};

class TBMDIDialogTest : public FormFixture {
  protected:
    TBMDIDialog* OpenTemplate(const char* name) { return Open(new TBMDIDialog(frame(), name)); }
    RecordingForm* OpenRecording(const char* name) { return Open(new RecordingForm(frame(), name, &commands, &asked)); }

    static std::vector<HWND> ChildrenOf(HWND form) {
        std::vector<HWND> out;
        // Walks the direct children one sibling after another; windows nested inside a control are
        // not visited.
        for (HWND h = GetWindow(form, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            out.push_back(h);
        }
        return out;
    }
    static std::string ClassOf(HWND hwnd) {
        char name[32] = {};
        GetClassName(hwnd, name, sizeof name);
        return name;
    }
    static TEXTMETRIC MetricsOf(HFONT font) {
        const HDC dc = GetDC(0);
        // Text metrics are those of the font selected in the DC, so the font goes in for the call
        // and the old one is put back before the DC is released.
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(0, dc);
        return tm;
    }
    // The place of a window in its parent's client area.
    static RECT PlaceOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        // The window rectangle is in screen coordinates; both corners are converted against the
        // parent, which keeps the size.
        POINT a{r.left, r.top};
        POINT b{r.right, r.bottom};
        ScreenToClient(GetParent(hwnd), &a);
        ScreenToClient(GetParent(hwnd), &b);
        return {a.x, a.y, b.x, b.y};
    }

    std::vector<Command> commands;
    int asked = 0;
};

TEST_F(TBMDIDialogTest, DialogUnitsAreTruncatedProducts) {
    TBMDIDialog form(nullptr, "T_FONT8");
    struct Case {
        SHORT base;
        int value;
        int x;
        int y;
    };
    // A horizontal unit is a quarter of the base and a vertical one an eighth: 6 x 7 = 42 gives 10
    // and 5, and 13 x 12 = 156 gives 39 and 19. The negative case must give -10 and -5, cut toward
    // zero; a shift in place of the division would round down to -11 and -6.
    for (const Case& c : {Case{6, 7, 10, 5}, Case{13, 12, 39, 19}, Case{6, -7, -10, -5}, Case{7, 0, 0, 0}}) {
        form.BaseUnitX = form.BaseUnitY = c.base;
        EXPECT_EQ(form.DialogX(c.value), c.x) << c.base << " x " << c.value;
        EXPECT_EQ(form.DialogY(c.value), c.y) << c.base << " x " << c.value;
    }
}

// The point size is asked for as a cell height in pixels, bold; the base units are the
// font's own. Eight pixels cannot be read: the cell grows to the smallest legible one.
TEST_F(TBMDIDialogTest, FontIsBoldAtThePointSizeAndGivesTheBaseUnits) {
    TBMDIDialog* small = OpenTemplate("T_FONT8");
    TBMDIDialog* large = OpenTemplate("T_FONT16");
    ASSERT_TRUE(small && large);
    for (TBMDIDialog* form : {small, large}) {
        ASSERT_TRUE(form->DlgFont);
        LOGFONT lf{};
        ASSERT_GT(GetObject(form->DlgFont, sizeof lf, &lf), 0);
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
        EXPECT_STREQ(lf.lfFaceName, "Helv");
        const TEXTMETRIC tm = MetricsOf(form->DlgFont);
        EXPECT_EQ(form->BaseUnitY, tm.tmHeight);
        // The horizontal base is one more than the width reported for the font, so a form comes
        // out slightly wider than that width alone would make it.
        EXPECT_EQ(form->BaseUnitX, LOWORD(GetDialogFontBaseUnits(form->DlgFont)) + 1);
    }
    LOGFONT lf{};
    GetObject(small->DlgFont, sizeof lf, &lf);
    // A positive lfHeight asks for the height of the whole cell; a negative one would mean the
    // characters without their internal leading.
    EXPECT_EQ(lf.lfHeight, 13) << "asked for 8 pixels, the smallest legible cell";
    GetObject(large->DlgFont, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, 16);
    EXPECT_LE(MetricsOf(large->DlgFont).tmHeight, 16);
    EXPECT_GT(large->BaseUnitX, small->BaseUnitX);
    EXPECT_GT(large->BaseUnitY, small->BaseUnitY);
}

TEST_F(TBMDIDialogTest, SizeUsesTheSizingFrameForAModalFrameAndAlwaysTheCaption) {
    struct Case {
        const char* name;
        int frameX;
        int frameY;
    };
    for (const Case& c : {Case{"T_MODAL", SM_CXFRAME, SM_CYFRAME}, Case{"T_FONT8", SM_CXFRAME, SM_CYFRAME},
                          Case{"T_BORDER", SM_CXBORDER, SM_CYBORDER}}) {
        // The size is worked out in the constructor, so no window has to be opened to check it.
        TBMDIDialog form(nullptr, c.name);
        // T_FONT8 measures 200 by 100 dialog units, the two others 120 by 60.
        const int cx = std::strcmp(c.name, "T_FONT8") == 0 ? 200 : 120;
        const int cy = std::strcmp(c.name, "T_FONT8") == 0 ? 100 : 60;
        // The frame counts twice, for left and right. With a base of 6, a width of 120 units makes
        // 180 pixels plus two frames; the height adds the caption once.
        EXPECT_EQ(form.Attr.W, form.DialogX(cx) + 2 * GetSystemMetrics(c.frameX)) << c.name;
        EXPECT_EQ(form.Attr.H, form.DialogY(cy) + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(c.frameY))
            << c.name;
        EXPECT_EQ(form.Attr.X, CW_USEDEFAULT);
        EXPECT_EQ(form.Attr.Y, CW_USEDEFAULT);
    }
}

TEST_F(TBMDIDialogTest, TheTemplatesPlaceNeverPlacesTheWindow) {
    TBMDIDialog* modal = OpenTemplate("T_MODAL");  // drawn at 200, 150
    ASSERT_TRUE(modal);
    const RECT r = PlaceOf(modal->HWindow);
    EXPECT_EQ(r.left, 0) << "the MDI client's first default place";
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(Text(modal->HWindow), "Cadre modal");
}

TEST_F(TBMDIDialogTest, ItemsBecomeControlsOfTheirClassesAndStaticsShareTheirId) {
    TBMDIDialog* form = OpenTemplate("T_ITEMS");
    ASSERT_TRUE(form);
    int statics = 0;
    int edits300 = 0;
    for (HWND h : ChildrenOf(form->HWindow)) {
        // The id 65535 fills sixteen bits and reads as -1 when they are taken as signed, so both
        // forms are counted.
        statics += GetDlgCtrlID(h) == 0xFFFF || GetDlgCtrlID(h) == -1;
        edits300 += GetDlgCtrlID(h) == 300;
    }
    EXPECT_EQ(statics, 3) << "every static of id 65535 is made";
    EXPECT_EQ(edits300, 1) << "an id used already is not made twice";
    const std::vector<std::pair<int, std::string>> classes = {
        {401, "BUTTON"}, {402, "EDIT"}, {403, "STATIC"}, {404, "LISTBOX"},
        {405, "SCROLLBAR"}, {406, "COMBOBOX"}, {407, "BorBtn"}, {408, "BorShade"}};
    for (const auto& [id, cls] : classes) {
        const HWND control = GetDlgItem(form->HWindow, id);
        ASSERT_TRUE(control) << id;
        EXPECT_EQ(ClassOf(control), cls) << id;
        if (id != 408) {  // a shade has no text and keeps no font
            EXPECT_EQ(static_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)), form->DlgFont) << id;
        }
    }
    EXPECT_EQ(form->ControlsCreated, 1);
    EXPECT_EQ(form->Template, nullptr) << "the private copy is freed once the controls exist";
}

// A class of the test's own that keeps the creation parameter its window was made with.
std::vector<BYTE> gCreationBytes;
LRESULT CALLBACK KeepCreationData(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        const auto* data = static_cast<const BYTE*>(cs->lpCreateParams);
        // A null parameter makes an empty range and clears the bytes of an earlier window.
        // Otherwise three bytes are read, the count that the test's template gives, so an item of
        // this class with less data must not be added.
        gCreationBytes.assign(data, data + (data ? 3 : 0));
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Writes the low byte first, the order in which the template is read: 100 in two bytes becomes
// 0x64, 0x00.
void Put(std::vector<BYTE>& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<BYTE>(value >> (8 * i)));
    }
}
// The terminating zero is written too, so an empty text still takes one byte.
void PutText(std::vector<BYTE>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text) + 1);
}

TEST_F(TBMDIDialogTest, ATemplateInMemoryPassesCreationDataAndStaysTheCallers) {
    WNDCLASS wc{};
    wc.lpfnWndProc = KeepCreationData;
    wc.lpszClassName = "ESSAI";
    // The class has to exist before the form is opened, because the template's item is a window of
    // that class.
    RegisterClass(&wc);
    std::vector<BYTE> bytes;
    // A sixteen-bit template header: style, a one-byte item count, four words of place and size,
    // then the menu, class and caption texts. DS_SETFONT announces the point size and face name
    // that come after them; without that flag those bytes would be taken for the first item.
    Put(bytes, WS_CAPTION | WS_SYSMENU | DS_SETFONT, 4);
    Put(bytes, 1, 1);
    for (unsigned v : {0u, 0u, 100u, 50u}) {
        Put(bytes, v, 2);
    }
    PutText(bytes, "");
    PutText(bytes, "");
    PutText(bytes, "Octets");
    Put(bytes, 8, 2);
    PutText(bytes, "Helv");
    // The item gives x, y, width, height and id as words, then its style, class and text, and last
    // a one-byte count with that many bytes of creation data.
    for (unsigned v : {4u, 4u, 40u, 12u, 77u}) {
        Put(bytes, v, 2);
    }
    Put(bytes, WS_CHILD | WS_VISIBLE, 4);
    PutText(bytes, "ESSAI");
    PutText(bytes, "t");
    Put(bytes, 3, 1);
    for (BYTE b : {BYTE{7}, BYTE{8}, BYTE{9}}) {
        bytes.push_back(b);
    }
    // Copied before the form sees the bytes, so any write into them shows in the comparison at the
    // end.
    const std::vector<BYTE> before = bytes;
    TBMDIDialog* form = Open(new TBMDIDialog(frame(), bytes.data(), static_cast<DWORD>(bytes.size())));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ResId, -1);
    EXPECT_EQ(form->TemplateOwned, 0);
    EXPECT_TRUE(GetDlgItem(form->HWindow, 77));
    // The window receives a pointer to the data itself, past the count byte.
    EXPECT_EQ(gCreationBytes, (std::vector<BYTE>{7, 8, 9}));
    EXPECT_EQ(bytes, before) << "the caller's template is neither changed nor freed";
}

TEST_F(TBMDIDialogTest, ATemplateThatCannotBeLoadedOpensEmptyAndNamesItself) {
    for (const char* name : {"T_ABSENT", "T_NOFONT"}) {
        testing::internal::CaptureStderr();
        TBMDIDialog* form = OpenTemplate(name);
        // The capture ends before the first assertion: one that left the test earlier would leave
        // stderr captured for the tests that follow.
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(form) << name;
        EXPECT_TRUE(Alive(form->HWindow));
        EXPECT_EQ(Text(form->HWindow), "") << "the framework's default title";
        EXPECT_TRUE(ChildrenOf(form->HWindow).empty());
        EXPECT_EQ(err, std::string("MDIDIALOG: the dialog template ") + name + " cannot be loaded\n");
    }
}

TEST_F(TBMDIDialogTest, TheFrameFollowsTheTemplatesStyle) {
    TBMDIDialog* form = OpenTemplate("T_FONT8");
    ASSERT_TRUE(form);
    const auto style = static_cast<DWORD>(GetWindowLong(form->HWindow, GWL_STYLE));
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "the template has none";
    EXPECT_TRUE(IsWindowVisible(form->HWindow));
    EXPECT_EQ(Text(form->HWindow), "Essai à huit");
}

TEST_F(TBMDIDialogTest, ButtonsStaticsAndRealListsGetTheGreyBrush) {
    TBMDIDialog* form = OpenTemplate("T_ITEMS");
    ASSERT_TRUE(form);
    const HDC dc = GetDC(form->HWindow);
    // Plays the part of a control asking its parent for colours: the DC goes in WParam, the
    // control's handle in the low word of LParam and the kind in the high word.
    auto colour = [&](int id, WORD kind) {
        return static_cast<HBRUSH>(SendMessage(form->HWindow, WM_CTLCOLOR, static_cast<WPARAM>(dc),
                                               MAKELPARAM(GetDlgItem(form->HWindow, id), kind)));
    };
    EXPECT_EQ(colour(401, CTLCOLOR_BTN), TSystemManager::graybrush);
    EXPECT_EQ(colour(403, CTLCOLOR_STATIC), TSystemManager::graybrush);
    // Reads what the static's request just before left in the shared DC. The text background has
    // to match the brush, or the text would stand on a patch of another colour.
    EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192));
    EXPECT_EQ(colour(404, CTLCOLOR_LISTBOX), TSystemManager::graybrush);
    // Same kind of request as for control 404, so the answer cannot rest on the kind alone: the
    // form has to look at which control is asking.
    EXPECT_NE(colour(406, CTLCOLOR_LISTBOX), TSystemManager::graybrush) << "a combo box's list";
    EXPECT_NE(colour(402, CTLCOLOR_EDIT), TSystemManager::graybrush);
    EXPECT_NE(colour(405, CTLCOLOR_SCROLLBAR), TSystemManager::graybrush);
    ReleaseDC(form->HWindow, dc);
}

// OK asks every control; one that refuses keeps the window and the buffer as they were.
TEST_F(TBMDIDialogTest, OkRefusedByCanCloseKeepsTheWindowAndTransfersNothing) {
    bool answer = false;
    // Forty bytes, the same length that AnsweringEdit passes to TEdit, since the transfer on OK
    // writes the edit's text back here.
    char buffer[40] = "avant";
    auto* form = new RecordingForm(frame(), "T_FONT8", &commands, &asked);
    // The form is its parent and deletes it. It is made before Open so that it is bound to the
    // template's control 100 when the form is set up.
    new AnsweringEdit(form, 100, &answer);
    form->TransferBuffer = buffer;
    ASSERT_TRUE(Open(form));
    // Kept apart from the form, because the accepted OK deletes the object and leaves just the
    // handle to ask about.
    const HWND hwnd = form->HWindow;
    const HWND edit = GetDlgItem(hwnd, 100);
    EXPECT_EQ(Text(edit), "avant") << "the buffer reaches the bound control at set-up";
    SetText(edit, "Casablanca");
    // The same message a click on the OK button sends. The first time answer is false, so neither
    // the window nor the buffer may change.
    SendMessage(hwnd, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(hwnd, IDOK), BN_CLICKED));
    Pump();
    EXPECT_TRUE(Alive(hwnd));
    EXPECT_STREQ(buffer, "avant");
    answer = true;
    SendMessage(hwnd, WM_COMMAND, IDOK, MAKELPARAM(GetDlgItem(hwnd, IDOK), BN_CLICKED));
    Pump();
    EXPECT_FALSE(Alive(hwnd));
    EXPECT_STREQ(buffer, "Casablanca");
}

// The close box goes through the form's Cancel button; without one, the plain close.
TEST_F(TBMDIDialogTest, TheCloseBoxClicksCancelWhenThereIsOne) {
    auto closeBox = [](HWND hwnd) {
        // Climbs from the form's widget to the MDI sub-window around it, which is what a click on
        // the close box closes. The loop is left right after close(), since the widgets may be
        // gone by then.
        for (QWidget* w = platform::user::ClientWidget(hwnd); w; w = w->parentWidget()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
                sub->close();
                return;
            }
        }
        ADD_FAILURE() << "no sub-window";
    };
    RecordingForm* form = OpenRecording("T_FONT8");
    ASSERT_TRUE(form);
    HWND hwnd = form->HWindow;
    // Fetched while the button still exists; the form is gone by the time the recorded command is
    // compared with it.
    const HWND cancel = GetDlgItem(hwnd, IDCANCEL);
    closeBox(hwnd);
    Pump();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, IDCANCEL);
    EXPECT_EQ(commands[0].control, cancel);
    // Cancel asks CanClose too, and just once although the close began at the sub-window.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Alive(hwnd));

    // Both forms write to the same list and counter, so they start again from nothing for the
    // second one.
    commands.clear();
    asked = 0;
    form = OpenRecording("T_NOCANCEL");
    ASSERT_TRUE(form);
    hwnd = form->HWindow;
    closeBox(hwnd);
    Pump();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(asked, 1) << "the plain close asks CanClose";
    EXPECT_FALSE(Alive(hwnd));
}

TEST_F(TBMDIDialogTest, TheKeyboardWorksAsInADialog) {
    auto* form = new RecordingForm(frame(), "T_FONT8", &commands, &asked);
    form->passOn = false;
    // These objects stand for controls that the template already has, and the Tab and arrow steps
    // below go from one to the next.
    new TEdit(form, 100, 40);
    new TEdit(form, 101, 80);
    new TBCheckBox(form, 104);
    new TBCheckBox(form, 105);
    ASSERT_TRUE(Open(form));
    const HWND hwnd = form->HWindow;
    auto item = [hwnd](int id) { return GetDlgItem(hwnd, id); };
    EXPECT_EQ(GetFocus(), item(100)) << "the first tab stop among the form's objects";
    // A handle of 0 sends the key to whichever window has the focus, as a real keyboard would.
    Key(0, Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), item(101));
    Key(0, Qt::Key_Return, "\r");
    EXPECT_TRUE(commands.empty()) << "the multi-line field keeps Enter";
    EXPECT_EQ(Text(item(101)), "\r\n");
    Key(0, Qt::Key_Tab);
    EXPECT_EQ(GetFocus(), item(104));
    Key(0, Qt::Key_Right);
    EXPECT_EQ(GetFocus(), item(105)) << "arrows move within the group";
    Key(0, Qt::Key_Right);
    EXPECT_EQ(GetFocus(), item(104)) << "and wrap around in it";
    Key(0, Qt::Key_Backtab, {}, Qt::ShiftModifier);
    EXPECT_EQ(GetFocus(), item(101));
    // Goes from the multi-line field back to the single-line one. Enter in field 101 would be
    // inserted as a new line; in field 100 it presses OK.
    Key(0, Qt::Key_Backtab, {}, Qt::ShiftModifier);
    Key(0, Qt::Key_Return, "\r");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, IDOK);
    // The form is still open because passOn kept the OK from reaching it, so Escape can be tried
    // on the same window.
    Key(0, Qt::Key_Escape, "\x1b");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].id, IDCANCEL);
}

}  // namespace

namespace {

// A template cut short anywhere, or with bytes changed, is refused or read within its size.
TEST_F(TBMDIDialogTest, ADamagedTemplateInMemoryIsNeverReadPastItsSize) {
    const HRSRC found = FindResource(PROGRAM_INSTANCE, "T_ITEMS", RT_DIALOG);
    const HGLOBAL loaded = LoadResource(PROGRAM_INSTANCE, found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    const DWORD size = SizeofResource(PROGRAM_INSTANCE, found);
    ASSERT_TRUE(bytes && size > 40);
    testing::internal::CaptureStderr();
    // Tries each length from zero to one byte short of the whole. Whatever is missing, the
    // template must be refused as a whole, which shows as a style of 0 and not as a half-read
    // header.
    for (DWORD cut = 0; cut < size; ++cut) {
        std::vector<BYTE> copy(bytes, bytes + cut);  // exactly cut bytes: ASan sees a read past them
        TBMDIDialog form(nullptr, copy.data(), cut);
        EXPECT_EQ(form.TemplateStyle, 0u) << cut;
    }
    std::vector<BYTE> changed(bytes, bytes + size);
    // Inverts one byte at a time, every third one, and the same XOR after the attempt restores it,
    // so each form sees a single damaged byte.
    for (DWORD at = 0; at < size; at += 3) {
        changed[at] ^= 0xFF;
        TBMDIDialog* form = Open(new TBMDIDialog(frame(), changed.data(), size));
        // Nothing is asserted about the outcome: a changed byte may still give a valid template,
        // and what matters is that reading it stays within size.
        if (form) {
            // Closes the form before the next attempt, so they do not pile up in the frame.
            form->ShutDownWindow();
        }
        changed[at] ^= 0xFF;
    }
    // Ends the capture and drops the failure lines that the damaged templates printed.
    testing::internal::GetCapturedStderr();
    // Half a template still opens a window, as a missing one does, but none of its items may
    // become a control, not even those that lie whole in the first half.
    TBMDIDialog* form = Open(new TBMDIDialog(frame(), bytes, size / 2));
    ASSERT_TRUE(form);
    EXPECT_TRUE(ChildrenOf(form->HWindow).empty());
    // Released at the end because bytes points into the locked resource and is read up to the last
    // Open.
    UnlockResource(loaded);
    FreeResource(loaded);
}

}  // namespace
