// TBWindow: the custom-controls look for a plain window.
#include "platform/owl/bwindow.h"

#include "platform/owl/bwcc.h"

// Gives a plain window the grey custom-controls background: the base class fills the window class
// first, then only its brush is replaced, with one the library keeps owning.
TBWindow::TBWindow(TWindowsObject* parent, LPCSTR title, TModule* module) : TWindow(parent, title, module) {
    RegisterCustomControls();
}

TBWindow::TBWindow(TWindowsObject* parent, TResId resource, TModule* module)
    : TWindow(parent, resource, module) {
    RegisterCustomControls();
}

LPCSTR TBWindow::GetClassName() {
    return "TBWindow";
}

void TBWindow::GetWindowClass(WNDCLASS& wndClass) {
    TWindow::GetWindowClass(wndClass);
    wndClass.hbrBackground = CustomControlsBrush();
}
