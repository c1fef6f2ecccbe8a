// The cassette list window: its global list and loader, delete prompt, and the cassette
// form for modifying and adding.
#include "lists/lboxrfk7.h"

#include <cstring>

#include "controls/ilistbox.h"
#include "platform/win/kernel/module.h"

RefCntPtr<TListeSel> pListK7;
TLBoxRfK7* TLBoxRfK7::pSelBox = nullptr;

void FillListRfK7() {
    FillList(pListK7, RcdReferenceK7, UneReferenceK7);
}

std::ostream& SupprRfK7(std::ostream& out, TSelEntry& k7) {
    return out << "Supprimer la Réf. K7 " << k7.identifiant();
}

// The cassette form is the forms' own work; until this program has it, nothing opens and
// a new entry, which the form would have owned, goes away.
void OuvrirFicheRfK7(TSelBox*, TGalSelEntry* entry, TYP_MAJ mode) {
    if (mode == MAJ_AJOUT) {
        delete entry;
    }
}

DEFINE_RESPONSE_TABLE(TLBoxRfK7, TSelBox)
EV_MESSAGE(WM_MDIACTIVATE, WMMDIActivate)
END_RESPONSE_TABLE

TLBoxRfK7::TLBoxRfK7() : TSelBox("Réf. K7 [Liste]") {
    pSelBox = this;
    if (!pListK7) {
        FillListRfK7();
    }
    pList = pListK7;
}

TLBoxRfK7::~TLBoxRfK7() {
    pSelBox = nullptr;
}

void TLBoxRfK7::GetWindowClass(WNDCLASS& wndClass) {
    TSelBox::GetWindowClass(wndClass);
    wndClass.hIcon = LoadIcon(PROGRAM_INSTANCE, "cover");
}

LPCSTR TLBoxRfK7::GetClassName() {
    return "ChoixK7";
}

void TLBoxRfK7::SetupWindow() {
    pListBox->Kind = KIND_RFK7;
    TSelBox::SetupWindow();
}

TSupprPrompt TLBoxRfK7::Supprimer(TSelEntry& entity) {
    return {SupprRfK7, &entity};
}

void TLBoxRfK7::Modifier() {
    TGalSelEntry* entry = CurrentEntry();
    if (!entry) {
        Ajouter();
        return;
    }
    OuvrirFicheRfK7(this, entry, MAJ_MODIF);
}

void TLBoxRfK7::Ajouter() {
    std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
    OuvrirFicheRfK7(this, new TGalSelEntry(UneReferenceK7), MAJ_AJOUT);
}

void TLBoxRfK7::WMMDIActivate(TMessage& msg) {
    ActiverListe(msg, ECR_RFK7, typTri);
}
