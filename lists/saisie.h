// What the actor, director and genre windows do alike with their one-line entries: the
// entry dialog, and adding or renaming an entry with what the database says of it (a name
// that exists already is refused with a message, and list and database stay as they were).
#pragma once

#include "data/database.h"
#include "lists/tselbox.h"

struct TSaisie {
    LPCSTR caption;               // of the entry dialog
    LPCSTR prompt;                // "Nom " or "Libellé "
    bool personne;                // shown first name first, stored last name first
    LPCSTR nature;                // "L'acteur" ...: the start of the messages
    char* szSaisie;               // the kind's entry buffer, 21 bytes
    DbRecord& rcd;                // the kind's record descriptor
    char* cle;                    // its key field in the record buffer, 21 bytes
    TGalSelEntry* (*nouvelle)();  // a new entry from the record buffer
};

// Runs the entry dialog over s.szSaisie; IDOK or IDCANCEL.
int SaisirNom(TSelBox& box, const TSaisie& s);
// The selected entry renamed through the dialog (the add path without one).
void ModifierNom(TSelBox& box, const TSaisie& s);
// A new entry typed in the dialog, stored, then shown at its place and selected.
void AjouterNom(TSelBox& box, const TSaisie& s);
