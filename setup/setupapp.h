// The installer's application object: its main window is the "MAIN" dialog.
#pragma once

#include "platform/owl/application.h"

class SetupApp : public TApplication {
  public:
    SetupApp(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow)
        : TApplication(name, instance, prevInstance, cmdLine, cmdShow) {}
    void InitMainWindow() override;
};
