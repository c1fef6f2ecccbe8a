// The printed film list: its title and the six-line block of each film, which belongs to
// the film entity (TFilm::Afficher(Printer&)) but lives here, beside the printer, so that
// the data layer needs no window library.
#include "print/tprnlist.h"

#include <cstdio>

#include "data/tfilm.h"
#include "print/lignefilm.h"

void TFilm::Afficher(Printer& printer) const {
    std::string line = std::string("Réf. K7 ") + RefK7 + " - " + Titre;
    printer.x = 0;
    printer << Ligne(line);
    printer.x = 50;
    line = LigneGenreRealAnnee(*this);
    printer << Ligne(line);
    line = LigneDuree(*this) + (NB ? " - N. & B. " : " - Coul. ") + (Vo ? "Vo. " : "");
    printer << Ligne(line);
    line = LigneActeurs(*this);
    printer << Ligne(line);
    line = std::string("Lect/Enreg. le ") + Date;
    printer << Ligne(line);
    printer << "----------------------------------------------------";
}

void ImprimerListeK7(TPrintList<TGalSelEntry>& printer, const TSelList<TGalSelEntry>& films, const char* date) {
    printer.x = static_cast<std::int16_t>((printer.charsPerLine / 3) * printer.CharSpacing());
    char title[50];
    std::snprintf(title, sizeof title, "K7 Vidéos - Date %s", date ? date : "");
    printer << title;
    printer << "";
    printer.x = 0;
    printer << films;
}
