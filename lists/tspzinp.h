// TSpzInpDialog: the one-line entry dialog of the actor, director and genre lists, on the
// class library's input template, with the 3D look. It refuses what could not be stored
// as typed: a double quote (the exchange file's field delimiter) and, for a person's name
// shown first name first, a name whose stored form would not fit its 20 characters.
#pragma once

#include "platform/owl/dialog.h"

class TSpzInpDialog : public TInputDialog {
  public:
    // personName: the text is a name shown first name first and stored last name first.
    TSpzInpDialog(TWindowsObject* parent, LPCSTR caption, LPCSTR prompt, LPSTR buffer, WORD bufferSize,
                  TModule* module = nullptr, BOOL personName = FALSE);

    void SetupWindow() override;  // the input dialog's set-up, then the 3D look
    // The typed text is checked; a refusal says why and keeps the dialog open.
    BOOL CanClose() override;

    BOOL PersonName;
};
