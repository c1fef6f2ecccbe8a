// What the five list windows do alike, from a table of what each kind is: its title and
// profile key, window class and icon, kind letter, sort kind, global list with its loader
// and delete prompt. The windows of Films, Réf. K7, Acteurs, Réalisateurs and Genres derive
// from it and add their own ways of adding, changing and sorting.
#pragma once

#include "lists/listes.h"
#include "lists/tselbox.h"

struct TSorteListe {
    LPCSTR titre;   // the window title, also the profile key
    LPCSTR classe;  // the window class name
    LPCSTR icone;   // the class icon's resource name
    char lettre;    // the list box's kind letter
    TYP_ECR ecran;  // the sort orders the tool bar offers
    RefCntPtr<TListeSel>* liste;
    void (*charger)();                                  // the loader of *liste
    std::ostream& (*suppr)(std::ostream&, TSelEntry&);  // the delete prompt
};

class TLBoxSorte : public TSelBox {
  public:
    // Loads the kind's global list when it is none and shares it.
    explicit TLBoxSorte(const TSorteListe& sorte);

    void GetWindowClass(WNDCLASS& wndClass) override;  // the kind's icon
    LPCSTR GetClassName() override;
    void SetupWindow() override;  // the kind letter, then TSelBox's set-up

    using TSelBox::Supprimer;
    TSupprPrompt Supprimer(TSelEntry& entity) override;
    // Activated: the tool bar's sort box shows the kind's orders with typTri chosen.
    void WMMDIActivate(TMessage& msg) override;

    TYP_TRI_PAR typTri = TRI_TITRE;
    const TSorteListe& Sorte;

    DECLARE_RESPONSE_TABLE(TLBoxSorte);
};
