// A film's block of the details pane: the six lines of text, made here, and their drawing,
// which goes through the hook the details pane sets.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/tfilm.h"

TFilm::DessinBloc TFilm::pDessinBloc = nullptr;

namespace {

// Appends text to line, which keeps at most TFilm::kTailleLigne - 1 characters.
void Ajoute(char* line, const char* text) {
    const std::size_t used = std::strlen(line);
    const std::size_t room = TFilm::kTailleLigne - 1 - used;
    std::strncat(line, text, room);
}

void AjouteNom(char* line, const char* stored) {
    char nom[kTailleNom];
    std::strncpy(nom, stored, sizeof nom - 1);
    nom[sizeof nom - 1] = 0;
    decomposeNom(nom);
    Ajoute(line, nom);
}

}  // namespace

void TFilm::LignesBloc(LignesDuBloc& lignes) const {
    for (auto& line : lignes) {
        line[0] = 0;
    }
    Ajoute(lignes[0], Titre);
    Ajoute(lignes[1], Genre);
    if (Realisateur[0]) {
        Ajoute(lignes[1], " de ");
        AjouteNom(lignes[1], Realisateur);
    }
    if (Annee[0] && std::strcmp(Annee, "0") != 0) {  // a film entered without a year stores 0
        Ajoute(lignes[1], " (");
        Ajoute(lignes[1], Annee);
        Ajoute(lignes[1], ")");
    }
    const auto minutes = static_cast<std::int16_t>(std::atoi(Duree));
    std::snprintf(lignes[2], kTailleLigne, "Durée %d h %02d", minutes / 60, minutes % 60);
    Ajoute(lignes[3], NB ? "N. & B. " : "Coul. ");
    if (Vo) {
        Ajoute(lignes[3], "Vo. ");
    }
    bool first = true;
    for (int i = 0; i <= Acteurs.upperBound(); ++i) {
        if (const String* nom = Acteurs[i]) {
            Ajoute(lignes[4], first ? "Avec " : ", ");
            AjouteNom(lignes[4], nom->c_str());
            first = false;
        }
    }
    if (RefK7[0]) {
        Ajoute(lignes[5], "Réf. K7 ");
        Ajoute(lignes[5], RefK7);
        Ajoute(lignes[5], " Lect/Enreg. le ");
        Ajoute(lignes[5], Date);
    }
}

void TFilm::Afficher(PaintContext& pc, int colonne, int ligne) const {
    if (!pDessinBloc) {
        return;
    }
    LignesDuBloc lignes;
    LignesBloc(lignes);
    pDessinBloc(pc, colonne, ligne, lignes);
}
