// The actor list window: its global list and loader, delete prompt, and the entry dialog
// for adding and renaming.
#include "lists/lboxact.h"

#include "controls/ilistbox.h"
#include "data/bobxdat.h"
#include "lists/saisie.h"

// Supplies the actor kind to two shared mechanisms: a constant table drives the window through
// TLBoxSorte, and a TSaisie built on each call drives the entry dialog. The functions of
// saisie.cpp work through the pointers in it, on szSaisie for the typed text and on the global
// record UnActeur for the database.
RefCntPtr<TListeSel> pListActeur;
TLBoxActeur* TLBoxActeur::pSelBox = nullptr;
char TLBoxActeur::szSaisie[kTailleNom] = {};

namespace {
const TSorteListe kActeurs{"Acteurs",  "ChoixActeur", "actress",      KIND_ACTEUR,
                           ECR_ACTEUR, &pListActeur,  FillListActeur, SupprAct};

TSaisie Saisie() {
    return {"Saisie/Mise à jour d'un acteur",
            "Nom ",
            true,
            "L'acteur",
            TLBoxActeur::szSaisie,
            RcdActeur,
            UnActeur.Nom,
            [] { return new TGalSelEntry(UnActeur); }};
}
}  // namespace

void FillListActeur() {
    FillList(pListActeur, RcdActeur, UnActeur);
}

std::ostream& SupprAct(std::ostream& out, TSelEntry& acteur) {
    return out << "Supprimer la filmographie de " << acteur.identifiant();
}

TLBoxActeur::TLBoxActeur() : TLBoxSorte(kActeurs) {
    pSelBox = this;
}

TLBoxActeur::~TLBoxActeur() {
    pSelBox = nullptr;
}

void TLBoxActeur::Modifier() {
    ModifierNom(*this, Saisie());
}

void TLBoxActeur::Ajouter() {
    AjouterNom(*this, Saisie());
}

int TLBoxActeur::Saisir() {
    return SaisirNom(*this, Saisie());
}
