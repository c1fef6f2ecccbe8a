// Names of persons (actors and directors): stored last name first ("Nom, Prénom"), shown
// first names first ("Prénom Nom"). Both conversions work in place.
#pragma once

#include <cstddef>

class DbRecord;

// Size of a name field, closing zero included.
constexpr std::size_t kTailleNom = 21;

// Stored form to shown form: "L, F G" becomes "F G L"; a text without two comma-separated
// parts keeps its first part (or stays as it is when it has none). Never lengthens the text.
void decomposeNom(char* nom);

// Shown form to stored form: the part after the last blank (a blank at the very start does
// not count), ", ", then the part before it; a text without such a blank is unchanged.
// The result grows by one character; it is cut to fit a field of `taille` bytes (closing
// zero included). Returns true when the text had to be cut.
bool recomposeNom(char* nom, std::size_t taille = kTailleNom);

// The stored form of the shown name in `nom`, a key field of `taille` bytes in the record
// buffer of `personnes` (actors or directors), as that record type holds it: recomposeNom's
// form, or else the name cut at an earlier blank, for a last name of several words
// ("Vittorio De Sica" for "De Sica, Vittorio", which recomposeNom would make "Sica,
// Vittorio De"). Returns the status of the lookup, 0 with the name found left in `nom`;
// otherwise `nom` holds recomposeNom's form.
int TrouverNom(DbRecord& personnes, char* nom, std::size_t taille = kTailleNom);
