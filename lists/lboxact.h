// TLBoxActeur: the actor list window. Names are stored last name first and typed, in the
// entry dialog, first name first.
#pragma once

#include "data/tnom.h"
#include "lists/lboxsorte.h"

std::ostream& SupprAct(std::ostream& out, TSelEntry& acteur);

class TLBoxActeur : public TLBoxSorte {
  public:
    TLBoxActeur();  // "Acteurs", class "ChoixActeur", icon "actress", kind 'A'
    ~TLBoxActeur() override;

    void Modifier() override;  // renames the selected actor (adds without one)
    void Ajouter() override;   // a new actor
    int Saisir();              // the entry dialog over szSaisie; IDOK or IDCANCEL

    static TLBoxActeur* pSelBox;
    static char szSaisie[kTailleNom];
};
