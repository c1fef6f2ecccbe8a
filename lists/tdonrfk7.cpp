// The cassette form: four fields bound to its own screen record, OK with the save and the
// refresh of the cassette list, Cancel.
#include "lists/tdonrfk7.h"

#include <string>

#include "controls/tvalidat.h"
#include "data/bobxdat.h"
#include "data/trefk7.h"
#include "lists/fiches.h"
#include "lists/lboxrfk7.h"
#include "platform/owl/application.h"
#include "platform/win/kernel/module.h"

namespace {

// Control numbers of the dialog template, which must carry the same ones.
constexpr int kRefNbr = 601;
constexpr int kDuree = 602;
constexpr int kDate = 603;
constexpr int kPreteA = 604;

}  // namespace

void OuvrirFicheRfK7(TSelBox*, TGalSelEntry* entry, TYP_MAJ mode) {
    if (entry) {
        GetApplicationObject()->MakeWindow(new TDonneesRfK7(entry, mode));
    }
}

// The fields are made in the order they are checked and transferred: the date last.
TDonneesRfK7::TDonneesRfK7(TGalSelEntry* entry, TYP_MAJ mode)
    : TMdiPerso(CadreFiches(), "DIALOG_DONNEESRFK7"), pEntry(entry), typMaj(mode), ownsEntry_(mode == MAJ_AJOUT) {
    SetCaption(TitreFiche("Réf. K7", pEntry, typMaj).c_str());
    EnableTransfer();
    pRefNbr = new TRefNbrEdit(this, kRefNbr, sizeof Ecran.RefNbr);
    pDuree = new TDureeEdit(this, kDuree, sizeof Ecran.Duree);
    pPreteA = new TPretAEdit(this, kPreteA, sizeof Ecran.PreteA);
    pDate = new TDateEdit(this, kDate, "##########", sizeof Ecran.Date);
    // The slots are fields of the form's own record, so they live as long as the controls that
    // write to them.
    Lier(pRefNbr, Ecran.RefNbr);
    Lier(pDuree, Ecran.Duree);
    Lier(pPreteA, Ecran.PreteA);
    Lier(pDate, Ecran.Date);
}

TDonneesRfK7::~TDonneesRfK7() {
    // The flag is set only for a new entry not yet stored; an entry being modified belongs to the
    // cassette list.
    if (ownsEntry_) {
        delete pEntry;
    }
}

void TDonneesRfK7::GetWindowClass(WNDCLASS& wndClass) {
    TMdiPerso::GetWindowClass(wndClass);
    wndClass.hIcon = LoadIcon(PROGRAM_INSTANCE, "cover");
}

LPCSTR TDonneesRfK7::GetClassName() {
    return "DONNEESRFK7";
}

TReferenceK7* TDonneesRfK7::Cassette() const {
    return static_cast<TReferenceK7*>(pEntry->transform());
}

void TDonneesRfK7::SetupWindow() {
    // A new cassette starts from blank fields; a modified one is loaded over them. Both must
    // happen before the base SetupWindow, which transfers the record into the controls.
    Ecran = RfK7Ecran{};
    if (typMaj == MAJ_MODIF) {
        Cassette()->fill(Ecran);
    }
    TMdiPerso::SetupWindow();
}

void TDonneesRfK7::WMCommand(TMessage& msg) {
    // Only a zero notification code counts as a press of OK or Cancel; the rest goes to the base
    // class.
    if (msg.LP.Hi == 0 && LOWORD(msg.WParam) == IDOK) {
        Valider();
    } else if (msg.LP.Hi == 0 && LOWORD(msg.WParam) == IDCANCEL) {
        ShutDownWindow();  // a new entry goes with the form
    } else {
        TMdiPerso::WMCommand(msg);
    }
}

void TDonneesRfK7::Valider() {
    // The cassette may have been deleted from its list while this modeless form was open, and its
    // entry with it, so this test precedes the first use of pEntry. A new entry is not in the list
    // yet and skips it.
    if (typMaj == MAJ_MODIF && !EstDansListe(pListK7.get(), pEntry)) {
        RefusEnregistrement(HWindow, "Cette cassette a été supprimée de la liste : elle ne peut plus être enregistrée.");
        ShutDownWindow();
        return;
    }
    if (!CanClose()) {
        return;
    }
    // The record is read from the controls only after the checks passed; a refusal by them or by
    // the save leaves the form open with what was typed.
    TransferData(TF_GETDATA);
    if (!Enregistrer()) {
        return;
    }
    MontrerEnregistrement(pListK7.get(), TLBoxRfK7::pSelBox, pEntry);
    ShutDownWindow();
}

bool TDonneesRfK7::Enregistrer() {
    const bool nouveau = typMaj == MAJ_AJOUT;
    const std::string reference = Ecran.RefNbr;
    if (reference.empty()) {
        RefusEnregistrement(HWindow, "Une cassette a besoin d'une référence.");
        return false;
    }
    // A modified cassette that keeps its reference skips the search, which would find the cassette
    // itself and refuse the save. The search returns 0 when the reference exists.
    if ((nouveau || reference != Cassette()->identifiant()) && TReferenceK7::ChercherReference(Ecran.RefNbr) == 0) {
        RefusEnregistrement(HWindow, nouveau ? "La cassette « " + reference + " » existe déjà."
                                             : "La référence « " + reference + " » est déjà celle d'une autre cassette.");
        return false;
    }
    // Zero is success; another value goes into the message, and the entry stays with the form, so
    // OK can be tried again.
    const int status = nouveau ? Cassette()->Ajouter(Ecran) : Cassette()->Modifier(Ecran);
    if (status != 0) {
        RefusEnregistrement(HWindow, "La cassette « " + reference + " » n'a pas été enregistrée : la base de "
                                     "données a refusé l'enregistrement (code " + std::to_string(status) + ").");
        return false;
    }
    if (nouveau) {
        // Ownership passes to the list here, so that closing the form does not delete the stored
        // entry.
        ownsEntry_ = false;
        AdopterNouvelle(pListK7.get(), pEntry);
    }
    return true;
}
