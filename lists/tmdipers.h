// TMdiPerso: the base of the data forms. A dialog template hosted in the frame whose
// controls each carry their own transfer slot, a field of the form's screen record: the
// transfer moves every control's value to or from its own slot, in creation order.
#pragma once

#include "controls/tbmdidlg.h"

class TMdiPerso : public TBMDIDialog {
  public:
    TMdiPerso(TWindowsObject* parent, LPCSTR templateName, TModule* module = nullptr);

    // When the form's transfer is enabled: TransferDataChild for every child, in order.
    void TransferData(WORD direction) override;
    // The child's own transfer with its slot; a child without transfer or slot is passed over.
    virtual void TransferDataChild(TWindowsObject* child, WORD direction);

    // Gives control the slot it transfers through and enables its transfer.
    static void Lier(TWindowsObject* control, void* slot);
};
