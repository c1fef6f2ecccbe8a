// Lines of a film block, shared by the printed list and the details pane.
#include "print/lignefilm.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/tfilm.h"
#include "data/tnom.h"

// Works on a local copy because decomposeNom rewrites its buffer in place. A null name counts as
// empty, and one too long for the buffer is cut.
std::string NomAffiche(const char* stored) {
    char nom[kTailleNom] = {};
    std::snprintf(nom, sizeof nom, "%s", stored ? stored : "");
    decomposeNom(nom);
    return nom;
}

std::string LigneGenreRealAnnee(const TFilm& film) {
    std::string line = film.genre();
    if (*film.realisateur()) {
        line += " de " + NomAffiche(film.realisateur());
    }
    if (*film.annee()) {
        line += std::string(" (") + film.annee() + ")";
    }
    return line;
}

// Truncated division of the minutes, as a 16-bit number: 105 gives 1 h 45.
std::string LigneDuree(const TFilm& film) {
    // Text that starts with no number reads as 0. The remainder keeps two digits, so "65" gives
    // "Durée 1 h 05".
    const auto minutes = static_cast<std::int16_t>(std::atoi(film.duree()));
    char line[40];
    std::snprintf(line, sizeof line, "Durée %d h %02d", minutes / 60, minutes % 60);
    return line;
}

std::string LigneActeurs(const TFilm& film) {
    const BI_TCArrayAsVector& acteurs = film.acteurs();
    std::string line;
    for (int i = acteurs.lowerBound(); i <= acteurs.upperBound(); ++i) {
        // Empty slots are skipped, and "Avec " goes before the first name found, even when the
        // first slot is null.
        if (const String* nom = acteurs[i]) {
            line += (line.empty() ? "Avec " : ", ") + NomAffiche(*nom);
        }
    }
    return line;
}

const char* Ligne(std::string& line) {
    if (line.size() > kLigneMax) {
        // Shortens the caller's own string; the returned pointer is good only while that string
        // lives unchanged.
        line.resize(kLigneMax);
    }
    return line.c_str();
}
