// Look-up in the chained response tables: the most derived class's entry wins.
#include "platform/owl/dispatch.h"

TResponseHandler TResponseTable::Find(TResponseKind kind, UINT key) const {
    for (const TResponseTable* table = this; table; table = table->base_) {
        for (const TResponseEntry* e = table->entries_; e->Kind != TResponseKind::End; ++e) {
            if (e->Kind == kind && e->Key == key) {
                return e->Handler;
            }
        }
    }
    return nullptr;
}
