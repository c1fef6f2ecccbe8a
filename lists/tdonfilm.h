// TDonneesFilm: the film form, a modeless MDI child on the template "DIALOG_DONNEESFILM".
// It edits one film (a new one or one of the film list) through a screen record of its
// own; the director and the actors are typed, picked with F1 or dropped from the list
// windows, the cassette reference dropped from the cassette list. OK validates every field,
// stores the film with its links and refreshes the film list; a save the database refuses
// keeps the form open with a message.
#pragma once

#include "data/tfilm.h"
#include "lists/listes.h"
#include "lists/tmdipers.h"
#include "platform/owl/listbox.h"

class TRefNbrExEdit;
class TDateEdit;
class TTitreEdit;
class TDureeEdit;
class TAnneeEdit;
class TNomEdit;
class TActeursEdit;
class TBCheckBox;
class TSelBox;

class TDonneesFilm : public TMdiPerso {
  public:
    // The form of entry (in MAJ_AJOUT a new entry, which the form owns until it is stored),
    // in the main frame.
    TDonneesFilm(TGalSelEntry* entry, TYP_MAJ mode);
    ~TDonneesFilm() override;  // deletes a new entry that was never stored

    void GetWindowClass(WNDCLASS& wndClass) override;  // class icon "film"
    LPCSTR GetClassName() override;                    // "DONNEESFILM"
    // Empties the screen record, reloads the film in modification, fills the genre box,
    // makes and fills the controls, then writes the actors one per line.
    void SetupWindow() override;

    void WMCommand(TMessage& msg) override;       // OK and Cancel
    void RechercherActeur(TMessage& msg);       // F1 in the actors field (210)
    void RechercherRealisateur(TMessage& msg);  // F1 in the director field (212)
    void Xfer(TMessage& msg);                   // a line dropped from a list window

    TRefNbrExEdit* pRefK7;
    TDateEdit* pDate;
    TTitreEdit* pTitre;
    TDureeEdit* pDuree;
    TAnneeEdit* pAnnee;
    TComboBox* pGenre;
    TNomEdit* pRealisateur;
    TActeursEdit* pActeurs;
    TBCheckBox* pNB;
    TBCheckBox* pVO;
    TGalSelEntry* pEntry;
    TYP_MAJ typMaj;

    // The form's own screen record, genre text and genre box data: two forms open at once
    // never share them.
    FilmEcran Ecran;
    char Genre[kTailleNom] = {};
    TComboBoxData GenreData;
    TComboBoxData* pGenreData = &GenreData;

    DECLARE_RESPONSE_TABLE(TDonneesFilm);

  private:
    TFilm* Film() const;
    bool StillListed() const;
    // Stores the screen record; false, after saying why, when the database refuses.
    bool Enregistrer();
    void Valider();
    void Annuler();

    bool ownsEntry_;
};

// Opens the film form for entry in mode (modeless); in MAJ_AJOUT the form owns the new
// entry. Called by the film list window.
void OuvrirFicheFilm(TSelBox* liste, TGalSelEntry* entry, TYP_MAJ mode);
