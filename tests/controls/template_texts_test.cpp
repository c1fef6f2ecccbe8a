// Every dialog template of both programs shows its texts whole: each static, button and
// check box text, measured in the control's own font, fits the box its template gives it
// (our faces are wider than the ones the templates were drawn for). The forms are hosted
// as MDI children of the frame, the others made by the dialog manager; a picture of each
// is left in build/tests/screenshots/templates for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/tbmdidlg.h"
#include "platform/owl/bwcc.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/windlg.h"
#include "tests/controls/form_fixture.h"

namespace {

BOOL IgnoreAll(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

std::string ClassOf(HWND hwnd) {
    char name[32] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// The text as drawn: "&x" underlines x, "&&" shows one "&".
std::string Shown(const std::string& text, bool prefixes) {
    if (!prefixes) {
        return text;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

// The room a control leaves its text: a check box's square and gap come first, a push
// button's frame takes a few pixels on each side; a static has its whole width.
int RoomFor(HWND control) {
    RECT r;
    GetClientRect(control, &r);
    const int width = r.right - r.left;
    const std::string cls = ClassOf(control);
    const DWORD kind = StyleOf(control) & 0x0F;
    const bool check = cls == "BorCheck" || (cls == "BUTTON" && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX));
    if (check) {
        return width - 18;
    }
    return cls == "STATIC" ? width : width - 6;
}

bool HasText(HWND control) {
    const std::string cls = ClassOf(control);
    if (cls == "STATIC") {
        return (StyleOf(control) & 0x1F) != SS_ICON;
    }
    if (cls == "BorBtn") {
        return !(StyleOf(control) & BBS_BITMAP);
    }
    return cls == "BUTTON" || cls == "BorCheck";
}

class TemplateTextsTest : public FormFixture {
  protected:
    // Each text of the dialog's controls against its room; the dialog's picture saved.
    void CheckTexts(HWND dialog, const std::string& name) {
        int checked = 0;
        for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            const std::string text = Shown(Text(h), !(StyleOf(h) & SS_NOPREFIX) || ClassOf(h) != "STATIC");
            if (text.empty() || !HasText(h)) {
                continue;
            }
            const HDC dc = GetDC(h);
            const auto font = static_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0));
            const HGDIOBJ old = font ? SelectObject(dc, font) : 0;
            const int width = LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
            if (old) {
                SelectObject(dc, old);
            }
            ReleaseDC(h, dc);
            EXPECT_LE(width, RoomFor(h)) << name << ": \"" << text << "\" is cut";
            ++checked;
        }
        EXPECT_GT(checked, 0) << name;
        Save(dialog, name);
    }
    void Save(HWND dialog, const std::string& name) {
        const char* root = std::getenv("BOBX_BINARY_ROOT");
        const QString folder = QString::fromUtf8(root ? root : ".") + "/tests/screenshots/templates";
        QDir().mkpath(folder);
        QWidget* outer = platform::user::OuterWidget(dialog);
        ASSERT_TRUE(outer);
        EXPECT_TRUE(outer->grab().toImage().save(folder + "/" + QString::fromLatin1(name.c_str()) + ".png"));
    }
    HWND MakeDialog(const char* name) {
        const HWND dialog = CreateDialog(PROGRAM_INSTANCE, name, frame()->HWindow, IgnoreAll);
        if (dialog) {
            ShowWindow(dialog, SW_SHOW);
            Pump();
        }
        return dialog;
    }
};

TEST_F(TemplateTextsTest, TheFormsShowTheirTextsWhole) {
    for (const char* name : {"DIALOG_DONNEESFILM", "DIALOG_DONNEESRFK7"}) {
        TBMDIDialog* form = Open(new TBMDIDialog(frame(), name));
        ASSERT_TRUE(form) << name;
        ASSERT_EQ(form->ControlsCreated, 1) << name;
        CheckTexts(form->HWindow, name);
        form->ShutDownWindow();
        Pump();
    }
}

TEST_F(TemplateTextsTest, TheDialogsOfBothProgramsShowTheirTextsWhole) {
    // The installer's main dialog names its own class, the custom-controls dialog's.
    RegisterCustomControls();
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(0, BORDLGCLASS, &wc));
    wc.lpszClassName = "MainDlg";
    wc.hInstance = PROGRAM_INSTANCE;
    RegisterClass(&wc);
    struct Dialog {
        const char* name;
        std::vector<std::pair<int, const char*>> texts;  // what the program puts in at run time
    };
    const std::vector<Dialog> dialogs = {
        {"DIALOG_ABOUT", {{408, "Bobinex 1.10"}, {409, "© Les auteurs"}}},
        {"#32514", {{4091, "Nom de l'acteur à ajouter :"}}},
        {"CHOISIR_DLG", {}},
        {"MAIN", {}},
        {"STATUS", {{102, "Copie du fichier BOBX.EXE"}, {103, "dans /home/utilisateur/Bobinex"}}},
    };
    for (const Dialog& d : dialogs) {
        const HWND dialog = MakeDialog(d.name);
        ASSERT_TRUE(dialog) << d.name;
        for (const auto& [id, text] : d.texts) {
            SetDlgItemText(dialog, id, text);
        }
        Pump();
        CheckTexts(dialog, d.name[0] == '#' ? "INPUTDIALOG" : d.name);
        DestroyWindow(dialog);
        Pump();
    }
}

}  // namespace
