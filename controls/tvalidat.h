// The validated edit fields of the data forms. Each field knows what its text may be and
// checks it when the form is confirmed (CanClose): a set of allowed characters, a numeric
// range, a date the date library accepts, or a director, cassette or actors that must
// exist in the database. A field that refuses shows one message box and keeps the form
// open. The lookup fields also answer the list boxes' drag query with their kind letter,
// and the director and actors fields start a pick-list with F1.
#pragma once

#include "controls/fmtinput.h"

struct FilmEcran;

class TValidatedEdit : public BaseInput {
  public:
    // For a control of a dialog template; textLen is the capacity plus one.
    TValidatedEdit(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);

    // TRUE when the text was not changed since it was set, is empty, or is Valid.
    BOOL CanClose() override;
    // Every character must be in CharacterSet(); else ErrorMessage and FALSE.
    virtual BOOL Valid(char* text);
    virtual const char* CharacterSet();
    // A message box with text as its message, "Valeur de zone invalide" as its title.
    virtual void ErrorMessage(char* text);
};

// Picture codes: "#" a digit or a space, "9" a digit, "A" an ASCII letter, "N" a letter or
// a digit, "X" any printable character; every other character is a literal of the text.
// Typing overwrites at code positions, skips literals and never inserts them; a typed
// separator jumps to the group after it. Backspace moves left without erasing.
class PictInput : public TValidatedEdit {
  public:
    PictInput(TWindowsObject* parent, int resourceId, LPCSTR picture, WORD textLen, TModule* module = nullptr);
    ~PictInput() override;

    virtual void WMChar(TMessage& msg);

    LPSTR Picture;  // upper-cased copy, owned

    DECLARE_RESPONSE_TABLE(PictInput);

  private:
    bool Fits(char c, int at) const;
    bool IsLiteral(int at) const;
    int PictureLength() const;
};

// A date the date library accepts ("Date invalide" otherwise); typed through its picture.
class TDateEdit : public PictInput {
  public:
    TDateEdit(TWindowsObject* parent, int resourceId, LPCSTR picture, WORD textLen, TModule* module = nullptr);
    BOOL Valid(char* text) override;
};

class TTitreEdit : public TValidatedEdit {
  public:
    using TValidatedEdit::TValidatedEdit;
    const char* CharacterSet() override;
};

class TPretAEdit : public TValidatedEdit {
  public:
    using TValidatedEdit::TValidatedEdit;
    const char* CharacterSet() override;
};

// Numbers: the title of their messages is "Valeur de zone numérique invalide".
class TNumberEdit : public TValidatedEdit {
  public:
    using TValidatedEdit::TValidatedEdit;
    const char* CharacterSet() override;
    void ErrorMessage(char* text) override;

  protected:
    // TValidatedEdit::Valid's characters, then a number from low to high (both included);
    // else ErrorMessage and FALSE.
    BOOL ValidInRange(char* text, double low, double high);
};

// Digits only, then 0 to 240 minutes.
class TDureeEdit : public TNumberEdit {
  public:
    using TNumberEdit::TNumberEdit;
    const char* CharacterSet() override;
    BOOL Valid(char* text) override;
};

// Digits only, then the years 1880 to 2079.
class TAnneeEdit : public TNumberEdit {
  public:
    using TNumberEdit::TNumberEdit;
    const char* CharacterSet() override;
    BOOL Valid(char* text) override;
};

class TRefNbrEdit : public TValidatedEdit {
  public:
    using TValidatedEdit::TValidatedEdit;
};

// A cassette reference that must exist; accepts cassettes dropped from a list ('K').
class TRefNbrExEdit : public TRefNbrEdit {
  public:
    using TRefNbrEdit::TRefNbrEdit;
    BOOL Valid(char* text) override;
    void WMKeyUp(TMessage& msg) override;  // F1 starts nothing here
    void DefWndProc(TMessage& msg) override;  // answers the drag query

    DECLARE_RESPONSE_TABLE(TRefNbrExEdit);
};

// A director that must exist, typed first name first; accepts directors dropped from a
// list ('R'); F1 asks the parent for the director pick-list (command 212).
class TNomEdit : public TValidatedEdit {
  public:
    using TValidatedEdit::TValidatedEdit;
    BOOL Valid(char* text) override;
    void WMKeyUp(TMessage& msg) override;
    void DefWndProc(TMessage& msg) override;

    DECLARE_RESPONSE_TABLE(TNomEdit);
};

// The actors, one per line, first name first. Every complete line (one followed by a line
// break) must name an actor that exists; the names go, in order, into the screen record's
// NouveauxActeurs. Typed letters and digits outside the character set are dropped, and a
// line takes at most 19 typed characters. Accepts actors dropped from a list ('A'); F1
// asks the parent for the actor pick-list (command 210).
class TActeursEdit : public TValidatedEdit {
  public:
    using TValidatedEdit::TValidatedEdit;
    BOOL Valid(char* text) override;  // reads the lines from the control, not text
    const char* CharacterSet() override;
    virtual void WMChar(TMessage& msg);
    void WMKeyUp(TMessage& msg) override;
    void DefWndProc(TMessage& msg) override;

    // The screen record the names go to; none means the shared dsFilmEcran.
    FilmEcran* Ecran = nullptr;

    DECLARE_RESPONSE_TABLE(TActeursEdit);
};

// Command ids the F1 key sends to the field's parent.
constexpr int CM_RECHERCHER_ACTEUR = 210;
constexpr int CM_RECHERCHER_REALISATEUR = 212;
