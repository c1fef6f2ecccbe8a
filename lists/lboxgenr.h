// TLBoxGenre: the genre list window. Labels are typed in the entry dialog as they are
// stored.
#pragma once

#include "data/tnom.h"
#include "lists/listes.h"
#include "lists/tselbox.h"

std::ostream& SupprGenr(std::ostream& out, TSelEntry& genre);

class TLBoxGenre : public TSelBox {
  public:
    TLBoxGenre();
    ~TLBoxGenre() override;

    void GetWindowClass(WNDCLASS& wndClass) override;  // icon "clap"
    LPCSTR GetClassName() override;                    // "ChoixGenre"
    void SetupWindow() override;                       // kind 'G'

    using TSelBox::Supprimer;
    TSupprPrompt Supprimer(TSelEntry& entity) override;
    void Modifier() override;  // renames the selected genre (adds without one)
    void Ajouter() override;   // a new genre
    void WMMDIActivate(TMessage& msg) override;
    int Saisir();  // the entry dialog over szSaisie; IDOK or IDCANCEL

    TYP_TRI_PAR typTri = TRI_TITRE;
    static TLBoxGenre* pSelBox;
    static char szSaisie[kTailleNom];

    DECLARE_RESPONSE_TABLE(TLBoxGenre);
};
