// The genre list window: its global list and loader, delete prompt, and the entry dialog
// for adding and renaming.
#include "lists/lboxgenr.h"

#include "controls/ilistbox.h"
#include "data/bobxdat.h"
#include "lists/saisie.h"
#include "platform/win/kernel/module.h"

RefCntPtr<TListeSel> pListGenre;
TLBoxGenre* TLBoxGenre::pSelBox = nullptr;
char TLBoxGenre::szSaisie[kTailleNom] = {};

namespace {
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

DEFINE_RESPONSE_TABLE(TLBoxGenre, TSelBox)
EV_MESSAGE(WM_MDIACTIVATE, WMMDIActivate)
END_RESPONSE_TABLE

TLBoxGenre::TLBoxGenre() : TSelBox("Genres") {
    pSelBox = this;
    if (!pListGenre) {
        FillListGenre();
    }
    pList = pListGenre;
}

TLBoxGenre::~TLBoxGenre() {
    pSelBox = nullptr;
}

void TLBoxGenre::GetWindowClass(WNDCLASS& wndClass) {
    TSelBox::GetWindowClass(wndClass);
    wndClass.hIcon = LoadIcon(PROGRAM_INSTANCE, "clap");
}

LPCSTR TLBoxGenre::GetClassName() {
    return "ChoixGenre";
}

void TLBoxGenre::SetupWindow() {
    pListBox->Kind = KIND_GENRE;
    TSelBox::SetupWindow();
}

TSupprPrompt TLBoxGenre::Supprimer(TSelEntry& entity) {
    return {SupprGenr, &entity};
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

void TLBoxGenre::WMMDIActivate(TMessage& msg) {
    ActiverListe(msg, ECR_GENRE, typTri);
}
