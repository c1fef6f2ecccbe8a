// Member keys of the owners met during an import, read once per owner.
#include "exchange/set_members.h"

#include "data/database.h"

namespace exchange {

SetMembers::SetMembers(DbSet& set, const char* memberKey, bool foldCase)
    : set(set), memberKey(memberKey), foldCase(foldCase) {}

// Two keys are equal by the ASCII case-insensitive comparison exactly when their ASCII
// lower-case forms are equal.
std::string SetMembers::Form(const char* key) const {
    std::string form(key);
    if (foldCase) {
        for (char& c : form) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    }
    return form;
}

SetMembers::Keys& SetMembers::Of(const char* ownerKey) {
    const auto [it, inserted] = owners.try_emplace(ownerKey);
    if (inserted) {
        for (int status = set.GetFirst(); status == 0; status = set.GetNext()) {
            it->second.insert(Form(memberKey));
        }
    }
    return it->second;
}

bool SetMembers::Has(const char* ownerKey, const char* key) {
    return Of(ownerKey).count(Form(key)) != 0;
}

void SetMembers::Add(const char* ownerKey, const char* key) {
    Of(ownerKey).insert(Form(key));
}

}  // namespace exchange
