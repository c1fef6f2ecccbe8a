// TLBoxRfK7: the cassette list window. One line per cassette (reference, duration, lent
// to, loan date); cassettes are added and changed in the cassette form.
#pragma once

#include "lists/lboxsorte.h"

std::ostream& SupprRfK7(std::ostream& out, TSelEntry& k7);

class TLBoxRfK7 : public TLBoxSorte {
  public:
    TLBoxRfK7();  // "Réf. K7 [Liste]", class "ChoixK7", icon "cover", kind 'K'
    ~TLBoxRfK7() override;

    void Modifier() override;  // the cassette form for the selected cassette
    void Ajouter() override;   // the cassette form for a new cassette

    static TLBoxRfK7* pSelBox;
};
