// The lines of a film block that the printed list and the details pane share: genre with
// director and year, the running time, the actors. Texts are CP1252, names in display
// form; a line is at most kLigneMax characters (the line buffer's 256 with its zero).
#pragma once

#include <string>

class TFilm;

constexpr std::size_t kLigneMax = 255;

// "genre de Prénom Nom (année)", each part only when known; "" when none is.
std::string LigneGenreRealAnnee(const TFilm& film);
// "Durée H h MM": the duration text read as whole minutes (16-bit, 0 when empty).
std::string LigneDuree(const TFilm& film);
// "Avec A, B, C" in the film's order, "" without actors.
std::string LigneActeurs(const TFilm& film);
// A stored name (last name first) in display form.
std::string NomAffiche(const char* stored);
// The line cut to the buffer's size, as a C string.
const char* Ligne(std::string& line);
