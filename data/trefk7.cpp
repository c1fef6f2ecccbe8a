// The cassette entity: its record, its screen record and the films on it (set SetK7Film).
#include "data/trefk7.h"

#include <cstring>

#include "data/bobxdat.h"
#include "data/database.h"
#include "data/fields.h"
#include "platform/datevld/datevld.h"
#include "platform/recnet/database.h"
#include "platform/win/kernel/lstring.h"

// Moves a cassette's values between three forms: the screen record's texts, the shared buffer
// UneReferenceK7 with its binary duration and date, and the entity's own texts. Ajouter and
// Modifier go from screen to buffer, write and commit, then refresh the entity from the buffer.
// Lookups load the same buffer, so it must be filled again after each one and before a write.
RfK7Ecran dsRfK7Ecran;
BI_TCArrayAsVector TReferenceK7::Members(3, 0, 1);

TGalSelEntry::TGalSelEntry(const RecReferenceK7& rec) : entity(new TReferenceK7(rec)) {}

namespace {

// The date text of a day number, empty for 0.
void DateText(char (&dest)[11], std::int32_t day) {
    // Day 0 means no date and leaves this empty text; TransfertZonesEcran turns an empty text back
    // into 0.
    dest[0] = '\0';
    if (day != 0) {
        TODATE(dest, day);
    }
}

}  // namespace

TReferenceK7::TReferenceK7(const RecReferenceK7& rec) {
    CopyField(RefNbr, rec.RefNbr);
    DateText(Date, rec.Date);
    CopyField(PreteA, rec.PreteA);
    WriteDecimal(Duree, rec.Duree);
}

void TReferenceK7::Afficher(std::ostream& out) const {
    out << RefNbr << '\t' << Duree << '\t' << PreteA << '\t' << Date << std::ends;
}

int TReferenceK7::operator==(const TSelEntry& other) const {
    return stricmp(RefNbr, static_cast<const TReferenceK7&>(other).RefNbr) == 0;
}

int TReferenceK7::operator<(const TSelEntry& other) const {
    return stricmp(RefNbr, static_cast<const TReferenceK7&>(other).RefNbr) < 0;
}

int TReferenceK7::ChercherReference(const char* reference) {
    std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
    CopyField(UneReferenceK7.RefNbr, reference);
    return RcdReferenceK7.Find();
}

int TReferenceK7::fill(RfK7Ecran& ecran) {
    // Makes this cassette the current one, whose films the walk of SetK7Film below lists. The
    // screen fields come from the entity, not from the record read here.
    getByKey();
    CopyField(ecran.RefNbr, RefNbr);
    CopyField(ecran.Duree, Duree);
    CopyField(ecran.Date, Date);
    CopyField(ecran.PreteA, PreteA);
    int status = ListMemberTitles(SetK7Film, Members);
    modified = 0;
    return status;
}

void TReferenceK7::TransfertZonesEcran(const RfK7Ecran& ecran) {
    std::memset(&UneReferenceK7, 0, sizeof UneReferenceK7);
    CopyField(UneReferenceK7.RefNbr, ecran.RefNbr);
    UneReferenceK7.Duree = ReadDecimal16(ecran.Duree);
    UneReferenceK7.Date = ecran.Date[0] == '\0' ? 0 : TOJUL(ecran.Date);
    CopyField(UneReferenceK7.PreteA, ecran.PreteA);
}

void TReferenceK7::TransfertZonesFichier() {
    CopyField(RefNbr, UneReferenceK7.RefNbr);
    DateText(Date, UneReferenceK7.Date);
    CopyField(PreteA, UneReferenceK7.PreteA);
    WriteDecimal(Duree, UneReferenceK7.Duree);
    modified = 1;
}

int TReferenceK7::Ajouter(const RfK7Ecran& ecran) {
    DbTransaction transaction(DbVdtk);
    TransfertZonesEcran(ecran);
    // Commit runs only when Add returned 0; either failure returns before the entity is touched.
    if (RcdReferenceK7.Add() != 0 || transaction.Commit() != 0) {
        return 1;
    }
    // Reading back from the buffer gives the entity the values as converted for storage, not the
    // texts as typed.
    TransfertZonesFichier();
    return 0;
}

int TReferenceK7::Modifier(const RfK7Ecran& ecran) {
    DbTransaction transaction(DbVdtk);
    // The lookup uses the entity's present reference and must precede TransfertZonesEcran, which
    // puts the screen's reference, possibly a new one, into the same buffer.
    if (getByKey() != 0) {
        return 1;
    }
    TransfertZonesEcran(ecran);
    if (RcdReferenceK7.Update() != 0 || transaction.Commit() != 0) {
        return 1;
    }
    TransfertZonesFichier();
    return 0;
}

int TReferenceK7::Supprimer() {
    DbTransaction transaction(DbVdtk);
    int status = getByKey();
    if (status != 0) {
        return status;
    }
    // Each Delete removes the link GetFirst has just found, so asking for the first again reaches
    // the next film until none is left.
    while (SetK7Film.GetFirst() == 0) {
        // A film that cannot be taken off would be found again at once: give up, and the
        // transaction puts the films already taken off back on the cassette.
        status = SetK7Film.Delete();
        if (status != 0) {
            return status;
        }
    }
    status = RcdReferenceK7.Delete();
    return status != 0 ? status : transaction.Commit();
}
