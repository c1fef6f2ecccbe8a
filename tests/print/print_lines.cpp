// A program for the tests that kill a print job: prints N numbered lines on the default
// printer of WIN.INI, says "commencé" on its standard output once the first thousand are
// written, and ends with the printer's error code.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/printdrv/printdrv.h"
#include "platform/win/user/qtbridge.h"
#include "print/l.h"

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 0;
    platform::user::EnsureApplication();
    platform::RegisterPrinterDrivers();
    Printer printer(0, "Bobinex 1.10");
    for (int i = 1; i <= lines && !printer.error; ++i) {
        printer << ("Réf. K7 K" + std::to_string(i) + " - UN FILM PARMI BEAUCOUP D'AUTRES").c_str();
        if (i == 1000) {
            std::puts("commencé");
            std::fflush(stdout);
        }
    }
    return printer.Close();
}
