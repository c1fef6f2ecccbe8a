// TLBoxFilm: the film list window. Four columns (title, genre, director, cassette), the
// only list the tool bar's sort box reorders; films are added and changed in the film form.
#pragma once

#include "lists/listes.h"
#include "lists/tselbox.h"

extern const std::int16_t TabsFilm[5];

std::ostream& SupprFilm(std::ostream& out, TSelEntry& film);

class TLBoxFilm : public TSelBox {
  public:
    TLBoxFilm();
    ~TLBoxFilm() override;

    void GetWindowClass(WNDCLASS& wndClass) override;  // icon "film"
    LPCSTR GetClassName() override;                    // "ChoixFilm"
    void SetupWindow() override;                       // kind 'F', the five column stops

    using TSelBox::Supprimer;
    TSupprPrompt Supprimer(TSelEntry& entity) override;
    // Sorts by title, genre, director or cassette reference and refills the list box.
    void Trier(TYP_TRI_PAR order) override;
    void SetHorizontalExtent() override;  // to the end of the last column
    void Modifier() override;             // the film form for the selected film
    void Ajouter() override;              // the film form for a new film
    void WMMDIActivate(TMessage& msg) override;

    TYP_TRI_PAR typTri = TRI_TITRE;
    static TLBoxFilm* pSelBox;

    DECLARE_RESPONSE_TABLE(TLBoxFilm);
};

// Opens the film form (modeless) for entry in mode; for MAJ_AJOUT the form owns the new
// entry. This is the one place where the film list opens its form.
void OuvrirFicheFilm(TSelBox* liste, TGalSelEntry* entry, TYP_MAJ mode);
