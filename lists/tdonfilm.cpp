// The film form: its ten controls bound to its own screen record, set-up, OK with the
// save and the refresh of the film list, Cancel, the pick-lists and the drops.
#include "lists/tdonfilm.h"

#include <cstring>
#include <string>

#include "controls/ilistbox.h"
#include "controls/tvalidat.h"
#include "data/bobxdat.h"
#include "data/tnom.h"
#include "lists/fiches.h"
#include "lists/lboxfilm.h"
#include "lists/lboxgenr.h"
#include "lists/tseldlg.h"
#include "platform/owl/application.h"
#include "platform/owl/control.h"
#include "platform/win/kernel/module.h"

namespace {

// Control numbers of the dialog template; Xfer also compares a drop target's number with them, so
// one changed here must change in the template too.
constexpr int kRefK7 = 411;
constexpr int kDate = 412;
constexpr int kTitre = 401;
constexpr int kDuree = 403;
constexpr int kAnnee = 410;
constexpr int kGenre = 406;
constexpr int kRealisateur = 402;
constexpr int kActeurs = 413;
constexpr int kNB = 404;
constexpr int kVO = 405;

// A stored name (its first 20 characters), turned first name first.
std::string PrenomNom(const std::string& text) {
    char nom[kTailleNom] = {};
    // The copy stops one byte short of the zeroed buffer's end, so the last byte stays the
    // terminator however long the text is.
    std::strncpy(nom, text.c_str(), sizeof nom - 1);
    decomposeNom(nom);
    return nom;
}

}  // namespace

void OuvrirFicheFilm(TSelBox*, TGalSelEntry* entry, TYP_MAJ mode) {
    if (!entry) {
        return;
    }
    // A form that cannot be made is deleted, with a new entry it owned.
    GetApplicationObject()->MakeWindow(new TDonneesFilm(entry, mode));
}

// clang-format off
DEFINE_RESPONSE_TABLE(TDonneesFilm, TMdiPerso)
    EV_CHILD(CM_RECHERCHER_ACTEUR, RechercherActeur)
    EV_CHILD(CM_RECHERCHER_REALISATEUR, RechercherRealisateur)
    EV_MESSAGE(WM_DROPRECORD, Xfer)
END_RESPONSE_TABLE
// clang-format on

TDonneesFilm::TDonneesFilm(TGalSelEntry* entry, TYP_MAJ mode)
    : TMdiPerso(CadreFiches(), "DIALOG_DONNEESFILM"), pEntry(entry), typMaj(mode), ownsEntry_(mode == MAJ_AJOUT) {
    SetCaption(TitreFiche("Film", pEntry, typMaj).c_str());
    EnableTransfer();
    pRefK7 = new TRefNbrExEdit(this, kRefK7, sizeof Ecran.RefK7);
    pDate = new TDateEdit(this, kDate, "##########", sizeof Ecran.Date);
    pTitre = new TTitreEdit(this, kTitre, sizeof Ecran.Titre);
    pDuree = new TDureeEdit(this, kDuree, sizeof Ecran.Duree);
    pAnnee = new TAnneeEdit(this, kAnnee, sizeof Ecran.Annee);
    pGenre = new TComboBox(this, kGenre, kTailleNom);
    pRealisateur = new TNomEdit(this, kRealisateur, kTailleNom - 1);
    pActeurs = new TActeursEdit(this, kActeurs, 133);
    pNB = new TBCheckBox(this, kNB);
    pVO = new TBCheckBox(this, kVO);
    // The actors have no slot: SetupWindow writes them in by hand, and the field's own check hands
    // the names back through the pointer set below.
    pActeurs->DisableTransfer();
    pActeurs->Ecran = &Ecran;
    Lier(pRefK7, Ecran.RefK7);
    Lier(pDate, Ecran.Date);
    Lier(pTitre, Ecran.Titre);
    Lier(pDuree, Ecran.Duree);
    Lier(pAnnee, Ecran.Annee);
    // The combo box transfers through the address of a pointer to its data, hence the pGenreData
    // member.
    Lier(pGenre, &pGenreData);
    Lier(pRealisateur, Ecran.Realisateur);
    Lier(pNB, &Ecran.NB);
    Lier(pVO, &Ecran.Vo);
    // The record and the combo box selection share the one Genre buffer, so the genre loaded by
    // fill() is the one shown, and the choice read back is the one saved.
    Ecran.GenreTexte = Genre;
    GenreData.Selection = Genre;
}

TDonneesFilm::~TDonneesFilm() {
    // In MAJ_MODIF the entry belongs to the film list and must survive the form.
    if (ownsEntry_) {
        delete pEntry;
    }
}

void TDonneesFilm::GetWindowClass(WNDCLASS& wndClass) {
    TMdiPerso::GetWindowClass(wndClass);
    wndClass.hIcon = LoadIcon(PROGRAM_INSTANCE, "film");
}

LPCSTR TDonneesFilm::GetClassName() {
    return "DONNEESFILM";
}

TFilm* TDonneesFilm::Film() const {
    return static_cast<TFilm*>(pEntry->transform());
}

