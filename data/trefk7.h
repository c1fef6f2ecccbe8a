// TReferenceK7: a video cassette (reference, tape length, borrower, loan date). Moves its
// values between a cassette screen record, the record buffer and the entity; the films on
// the cassette are kept, without cassette, when it is deleted.
#pragma once

#include "data/tselect.h"

struct RecReferenceK7;

// The values a cassette form shows and edits, as texts. A form may own one; the entity's
// operations without a screen argument use the shared dsRfK7Ecran.
struct RfK7Ecran {
    char RefNbr[7];
    char Duree[4];
    char PreteA[11];
    char Date[11];
};

extern RfK7Ecran dsRfK7Ecran;

class TReferenceK7 : public TSelEntry {
  public:
    explicit TReferenceK7(const RecReferenceK7& rec);

    using TSelEntry::Afficher;
    // Reference, duration, borrower and loan date separated by tabs (always three).
    void Afficher(std::ostream& out) const override;
    int operator==(const TSelEntry& other) const override;
    int operator<(const TSelEntry& other) const override;
    BI_TCArrayAsVector* members() override { return &Members; }
    const char* identifiant() const override { return RefNbr; }

    // Status of the lookup by reference.
    int getByKey() override { return ChercherReference(RefNbr); }
    // Looks the cassette of that reference (its first 6 bytes) up: UneReferenceK7 holds the
    // key, then the cassette when found, and the database's current one moves;
    // RcdReferenceK7.Find's status.
    static int ChercherReference(const char* reference);
    // Copies the entity into the screen record and lists the titles of the cassette's films
    // in Members; returns the status that ended the walk.
    int fill() override { return fill(dsRfK7Ecran); }
    int fill(RfK7Ecran& ecran);
    // Stores the screen record as a new cassette. 1 when the reference exists (or the
    // store fails); the entity is then unchanged.
    int Ajouter() override { return Ajouter(dsRfK7Ecran); }
    int Ajouter(const RfK7Ecran& ecran);
    // Rewrites the stored cassette from the screen record (the reference may change; the
    // films stay on it). 1 when the rewrite is refused or the cassette is gone.
    int Modifier(void*) override { return Modifier(dsRfK7Ecran); }
    int Modifier(const RfK7Ecran& ecran);
    // Takes its films off the cassette and deletes the record; 0 on success, else a
    // database status with nothing changed.
    int Supprimer() override;

    // Screen record into UneReferenceK7 (cleared first); an empty date gives 0.
    void TransfertZonesEcran(const RfK7Ecran& ecran);
    // UneReferenceK7 into the entity; marks it modified.
    void TransfertZonesFichier();

    static BI_TCArrayAsVector Members;

  private:
    char RefNbr[7];
    char Duree[4];
    char PreteA[11];
    char Date[11];
};
