// The printed list of the collection's films: the printer of selection lists (each entry
// prints its own block; only films have one) and the report's body.
#pragma once

#include "data/tfilm.h"
#include "data/tselect.h"
#include "print/l.h"

// A film's six lines on the printer, from the lines of its block.
void ImprimerBlocFilm(Printer& printer, const TFilm& film, const TFilm::LignesDuBloc& lignes);

template <class T>
class TPrintList : public Printer {
  public:
    // Opens the default printer as Printer does; films print their blocks through it.
    TPrintList(HWND hwnd, const char* docName) : Printer(hwnd, docName) {
        TFilm::pImpressionBloc = &ImprimerBlocFilm;
    }
    using Printer::operator<<;

    // Every entry of the list, first to last, skipping empty slots, prints itself here.
    TPrintList& operator<<(const TSelList<T>& list) {
        for (int i = 0; i < list.data.count(); ++i) {
            if (T* entry = list.data[static_cast<unsigned>(i)]) {
                entry->transform()->Afficher(*this);
            }
        }
        return *this;
    }
};

// The report on an open printer: the title "K7 Vidéos - Date " and `date` about a third of
// the way across, an empty line, then every film of `films` in the list's order.
void ImprimerListeK7(TPrintList<TGalSelEntry>& printer, const TSelList<TGalSelEntry>& films, const char* date);
