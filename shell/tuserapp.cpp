// The application object: the order of start-up and the close path.
#include "shell/tuserapp.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "data/bobxdat.h"
#include "diag/debug.h"
#include "diag/events.h"
#include "platform/datevld/datevld.h"
#include "platform/owl/bwcc.h"
#include "platform/owl/ctl3d.h"
#include "shell/tabout.h"
#include "shell/tprogwin.h"

TUserApplication::TUserApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine,
                                   int cmdShow)
    : TApplication(name, instance, prevInstance, cmdLine, cmdShow) {}

void TUserApplication::InitMainWindow() {
    MainWindow = new TProgramWindow();
}

void TUserApplication::InitInstance() {
    TApplication::InitInstance();
    if (Status != 0) {
        return;
    }
    Ctl3dRegister(hInstance);
    Ctl3dAutoSubclass(hInstance);
    ExecDialog(new TAboutDialog(MainWindow));
    SetDateDuJour();
    BWCCGetVersion();
    ComputeIniFile();
    if (DebugRequested(lpCmdLine)) {
        InstallDebug(MainWindow->HWindow);
    }
}

BOOL TUserApplication::CanClose() {
    Ctl3dUnregister(hInstance);
    return TApplication::CanClose();
}

bool DebugRequested(const char* cmdLine) {
    const char* env = std::getenv("BOBX_DEBUG");
    return (cmdLine && std::strcmp(cmdLine, "--debug") == 0) || (env && std::strcmp(env, "1") == 0);
}

void InstallDebug(HWND frame) {
    if (DebugSetup(frame, CM_DEBUG, kDebugLines)) {
        DebugReportDbRefusals();
    }
}

// The C library's local time rather than the platform's GetLocalTime: the kernel's clock
// and the window layer both define GetTickCount, so the program cannot link the former.
void SetDateDuJour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    STRDATE(date_du_jour, local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}
