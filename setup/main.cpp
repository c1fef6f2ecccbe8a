// The installer's entry point: finds SETUP.INI beside the program, lets a second start
// bring the running copy forward, loads the decompression library, runs the "MAIN"
// dialog and tells the user how the installation ended.
#include <cstdio>
#include <string>

#include "platform/lzexpand/lzexpand.h"
#include "platform/progman/progman.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/sysname.h"
#include "platform/win/user/fatalbox.h"
#include "platform/win/user/instance_lock.h"
#include "platform/win/user/windlg.h"
#include "setup/maindlg.h"
#include "setup/setup.h"
#include "setup/setupapp.h"

namespace {

void ShowMessageBox(const char* text, const char* title, UINT style) {
    MessageBox(GetActiveWindow(), text, title, style);
}

}  // namespace

void SetupApp::InitMainWindow() {
    MainWindow = new MainDialog();
}

int main(int argc, char** argv) {
    platform::user::InstallFatalMessageBox("Setup");
    SetMessageReporter(ShowMessageBox);
    char program[_MAX_PATH] = {};
    if (GetModuleFileName(0, program, sizeof program) == 0) {
        // A folder whose name CP1252 cannot spell: its files could not be named.
        Error("Répertoire de Setup invalide - Echec execution Setup.");
        return 99;
    }
    if (!SetSourceFromProgram(program) || !IniFileExists()) {
        Error("Fichier SETUP.INI manquant - Echec execution Setup.");
        return 99;
    }
    ReadApplicationName();

    platform::user::InstanceLock instance(std::string("setup:") + szWindowTitle);
    // A later start's request only signals: the window to bring forward is our own.
    if (instance.Acquire([](const std::string&) { BringSetupForward(szWindowTitle); }) ==
        platform::user::InstanceLock::Result::kRunning) {
        instance.Notify(szWindowTitle);
        return 0;
    }

    RegisterLzexpandModule();
    const HINSTANCE lzexpand = LoadLibrary("lzexpand.dll");
    if (lzexpand < HINSTANCE_ERROR) {
        Error("Chargement de lzexpand.dll a échoué");
    }
    // This platform has no program manager of its own: the service runs in this process.
    StartProgramManager(PROGRAM_INSTANCE);

    int status;
    {
        std::string commandLine = platform::CommandLineText(argc, argv);
        SetupApp app("SetupApp", PROGRAM_INSTANCE, 0, commandLine.data(), SW_SHOWNORMAL);
        status = app.Run();
    }
    StopProgramManager();

    char text[400];
    std::snprintf(text, sizeof text,
                  iSUCCESS == 1 ? "'%s' installé et ajouté au groupe de programmes"
                                : "Echec de l'installation de '%s'.",
                  szAppName);
    ReportMessage(text, "Setup Status", MB_ICONINFORMATION | MB_OK);
    if (lzexpand >= HINSTANCE_ERROR) {
        FreeLibrary(lzexpand);
    }
    return status;
}
