// The list windows' shared part, driven by their kind's table.
#include "lists/lboxsorte.h"

#include "controls/ilistbox.h"
#include "platform/win/kernel/module.h"

// Turns a kind's table into a working window: the constructor obtains the list, and the overrides
// answer the base class from Sorte.
DEFINE_RESPONSE_TABLE(TLBoxSorte, TSelBox)
EV_MESSAGE(WM_MDIACTIVATE, WMMDIActivate)
END_RESPONSE_TABLE

TLBoxSorte::TLBoxSorte(const TSorteListe& sorte) : TSelBox(sorte.titre), Sorte(sorte) {
    // The loader runs only for a null list, so a later window shares the entries already loaded.
    if (!*sorte.liste) {
        sorte.charger();
    }
    pList = *sorte.liste;
}

void TLBoxSorte::GetWindowClass(WNDCLASS& wndClass) {
    // The base fills the structure first; the icon then replaces its choice.
    TSelBox::GetWindowClass(wndClass);
    wndClass.hIcon = LoadIcon(PROGRAM_INSTANCE, Sorte.icone);
}

LPCSTR TLBoxSorte::GetClassName() {
    return Sorte.classe;
}

void TLBoxSorte::SetupWindow() {
    pListBox->Kind = Sorte.lettre;
    TSelBox::SetupWindow();
}

TSupprPrompt TLBoxSorte::Supprimer(TSelEntry& entity) {
    return {Sorte.suppr, &entity};
}

void TLBoxSorte::WMMDIActivate(TMessage& msg) {
    ActiverListe(msg, Sorte.ecran, typTri);
}
