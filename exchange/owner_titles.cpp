// The film titles of owners met during an import, read once per owner.
#include "exchange/owner_titles.h"

#include "data/bobxdat.h"
#include "data/database.h"

namespace exchange {

// Titles are folded both when stored and when looked up, and Of fills an owner's set on first use,
// whether Has or Add asks.
std::string AsciiFolded(const char* text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

OwnerTitles::Titles& OwnerTitles::Of(DbSet& set, const char* ownerKey) {
    auto& byKey = owners[&set];
    const auto [it, inserted] = byKey.try_emplace(ownerKey);
    // An owner without films gets an entry too, so it is not walked again.
    if (inserted) {
        for (int status = set.GetFirst(); status == 0; status = set.GetNext()) {
            it->second.insert(AsciiFolded(UnFilm.Titre));
        }
    }
    return it->second;
}

// The first walk overwrites UnFilm before titre is folded, so titre must not point into it.
bool OwnerTitles::Has(DbSet& set, const char* ownerKey, const char* titre) {
    return Of(set, ownerKey).count(AsciiFolded(titre)) != 0;
}

void OwnerTitles::Add(DbSet& set, const char* ownerKey, const char* titre) {
    Of(set, ownerKey).insert(AsciiFolded(titre));
}

}  // namespace exchange
