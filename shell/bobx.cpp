// The main module of bobx: the collection is opened and its schema bound before main runs
// and closed after main returns, so no window ever exists without the database; the entry
// point only builds the application and runs it.
#include <cstdlib>
#include <string>

#include "data/bindfail.h"
#include "data/bobxdat.h"
#include "platform/printdrv/printdrv.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/sysname.h"
#include "platform/win/user/fatalbox.h"
#include "shell/embedded.h"
#include "shell/tuserapp.h"

namespace {

// Binds at static initialisation; a missing or broken schema ends the program here with
// the assertion message, before any window is made (shown in a box on a desktop, with a
// line saying what to do).
struct DatabaseBinding {
    DatabaseBinding() {
        platform::user::InstallFatalMessageBox("Bobinex");
        BindDatabaseExplained();
    }
};
const DatabaseBinding binding;

// Closing is part of the static clean-up too, but it must come before that of the
// database's own objects, which may have been set up after ours (and so would be cleaned
// up before ours): registered once main runs, it comes first.
void UnbindAtExit() {
    UnbindDatabase();
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
    InitEmbededCode();
    TUserApplication app(ApplicationName(), instance, prevInstance, cmdLine, cmdShow);
    app.Run();
    return app.Status;
}

int main(int argc, char** argv) {
    std::atexit(UnbindAtExit);
    platform::RegisterPrinterDrivers();
    platform::EnsureDefaultPrinter();  // the first start writes WIN.INI's printer
    static std::string commandLine = platform::CommandLineText(argc, argv);  // CP1252, as all texts
    return WinMain(PROGRAM_INSTANCE, 0, commandLine.data(), SW_SHOWNORMAL);
}
