// The actor and director pick-lists on the template "CHOISIR_DLG".
#include "lists/tseldlg.h"

#include "data/tnom.h"
#include "lists/lboxact.h"
#include "lists/lboxreal.h"
#include "platform/owl/ctl3d.h"

// Loads the shared name list on first use, shows it in a list box and, on closing with a
// selection, puts the name into the buffer passed by the derived class. The fill function takes no
// argument, so it has to set the same global that is tested here. pListe is taken only afterwards
// and keeps the list referenced while the dialog exists.
TSelNomDlg::TSelNomDlg(TWindowsObject* parent, RefCntPtr<TListeSel>& global, void (*fill)(), char* buffer)
    : TDialog(parent, "CHOISIR_DLG"), buffer_(buffer) {
    pListBox = new TSelListBox<TGalSelEntry>(this, ID_CHOIX);
    if (!global) {
        fill();
    }
    pListe = global;
}

TSelNomDlg::~TSelNomDlg() = default;

void TSelNomDlg::SetupWindow() {
    TDialog::SetupWindow();
    Ctl3dSubclassDlg(HWindow, CTL3D_ALL);
    *pListBox = *pListe;
}

BOOL TSelNomDlg::CanClose() {
    const int selected = pListBox->GetSelIndex();
    if (selected >= 0) {
        pListBox->GetString(buffer_, static_cast<int>(kTailleNom), selected);
        buffer_[kTailleNom - 1] = 0;
        // Starts at index 19 for a 21-byte buffer and stops at the first non-blank, so inner
        // spaces survive.
        for (int i = static_cast<int>(kTailleNom) - 2; i >= 0 && buffer_[i] == ' '; --i) {
            buffer_[i] = 0;
        }
        decomposeNom(buffer_);
    }
    return TDialog::CanClose();
}

TSelActeurDlg::TSelActeurDlg(TWindowsObject* parent)
    : TSelNomDlg(parent, pListActeur, FillListActeur, UnActeur.Nom) {}

TSelRealDlg::TSelRealDlg(TWindowsObject* parent)
    : TSelNomDlg(parent, pListReal, FillListReal, UnRealisateur.Nom) {}
