// The import of one line: LigneImport adds the record or link the line carries unless the
// database already holds it. The file as a whole is read by importfile.cpp.
#include <cmath>
#include <cstring>
#include <string>

#include "exchange/exchange.h"
#include "exchange/import_memo.h"

#include "data/bobxdat.h"
#include "data/database.h"
#include "exchange/numform.h"
#include "exchange/set_members.h"
#include "platform/datevld/datevld.h"
#include "platform/recnet/database.h"
#include "platform/win/kernel/lstring.h"

namespace exchange {

ImportMemo* activeMemo = nullptr;

namespace {

int lastRefusal = 0;

// A record or link the database refused: the outcome that stops the import, its status kept.
LineOutcome Refused(int status) {
    lastRefusal = status;
    return LineOutcome::AddFailed;
}

// The outcome of adding a record whose key the line checked to be absent.
LineOutcome Added(int status) {
    if (status == 0) {
        return LineOutcome::RecordAdded;
    }
    return status == D_DUPLICATE ? LineOutcome::RecordExists : Refused(status);
}

// Copies a zero-terminated work text into a record field of the same size.
template <std::size_t N>
void CopyField(char (&field)[N], const char (&text)[N]) {
    std::memcpy(field, text, N);
}

// 01, 03, 04: a record whose only field is its key.
template <typename Rec, std::size_t N>
LineOutcome ImportName(LIGNE& ligne, Rec& rec, char (&nom)[N], DbRecord& rcd) {
    std::memset(&rec, 0, sizeof rec);
    ligne >> nom;
    if (nom[0] == '\0') {
        return LineOutcome::MissingKey;
    }
    if (rcd.Exists() == 0) {
        return LineOutcome::RecordExists;
    }
    return Added(rcd.Add());
}

LineOutcome ImportFilm(LIGNE& ligne) {
    std::memset(&UnFilm, 0, sizeof UnFilm);
    ligne >> UnFilm.Titre;
    if (UnFilm.Titre[0] == '\0') {
        return LineOutcome::MissingKey;
    }
    if (RcdFilm.Exists() == 0) {
        return LineOutcome::RecordExists;  // left untouched, whatever the other fields say
    }
    std::string annee, vo, nb, duree, date, valeur;
    ligne >> annee >> vo >> nb >> duree >> date >> UnFilm.Texte >> valeur;
    UnFilm.Annee = LeadingDigits16(annee);
    UnFilm.Vo = LeadingDigits16(vo);
    UnFilm.NB = LeadingDigits16(nb);
    UnFilm.Duree = LeadingDigits16(duree);
    UnFilm.Date = TOJUL(date.c_str());
    UnFilm.Valeur = LeadingValeur(valeur);
    if (!std::isfinite(UnFilm.Valeur)) {
        return LineOutcome::ValueOutOfRange;  // never stored as an infinity
    }
    return Added(RcdFilm.Add());
}

LineOutcome ImportK7(LIGNE& ligne) {
    std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
    ligne >> UneReferenceK7.RefNbr;
    if (UneReferenceK7.RefNbr[0] == '\0') {
        return LineOutcome::MissingKey;
    }
    if (RcdReferenceK7.Exists() == 0) {
        return LineOutcome::RecordExists;
    }
    std::string duree, date;
    ligne >> duree >> UneReferenceK7.PreteA >> date;
    UneReferenceK7.Duree = LeadingDigits16(duree);
    UneReferenceK7.Date = date.empty() ? 0 : TOJUL(date.c_str());
    return Added(RcdReferenceK7.Add());
}

// Whether the current owner of `set` already has a film of this title, by the ASCII
// case-insensitive comparison the lists use for titles.
bool HasFilmTitled(DbSet& set, SetMembers* members, const char* ownerKey, const char* titre) {
    if (members != nullptr) {
        return members->Has(ownerKey, titre);
    }
    for (int status = set.GetFirst(); status == 0; status = set.GetNext()) {
        if (stricmp(UnFilm.Titre, titre) == 0) {
            return true;
        }
    }
    return false;
}

// Whether the current film already has a Cast record of exactly this name (the platform's
// case-sensitive comparison: another letter case is another name).
bool HasCastNamed(const char* nom) {
    if (activeMemo != nullptr) {
        return activeMemo->filmCast.Has(UnFilm.Titre, nom);
    }
    for (int status = SetFilmCast.GetFirst(); status == 0; status = SetFilmCast.GetNext()) {
        if (lstrcmp(UnCast.Nom, nom) == 0) {
            return true;
        }
    }
    return false;
}

// 11, 12, 14: connects a film to its cassette, director or genre, which the caller has
// read into `rcd`'s buffer.
LineOutcome ImportFilmOwner(const char* ownerKey, const char (&titre)[sizeof UnFilm.Titre], DbRecord& rcd,
                            DbSet& set, SetMembers* members) {
    if (ownerKey[0] == '\0' || titre[0] == '\0') {
        return LineOutcome::MissingKey;
    }
    if (rcd.Exists() != 0) {
        return LineOutcome::OwnerMissing;
    }
    if (HasFilmTitled(set, members, ownerKey, titre)) {
        return LineOutcome::LinkExists;
    }
    CopyField(UnFilm.Titre, titre);
    if (RcdFilm.Exists() != 0) {
        return LineOutcome::FilmMissing;
    }
    // A film already owned in this set keeps its first cassette, director or genre.
    if (const int status = set.Add()) {
        return status == D_HASOWNER ? LineOutcome::LinkFailed : Refused(status);
    }
    if (members != nullptr) {
        members->Add(ownerKey, titre);
    }
    return LineOutcome::LinkAdded;
}

LineOutcome ImportK7Film(LIGNE& ligne) {
    char titre[sizeof UnFilm.Titre];
    ligne >> UneReferenceK7.RefNbr >> titre;
    return ImportFilmOwner(UneReferenceK7.RefNbr, titre, RcdReferenceK7, SetK7Film,
                           activeMemo != nullptr ? &activeMemo->k7Films : nullptr);
}

LineOutcome ImportRealFilm(LIGNE& ligne) {
    char titre[sizeof UnFilm.Titre];
    ligne >> titre >> UnRealisateur.Nom;
    return ImportFilmOwner(UnRealisateur.Nom, titre, RcdRealisateur, SetRealFilm,
                           activeMemo != nullptr ? &activeMemo->realFilms : nullptr);
}

LineOutcome ImportGenreFilm(LIGNE& ligne) {
    char titre[sizeof UnFilm.Titre];
    ligne >> titre >> UnGenre.Libelle;
    return ImportFilmOwner(UnGenre.Libelle, titre, RcdGenre, SetGenreFilm,
                           activeMemo != nullptr ? &activeMemo->genreFilms : nullptr);
}

// 13: a new Cast record under the film, unless one of its Cast records bears this name.
LineOutcome ImportFilmCast(LIGNE& ligne) {
    char nom[sizeof UnCast.Nom];
    ligne >> UnFilm.Titre >> nom;
    if (UnFilm.Titre[0] == '\0' || nom[0] == '\0') {
        return LineOutcome::MissingKey;
    }
    if (RcdFilm.Exists() != 0) {
        return LineOutcome::FilmMissing;
    }
    if (HasCastNamed(nom)) {
        return LineOutcome::LinkExists;
    }
    std::memset(&UnCast, 0, sizeof UnCast);
    CopyField(UnCast.Nom, nom);
    if (const int status = RcdCast.Add()) {
        return Refused(status);
    }
    // A new Cast record has no link yet: a refusal is the database's own. Outside a
    // transaction the line undoes what it made; inside one, the import's rollback does.
    if (const int status = SetCastFilm.Add()) {
        RcdCast.Delete();
        return Refused(status);
    }
    if (const int status = SetFilmCast.Add()) {
        SetCastFilm.Delete();
        RcdCast.Delete();
        return Refused(status);
    }
    if (activeMemo != nullptr) {
        activeMemo->filmCast.Add(UnFilm.Titre, nom);
    }
    return LineOutcome::LinkAdded;
}

}  // namespace

int LastRefusal() {
    return lastRefusal;
}

}  // namespace exchange

exchange::LineOutcome LigneImport(LIGNE& ligne) {
    using exchange::LineOutcome;
    std::string code;
    ligne >> code;
    if (ligne.UsedUp()) {
        return LineOutcome::Empty;
    }
    switch (exchange::LeadingCode(code)) {
        case 1:
            return exchange::ImportName(ligne, UnActeur, UnActeur.Nom, RcdActeur);
        case 2:
            return exchange::ImportFilm(ligne);
        case 3:
            return exchange::ImportName(ligne, UnGenre, UnGenre.Libelle, RcdGenre);
        case 4:
            return exchange::ImportName(ligne, UnRealisateur, UnRealisateur.Nom, RcdRealisateur);
        case 5:
            return exchange::ImportK7(ligne);
        case 11:
            return exchange::ImportK7Film(ligne);
        case 12:
            return exchange::ImportRealFilm(ligne);
        case 13:
            return exchange::ImportFilmCast(ligne);
        case 14:
            return exchange::ImportGenreFilm(ligne);
        default:
            return LineOutcome::UnknownCode;
    }
}
