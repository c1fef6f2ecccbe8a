// The field form and the clipboard for the field tests.
#include "tests/controls/field_fixture.h"

#include <cctype>
#include <cstring>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/user/controls.h"

// Builds what a field test starts from: a readable case name, a form with its fields, a text with
// a selection, and a known clipboard. OpenField runs through OpenFields, which keeps the latest
// form in the member `form` for the tests to check. CaseName turns "month 1 before 0-2" into
// "month_1_before_0_2".
std::string CaseName(const char* what) {
    std::string name;
    for (const char* p = what; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

TBMDIDialog* FieldFixture::OpenFields(const std::function<void(TWindowsObject* form)>& make) {
    auto* made = new TBMDIDialog(frame(), "T_FIELDS");
    // The fields are constructed before the form is opened, so that they get their windows
    // together with it.
    make(made);
    form = Open(made);
    return form;
}

HWND FieldFixture::OpenField(const Maker& make) {
    TEdit* field = nullptr;
    OpenFields([&](TWindowsObject* f) { field = make(f); });
    return form && field ? field->HWindow : 0;
}

void FieldFixture::Prepare(HWND field, const std::string& text, int start, int end) {
    // The text goes in first, because the selection's positions count in the new text.
    SetText(field, text);
    Select(field, start, end);
}

void FieldFixture::SetClipboard(const std::string& text) {
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    // One byte more than the text, for the closing zero: "25" takes 3.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // From here the clipboard owns the block, so it is not freed here.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

std::string FieldFixture::Clipboard() {
    std::string text;
    if (OpenClipboard(0)) {
        if (const HANDLE data = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    return text;
}
