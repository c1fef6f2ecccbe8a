// TLBoxRfK7: the cassette list window. One line per cassette (reference, duration, lent
// to, loan date); cassettes are added and changed in the cassette form.
#pragma once

#include "lists/listes.h"
#include "lists/tselbox.h"

std::ostream& SupprRfK7(std::ostream& out, TSelEntry& k7);

class TLBoxRfK7 : public TSelBox {
  public:
    TLBoxRfK7();
    ~TLBoxRfK7() override;

    void GetWindowClass(WNDCLASS& wndClass) override;  // icon "cover"
    LPCSTR GetClassName() override;                    // "ChoixK7"
    void SetupWindow() override;                       // kind 'K'

    using TSelBox::Supprimer;
    TSupprPrompt Supprimer(TSelEntry& entity) override;
    void Modifier() override;  // the cassette form for the selected cassette
    void Ajouter() override;   // the cassette form for a new cassette
    void WMMDIActivate(TMessage& msg) override;

    TYP_TRI_PAR typTri = TRI_TITRE;
    static TLBoxRfK7* pSelBox;

    DECLARE_RESPONSE_TABLE(TLBoxRfK7);
};

// Opens the cassette form (modeless) for entry in mode; for MAJ_AJOUT the form owns the
// new entry. This is the one place where the cassette list opens its form.
void OuvrirFicheRfK7(TSelBox* liste, TGalSelEntry* entry, TYP_MAJ mode);
