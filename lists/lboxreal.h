// TLBoxRealisateur: the director list window. Names are stored last name first and typed, in the
// entry dialog, first name first.
#pragma once

#include "data/tnom.h"
#include "lists/listes.h"
#include "lists/tselbox.h"

std::ostream& SupprReal(std::ostream& out, TSelEntry& realisateur);

class TLBoxRealisateur : public TSelBox {
  public:
    TLBoxRealisateur();
    ~TLBoxRealisateur() override;

    void GetWindowClass(WNDCLASS& wndClass) override;  // icon "chair"
    LPCSTR GetClassName() override;                    // "ChoixRealisateur"
    void SetupWindow() override;                       // kind 'R'

    using TSelBox::Supprimer;
    TSupprPrompt Supprimer(TSelEntry& entity) override;
    void Modifier() override;  // renames the selected director (adds without one)
    void Ajouter() override;   // a new director
    void WMMDIActivate(TMessage& msg) override;
    int Saisir();  // the entry dialog over szSaisie; IDOK or IDCANCEL

    TYP_TRI_PAR typTri = TRI_TITRE;
    static TLBoxRealisateur* pSelBox;
    static char szSaisie[kTailleNom];

    DECLARE_RESPONSE_TABLE(TLBoxRealisateur);
};
