// A library in the shape of a printer driver, for the tests that a driver named by a path
// in WIN.INI is never loaded: loading it leaves a mark, the file named by
// BOBX_PRINT_DRIVER_MARK.
#include <cstdio>
#include <cstdlib>

namespace {

struct Mark {
    Mark() {
        if (const char* path = std::getenv("BOBX_PRINT_DRIVER_MARK")) {
            if (FILE* f = std::fopen(path, "w")) {
                std::fputs("loaded\n", f);
                std::fclose(f);
            }
        }
    }
} mark;

}  // namespace

extern "C" void DEVICEMODE(void*, unsigned, char*, char*) {}
