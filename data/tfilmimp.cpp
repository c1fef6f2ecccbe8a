// A film's block of the printed list: the block's lines, handed to the hook the printed
// list sets (the data layer prints nothing itself: it links into programs without windows).
#include "data/tfilm.h"

TFilm::ImpressionBloc TFilm::pImpressionBloc = nullptr;

void TFilm::Afficher(Printer& printer) const {
    if (!pImpressionBloc) {
        return;
    }
    LignesDuBloc lignes;
    LignesBloc(lignes);
    pImpressionBloc(printer, *this, lignes);
}
