// Counting the outcomes of an import.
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

}  // namespace exchange
