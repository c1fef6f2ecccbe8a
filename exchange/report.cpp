// Counting the outcomes of an import.
#include "exchange/report.h"

#include "platform/recnet/database.h"

namespace exchange {

// Record tallies each line once, and the skipped count is whatever was neither a record nor a
// link: 10 lines with 6 records and 3 links leave 1.
long ExchangeReport::SkippedCount() const {
    return lines - records - links;
}

void ExchangeReport::Record(long lineNumber, LineOutcome outcome) {
    ++lines;
    ++outcomes[static_cast<std::size_t>(outcome)];
    if (outcome == LineOutcome::RecordAdded) {
        ++records;
    } else if (outcome == LineOutcome::LinkAdded) {
        ++links;
    } else if (skipped.size() < kSkippedListed) {
        skipped.push_back({lineNumber, outcome});
    }
}

const char* CauseFrancaise(int dbStatus) {
    switch (dbStatus) {
        case D_DISKFULL:
            return "disque plein";
        case D_READONLY:
            return "base en lecture seule";
        case D_BUSY:
            return "base occupée par un autre programme";
        case D_DAMAGED:
            return "fichier de données endommagé";
        case D_TXERROR:
            return "transaction interrompue";
        case D_NOTOPEN:
            return "base fermée";
        // Any other status lands here, even 0, so call this only after a failure.
        default:
            return "erreur d'entrée-sortie sur le fichier de données";
    }
}

}  // namespace exchange
