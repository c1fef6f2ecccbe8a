// The director list window: its global list and loader, delete prompt, and the entry dialog
// for adding and renaming.
#include "lists/lboxreal.h"

#include "controls/ilistbox.h"
#include "data/bobxdat.h"
#include "lists/saisie.h"
#include "platform/win/kernel/module.h"

RefCntPtr<TListeSel> pListReal;
TLBoxRealisateur* TLBoxRealisateur::pSelBox = nullptr;
char TLBoxRealisateur::szSaisie[kTailleNom] = {};

namespace {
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

DEFINE_RESPONSE_TABLE(TLBoxRealisateur, TSelBox)
EV_MESSAGE(WM_MDIACTIVATE, WMMDIActivate)
END_RESPONSE_TABLE

TLBoxRealisateur::TLBoxRealisateur() : TSelBox("Réalisateurs") {
    pSelBox = this;
    if (!pListReal) {
        FillListReal();
    }
    pList = pListReal;
}

TLBoxRealisateur::~TLBoxRealisateur() {
    pSelBox = nullptr;
}

void TLBoxRealisateur::GetWindowClass(WNDCLASS& wndClass) {
    TSelBox::GetWindowClass(wndClass);
    wndClass.hIcon = LoadIcon(PROGRAM_INSTANCE, "chair");
}

LPCSTR TLBoxRealisateur::GetClassName() {
    return "ChoixRealisateur";
}

void TLBoxRealisateur::SetupWindow() {
    pListBox->Kind = KIND_REALISATEUR;
    TSelBox::SetupWindow();
}

TSupprPrompt TLBoxRealisateur::Supprimer(TSelEntry& entity) {
    return {SupprReal, &entity};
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

void TLBoxRealisateur::WMMDIActivate(TMessage& msg) {
    ActiverListe(msg, ECR_REALISATEUR, typTri);
}
