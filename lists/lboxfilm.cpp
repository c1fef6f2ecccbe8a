// The film list window: its global list and loader, columns, sort and delete prompt, and
// the film form for modifying and adding.
#include "lists/lboxfilm.h"

#include <cstring>

#include "controls/ilistbox.h"
#include "data/tfilm.h"
#include "lists/tdonfilm.h"
#include "platform/win/user/controls.h"

// Shows the films in tabbed columns and sorts them through a comparison function held in TFilm.
// Adding and changing go through the film form, opened with an entry and a mode, unlike the kinds
// that are only a name. The constructor and destructor keep pSelBox in step with the window, which
// OuvrirListe relies on to find an open one.
RefCntPtr<TListeSel> pListFilm;
TLBoxFilm* TLBoxFilm::pSelBox = nullptr;
const std::int16_t TabsFilm[5] = {0, 36, 57, 78, 85};

namespace {
const TSorteListe kFilms{"Films [Liste]", "ChoixFilm", "film",       KIND_FILM,
                         ECR_FILM,        &pListFilm,  FillListFilm, SupprFilm};
}

void FillListFilm() {
    FillList(pListFilm, RcdFilm, UnFilm);
}

std::ostream& SupprFilm(std::ostream& out, TSelEntry& film) {
    return out << "Supprimer la fiche de " << film.identifiant();
}

TLBoxFilm::TLBoxFilm() : TLBoxSorte(kFilms) {
    pSelBox = this;
}

TLBoxFilm::~TLBoxFilm() {
    pSelBox = nullptr;
}

void TLBoxFilm::SetupWindow() {
    // The stops are set before the base set-up, so they are in place while it runs.
    pListBox->TabCount = 5;
    pListBox->TabStops = TabsFilm;
    TLBoxSorte::SetupWindow();
}

// The comparison is a static pointer, so the choice applies to later sorts of films too, such as
// the one after a save. An order that is not listed keeps the former comparison but is still
// recorded in typTri, which the tool bar shows on the next activation.
void TLBoxFilm::Trier(TYP_TRI_PAR order) {
    switch (order) {
        case TRI_TITRE:
            TFilm::pSortFilm = TFilm::compare_titre;
            break;
        case TRI_GENRE:
            TFilm::pSortFilm = TFilm::compare_genre;
            break;
        case TRI_REALISATEUR:
            TFilm::pSortFilm = TFilm::compare_realis;
            break;
        case TRI_REFK7:
            TFilm::pSortFilm = TFilm::compare_refnbr;
            break;
        default:
            break;
    }
    typTri = order;
    pList->data.sort();
    SetContent();
}

void TLBoxFilm::SetHorizontalExtent() {
    // The last stop is counted in characters: with a CharWidth of 8, 85 * 8 gives 680 pixels.
    SendMessage(pListBox->HWindow, LB_SETHORIZONTALEXTENT, TabsFilm[4] * pListBox->CharWidth, 0);
}

void TLBoxFilm::Modifier() {
    TGalSelEntry* entry = CurrentEntry();
    if (!entry) {
        Ajouter();
        return;
    }
    OuvrirFicheFilm(this, entry, MAJ_MODIF);
}

void TLBoxFilm::Ajouter() {
    // UnFilm is the shared record buffer and may still hold the last film read; it is cleared so
    // that the new entry starts blank.
    std::memset(&UnFilm, 0, sizeof UnFilm);
    OuvrirFicheFilm(this, new TGalSelEntry(UnFilm), MAJ_AJOUT);
}
