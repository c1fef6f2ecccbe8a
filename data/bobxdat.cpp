// BOBXDAT: the record buffers, the descriptors, and their binding by name at start-up in
// a fixed order, each step asserted.
#include "data/bobxdat.h"

#include <cstdio>
#include <string>

#include "platform/win/kernel/fatal.h"

// Holds the one shared buffer per record type and ties the schema's names to it. BindDatabase
// opens DbVdtk, binds the record descriptors, checks the record layouts through them, then binds
// the sets; UnbindDatabase goes back in reverse and closes last. Reads through a descriptor land
// in these globals, so a later read of the same type replaces what an earlier one left there.
RecActeur UnActeur;
RecCast UnCast;
RecFilm UnFilm;
RecGenre UnGenre;
RecRealisateur UnRealisateur;
RecReferenceK7 UneReferenceK7;

DataBase DbVdtk;

// Until BindDatabase reaches them their data_base is null, and their operations answer D_NOTOPEN.
DbRecord RcdActeur, RcdCast, RcdFilm, RcdGenre, RcdRealisateur, RcdReferenceK7;
DbSet SetK7Film, SetRealFilm, SetFilmCast, SetCastFilm, SetGenreFilm;

// Ten characters of "DD MM YYYY" plus the closing zero.
char date_du_jour[11];

// The asserted expressions do the binding themselves, so BX_ASSERT must evaluate them in every
// build. getfldname is given no record type, although "Nom" is a field of Acteur, Cast and
// Realisateur: keep it directly after the getrecname that names the type.
void DbRecord::Bind(DataBase* db, const char* recname, const char* fldname, void* buf) {
    data_base = db;
    recbuf = buf;
    keybuf = buf;  // the key is the first field
    BX_ASSERT(data_base->getrecname(recname, &recnbr) == 0);
    BX_ASSERT(data_base->getfldname(fldname, &fldnbr) == 0);
}

// Looks the set up from both ends: its number among the owner's sets, then among the member's.
// Each set lookup names only the opposite type, so it must stay right after the getrecname of its
// own side.
void DbSet::Bind(DataBase* db, const char* ownname, const char* memname, void* owner, void* member) {
    data_base = db;
    ownbuf = owner;
    membuf = member;
    BX_ASSERT(data_base->getrecname(ownname, &ownrecnbr) == 0);
    BX_ASSERT(data_base->getmemname(memname, &ownmemnbr) == 0);
    BX_ASSERT(data_base->getrecname(memname, &memrecnbr) == 0);
    BX_ASSERT(data_base->getownname(ownname, &memownnbr) == 0);
}

namespace {

// The member's name becomes the field name text, so renaming a member changes what is checked.
// BX_FIELD(RecFilm, Annee) gives {"Annee", 36, 2}.
#define BX_FIELD(Rec, Field) DbFieldLayout{#Field, offsetof(Rec, Field), sizeof(Rec::Field)}

const DbFieldLayout kActeur[] = {BX_FIELD(RecActeur, Nom)};
const DbFieldLayout kCast[] = {BX_FIELD(RecCast, Nom)};
const DbFieldLayout kGenre[] = {BX_FIELD(RecGenre, Libelle)};
const DbFieldLayout kRealisateur[] = {BX_FIELD(RecRealisateur, Nom)};
const DbFieldLayout kReferenceK7[] = {BX_FIELD(RecReferenceK7, RefNbr), BX_FIELD(RecReferenceK7, Duree),
                                      BX_FIELD(RecReferenceK7, PreteA), BX_FIELD(RecReferenceK7, Date)};
const DbFieldLayout kFilm[] = {BX_FIELD(RecFilm, Titre), BX_FIELD(RecFilm, Annee), BX_FIELD(RecFilm, Vo),
                               BX_FIELD(RecFilm, NB),    BX_FIELD(RecFilm, Duree), BX_FIELD(RecFilm, Date),
                               BX_FIELD(RecFilm, Texte), BX_FIELD(RecFilm, Valeur)};

#undef BX_FIELD

// N comes from the array, so a field added to a table is counted without further change. The
// descriptor must already be bound, since its data_base is used untested.
template <typename Rec, std::size_t N>
int CheckLayout(const DbRecord& rcd, const DbFieldLayout (&fields)[N], std::string& difference) {
    return rcd.data_base->checkrecord(rcd.recnbr, sizeof(Rec), fields, static_cast<int>(N), &difference);
}

}  // namespace

// Every record type of the schema against the program's buffer of that type: a schema
// whose records are laid out otherwise would make reads overflow the buffers. Prints the
// first difference and returns its status, 0 when the layouts agree.
int CheckRecordLayouts() {
    std::string difference;
    int status = CheckLayout<RecActeur>(RcdActeur, kActeur, difference);
    // Once status is non-zero the remaining checks are skipped, which keeps the first difference
    // and its text.
    status = status ? status : CheckLayout<RecCast>(RcdCast, kCast, difference);
    status = status ? status : CheckLayout<RecFilm>(RcdFilm, kFilm, difference);
    status = status ? status : CheckLayout<RecGenre>(RcdGenre, kGenre, difference);
    status = status ? status : CheckLayout<RecRealisateur>(RcdRealisateur, kRealisateur, difference);
    status = status ? status : CheckLayout<RecReferenceK7>(RcdReferenceK7, kReferenceK7, difference);
    if (status != 0) {
        std::fprintf(stderr, "bobinot.dbd: the schema does not describe the program's records: %s\n",
                     difference.c_str());
    }
    return status;
}

void BindDatabase() {
    OpenDatabase(DbVdtk, ".\\", "bobinot.dbd");

    RcdActeur.Bind(&DbVdtk, "Acteur", "Nom", &UnActeur);
    RcdCast.Bind(&DbVdtk, "Cast", "Nom", &UnCast);
    RcdFilm.Bind(&DbVdtk, "Film", "Titre", &UnFilm);
    RcdGenre.Bind(&DbVdtk, "Genre", "Libelle", &UnGenre);
    RcdRealisateur.Bind(&DbVdtk, "Realisateur", "Nom", &UnRealisateur);
    RcdReferenceK7.Bind(&DbVdtk, "ReferenceK7", "RefNbr", &UneReferenceK7);
    // Needs the record numbers bound above, and comes before the sets so that no set is bound over
    // buffers of the wrong layout.
    BX_ASSERT(CheckRecordLayouts() == 0);

    SetK7Film.Bind(&DbVdtk, "ReferenceK7", "Film", &UneReferenceK7, &UnFilm);
    SetRealFilm.Bind(&DbVdtk, "Realisateur", "Film", &UnRealisateur, &UnFilm);
    // Film and Cast are linked by two sets, each type being the owner in one: SetFilmCast leads
    // from a film to its Cast records, SetCastFilm from a Cast record to films.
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
