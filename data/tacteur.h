// TActeur: an actor. Holds the name as stored (last name first); the actor's films are the
// owners of the Cast records that bear that name, so renaming or deleting an actor also
// renames or removes those Cast records.
#pragma once

#include "data/tnom.h"
#include "data/tselect.h"

struct RecActeur;

class TActeur : public TSelEntry {
  public:
    explicit TActeur(const RecActeur& rec);

    using TSelEntry::Afficher;
    void Afficher(std::ostream& out) const override;
    int operator==(const TSelEntry& other) const override;
    int operator<(const TSelEntry& other) const override;
    BI_TCArrayAsVector* members() override { return &Members; }
    const char* identifiant() const override { return Nom; }

    // Reads the record and lists the titles of the actor's films in Members. Returns the
    // status of the Cast search when the actor plays in no film, else the last status of
    // the walk over the Cast records.
    int fill() override;
    // Status of the lookup by name.
    int getByKey() override;
    // Stores a new Acteur record; the database's status (non-zero when the name exists).
    int Ajouter() override;
    // Renames to `nouveau` (const char*, stored form), with every Cast record of the actor.
    // Returns 1 when the name is taken or the actor is gone, or the status of a Cast record
    // that cannot be renamed; on failure nothing has changed, in the database or the entity.
    int Modifier(void* nouveau) override;
    // Removes the actor's Cast records from their films and deletes them, then the Acteur
    // record; the films are kept. 0 on success, else a database status with nothing changed.
    int Supprimer() override;

    static BI_TCArrayAsVector Members;

  private:
    int RenommerCasts(const char* ancien, const char* nouveau);

    char Nom[kTailleNom];
};
