// The actor entity and its Cast records (sets SetFilmCast and SetCastFilm).
#include "data/tacteur.h"

#include <cstring>

#include "data/bobxdat.h"
#include "data/database.h"
#include "data/fields.h"
#include "platform/recnet/database.h"
#include "platform/win/kernel/fatal.h"
#include "platform/win/kernel/lstring.h"

BI_TCArrayAsVector TActeur::Members(10, 0, 10);

TGalSelEntry::TGalSelEntry(const RecActeur& rec) : entity(new TActeur(rec)) {}

TActeur::TActeur(const RecActeur& rec) {
    CopyField(Nom, rec.Nom);
}

void TActeur::Afficher(std::ostream& out) const {
    out << Nom << std::ends;
}

int TActeur::operator==(const TSelEntry& other) const {
    return stricmp(Nom, static_cast<const TActeur&>(other).Nom) == 0;
}

int TActeur::operator<(const TSelEntry& other) const {
    return stricmp(Nom, static_cast<const TActeur&>(other).Nom) < 0;
}

int TActeur::getByKey() {
    std::memset(&UnActeur, 0, sizeof UnActeur);
    CopyField(UnActeur.Nom, Nom);
    return RcdActeur.Find();
}

int TActeur::fill() {
    getByKey();
    Members.flush();
    modified = 0;
    std::memcpy(&UnCast, &UnActeur, sizeof UnCast);
    int status = RcdCast.Find();
    if (status != 0) {
        return status;
    }
    while (lstrcmp(UnCast.Nom, UnActeur.Nom) == 0) {
        BX_ASSERT(SetFilmCast.GetOwner() == 0);
        char title[sizeof UnFilm.Titre];
        CopyField(title, UnFilm.Titre);
        AppendTitle(Members, title);
        // The walk ends at its end and also at any other failure, which would otherwise
        // leave the buffer on the same record.
        status = RcdCast.GetNext();
        if (status != 0) {
            break;
        }
    }
    return status;
}

int TActeur::Ajouter() {
    DbTransaction transaction(DbVdtk);
    std::memset(&UnActeur, 0, sizeof UnActeur);
    CopyField(UnActeur.Nom, Nom);
    int status = RcdActeur.Add();
    return status != 0 ? status : transaction.Commit();
}

// The Acteur record is rewritten first, so that a name already taken is refused before
// any Cast record has moved to it; the whole change is one transaction.
int TActeur::Modifier(void* nouveau) {
    DbTransaction transaction(DbVdtk);
    if (getByKey() != 0) {
        return 1;
    }
    char ancien[kTailleNom];
    CopyField(ancien, Nom);
    std::memset(&UnActeur, 0, sizeof UnActeur);
    CopyField(UnActeur.Nom, static_cast<const char*>(nouveau));
    if (RcdActeur.Update() != 0) {
        return 1;
    }
    int status = RenommerCasts(ancien, UnActeur.Nom);
    if (status != 0) {
        return status;
    }
    if (transaction.Commit() != 0) {
        return 1;
    }
    CopyField(Nom, UnActeur.Nom);
    return 0;
}

// Walks the Cast records bearing exactly the old name (keys are compared byte for byte,
// so another actor whose name differs only by case keeps his records) and renames each.
// The walk continues after a renamed record's old position, so each is renamed once.
int TActeur::RenommerCasts(const char* ancien, const char* nouveau) {
    if (std::strcmp(ancien, nouveau) == 0) {
        return 0;
    }
    std::memset(&UnCast, 0, sizeof UnCast);
    CopyField(UnCast.Nom, ancien);
    if (RcdCast.Find() != 0) {
        return 0;  // no Cast record: the actor plays in no film
    }
    while (std::strncmp(UnCast.Nom, ancien, sizeof UnCast.Nom) == 0) {
        std::memset(&UnCast, 0, sizeof UnCast);
        CopyField(UnCast.Nom, nouveau);
        int status = RcdCast.Update();
        if (status == 0) {
            status = RcdCast.GetNext();
        }
        if (status == D_NOMORE) {
            break;
        }
        if (status != 0) {
            return status;
        }
    }
    return 0;
}

int TActeur::Supprimer() {
    DbTransaction transaction(DbVdtk);
    int status = getByKey();
    if (status != 0) {
        return status;
    }
    std::memcpy(&UnCast, &UnActeur, sizeof UnCast);
    // Each failure ends the loops: a record that cannot be unlinked or deleted would
    // otherwise be found again for ever. The transaction undoes what was done.
    while (RcdCast.Find() == 0) {
        while (SetCastFilm.GetFirst() == 0) {
            if ((status = SetCastFilm.Delete()) != 0 || (status = SetFilmCast.Delete()) != 0) {
                return status;
            }
        }
        if ((status = RcdCast.Delete()) != 0) {
            return status;
        }
    }
    status = RcdActeur.Delete();
    return status != 0 ? status : transaction.Commit();
}
