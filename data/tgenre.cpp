// The genre entity and its links to films (set SetGenreFilm).
#include "data/tgenre.h"

#include <cstring>

#include "data/bobxdat.h"
#include "data/database.h"
#include "data/fields.h"
#include "platform/recnet/database.h"
#include "platform/win/kernel/fatal.h"
#include "platform/win/kernel/lstring.h"

BI_TCArrayAsVector TGenre::Members(10, 0, 10);

TGalSelEntry::TGalSelEntry(const RecGenre& rec) : entity(new TGenre(rec)) {}

TGenre::TGenre(const RecGenre& rec) {
    CopyField(Libelle, rec.Libelle);
}

void TGenre::Afficher(std::ostream& out) const {
    out << Libelle << std::ends;
}

// Case is ignored, so "Drame" equals "DRAME". The cast is unchecked: other must be a TGenre.
int TGenre::operator==(const TSelEntry& other) const {
    return stricmp(Libelle, static_cast<const TGenre&>(other).Libelle) == 0;
}

int TGenre::operator<(const TSelEntry& other) const {
    return stricmp(Libelle, static_cast<const TGenre&>(other).Libelle) < 0;
}

int TGenre::getByKey() {
    // Clearing the whole record first leaves no bytes of an earlier label behind the new one,
    // since a key is compared whole.
    std::memset(&UnGenre, 0, sizeof UnGenre);
    CopyField(UnGenre.Libelle, Libelle);
    return RcdGenre.Find();
}

int TGenre::fill() {
    // The lookup comes first because it makes this genre the current record, whose set of films
    // the next call walks.
    getByKey();
    int status = ListMemberTitles(SetGenreFilm, Members);
    modified = 0;
    return status;
}

int TGenre::Ajouter() {
    DbTransaction transaction(DbVdtk);
    std::memset(&UnGenre, 0, sizeof UnGenre);
    CopyField(UnGenre.Libelle, Libelle);
    modified = 1;
    int status = RcdGenre.Add();
    return status != 0 ? status : transaction.Commit();
}

int TGenre::Modifier(void* nouveau) {
    DbTransaction transaction(DbVdtk);
    // Finds the record under the old label, so that Update rewrites that one once the buffer holds
    // the new label.
    if (getByKey() != 0) {
        return 1;
    }
    std::memset(&UnGenre, 0, sizeof UnGenre);
    CopyField(UnGenre.Libelle, static_cast<const char*>(nouveau));
    if (RcdGenre.Update() != 0 || transaction.Commit() != 0) {
        return 1;
    }
    // Libelle changes only after the commit, so a refused rename leaves the entity able to find
    // its record.
    CopyField(Libelle, UnGenre.Libelle);
    modified = 1;
    return 0;
}

int TGenre::Supprimer() {
    DbTransaction transaction(DbVdtk);
    int status = getByKey();
    if (status != 0) {
        return status;
    }
    while (SetGenreFilm.GetFirst() == 0) {
        BX_ASSERT(SetGenreFilm.Delete() == 0);
    }
    status = RcdGenre.Delete();
    // Commit runs only after a successful deletion, and its own status is then the result.
    return status != 0 ? status : transaction.Commit();
}
