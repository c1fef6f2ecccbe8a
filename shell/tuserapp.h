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
    // once the user closed it), date_du_jour, the custom controls, szIniFile.
    void InitInstance() override;
    // Ends the 3D-controls registration, then asks the frame (which always agrees).
    BOOL CanClose() override;
};

// Writes today's date into date_du_jour ("DD MM YYYY").
void SetDateDuJour();
