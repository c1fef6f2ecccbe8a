// TUserApplication: the application object of bobx. Its instance start makes the frame,
// gives dialogs the 3D look, shows the about box as a banner, and computes today's date
// and the profile file's path.
#pragma once

#include "platform/owl/owl.h"

class TUserApplication : public TApplication {
  public:
    TUserApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);

    void InitMainWindow() override;  // a TProgramWindow
    // The base start (frame made and shown), the 3D look, the about box (modal: returns
    // once the user closed it), date_du_jour, the custom controls, szIniFile; then the
    // debug facility when it was asked for.
    void InitInstance() override;
    // Ends the 3D-controls registration, then asks the frame (which always agrees).
    BOOL CanClose() override;
};

// The debug facility: asked for by the command line "--debug" or BOBX_DEBUG=1; installed
// on the frame's system menu, keeping kDebugLines lines, it reports the database's refusals.
constexpr WORD kDebugLines = 200;
bool DebugRequested(const char* cmdLine);
void InstallDebug(HWND frame);

// Writes today's date into date_du_jour ("DD MM YYYY").
void SetDateDuJour();
