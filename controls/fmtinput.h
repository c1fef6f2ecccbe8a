// FMTINPUT: edit fields for fixed-format input. BaseInput, the base of the data forms'
// validated fields, keeps the text it was set up with (its blank form): the deleting keys
// put blank characters back instead of shortening the text, and a paste goes through the
// field's own typing filter. Numbers, dates (month/day/year) and times of day are typed
// through filters that refuse what does not fit the format.
#pragma once

#include <string>

#include "platform/owl/edit.h"

// Raised by a typing filter that refuses a character; cleared by a paste before it starts,
// which stops at the first refused character. One flag for every formatted field.
extern WORD CharRejected;

// Sends the clipboard's text to hwnd as typed characters, one at a time, up to its first
// carriage return, its end or the first character a filter refuses. Nothing without text.
void PasteTyped(HWND hwnd);

class BaseInput : public TEdit {
  public:
    BaseInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
              BOOL multiline, TModule* module = nullptr);
    BaseInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
    ~BaseInput() override;

    void SetupWindow() override;  // the edit's set-up, then BlankText

    // Shift+Insert pastes; Delete puts blanks back (Shift: cut, Ctrl: clear to the blank form).
    virtual void WMKeyDown(TMessage& msg);
    virtual void WMKeyUp(TMessage& msg);  // a plain Delete's key-up is swallowed
    void CMEditCut(TMessage& msg) override;
    void CMEditDelete(TMessage& msg) override;
    void CMEditClear(TMessage& msg) override;
    void CMEditPaste(TMessage& msg) override;

    // The first line of the text at set-up, at most 127 characters; owned.
    LPSTR BlankText = nullptr;

    DECLARE_RESPONSE_TABLE(BaseInput);

  protected:
    // The characters of BlankText at positions start to end - 1, as far as it reaches.
    std::string BlanksOf(int start, int end) const;
    void DeleteToBlanks();  // plain Delete
    void CutToBlanks();     // Shift+Delete and the delete command
    void ClearToBlank();    // Ctrl+Delete
};

// The four number fields share their handlers; they differ in the minus sign and the point.
class NumericInput : public TEdit {
  public:
    NumericInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
                 bool sign, bool point, TModule* module);
    NumericInput(TWindowsObject* parent, int resourceId, WORD textLen, bool sign, bool point, TModule* module);

    virtual void WMChar(TMessage& msg);
    virtual void WMKeyDown(TMessage& msg);  // Shift+Insert pastes
    virtual void WMKeyUp(TMessage& msg);    // ... and its key-up is swallowed
    void CMEditPaste(TMessage& msg) override;

    DECLARE_RESPONSE_TABLE(NumericInput);

  private:
    void TypeSign(TMessage& msg);
    void TypePoint();

    bool sign_;
    bool point_;
};

// Free forms make a single-line control; template forms bind to a template's control.
class UIntInput : public NumericInput {
  public:
    UIntInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
              TModule* module = nullptr);
    UIntInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
};

class SIntInput : public NumericInput {
  public:
    SIntInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
              TModule* module = nullptr);
    SIntInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
};

class UFltInput : public NumericInput {
  public:
    UFltInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
              TModule* module = nullptr);
    UFltInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
};

class SFltInput : public NumericInput {
  public:
    SFltInput(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
              TModule* module = nullptr);
    SFltInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
};

// Month/day/year: month at 0-1, slash, day at 3-4, slash, year of two or four digits.
// A text length of 9 starts at "01/01/80"; any other is made 11 and starts at "01/01/1980".
class DateInput : public BaseInput {
  public:
    DateInput(TWindowsObject* parent, int id, int x, int y, int w, int h, WORD textLen,
              TModule* module = nullptr);
    DateInput(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);

    virtual void WMChar(TMessage& msg);
    // A day beyond the month's days becomes 01; the selection is kept.
    void ResetDay();

    DECLARE_RESPONSE_TABLE(DateInput);

  private:
    void TypeSlash(int at);
    void TypeDigit(TMessage& msg, int at);
};

// Hours at 0-1, minutes at 3-4, seconds at 6-7, colons between. A text length of 9
// starts at "00:00:00"; any other is made 6 and starts at "00:00".
class TimeInput : public BaseInput {
  public:
    TimeInput(TWindowsObject* parent, int id, int x, int y, int w, int h, WORD textLen, int hours24,
              TModule* module = nullptr);
    TimeInput(TWindowsObject* parent, int resourceId, WORD textLen, int hours24, TModule* module = nullptr);

    virtual void WMChar(TMessage& msg);

    WORD Hours24;  // nonzero: a 24-hour clock

    DECLARE_RESPONSE_TABLE(TimeInput);

  private:
    void TypeColon(int at);
    void TypeDigit(TMessage& msg, int at);
};
