// Member keys of the owners met during an import, read once per owner.
#include "exchange/set_members.h"

#include "data/database.h"

namespace exchange {

SetMembers::SetMembers(DbSet& set, const char* memberKey, bool foldCase)
    : set(set), memberKey(memberKey), foldCase(foldCase) {}

// Two keys are equal by the ASCII case-insensitive comparison exactly when their ASCII
// lower-case forms are equal.
const std::string& SetMembers::Form(const char* key) {
    form.assign(key);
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
    if (lastKeys != nullptr && lastOwner == ownerKey) {
        return *lastKeys;
    }
    lastOwner.assign(ownerKey);
    const auto [it, inserted] = owners.try_emplace(lastOwner);
    if (inserted) {
        for (int status = set.GetFirst(); status == 0; status = set.GetNext()) {
            it->second.insert(Form(memberKey));
        }
    }
    lastKeys = &it->second;  // elements of an unordered_map stay where they are
    return it->second;
}

bool SetMembers::Has(const char* ownerKey, const char* key) {
    return Of(ownerKey).count(Form(key)) != 0;
}

void SetMembers::Add(const char* ownerKey, const char* key) {
    Of(ownerKey).insert(Form(key));
}

}  // namespace exchange
