// What the film and cassette forms share: their captions, the check that the entry they
// edit is still in its list, the refusal message of a save, and the text of a line dropped
// from a list window.
#pragma once

#include <string>

#include "lists/listes.h"

// "<kind> [<key>]" in modification, "<kind> [Nouveau]" for a new record (256 bytes at most).
std::string TitreFiche(const char* kind, const TGalSelEntry* entry, TYP_MAJ mode);

// Whether entry is one of the list's entries (the list window may have deleted it since).
bool EstDansListe(const TListeSel* list, const TGalSelEntry* entry);

// The message box of a save the database refused.
void RefusEnregistrement(HWND form, const std::string& text);

// The display text of line index of the list box source, up to its first tab, when source
// is one of the program's owner-drawn list boxes and the line exists; else empty.
std::string TexteDepose(HWND source, int index);
