// BOBXDAT: the record buffers, the descriptors, and their binding by name at start-up in
// a fixed order, each step asserted.
#include "data/bobxdat.h"

#include "platform/win/kernel/fatal.h"

RecActeur UnActeur;
RecCast UnCast;
RecFilm UnFilm;
RecGenre UnGenre;
RecRealisateur UnRealisateur;
RecReferenceK7 UneReferenceK7;

DataBase DbVdtk;

DbRecord RcdActeur, RcdCast, RcdFilm, RcdGenre, RcdRealisateur, RcdReferenceK7;
DbSet SetK7Film, SetRealFilm, SetFilmCast, SetCastFilm, SetGenreFilm;

char date_du_jour[11];

void DbRecord::Bind(DataBase* db, const char* recname, const char* fldname, void* buf) {
    data_base = db;
    recbuf = buf;
    keybuf = buf;  // the key is the first field
    BX_ASSERT(data_base->getrecname(recname, &recnbr) == 0);
    BX_ASSERT(data_base->getfldname(fldname, &fldnbr) == 0);
}

void DbSet::Bind(DataBase* db, const char* ownname, const char* memname, void* owner, void* member) {
    data_base = db;
    ownbuf = owner;
    membuf = member;
    BX_ASSERT(data_base->getrecname(ownname, &ownrecnbr) == 0);
    BX_ASSERT(data_base->getmemname(memname, &ownmemnbr) == 0);
    BX_ASSERT(data_base->getrecname(memname, &memrecnbr) == 0);
    BX_ASSERT(data_base->getownname(ownname, &memownnbr) == 0);
}

void BindDatabase() {
    OpenDatabase(DbVdtk, ".\\", "bobinot.dbd");

    RcdActeur.Bind(&DbVdtk, "Acteur", "Nom", &UnActeur);
    RcdCast.Bind(&DbVdtk, "Cast", "Nom", &UnCast);
    RcdFilm.Bind(&DbVdtk, "Film", "Titre", &UnFilm);
    RcdGenre.Bind(&DbVdtk, "Genre", "Libelle", &UnGenre);
    RcdRealisateur.Bind(&DbVdtk, "Realisateur", "Nom", &UnRealisateur);
    RcdReferenceK7.Bind(&DbVdtk, "ReferenceK7", "RefNbr", &UneReferenceK7);

    SetK7Film.Bind(&DbVdtk, "ReferenceK7", "Film", &UneReferenceK7, &UnFilm);
    SetRealFilm.Bind(&DbVdtk, "Realisateur", "Film", &UnRealisateur, &UnFilm);
    SetFilmCast.Bind(&DbVdtk, "Film", "Cast", &UnFilm, &UnCast);
    SetCastFilm.Bind(&DbVdtk, "Cast", "Film", &UnCast, &UnFilm);
    SetGenreFilm.Bind(&DbVdtk, "Genre", "Film", &UnGenre, &UnFilm);
}

void UnbindDatabase() {
    SetGenreFilm.Unbind();
    SetCastFilm.Unbind();
    SetFilmCast.Unbind();
    SetRealFilm.Unbind();
    SetK7Film.Unbind();

    RcdReferenceK7.Unbind();
    RcdRealisateur.Unbind();
    RcdGenre.Unbind();
    RcdFilm.Unbind();
    RcdCast.Unbind();
    RcdActeur.Unbind();

    CloseDatabase(DbVdtk);
}
