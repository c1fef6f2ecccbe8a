// tools/rc: rc -o OUTPUT.cpp [-d OUTPUT.d] SCRIPT.rc
// Compiles SCRIPT.rc; on success writes OUTPUT.cpp (and the dependency file), on failure
// prints the script's error and exits with status 1 without touching the output.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/rc/compiler.h"

namespace {

// Command line front end: main collects the paths, compiles the script and writes the generated
// source, then the dependency file if one was asked for. Nothing is written until the compilation
// has succeeded. Wrong arguments, among them -o without a value or a second script, end with
// status 2; compile and write errors end with 1.
int Usage() {
    std::fputs("usage: rc -o OUTPUT.cpp [-d OUTPUT.d] SCRIPT.rc\n", stderr);
    return 2;
}

bool WriteFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename, which then replaces path in one
        // step, so readers do not see a half-written file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output;
    std::string depfile;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        if ((std::strcmp(argv[i], "-o") == 0 || std::strcmp(argv[i], "-d") == 0) && i + 1 < argc) {
            (argv[i][1] == 'o' ? output : depfile) = argv[i + 1];
            ++i;
        } else if (argv[i][0] != '-' && script.empty()) {
            script = argv[i];
        } else {
            return Usage();
        }
    }
    if (output.empty() || script.empty()) {
        return Usage();
    }
    const rc::Compilation result = rc::CompileFile(script);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const std::size_t slash = script.rfind('/');
    if (!WriteFile(output, rc::GenerateSource(result.resources, script.substr(slash + 1))) ||
        (!depfile.empty() && !WriteFile(depfile, rc::GenerateDepfile(output, result.inputs)))) {
        std::fprintf(stderr, "rc: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
