// Reads a dialog template resource of the program into the showcase's own record.
#include "tests/platform/owl/showcase_template.h"

#include "platform/win/kernel/module.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/kernel/templates.h"

namespace showcase {
bool LoadDialog(const char* name, Dialog& dialog) {
    const HRSRC found = FindResource(PROGRAM_INSTANCE, name, RT_DIALOG);
    const HGLOBAL loaded = found ? LoadResource(PROGRAM_INSTANCE, found) : 0;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    DialogTemplate t;
    // The order matters: the size is asked only once bytes is known to be non-null, which implies
    // that found is valid. On failure the caller's dialog stays unchanged.
    if (!bytes || !ParseDialogTemplate(bytes, SizeofResource(PROGRAM_INSTANCE, found), t)) {
        return false;
    }
    // Replaces the whole record, so items from an earlier load don't remain.
    dialog = Dialog{t.x, t.y, t.cx, t.cy, t.caption, {}};
    for (const DialogItemTemplate& i : t.items) {
        // The cast makes ids signed: 0xFFFF becomes -1.
        dialog.items.push_back(
            Item{i.x, i.y, i.cx, i.cy, static_cast<std::int16_t>(i.id), i.style, i.className, i.text});
    }
    return true;
}
}  // namespace showcase
