// The 3D-controls calls. On Qt every control is already drawn with the style's raised and
// sunken edges, so giving a dialog or a control "the 3D look" needs no subclassing: these
// calls keep the registration the programs make and answer as the library would, and a
// change of the system colours repaints every window with the new colours.
#pragma once

#include "platform/win/user/winuser.h"

constexpr WORD CTL3D_ALL = 0xFFFF;  // Ctl3dSubclassDlg: every kind of control

// Registers a module; TRUE (a module may register more than once, each needs an unregister).
BOOL Ctl3dRegister(HINSTANCE instance);
// Ends one registration of the module; FALSE when it was not registered.
BOOL Ctl3dUnregister(HINSTANCE instance);
// Every dialog of the module gets the 3D look from now on; FALSE when it is not registered.
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
// Gives the controls of a dialog (or of any window) the 3D look; FALSE for a stale handle.
BOOL Ctl3dSubclassDlg(HWND dialog, WORD kinds);
BOOL Ctl3dSubclassCtl(HWND control);
// The system colours changed: every window is repainted. TRUE.
BOOL Ctl3dColorChange();
// Whether some module is registered, and whether the module asked for automatic subclassing.
BOOL Ctl3dEnabled();
BOOL Ctl3dIsAutoSubclassed(HINSTANCE instance);

// The same calls under the upper-case names the 16-bit programs linked them by.
inline BOOL CTL3DREGISTER(HINSTANCE instance) {
    return Ctl3dRegister(instance);
}
inline BOOL CTL3DUNREGISTER(HINSTANCE instance) {
    return Ctl3dUnregister(instance);
}
inline BOOL CTL3DAUTOSUBCLASS(HINSTANCE instance) {
    return Ctl3dAutoSubclass(instance);
}
inline BOOL CTL3DSUBCLASSDLG(HWND dialog, WORD kinds) {
    return Ctl3dSubclassDlg(dialog, kinds);
}
inline BOOL CTL3DSUBCLASSCTL(HWND control) {
    return Ctl3dSubclassCtl(control);
}
inline BOOL CTL3DCOLORCHANGE() {
    return Ctl3dColorChange();
}
