// TDonneesRfK7: the cassette form, a modeless MDI child on the template
// "DIALOG_DONNEESRFK7": reference, tape length, to whom it is lent and since when, in a
// screen record of its own. OK validates the four fields, stores the cassette and
// refreshes the cassette list; a save the database refuses keeps the form open.
#pragma once

#include "data/trefk7.h"
#include "lists/listes.h"
#include "lists/tmdipers.h"

class TRefNbrEdit;
class TDureeEdit;
class TDateEdit;
class TPretAEdit;
class TSelBox;

class TDonneesRfK7 : public TMdiPerso {
  public:
    // The form of entry (in MAJ_AJOUT a new entry, owned until it is stored).
    TDonneesRfK7(TGalSelEntry* entry, TYP_MAJ mode);
    ~TDonneesRfK7() override;  // deletes a new entry that was never stored

    void GetWindowClass(WNDCLASS& wndClass) override;  // class icon "cover"
    LPCSTR GetClassName() override;                    // "DONNEESRFK7"
    void SetupWindow() override;  // empties the screen record, reloads it in modification
    void WMCommand(TMessage& msg) override;

    TRefNbrEdit* pRefNbr;
    TDureeEdit* pDuree;
    TDateEdit* pDate;
    TPretAEdit* pPreteA;
    TGalSelEntry* pEntry;
    TYP_MAJ typMaj;
    RfK7Ecran Ecran{};

  private:
    TReferenceK7* Cassette() const;
    bool Enregistrer();
    void Valider();

    bool ownsEntry_;
};

// Opens the cassette form for entry in mode (modeless); in MAJ_AJOUT the form owns the new
// entry. Called by the cassette list window.
void OuvrirFicheRfK7(TSelBox* liste, TGalSelEntry* entry, TYP_MAJ mode);
