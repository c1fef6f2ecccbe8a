// Counting the outcomes of an import, and their French descriptions.
#include "exchange/report.h"

namespace exchange {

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

const char* DescribeOutcome(LineOutcome outcome) {
    switch (outcome) {
        case LineOutcome::RecordAdded:
            return "fiche ajoutée";
        case LineOutcome::LinkAdded:
            return "lien ajouté";
        case LineOutcome::Empty:
            return "ligne sans champ";
        case LineOutcome::UnknownCode:
            return "code inconnu";
        case LineOutcome::MissingKey:
            return "champ clé vide";
        case LineOutcome::RecordExists:
            return "fiche déjà présente";
        case LineOutcome::LinkExists:
            return "lien déjà présent";
        case LineOutcome::OwnerMissing:
            return "cassette, réalisateur ou genre absent";
        case LineOutcome::FilmMissing:
            return "film absent";
        case LineOutcome::AddFailed:
            return "fiche refusée par la base";
        case LineOutcome::LinkFailed:
            return "lien refusé par la base";
    }
    return "";
}

}  // namespace exchange
