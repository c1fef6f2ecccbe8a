// TMdiPerso: transfer through each control's own slot.
#include "lists/tmdipers.h"

TMdiPerso::TMdiPerso(TWindowsObject* parent, LPCSTR templateName, TModule* module)
    : TBMDIDialog(parent, templateName, module) {}

void TMdiPerso::TransferData(WORD direction) {
    // Without EnableTransfer() on the form itself, no child is reached.
    if (!IsFlagSet(WB_TRANSFER)) {
        return;
    }
    ForEach([this, direction](TWindowsObject* child) { TransferDataChild(child, direction); });
}

void TMdiPerso::TransferDataChild(TWindowsObject* child, WORD direction) {
    if (child->IsFlagSet(WB_TRANSFER) && child->TransferBuffer) {
        child->Transfer(child->TransferBuffer, direction);
    }
}

// The slot is untyped: it must have the layout the control's Transfer expects and stay alive until
// the control's last transfer.
void TMdiPerso::Lier(TWindowsObject* control, void* slot) {
    control->TransferBuffer = slot;
    control->EnableTransfer();
}
