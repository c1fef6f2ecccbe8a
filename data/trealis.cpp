// The director entity and its links to films (set SetRealFilm).
#include "data/trealis.h"

#include <cstring>

#include "data/bobxdat.h"
#include "data/database.h"
#include "data/fields.h"
#include "platform/recnet/database.h"
#include "platform/win/kernel/lstring.h"

// Keeps a director's name in step with its stored record and the films linked to it. The shared
// buffer UnRealisateur carries the key or new values to RcdRealisateur, so each operation
// overwrites what the previous one left there. In fill, Modifier and Supprimer, getByKey comes
// first because the next step works on the record it found. Writes run inside a DbTransaction, and
// returning before Commit undoes them.
BI_TCArrayAsVector TRealisateur::Members(10, 0, 10);

TGalSelEntry::TGalSelEntry(const RecRealisateur& rec) : entity(new TRealisateur(rec)) {}

TRealisateur::TRealisateur(const RecRealisateur& rec) {
    CopyField(Nom, rec.Nom);
}

void TRealisateur::Afficher(std::ostream& out) const {
    out << Nom << std::ends;
}

int TRealisateur::operator==(const TSelEntry& other) const {
    // Case is ignored here and in operator<, so "Durand" and "DURAND" are equal and neither sorts
    // first. The cast requires other to be a director too.
    return stricmp(Nom, static_cast<const TRealisateur&>(other).Nom) == 0;
}

int TRealisateur::operator<(const TSelEntry& other) const {
    return stricmp(Nom, static_cast<const TRealisateur&>(other).Nom) < 0;
}

int TRealisateur::getByKey() {
    std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
    CopyField(UnRealisateur.Nom, Nom);
    return RcdRealisateur.Find();
}

int TRealisateur::fill() {
    getByKey();
    int status = ListMemberTitles(SetRealFilm, Members);
    modified = 0;
    return status;
}

int TRealisateur::Ajouter() {
    DbTransaction transaction(DbVdtk);
    std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
    CopyField(UnRealisateur.Nom, Nom);
    modified = 1;
    int status = RcdRealisateur.Add();
    return status != 0 ? status : transaction.Commit();
}

int TRealisateur::Modifier(void* nouveau) {
    DbTransaction transaction(DbVdtk);
    if (getByKey() != 0) {
        return 1;
    }
    // The old name has served its purpose: Update rewrites the record just found, with the new
    // name now in the buffer.
    std::memset(&UnRealisateur, 0, sizeof UnRealisateur);
    CopyField(UnRealisateur.Nom, static_cast<const char*>(nouveau));
    if (RcdRealisateur.Update() != 0 || transaction.Commit() != 0) {
        return 1;
    }
    // Nom changes only after the commit, so a refused rename leaves the old key valid for the next
    // lookup.
    CopyField(Nom, UnRealisateur.Nom);
    modified = 1;
    return 0;
}

int TRealisateur::Supprimer() {
    DbTransaction transaction(DbVdtk);
    int status = getByKey();
    if (status != 0) {
        return status;
    }
    while (SetRealFilm.GetFirst() == 0) {
        // A film that cannot be unlinked would be found again at once: give up, and the
        // transaction puts back the films already unlinked.
        status = SetRealFilm.Delete();
        if (status != 0) {
            return status;
        }
    }
    status = RcdRealisateur.Delete();
    return status != 0 ? status : transaction.Commit();
}
