// TLBoxGenre: the genre list window. Labels are typed in the entry dialog as they are
// stored.
#pragma once

#include "data/tnom.h"
#include "lists/lboxsorte.h"

std::ostream& SupprGenr(std::ostream& out, TSelEntry& genre);

class TLBoxGenre : public TLBoxSorte {
  public:
    TLBoxGenre();  // "Genres", class "ChoixGenre", icon "clap", kind 'G'
    ~TLBoxGenre() override;

    void Modifier() override;  // renames the selected genre (adds without one)
    void Ajouter() override;   // a new genre
    int Saisir();              // the entry dialog over szSaisie; IDOK or IDCANCEL

    static TLBoxGenre* pSelBox;
    static char szSaisie[kTailleNom];
};
