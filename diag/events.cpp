// The program's numbered events: database refusals (through the data layer's refusal
// hook), skipped import lines and printer errors, each worded as one debug line.
#include "diag/events.h"

#include <cstring>

#include "data/bobxdat.h"
#include "diag/debug.h"

namespace {

// Turns a refusal reported by the database into one French debug line that names the operation,
// the records involved and the status. The hook function picks the record or the set path. Both
// paths look up the table below for a label and key size, then read the key straight from the
// shared record buffers, so the text shows what those buffers hold at the moment of the call. The
// import and printer calls skip all that and format their arguments directly.
struct RecordName {
    const DbRecord* record;
    const char* name;
    std::size_t keySize;  // the key field at the start of the record buffer, its zero included
};

const RecordName kRecords[] = {
    {&RcdActeur, "Acteur", sizeof UnActeur.Nom},
    {&RcdCast, "Cast", sizeof UnCast.Nom},
    {&RcdFilm, "Film", sizeof UnFilm.Titre},
    {&RcdGenre, "Genre", sizeof UnGenre.Libelle},
    {&RcdRealisateur, "Realisateur", sizeof UnRealisateur.Nom},
    {&RcdReferenceK7, "ReferenceK7", sizeof UneReferenceK7.RefNbr},
};

// The record type whose buffer is `buffer`, or null.
const RecordName* ByBuffer(const void* buffer) {
    for (const RecordName& r : kRecords) {
        if (r.record->recbuf == buffer) {
            return &r;
        }
    }
    return nullptr;
}

// The key text of the record type's buffer, never read past its field.
int KeyLength(const RecordName& r) {
    // The bound keeps the scan inside the field even when no zero is found: a 10-byte field yields
    // at most 9. The int type is what the "%.*s" precision requires.
    return static_cast<int>(strnlen(static_cast<const char*>(r.record->recbuf), r.keySize - 1));
}

// Keep the cases in step with Verb: in both, any code not listed is worded and numbered as an
// unlinking.
WORD EventOf(int code) {
    switch (code) {
        case D_ADD:
            return DEBUG_DB_ADD;
        case D_UPDATE:
            return DEBUG_DB_UPDATE;
        case D_DELETE:
            return DEBUG_DB_DELETE;
        case D_CONNECT:
            return DEBUG_DB_CONNECT;
        default:
            return DEBUG_DB_DISCONNECT;
    }
}

const char* Verb(int code) {
    switch (code) {
        case D_ADD:
            return "ajout";
        case D_UPDATE:
            return "modification";
        case D_DELETE:
            return "suppression";
        case D_CONNECT:
            return "lien";
        default:
            return "coupure du lien";
    }
}

// D_ADD on RcdFilm with the title "Alien" and D_DUPLICATE gives event 101, "Base : ajout refusé,
// Film «Alien» : D_DUPLICATE", then the status number in brackets.
void RecordRefusal(int code, int status, const DbRecord* record) {
    for (const RecordName& r : kRecords) {
        // Matching is by descriptor address. Without a buffer there is no key to measure, so the
        // shorter message after the loop is used.
        if (r.record == record && r.record->recbuf) {
            Debug(EventOf(code), "Base : %s refusé, %s «%.*s» : %s (%d)", Verb(code), r.name, KeyLength(r),
                  static_cast<const char*>(r.record->recbuf), DbStatusName(status), status);
            return;
        }
    }
    Debug(EventOf(code), "Base : %s refusé : %s (%d)", Verb(code), DbStatusName(status), status);
}

void SetRefusal(int code, int status, const DbSet& set) {
    const RecordName* owner = ByBuffer(set.ownbuf);
    const RecordName* member = ByBuffer(set.membuf);
    // Both ends must be recognised: if either is unknown, neither is named.
    if (!owner || !member) {
        Debug(EventOf(code), "Base : %s refusé : %s (%d)", Verb(code), DbStatusName(status), status);
        return;
    }
    Debug(EventOf(code), "Base : %s refusé, %s «%.*s» - %s «%.*s» : %s (%d)", Verb(code), owner->name,
          KeyLength(*owner), static_cast<const char*>(set.ownbuf), member->name, KeyLength(*member),
          static_cast<const char*>(set.membuf), DbStatusName(status), status);
}

}  // namespace

const char* DbStatusName(int status) {
    static const struct {
        int status;
        const char* name;
    } names[] = {{D_NOTFOUND, "D_NOTFOUND"},     {D_DUPLICATE, "D_DUPLICATE"},   {D_NOCURRENT, "D_NOCURRENT"},
                 {D_BADARG, "D_BADARG"},         {D_NOTOPEN, "D_NOTOPEN"},       {D_INUSE, "D_INUSE"},
                 {D_HASOWNER, "D_HASOWNER"},     {D_NOMORE, "D_NOMORE"},         {D_NOTCONNECTED, "D_NOTCONNECTED"},
                 {D_SCHEMAERROR, "D_SCHEMAERROR"}, {D_LAYOUTERROR, "D_LAYOUTERROR"}, {D_IOERROR, "D_IOERROR"},
                 {D_TXERROR, "D_TXERROR"},       {D_DISKFULL, "D_DISKFULL"},     {D_READONLY, "D_READONLY"},
                 {D_BUSY, "D_BUSY"},             {D_DAMAGED, "D_DAMAGED"}};
    for (const auto& n : names) {
        if (n.status == status) {
            return n.name;
        }
    }
    // Never null, so callers can pass the result straight to "%s".
    return "?";
}

// The record wins when both pointers are given; with neither, nothing is reported.
void DebugDbRefusal(int code, int status, const DbRecord* record, const DbSet* set) {
    if (record) {
        RecordRefusal(code, status, record);
    } else if (set) {
        SetRefusal(code, status, *set);
    }
}

void DebugReportDbRefusals() {
    SetDbRefusalHook(DebugDbRefusal);
}

void DebugImportLine(const char* file, long line, const char* reason) {
    // The text puts the reason before the file, unlike the parameter order.
    Debug(DEBUG_IMPORT_LINE, "Import : ligne %ld ignorée (%s) dans %s", line, reason, file);
}

void DebugImportUnlisted(const char* file, long count) {
    Debug(DEBUG_IMPORT_UNLISTED, "Import : %ld autres lignes ignorées, non détaillées, dans %s", count, file);
}

void DebugPrinterError(const char* what, int code) {
    // Any nonzero code is printed, negative ones included.
    if (code) {
        Debug(DEBUG_PRINTER, "Impression, erreur %d : %s", code, what);
    } else {
        Debug(DEBUG_PRINTER, "Impression : %s", what);
    }
}