void TDonneesFilm::SetupWindow() {
    Ecran.Clear();
    Genre[0] = '\0';
    // The record has to be complete before the base SetupWindow below, which transfers it into the
    // controls.
    if (typMaj == MAJ_MODIF) {
        Film()->fill(Ecran);
    }
    // The genre list outlives the form and is loaded here only when nothing has loaded it yet.
    if (!pListGenre) {
        FillListGenre();
    }
    GenreData.Clear();
    for (int i = 0; i < pListGenre->count(); ++i) {
        if (const TGalSelEntry* genre = (*pListGenre)[i]) {
            GenreData.AddString(genre->transform()->identifiant());
        }
    }
    TMdiPerso::SetupWindow();
    if (Status) {
        return;
    }
    // The names end at the first empty slot or at the end of the array: with names in slots 0 and
    // 1 the loop stops at slot 2.
    for (int i = 0; i < Ecran.Acteurs.Size() && Ecran.Acteurs[i][0]; ++i) {
        pActeurs->Insert(Ecran.Acteurs[i]);
        pActeurs->Insert("\r\n");
    }
}

// ---------------------------------------------------------------------------------------
// OK and Cancel

void TDonneesFilm::WMCommand(TMessage& msg) {
    // The high word holds the notification code; zero is a button press, so other notifications go
    // on to the base class.
    if (msg.LP.Hi == 0 && LOWORD(msg.WParam) == IDOK) {
        Valider();
    } else if (msg.LP.Hi == 0 && LOWORD(msg.WParam) == IDCANCEL) {
        Annuler();
    } else {
        TMdiPerso::WMCommand(msg);
    }
}

bool TDonneesFilm::StillListed() const {
    // A new entry is not in the list yet, so only a modified one is looked up. The form is
    // modeless: the list window can delete the film, entry included, while the form is open.
    return typMaj == MAJ_AJOUT || EstDansListe(pListFilm.get(), pEntry);
}

// The names come from the actors field's check alone: a check that does not run (the field
// emptied) must not leave the names of an earlier, refused OK behind.
void TDonneesFilm::Valider() {
    // Comes first because the steps after it reach through pEntry.
    if (!StillListed()) {
        RefusEnregistrement(HWindow, "Ce film a été supprimé de la liste : il ne peut plus être enregistré.");
        ShutDownWindow();
        return;
    }
    Ecran.NouveauxActeurs.Clear();
    // The field checks run here, the actors' one included; the record takes the other values only
    // once they have passed.
    if (!CanClose()) {
        return;
    }
    TransferData(TF_GETDATA);
    if (!Enregistrer()) {
        return;
    }
    MontrerEnregistrement(pListFilm.get(), TLBoxFilm::pSelBox, pEntry);
    ShutDownWindow();
}

bool TDonneesFilm::Enregistrer() {
    const bool nouveau = typMaj == MAJ_AJOUT;
    const std::string titre = Ecran.Titre;
    if (titre.empty()) {
        RefusEnregistrement(HWindow, "Un film a besoin d'un titre.");
        return false;
    }
    // An unchanged title is not looked up, since the search would find the film itself. A result
    // of 0 means the title exists: renaming "A" to an existing "B" is refused, saving "A" as "A"
    // goes on.
    if ((nouveau || titre != Film()->identifiant()) && TFilm::ChercherTitre(Ecran.Titre) == 0) {
        RefusEnregistrement(HWindow, nouveau ? "Le film « " + titre + " » existe déjà."
                                             : "Le titre « " + titre + " » est déjà celui d'un autre film.");
        return false;
    }
    const int status = nouveau ? Film()->Ajouter(Ecran) : Film()->Modifier(Ecran);
    if (status != 0) {
        RefusEnregistrement(HWindow, "Le film « " + titre + " » n'a pas été enregistré : la base de données a refusé "
                                     "l'enregistrement ou l'un de ses liens (code " + std::to_string(status) + ").");
        return false;
    }
    if (nouveau) {
        // From here the list owns the entry; with the flag left set, the destructor would delete
        // an entry the list still holds.
        ownsEntry_ = false;
        AdopterNouvelle(pListFilm.get(), pEntry);
    }
    return true;
}

void TDonneesFilm::Annuler() {
    ShutDownWindow();  // a new entry goes with the form
}

// ---------------------------------------------------------------------------------------
// Pick-lists and drops

void TDonneesFilm::RechercherActeur(TMessage&) {
    // Wipes the choice of an earlier pick before the dialog leaves a new one in this shared
    // record.
    std::memset(&UnActeur, 0, sizeof UnActeur);
    if (GetApplication()->ExecDialog(new TSelActeurDlg(this)) == IDOK) {
        pActeurs->Insert(UnActeur.Nom);
        pActeurs->Insert("\r\n");
    }
}

void TDonneesFilm::RechercherRealisateur(TMessage&) {
    std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
    if (GetApplication()->ExecDialog(new TSelRealDlg(this)) == IDOK) {
        // There is one director, so the pick replaces the text, whereas an actor is inserted as a
        // further line.
        pRealisateur->SetText(UnRealisateur.Nom);
    }
}

// The list box's line, up to its first tab: a cassette's reference (6 characters), a
// director's or actor's stored name (20), shown first name first.
void TDonneesFilm::Xfer(TMessage& msg) {
    const auto* drop = reinterpret_cast<const DropRecord*>(msg.LParam);
    if (!drop) {
        return;
    }
    const std::string text = TexteDepose(drop->Source, drop->Index);
    // A drop counts only when its target is a direct child of this form and the source line gave
    // some text.
    if (text.empty() || !IsWindow(drop->Target) || GetParent(drop->Target) != HWindow) {
        return;
    }
    switch (GetDlgCtrlID(drop->Target)) {
        case kRefK7:
            pRefK7->SetText(text.substr(0, sizeof Ecran.RefK7 - 1).c_str());
            break;
        case kRealisateur:
            pRealisateur->SetText(PrenomNom(text).c_str());
            break;
        case kActeurs:
            pActeurs->Insert(PrenomNom(text).c_str());
            pActeurs->Insert("\r\n");
            break;
        default:
            break;
    }
}
