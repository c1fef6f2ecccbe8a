// TGenre: a genre of film. Holds its label, reads and writes its Genre record, and keeps
// the films' genre links consistent when it is renamed or deleted.
#pragma once

#include "data/tnom.h"
#include "data/tselect.h"

struct RecGenre;

class TGenre : public TSelEntry {
  public:
    explicit TGenre(const RecGenre& rec);

    using TSelEntry::Afficher;
    void Afficher(std::ostream& out) const override;
    int operator==(const TSelEntry& other) const override;
    int operator<(const TSelEntry& other) const override;
    BI_TCArrayAsVector* members() override { return &Members; }
    const char* identifiant() const override { return Libelle; }

    // Reads the record and lists the titles of its films in Members; returns the status
    // that ended the walk.
    int fill() override;
    // Status of the lookup by label.
    int getByKey() override;
    // Stores a new Genre record; the database's status (non-zero when the label exists).
    int Ajouter() override;
    // Renames to the label `nouveau` (const char*); the films stay linked. Returns 1 when the
    // rewrite is refused (label taken) or the genre is gone; the entity is then unchanged.
    int Modifier(void* nouveau) override;
    // Unlinks its films (they are kept, without genre) and deletes the record; 0 on
    // success, else a database status with nothing changed.
    int Supprimer() override;

    static BI_TCArrayAsVector Members;

  private:
    char Libelle[kTailleNom];
};
