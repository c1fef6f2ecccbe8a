// The fields whose text must name a record: the cassette reference, the director and the
// actors, looked up by key through the record buffers; their answers to the drag query
// and the F1 key that asks for a pick-list.
#include <cstdio>
#include <cstring>
#include <string>

#include "controls/editops.h"
#include "controls/ilistbox.h"
#include "controls/tvalidat.h"
#include "data/bobxdat.h"
#include "data/tfilm.h"
#include "data/tnom.h"
#include "platform/win/kernel/lstring.h"

namespace {

// Messages are built in a buffer of this size; a longer one is cut.
constexpr std::size_t kMessageSize = 100;
// Characters of an actor line that count (a name field's).
constexpr std::size_t kNameChars = kTailleNom - 1;
// Typed characters a line of the actors field takes.
constexpr int kTypedLine = 19;

constexpr const char* kActeurs = " -.ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\n";

// Copies text into a record's field of `size` bytes, cut to fit, always terminated.
void CopyField(char* field, std::size_t size, const char* text) {
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

// Looks text up by key: copied into the record buffer's key field (cut to it), as the
// stored form of a person's name when it is one. Unknown: the field's own message
// "<before><key><after>", built in a buffer of 100 characters, and FALSE.
BOOL LookUp(TValidatedEdit& field, DbRecord& record, char* key, std::size_t size, const char* text, bool name,
            const char* before, const char* after) {
    CopyField(key, size, text);
    if ((name ? TrouverNom(record, key, size) : record.Find()) == 0) {
        return TRUE;
    }
    char message[kMessageSize];
    std::snprintf(message, sizeof message, "%s%s%s", before, key, after);
    field.ErrorMessage(message);
    return FALSE;
}

void PostSearch(HWND field, int command) {
    PostMessage(GetParent(field), WM_COMMAND, static_cast<WPARAM>(command), MAKELPARAM(field, 0));
}

std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Cassette reference

BOOL TRefNbrExEdit::Valid(char* text) {
    return LookUp(*this, RcdReferenceK7, UneReferenceK7.RefNbr, sizeof UneReferenceK7.RefNbr, text, false,
                  "K7 Référence N° ", " inconnue ...");
}

// clang-format off
DEFINE_RESPONSE_TABLE(TRefNbrExEdit, TRefNbrEdit)
    EV_MESSAGE(WM_KEYUP, WMKeyUp)
END_RESPONSE_TABLE
// clang-format on

void TRefNbrExEdit::WMKeyUp(TMessage& msg) {
    TRefNbrEdit::WMKeyUp(msg);
}

// The fields answer the drag query with their kind; a query without its byte goes on to the
// edit control, as every other message does.
void TRefNbrExEdit::DefWndProc(TMessage& msg) {
    if (!msg.LParam || !AnswerDragQuery(msg, KIND_RFK7)) {
        TRefNbrEdit::DefWndProc(msg);
    }
}

// ---------------------------------------------------------------------------------------
// Director

BOOL TNomEdit::Valid(char* text) {
    return LookUp(*this, RcdRealisateur, UnRealisateur.Nom, sizeof UnRealisateur.Nom, text, true, "Réalisateur ",
                  " inconnu ...");
}

// clang-format off
DEFINE_RESPONSE_TABLE(TNomEdit, TValidatedEdit)
    EV_MESSAGE(WM_KEYUP, WMKeyUp)
END_RESPONSE_TABLE
// clang-format on

void TNomEdit::WMKeyUp(TMessage& msg) {
    if (msg.WParam == VK_F1) {
        PostSearch(HWindow, CM_RECHERCHER_REALISATEUR);
    }
    TValidatedEdit::WMKeyUp(msg);
}

void TNomEdit::DefWndProc(TMessage& msg) {
    if (!msg.LParam || !AnswerDragQuery(msg, KIND_REALISATEUR)) {
        TValidatedEdit::DefWndProc(msg);
    }
}

// ---------------------------------------------------------------------------------------
// Actors

const char* TActeursEdit::CharacterSet() {
    return kActeurs;
}

// The last line is never taken: a name counts once a line break follows it. Blank lines
// are passed over, so that the names fill the slots from the first one on.
BOOL TActeursEdit::Valid(char*) {
    FilmEcran& ecran = Ecran ? *Ecran : dsFilmEcran;
    ecran.NouveauxActeurs.Clear();
    const int complete = GetNumLines() - 1;
    int slot = 0;
    for (int i = 0; i < complete; ++i) {
        const int length = GetLineLength(i);
        std::string line(static_cast<std::size_t>(length) + 1, '\0');
        GetLine(line.data(), length + 1, i);
        line.resize(std::strlen(line.c_str()));
        const std::string name = Trimmed(line.substr(0, kNameChars));
        if (name.empty()) {
            continue;
        }
        ecran.NouveauxActeurs.Set(slot, name.c_str());
        if (!LookUp(*this, RcdActeur, UnActeur.Nom, sizeof UnActeur.Nom, name.c_str(), true, "Acteur ",
                    " inconnu ...")) {
            return FALSE;
        }
        ++slot;
    }
    return TRUE;
}

// clang-format off
DEFINE_RESPONSE_TABLE(TActeursEdit, TValidatedEdit)
    EV_MESSAGE(WM_CHAR, WMChar)
    EV_MESSAGE(WM_KEYUP, WMKeyUp)
END_RESPONSE_TABLE
// clang-format on

// Letters and digits (the platform's classes: accented letters count) outside the set are
// dropped, and so is one that would make the line longer than a name; a dropped
// character does not end a paste. Everything else is typed as usual.
void TActeursEdit::WMChar(TMessage& msg) {
    const auto c = static_cast<char>(msg.WParam);
    if (!IsCharAlphaNumeric(c)) {
        DefWndProc(msg);
        return;
    }
    if (!std::strchr(CharacterSet(), c) || GetLineLength(-1) >= kTypedLine) {
        return;
    }
    DefWndProc(msg);
}

void TActeursEdit::WMKeyUp(TMessage& msg) {
    if (msg.WParam == VK_F1) {
        PostSearch(HWindow, CM_RECHERCHER_ACTEUR);
    }
    TValidatedEdit::WMKeyUp(msg);
}

void TActeursEdit::DefWndProc(TMessage& msg) {
    if (!msg.LParam || !AnswerDragQuery(msg, KIND_ACTEUR)) {
        TValidatedEdit::DefWndProc(msg);
    }
}
