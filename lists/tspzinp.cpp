// The entry dialog and the checks of what it hands back.
#include "lists/tspzinp.h"

#include <cstring>
#include <string>

#include "data/tnom.h"
#include "platform/owl/bwcc.h"
#include "platform/owl/ctl3d.h"
#include "platform/win/user/windlg.h"

namespace {
// Shows the input dialog and vets the typed text before the base class may close it. A refusal
// sets a message, returns the focus to the field and keeps the dialog open; otherwise the base
// class decides.
constexpr int ID_SAISIE = 4090;
}

TSpzInpDialog::TSpzInpDialog(TWindowsObject* parent, LPCSTR caption, LPCSTR prompt, LPSTR buffer,
                             WORD bufferSize, TModule* module, BOOL personName)
    : TInputDialog(parent, caption, prompt, buffer, bufferSize, module), PersonName(personName) {}

void TSpzInpDialog::SetupWindow() {
    TInputDialog::SetupWindow();
    Ctl3dSubclassDlg(HWindow, CTL3D_ALL);
}

BOOL TSpzInpDialog::CanClose() {
    char text[256] = {};
    // Reads no more than the caller's buffer can take: a BufferSize of 21 gives at most 20
    // characters plus the zero. A size of 0, or of 256 and above, falls back to the local array.
    GetDlgItemText(HWindow, ID_SAISIE, text,
                   BufferSize > 0 && BufferSize < sizeof text ? BufferSize : sizeof text);
    const char* refus = nullptr;
    std::string message;
    if (std::strchr(text, '"')) {
        refus = "Le caractère \" n'est pas admis : remplacez-le, par exemple par une apostrophe.";
    } else if (PersonName) {
        char stored[kTailleNom * 2] = {};
        // The trial conversion works on a scratch copy, so the typed text stays intact for the
        // message.
        std::strncpy(stored, text, kTailleNom - 1);
        if (recomposeNom(stored, kTailleNom)) {
            message = "Le nom est trop long : « " + std::string(text) +
                      " » s'enregistre « Nom, Prénom » et n'y tient pas en 20 caractères.";
            // Points into message, which is declared outside this branch so that the text still
            // exists when the box is shown.
            refus = message.c_str();
        }
    }
    if (refus) {
        BWCCMessageBox(HWindow, refus, "Saisie", MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(HWindow, ID_SAISIE));
        return FALSE;
    }
    return TInputDialog::CanClose();
}
