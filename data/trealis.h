// TRealisateur: a film director. Holds the name as stored (last name first), reads and
// writes its Realisateur record, and keeps the films' director links consistent when the
// director is renamed or deleted.
#pragma once

#include "data/tnom.h"
#include "data/tselect.h"

struct RecRealisateur;

class TRealisateur : public TSelEntry {
  public:
    explicit TRealisateur(const RecRealisateur& rec);

    using TSelEntry::Afficher;
    void Afficher(std::ostream& out) const override;
    int operator==(const TSelEntry& other) const override;
    int operator<(const TSelEntry& other) const override;
    BI_TCArrayAsVector* members() override { return &Members; }
    const char* identifiant() const override { return Nom; }

    // Reads the record and lists the titles of the director's films in Members; returns the status
    // that ended the walk.
    int fill() override;
    // Status of the lookup by name.
    int getByKey() override;
    // Stores a new Realisateur record; the database's status (non-zero when the name exists).
    int Ajouter() override;
    // Renames to `nouveau` (const char*, stored form); the films stay linked. Returns 1 when
    // the rewrite is refused (name taken) or the director is gone; the entity is then unchanged.
    int Modifier(void* nouveau) override;
    // Unlinks its films (they are kept, without director) and deletes the record; 0 on
    // success, else a database status with nothing changed.
    int Supprimer() override;

    static BI_TCArrayAsVector Members;

  private:
    char Nom[kTailleNom];
};
