// The French lines for a collection that cannot be bound: read from what the working
// directory holds and from the record database's refusal, after the failure.
#include "data/bindfail.h"

#include <unistd.h>

#include <string>

#include "data/bobxdat.h"
#include "platform/win/kernel/cp1252.h"
#include "platform/win/kernel/fatal.h"

namespace {

// Turns a failed start-up binding into a French message by examining the state the failure left
// behind. BindDatabaseExplained installs ExplainBindingFailure around BindDatabase; when called,
// that function ignores its two arguments, asks DbVdtk whether it is open, and leaves the unopened
// case to OpenFailure.
constexpr char kSchema[] = "bobinot.dbd";

std::string WorkingDirectory() {
    std::string dir(4096, '\0');
    if (!getcwd(dir.data(), dir.size())) {
        return "le dossier de travail";
    }
    // getcwd ends the path with a zero inside the buffer; cutting there keeps the padding zeros
    // out of the message.
    dir.resize(dir.find('\0'));
    return platform::Utf8ToCp1252(dir);
}

// The order of the tests chooses the message: each return rules out one cause, and the last text
// covers whatever remains.
std::string OpenFailure(const std::string& dir) {
    if (access(kSchema, F_OK) != 0) {
        return "Le schéma bobinot.dbd est introuvable dans " + dir +
               ".\nLancez Bobinex dans le dossier de votre collection, ou copiez-y le schéma "
               "bobinot.dbd livré avec le programme.";
    }
    const std::string inFile = DbVdtk.RefusedLayoutLine(0);
    if (!inFile.empty()) {
        return "Le fichier bobinot.db a été créé pour un autre schéma : le fichier porte « " + inFile +
               " » là où le schéma porte « " + DbVdtk.RefusedLayoutLine(1) + " ».\nRemettez dans " + dir +
               " le schéma avec lequel ce fichier a été créé, ou mettez bobinot.db de côté pour "
               "commencer une collection vide.";
    }
    if (access(kSchema, R_OK) != 0) {
        return "Le schéma bobinot.dbd de " + dir + " ne peut pas être lu : vérifiez ses droits d'accès.";
    }
    return "La collection de " + dir +
           " ne peut pas être ouverte : le schéma bobinot.dbd n'est pas valide, ou le fichier "
           "bobinot.db est illisible ou n'a pas été créé par Bobinex.\nVérifiez ces deux fichiers.";
}

}  // namespace

const char* ExplainBindingFailure(const char*, const char*) {
    static std::string line;
    const std::string dir = WorkingDirectory();
    // An open database means that a later step failed, a name lookup or the layout check, so the
    // schema's content is blamed.
    line = DbVdtk.IsOpen() ? "Le schéma bobinot.dbd de " + dir +
                                 " ne décrit pas les fiches de Bobinex.\nRemettez-y le schéma "
                                 "bobinot.dbd livré avec le programme."
                           : OpenFailure(dir);
    return line.c_str();
}

void BindDatabaseExplained() {
    platform::SetFatalExplainer(ExplainBindingFailure);
    BindDatabase();
    // Removed so that a later fatal error is not explained as a binding failure.
    platform::SetFatalExplainer(nullptr);
}
