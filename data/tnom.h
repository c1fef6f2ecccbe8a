// Names of persons (actors and directors): stored last name first ("Nom, Prénom"), shown
// first names first ("Prénom Nom"). Both conversions work in place.
#pragma once

#include <cstddef>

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
