// The printed list of the fixture print/rapport.txt (dated 30 12 2026, in key order), as
// pdftotext reads it back: its non-empty lines, leading blanks removed. Its first 16 lines
// are the list of the first three films.
#pragma once

#include <string>
#include <vector>

namespace testing_print {

inline const std::vector<std::string> kRapport = {
    "K7 Vidéos - Date 30 12 2026",
    "Réf. K7 - DUREE VIDE",  // pdftotext writes the two blanks as one
    "de Marcel Carné (1950)",
    "Durée 0 h 00 - Coul. Vo.",
    "Lect/Enreg. le 30 12 2026",
    "----------------------------------------------------",
    "Réf. K7 K001 - LA GRANDE ILLUSION",
    "Drame de Jean Renoir (1937)",
    "Durée 1 h 54 - N. & B. Vo.",
    "Avec Jean Gabin",
    "Lect/Enreg. le 21 11 1993",
    "----------------------------------------------------",
    "Réf. K7 K001 - SANS RIEN",
    "Durée 0 h 00 - Coul.",
    "Lect/Enreg. le 01 02 1994",
    "----------------------------------------------------",
    "Réf. K7 K002 - ZAZIE DANS LE METRO",
    "Comédie de Louis Malle (1960)",
    "Durée 1 h 32 - Coul.",
    "Lect/Enreg. le 05 05 1994",
    "----------------------------------------------------",
};

}  // namespace testing_print
