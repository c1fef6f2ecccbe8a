// The cassette list window: its global list and loader, delete prompt, and the cassette
// form for modifying and adding.
#include "lists/lboxrfk7.h"

#include <cstring>

#include "controls/ilistbox.h"
#include "lists/tdonrfk7.h"

// Describes cassettes to the shared list window through a constant table, and opens the cassette
// form for both changing and adding. The form receives this window, an entry and the mode that
// tells the two cases apart.
RefCntPtr<TListeSel> pListK7;
TLBoxRfK7* TLBoxRfK7::pSelBox = nullptr;

namespace {
const TSorteListe kCassettes{"Réf. K7 [Liste]", "ChoixK7", "cover",      KIND_RFK7,
                             ECR_RFK7,          &pListK7,  FillListRfK7, SupprRfK7};
}

void FillListRfK7() {
    FillList(pListK7, RcdReferenceK7, UneReferenceK7);
}

std::ostream& SupprRfK7(std::ostream& out, TSelEntry& k7) {
    return out << "Supprimer la Réf. K7 " << k7.identifiant();
}

TLBoxRfK7::TLBoxRfK7() : TLBoxSorte(kCassettes) {
    pSelBox = this;
}

TLBoxRfK7::~TLBoxRfK7() {
    pSelBox = nullptr;
}

void TLBoxRfK7::Modifier() {
    TGalSelEntry* entry = CurrentEntry();
    // With no line selected, a change becomes an addition.
    if (!entry) {
        Ajouter();
        return;
    }
    OuvrirFicheRfK7(this, entry, MAJ_MODIF);
}

void TLBoxRfK7::Ajouter() {
    // Clears what the last read left in the shared buffer, since the new entry is built from it.
    std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
    OuvrirFicheRfK7(this, new TGalSelEntry(UneReferenceK7), MAJ_AJOUT);
}
