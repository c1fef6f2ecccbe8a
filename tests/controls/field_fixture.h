// Test support for the edit fields: a form on the test template "T_FIELDS" (one edit per
// field kind, at the film and cassette forms' ids) in the bobx frame, a field object bound
// to one of its edits, and the clipboard filled with a text.
#pragma once

#include <functional>
#include <string>

#include "controls/tbmdidlg.h"
#include "platform/owl/edit.h"
#include "tests/controls/form_fixture.h"

// A parameterised case's name for the test list: its description, with each character
// that is not a letter or a digit made '_'.
std::string CaseName(const char* what);

class FieldFixture : public FormFixture {
  public:
    using Maker = std::function<TEdit*(TWindowsObject* form)>;

  protected:

    // Opens a new form holding the fields `make` constructs; the form, or nullptr.
    TBMDIDialog* OpenFields(const std::function<void(TWindowsObject* form)>& make);
    // Opens a form with the one field `make` makes and returns its window.
    HWND OpenField(const Maker& make);
    // The field's text and selection set as a program sets them (not a change).
    static void Prepare(HWND field, const std::string& text, int start, int end);
    static void SetClipboard(const std::string& text);
    static std::string Clipboard();

    TBMDIDialog* form = nullptr;
};
