// TLBoxFilm: the film list window. Four columns (title, genre, director, cassette), the
// only list the tool bar's sort box reorders; films are added and changed in the film form.
#pragma once

#include "lists/lboxsorte.h"

extern const std::int16_t TabsFilm[5];

std::ostream& SupprFilm(std::ostream& out, TSelEntry& film);

class TLBoxFilm : public TLBoxSorte {
  public:
    TLBoxFilm();  // "Films [Liste]", class "ChoixFilm", icon "film", kind 'F'
    ~TLBoxFilm() override;

    void SetupWindow() override;  // the five column stops, then the kind's set-up
    // Sorts by title, genre, director or cassette reference and refills the list box.
    void Trier(TYP_TRI_PAR order) override;
    void SetHorizontalExtent() override;  // to the end of the last column
    void Modifier() override;             // the film form for the selected film
    void Ajouter() override;              // the film form for a new film

    static TLBoxFilm* pSelBox;
};
