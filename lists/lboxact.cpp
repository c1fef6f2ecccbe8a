// The actor list window: its global list and loader, delete prompt, and the entry dialog
// for adding and renaming.
#include "lists/lboxact.h"

#include "controls/ilistbox.h"
#include "data/bobxdat.h"
#include "lists/saisie.h"
#include "platform/win/kernel/module.h"

RefCntPtr<TListeSel> pListActeur;
TLBoxActeur* TLBoxActeur::pSelBox = nullptr;
char TLBoxActeur::szSaisie[kTailleNom] = {};

namespace {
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

DEFINE_RESPONSE_TABLE(TLBoxActeur, TSelBox)
EV_MESSAGE(WM_MDIACTIVATE, WMMDIActivate)
END_RESPONSE_TABLE

TLBoxActeur::TLBoxActeur() : TSelBox("Acteurs") {
    pSelBox = this;
    if (!pListActeur) {
        FillListActeur();
    }
    pList = pListActeur;
}

TLBoxActeur::~TLBoxActeur() {
    pSelBox = nullptr;
}

void TLBoxActeur::GetWindowClass(WNDCLASS& wndClass) {
    TSelBox::GetWindowClass(wndClass);
    wndClass.hIcon = LoadIcon(PROGRAM_INSTANCE, "actress");
}

LPCSTR TLBoxActeur::GetClassName() {
    return "ChoixActeur";
}

void TLBoxActeur::SetupWindow() {
    pListBox->Kind = KIND_ACTEUR;
    TSelBox::SetupWindow();
}

TSupprPrompt TLBoxActeur::Supprimer(TSelEntry& entity) {
    return {SupprAct, &entity};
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

void TLBoxActeur::WMMDIActivate(TMessage& msg) {
    ActiverListe(msg, ECR_ACTEUR, typTri);
}
