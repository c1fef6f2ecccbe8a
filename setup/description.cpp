// The check of SETUP.INI made before anything is installed, so that a fault in it never
// shows after files were copied.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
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

// The key names of a section, each ended by a zero.
std::string SectionNames(const char* section) {
    std::string names(kNameListSize, '\0');
    GetPrivateProfileString(section, nullptr, "", names.data(), kNameListSize - 1, szIniFile);
    return names;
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

// One "FILES" entry: a name that stays in the installation directory, a source that is
// there, and for a compressed one a usable stored name.
bool CheckFile(const char* name) {
    if (!IsInstallName(name)) {
        ErrorWithName("Nom de fichier invalide dans SETUP.INI : %s", name);
        return false;
    }
    char value[254];
    char compressed[10];
    GetPrivateProfileString("FILES", name, "", value, sizeof value, szIniFile);
    GetField(value, 1, compressed, sizeof compressed);
    const std::string source = std::string(szFromDrive) + szFromDir + platform::NormalizePath(name);
    if (!lstrichr(compressed, 'Y')) {
        struct stat info;
        if (!platform::StatName(source.c_str(), &info, true) || !S_ISREG(info.st_mode)) {
            Error("Erreur Ouverture Fichier en entrée");
            return false;
        }
        return true;
    }
    std::string expanded(source.size() + 1, '\0');
    const INT named = GetExpandedName(source.c_str(), expanded.data());
    if (named == LZERROR_BADVALUE) {
        ErrorWithName("Nom de fichier invalide dans le fichier compressé %s", source);
    } else if (named != TRUE) {
        ErrorWithName("Echec décompression fichier %s ...\r\nManquant ?", source);
    }
    return named == TRUE;
}

bool CheckItem(const char* name) {
    char value[254];
    GetPrivateProfileString("ITEMS", name, "", value, sizeof value, szIniFile);
    const BuiltCommand command = AddItemCommand(name, value);
    if (command.text.empty()) {
        Error(command.error.c_str());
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
    const std::string files = SectionNames("FILES");
    if (files[0] == '\0') {
        Error("Aucun fichier à installer dans SETUP.INI");
        return 0;
    }
    return CheckGroup() && EachName(files, CheckFile) && EachName(SectionNames("ITEMS"), CheckItem);
}
