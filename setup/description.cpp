// The check of SETUP.INI made before anything is installed, so that a fault in it never
// shows after files were copied.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/lzexpand/lzexpand.h"
#include "platform/win/kernel/fileinfo.h"
#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/profile.h"
#include "setup/commands.h"
#include "setup/setup.h"
#include "setup/steps.h"

namespace {

constexpr DWORD kNameListSize = 10000;

void ErrorWithName(const char* format, const std::string& name) {
    char text[640];
    std::snprintf(text, sizeof text, format, name.c_str());
    Error(text);
}

// The key names of a section, each ended by a zero, as the steps read them into their
// work block; *cut is set when they do not all fit, the later ones then left out.
std::string SectionNames(const char* section, bool* cut) {
    std::string names(kNameListSize, '\0');
    const int size = static_cast<int>(kNameListSize) - 1;
    *cut = GetPrivateProfileString(section, nullptr, "", names.data(), size, szIniFile) >= size - 2;
    return names;
}

// Refuses a section whose names do not all fit the work block: the copy or the program
// group would silently lack those after the cut.
bool AllNamesFit(const char* section, bool cut) {
    if (cut) {
        ErrorWithName("Trop de noms dans la section [%s] de SETUP.INI", section);
    }
    return !cut;
}

template <typename Check>
bool EachName(const std::string& names, Check check) {
    for (const char* name = names.c_str(); *name; name += std::strlen(name) + 1) {
        if (!check(name)) {
            return false;
        }
    }
    return true;
}

// The names the "FILES" entries install, as NormalizePath spells them.
using InstalledNames = std::set<std::string>;

// One "FILES" entry: a name that stays in the installation directory, a source that is
// there, and for a compressed one a usable stored name. The name it installs goes into
// `installed`.
bool CheckFile(const char* name, InstalledNames& installed) {
    if (!IsInstallName(name)) {
        ErrorWithName("Nom de fichier invalide dans SETUP.INI : %s", name);
        return false;
    }
    char value[254];
    char compressed[10];
    GetPrivateProfileString("FILES", name, "", value, sizeof value, szIniFile);
    GetField(value, 1, compressed, sizeof compressed);
    const std::string source = SourcePath(name);
    if (!lstrichr(compressed, 'Y')) {
        struct stat info;
        if (!platform::StatName(source.c_str(), &info, true) || !S_ISREG(info.st_mode)) {
            Error("Erreur Ouverture Fichier en entrée");
            return false;
        }
        installed.insert(platform::NormalizePath(name));
        return true;
    }
    std::string expanded(source.size() + 1, '\0');
    const INT named = GetExpandedName(source.c_str(), expanded.data());
    if (named == LZERROR_BADVALUE) {
        ErrorWithName("Nom de fichier invalide dans le fichier compressé %s", source);
    } else if (named != TRUE) {
        ErrorWithName("Echec décompression fichier %s ...\r\nManquant ?", source);
    }
    if (named == TRUE) {
        installed.insert(InstalledName(name, expanded.c_str()));
    }
    return named == TRUE;
}

// One "ITEMS" entry: a command that can be built, for a program that the files install or
// that the installation directory holds already (the program manager refuses any other,
// and only after every file was copied).
bool CheckItem(const char* name, const InstalledNames& installed) {
    char value[254];
    GetPrivateProfileString("ITEMS", name, "", value, sizeof value, szIniFile);
    const BuiltCommand command = AddItemCommand(name, value);
    if (command.text.empty()) {
        Error(command.error.c_str());
        return false;
    }
    const std::string program = platform::NormalizePath(name);
    const std::string existing = TargetPath(name);
    struct stat info;
    if (installed.count(program) == 0 &&
        !(platform::StatName(existing.c_str(), &info, true) && S_ISREG(info.st_mode))) {
        ErrorWithName("Programme non installé dans SETUP.INI : %s", name);
        return false;
    }
    if (command.text.size() >= sizeof szCommand) {
        ErrorWithName("Commande trop longue pour le gestionnaire de programmes : %s", name);
        return false;
    }
    return true;
}

bool CheckGroup() {
    char group[79];
    GetPrivateProfileString("Application", "GroupName", "", group, sizeof group, szIniFile);
    if (group[0] == '\0') {
        Error("Aucun nom de groupe dans SETUP.INI");
        return false;
    }
    const BuiltCommand command = ShowGroupCommand(group);
    if (command.text.empty()) {
        Error(command.error.c_str());
        return false;
    }
    return true;
}

}  // namespace

BOOL InstallSteps::CheckDescription() {
    bool filesCut = false;
    bool itemsCut = false;
    const std::string files = SectionNames("FILES", &filesCut);
    const std::string items = SectionNames("ITEMS", &itemsCut);
    if (files[0] == '\0') {
        Error("Aucun fichier à installer dans SETUP.INI");
        return 0;
    }
    InstalledNames installed;
    return AllNamesFit("FILES", filesCut) && AllNamesFit("ITEMS", itemsCut) && CheckGroup() &&
           EachName(files, [&](const char* name) { return CheckFile(name, installed); }) &&
           EachName(items, [&](const char* name) { return CheckItem(name, installed); });
}
