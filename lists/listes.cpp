// The global lists' release (see listes.h); each list and its loader live with its window
// class, in lbox*.cpp.
#include "lists/listes.h"

void OublierListes() {
    for (RefCntPtr<TListeSel>* liste : {&pListK7, &pListFilm, &pListActeur, &pListReal, &pListGenre}) {
        if (*liste && (*liste)->refcnt == 1) {  // held by the global alone
            *liste = nullptr;
        }
    }
}
