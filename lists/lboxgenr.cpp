// The genre list window: its global list and loader, delete prompt, and the entry dialog
// for adding and renaming.
#include "lists/lboxgenr.h"

#include "controls/ilistbox.h"
#include "data/bobxdat.h"
#include "lists/saisie.h"

// Describes genres to the shared list window and entry dialog code, which do the work through the
// table and the TSaisie given here. Typed text passes from szSaisie to UnGenre.Libelle, the key
// field of the record that is then stored.
RefCntPtr<TListeSel> pListGenre;
TLBoxGenre* TLBoxGenre::pSelBox = nullptr;
char TLBoxGenre::szSaisie[kTailleNom] = {};

namespace {
// The table holds the address of pListGenre, not its value: the pointer is null until
// FillListGenre runs. TLBoxSorte keeps a reference to the table, which must therefore outlive each
// window.
const TSorteListe kGenres{"Genres",  "ChoixGenre", "clap",        KIND_GENRE,
                          ECR_GENRE, &pListGenre,  FillListGenre, SupprGenr};

TSaisie Saisie() {
    return {"Saisie/Mise à jour d'un genre",
            "Libellé ",
            false,
            "Le genre",
            TLBoxGenre::szSaisie,
            RcdGenre,
            UnGenre.Libelle,
            [] { return new TGalSelEntry(UnGenre); }};
}
}  // namespace

void FillListGenre() {
    FillList(pListGenre, RcdGenre, UnGenre);
}

std::ostream& SupprGenr(std::ostream& out, TSelEntry& genre) {
    return out << "Supprimer le code genre " << genre.identifiant();
}

TLBoxGenre::TLBoxGenre() : TLBoxSorte(kGenres) {
    pSelBox = this;
}

TLBoxGenre::~TLBoxGenre() {
    pSelBox = nullptr;
}

void TLBoxGenre::Modifier() {
    ModifierNom(*this, Saisie());
}

void TLBoxGenre::Ajouter() {
    AjouterNom(*this, Saisie());
}

int TLBoxGenre::Saisir() {
    return SaisirNom(*this, Saisie());
}
