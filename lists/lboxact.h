// TLBoxActeur: the actor list window. Names are stored last name first and typed, in the
// entry dialog, first name first.
#pragma once

#include "data/tnom.h"
#include "lists/listes.h"
#include "lists/tselbox.h"

std::ostream& SupprAct(std::ostream& out, TSelEntry& acteur);

class TLBoxActeur : public TSelBox {
  public:
    TLBoxActeur();
    ~TLBoxActeur() override;

    void GetWindowClass(WNDCLASS& wndClass) override;  // icon "actress"
    LPCSTR GetClassName() override;                    // "ChoixActeur"
    void SetupWindow() override;                       // kind 'A'

    using TSelBox::Supprimer;
    TSupprPrompt Supprimer(TSelEntry& entity) override;
    void Modifier() override;  // renames the selected actor (adds without one)
    void Ajouter() override;   // a new actor
    void WMMDIActivate(TMessage& msg) override;
    int Saisir();  // the entry dialog over szSaisie; IDOK or IDCANCEL

    TYP_TRI_PAR typTri = TRI_TITRE;
    static TLBoxActeur* pSelBox;
    static char szSaisie[kTailleNom];

    DECLARE_RESPONSE_TABLE(TLBoxActeur);
};
