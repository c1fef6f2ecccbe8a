// BOBXDAT: the schema binding. The one record buffer of each record type, in the record's
// stored format byte for byte, the record and set descriptors bound to them, the database
// DbVdtk and today's date text. The programs bind at start-up (BindDatabase from a static
// object of their main module) and unbind after the application has ended.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/database.h"

#pragma pack(push, 1)

struct RecActeur {
    char Nom[21];  // last name first
};

struct RecCast {
    char Nom[21];  // the actor, in the form of Acteur
};

struct RecGenre {
    char Libelle[21];
};

struct RecRealisateur {
    char Nom[21];  // last name first
};

struct RecReferenceK7 {
    char RefNbr[7];
    int16_t Duree;  // minutes of tape
    char PreteA[11];
    int32_t Date;  // day number of the loan, 0 = none
};

struct RecFilm {
    char Titre[36];
    int16_t Annee;
    int16_t Vo;     // 1: not dubbed
    int16_t NB;     // 1: black and white
    int16_t Duree;  // minutes
    int32_t Date;   // day number of the last play or recording, 0 = none
    char Texte[71];
    float Valeur;
};

#pragma pack(pop)

static_assert(sizeof(RecActeur) == 21 && sizeof(RecCast) == 21 && sizeof(RecGenre) == 21 &&
              sizeof(RecRealisateur) == 21);
static_assert(sizeof(RecReferenceK7) == 24 && offsetof(RecReferenceK7, Duree) == 7 &&
              offsetof(RecReferenceK7, PreteA) == 9 && offsetof(RecReferenceK7, Date) == 20);
static_assert(sizeof(RecFilm) == 123 && offsetof(RecFilm, Annee) == 36 && offsetof(RecFilm, Vo) == 38 &&
              offsetof(RecFilm, NB) == 40 && offsetof(RecFilm, Duree) == 42 &&
              offsetof(RecFilm, Date) == 44 && offsetof(RecFilm, Texte) == 48 &&
              offsetof(RecFilm, Valeur) == 119);
static_assert(sizeof(float) == 4, "Valeur is an IEEE single");

extern RecActeur UnActeur;
extern RecCast UnCast;
extern RecFilm UnFilm;
extern RecGenre UnGenre;
extern RecRealisateur UnRealisateur;
extern RecReferenceK7 UneReferenceK7;

extern DataBase DbVdtk;

extern DbRecord RcdActeur, RcdCast, RcdFilm, RcdGenre, RcdRealisateur, RcdReferenceK7;
extern DbSet SetK7Film, SetRealFilm, SetFilmCast, SetCastFilm, SetGenreFilm;

// Today's date text ("DD MM YYYY"), written once at start-up.
extern char date_du_jour[11];

// Opens "bobinot.dbd" in the current directory and binds every descriptor, asserting each
// step: a failure stops the program before anything else runs.
void BindDatabase();
// Compares every bound record type of the schema with the program's record buffers; on a
// difference prints it on standard error and returns D_LAYOUTERROR (0 when they agree).
// BindDatabase asserts it before any record is read or written.
int CheckRecordLayouts();
// Clears the descriptors' buffer addresses in the reverse order, then closes DbVdtk.
void UnbindDatabase();
