// The director list window: its global list and loader, delete prompt, and the entry dialog
// for adding and renaming.
#include "lists/lboxreal.h"

#include "controls/ilistbox.h"
#include "data/bobxdat.h"
#include "lists/saisie.h"

// Connects directors to the shared list window and name entry code. The window takes its list,
// loader and prompt from kRealisateurs, while adding and renaming hand a fresh TSaisie to
// saisie.cpp, which edits szSaisie and refreshes this window after a successful save.
RefCntPtr<TListeSel> pListReal;
TLBoxRealisateur* TLBoxRealisateur::pSelBox = nullptr;
char TLBoxRealisateur::szSaisie[kTailleNom] = {};

namespace {
const TSorteListe kRealisateurs{"Réalisateurs",  "ChoixRealisateur", "chair",      KIND_REALISATEUR,
                                ECR_REALISATEUR, &pListReal,         FillListReal, SupprReal};

TSaisie Saisie() {
    return {"Saisie/Mise à jour d'un réalisateur",
            "Nom ",
            true,
            "Le réalisateur",
            TLBoxRealisateur::szSaisie,
            RcdRealisateur,
            UnRealisateur.Nom,
            [] { return new TGalSelEntry(UnRealisateur); }};
}
}  // namespace

void FillListReal() {
    FillList(pListReal, RcdRealisateur, UnRealisateur);
}

std::ostream& SupprReal(std::ostream& out, TSelEntry& realisateur) {
    return out << "Supprimer la filmographie de " << realisateur.identifiant();
}

TLBoxRealisateur::TLBoxRealisateur() : TLBoxSorte(kRealisateurs) {
    pSelBox = this;
}

TLBoxRealisateur::~TLBoxRealisateur() {
    // OuvrirListe reads through pSelBox, so it must not outlive the window; once null, the next
    // request creates a new one.
    pSelBox = nullptr;
}

void TLBoxRealisateur::Modifier() {
    ModifierNom(*this, Saisie());
}

void TLBoxRealisateur::Ajouter() {
    AjouterNom(*this, Saisie());
}

int TLBoxRealisateur::Saisir() {
    return SaisirNom(*this, Saisie());
}
