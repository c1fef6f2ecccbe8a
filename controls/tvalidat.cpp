// The validation rules of the plain fields: character sets, numeric ranges, dates, and
// the messages they show.
#include "controls/tvalidat.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/editops.h"
#include "platform/datevld/datevld.h"
#include "platform/owl/bwcc.h"
#include "platform/win/user/windlg.h"

namespace {

constexpr const char* kLettresChiffres =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,%";
constexpr const char* kTitre = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-0123456789!'(),.";
constexpr const char* kPretA = " -.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* kNombre = "0123456789-+.";
constexpr const char* kChiffres = "0123456789";

void Warn(const char* text, const char* title) {
    BWCCMessageBox(0, text, title, MB_ICONEXCLAMATION | MB_OK);
}

// Whether every character of text is one of set's (the terminating zero is not one).
bool AllIn(const char* text, const char* set) {
    // The length leaves out the set's terminator. Empty text passes, as the loop never runs.
    const std::size_t n = std::strlen(set);
    for (const char* c = text; *c; ++c) {
        if (!std::memchr(set, static_cast<unsigned char>(*c), n)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TValidatedEdit::TValidatedEdit(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : BaseInput(parent, resourceId, textLen, module) {}

BOOL TValidatedEdit::CanClose() {
    // An untouched field never blocks closing, even if the value it was given would fail Valid.
    if (!IsModified()) {
        return TRUE;
    }
    // A local copy: the pointer handed to Valid is good only during that call.
    std::string text = editops::Text(HWindow);
    if (text.empty()) {
        return TRUE;
    }
    return Valid(text.data());
}

BOOL TValidatedEdit::Valid(char* text) {
    // The set comes from a virtual call, so a derived field can change its rule by overriding
    // CharacterSet alone.
    if (!AllIn(text, CharacterSet())) {
        ErrorMessage(text);
        return FALSE;
    }
    return TRUE;
}

const char* TValidatedEdit::CharacterSet() {
    return kLettresChiffres;
}

void TValidatedEdit::ErrorMessage(char* text) {
    Warn(text, "Valeur de zone invalide");
}

const char* TTitreEdit::CharacterSet() {
    return kTitre;
}

const char* TPretAEdit::CharacterSet() {
    return kPretA;
}

const char* TNumberEdit::CharacterSet() {
    return kNombre;
}

void TNumberEdit::ErrorMessage(char* text) {
    Warn(text, "Valeur de zone numérique invalide");
}

// The characters first (1.5 fails on its point), then the range.
BOOL TNumberEdit::ValidInRange(char* text, double low, double high) {
    // The qualified call is needed: a plain Valid would reach the derived override, which calls
    // back here without end. CharacterSet still resolves to the derived field's set.
    if (!TValidatedEdit::Valid(text)) {
        return FALSE;
    }
    const double value = std::strtod(text, nullptr);
    // Both bounds are accepted: for a range of 0 to 240, "240" passes and "241" is refused.
    if (value < low || value > high) {
        ErrorMessage(text);
        return FALSE;
    }
    return TRUE;
}

const char* TDureeEdit::CharacterSet() {
    return kChiffres;
}

BOOL TDureeEdit::Valid(char* text) {
    return ValidInRange(text, 0, 240);
}

const char* TAnneeEdit::CharacterSet() {
    return kChiffres;
}

BOOL TAnneeEdit::Valid(char* text) {
    // The year must be written in full: "95" is read as 95 and refused.
    return ValidInRange(text, 1880, 2079);
}

TDateEdit::TDateEdit(TWindowsObject* parent, int resourceId, LPCSTR picture, WORD textLen, TModule* module)
    : PictInput(parent, resourceId, picture, textLen, module) {}

BOOL TDateEdit::Valid(char* text) {
    // A result of 0 means the date is refused. This replaces the character set check, and Warn is
    // called directly so that the box shows a fixed message rather than the typed text.
    if (TOJUL(text) == 0) {
        Warn("Date invalide", "");
        return FALSE;
    }
    return TRUE;
}
