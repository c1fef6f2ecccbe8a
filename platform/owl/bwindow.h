// TBWindow: a window with the look of the custom-controls dialogs — the grey background
// the custom controls are painted on. Making one registers the custom-control classes,
// so its children may be "BorBtn", "BorCheck" or "BorShade" windows.
#pragma once

#include "platform/owl/window.h"

class TBWindow : public TWindow {
  public:
    TBWindow(TWindowsObject* parent, LPCSTR title, TModule* module = nullptr);
    TBWindow(TWindowsObject* parent, TResId resource, TModule* module = nullptr);

    LPCSTR GetClassName() override;                    // "TBWindow"
    void GetWindowClass(WNDCLASS& wndClass) override;  // the base class's, on the grey brush
};
using PTBWindow = TBWindow*;
