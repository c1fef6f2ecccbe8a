// What the film and cassette forms share: their parent window, their captions, the check
// that the entry they edit is still in its list, the refusal message of a save, what a
// save does to the list and its window, and the text of a line dropped from a list window.
#pragma once

#include <string>

#include "lists/listes.h"

class TSelBox;
class TWindowsObject;

// The frame window, parent of every form (the system must be running).
TWindowsObject* CadreFiches();

// "<kind> [<key>]" in modification, "<kind> [Nouveau]" for a new record (256 bytes at most).
std::string TitreFiche(const char* kind, const TGalSelEntry* entry, TYP_MAJ mode);

// Whether entry is one of the list's entries (the list window may have deleted it since).
bool EstDansListe(const TListeSel* list, const TGalSelEntry* entry);

// The message box of a save the database refused.
void RefusEnregistrement(HWND form, const std::string& text);

// After a save: sorts list (when there is one), then refills box (when its window is
// open) and selects entry there.
void MontrerEnregistrement(TListeSel* list, TSelBox* box, const TGalSelEntry* entry);

// A new entry whose record is stored: list takes it; with no list yet, it is deleted and
// entry set to nullptr (the list, read when first needed, will hold the record).
void AdopterNouvelle(TListeSel* list, TGalSelEntry*& entry);

// The display text of line index of the list box source, up to its first tab, when source
// is one of the program's owner-drawn list boxes and the line exists; else empty.
std::string TexteDepose(HWND source, int index);
