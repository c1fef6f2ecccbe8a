// What an import of a whole file knows of the sets' members while it runs (see
// set_members.h); LigneImport consults it when one is active, and otherwise walks each
// owner's members. Internal to the exchange engine.
#pragma once

#include "data/bobxdat.h"
#include "exchange/set_members.h"

namespace exchange {

struct ImportMemo {
    SetMembers k7Films{SetK7Film, UnFilm.Titre, true};
    SetMembers realFilms{SetRealFilm, UnFilm.Titre, true};
    SetMembers genreFilms{SetGenreFilm, UnFilm.Titre, true};
    SetMembers filmCast{SetFilmCast, UnCast.Nom, false};
};

// The memo of the import running now, null when none.
extern ImportMemo* activeMemo;

}  // namespace exchange
