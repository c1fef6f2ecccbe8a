// TLBoxRealisateur: the director list window. Names are stored last name first and typed, in the
// entry dialog, first name first.
#pragma once

#include "data/tnom.h"
#include "lists/lboxsorte.h"

std::ostream& SupprReal(std::ostream& out, TSelEntry& realisateur);

class TLBoxRealisateur : public TLBoxSorte {
  public:
    TLBoxRealisateur();  // "Réalisateurs", class "ChoixRealisateur", icon "chair", kind 'R'
    ~TLBoxRealisateur() override;

    void Modifier() override;  // renames the selected director (adds without one)
    void Ajouter() override;   // a new director
    int Saisir();              // the entry dialog over szSaisie; IDOK or IDCANCEL

    static TLBoxRealisateur* pSelBox;
    static char szSaisie[kTailleNom];
};
