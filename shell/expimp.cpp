// Export and import from the frame's menu: the file dialogs, the wait cursor, and the
// messages built from the engine's report.
#include "shell/expimp.h"

#include <cstring>
#include <string>

#include "diag/events.h"
#include "exchange/exchange.h"
#include "platform/commdlg/commdlg.h"
#include "platform/owl/bwcc.h"
#include "platform/win/kernel/sysname.h"
#include "platform/win/user/wait_cursor.h"
#include "platform/win/user/windlg.h"
#include "shell/tprogwin.h"
#include "shell/tsysman.h"

// Runs the frame's export and import commands. Each asks for a path, lets the exchange engine work
// under a wait cursor, then turns the engine's report into a message. The path travels in this
// shared buffer: the dialogs write it, and the engine calls and message builders read it.
// PrepareDialog empties it, so a message about a file must be built before another dialog is
// prepared.
char szName[256];

namespace {

// One entry: "Text Files (*.txt)", pattern "*.txt".
constexpr char szTemp[] = "Text Files (*.txt)\0*.txt\0";

constexpr const char* kFileErrorCaption = "Erreur sur un fichier";

// Gives 0 while there is no system manager or no frame, so the dialogs and message boxes then have
// no owner window.
HWND FrameWindow() {
    return TheSystem && TheSystem->Frame ? TheSystem->Frame->HWindow : 0;
}

OPENFILENAME PrepareDialog(const char* title) {
    // The file dialog proposes what this buffer holds as the initial name, so clearing it keeps
    // the previous path from coming back.
    szName[0] = '\0';
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = FrameWindow();
    // The filter is a list of zero-terminated pairs closed by an empty string. The explicit zero
    // at the end of szTemp and the literal's own zero provide that ending.
    ofn.lpstrFilter = szTemp;
    ofn.nFilterIndex = 1;
    // The dialog writes through this pointer. szName is global, so the pointer stays valid when
    // the structure is returned by value.
    ofn.lpstrFile = szName;
    ofn.nMaxFile = sizeof szName;
    ofn.lpstrTitle = title;
    return ofn;
}

void FileError(const std::string& text) {
    BWCCMessageBox(FrameWindow(), text.c_str(), kFileErrorCaption, MB_ICONEXCLAMATION | MB_OK | MB_APPLMODAL);
}

using platform::user::WaitCursor;

// The phrases follow a count in the import summary and also describe single lines in the debug
// events. An outcome without a phrase gives an empty string, never null, so the result can be
// appended directly.
const char* Reason(exchange::LineOutcome outcome) {
    using exchange::LineOutcome;
    switch (outcome) {
        case LineOutcome::Empty:
            return "sans aucun champ entre guillemets";
        case LineOutcome::UnknownCode:
            return "au code inconnu";
        case LineOutcome::MissingKey:
            return "sans nom, titre ou référence";
        case LineOutcome::RecordExists:
            return "déjà dans la collection";
        case LineOutcome::LinkExists:
            return "lien déjà présent";
        case LineOutcome::OwnerMissing:
            return "K7, réalisateur ou genre absent";
        case LineOutcome::FilmMissing:
            return "film absent";
        case LineOutcome::AddFailed:
            return "refusées par la base";
        case LineOutcome::LinkFailed:
            return "film ayant déjà une K7, un réalisateur ou un genre";
        case LineOutcome::ValueOutOfRange:
            return "valeur hors des limites d'un nombre réel";
        case LineOutcome::LineTooLong:
            return "ligne de plus de 1 Mio";
        case LineOutcome::NotCp1252:
            return "caractère absent du jeu Windows (CP1252)";
        case LineOutcome::InvalidUtf8:
            return "UTF-8 invalide";
        default:
            return "";
    }
}

// Builds the text of a successful import: the records and links added, then the skipped lines in
// total and by reason. The UTF-8 note and the count of cut fields appear only when they apply.
std::string ImportSummary(const exchange::ExchangeReport& report) {
    std::string text = "Import de " + std::string(szName) + " terminé.\n\n";
    if (report.readAsUtf8) {
        text += "Fichier lu en UTF-8, converti au jeu Windows (CP1252).\n";
    }
    text += "Ajouts : " + std::to_string(report.records) + " fiche(s) et " + std::to_string(report.links) +
            " lien(s).\n";
    text += "Lignes ignorées : " + std::to_string(report.SkippedCount());
    for (std::size_t i = 0; i < exchange::kLineOutcomeCount; ++i) {
        // The outcome's numeric value is its index in report.outcomes, so the enumeration and the
        // array must keep the same order. With 2 at the index of FilmMissing, the text gains the
        // line "2 : film absent".
        const auto outcome = static_cast<exchange::LineOutcome>(i);
        if (exchange::IsSkip(outcome) && report.outcomes[i] > 0) {
            text += "\n   " + std::to_string(report.outcomes[i]) + " : " + Reason(outcome);
        }
    }
    if (report.fieldsCut > 0) {
        text += "\nChamps tronqués : " + std::to_string(report.fieldsCut);
    }
    return text;
}

// Why an import left the collection unchanged, for its message box.
std::string ImportFailure(const exchange::ExchangeReport& report) {
    const std::string name(szName);
    const std::string unchanged = " : rien n'a été importé, la collection est inchangée";
    switch (report.status) {
        case exchange::ExchangeStatus::NotExchangeFile:
            return name + " n'est pas un fichier d'échange de Bobinex" + unchanged;
        case exchange::ExchangeStatus::DatabaseFailed:
            // A positive line number means that the database refused that line. Otherwise the
            // failure belongs to no particular line, and the message speaks of the import as a
            // whole.
            if (report.failedLine > 0) {
                return "La base a refusé la ligne " + std::to_string(report.failedLine) + " de " + name + " (" +
                       exchange::CauseFrancaise(report.dbStatus) + ")" + unchanged;
            }
            return "La base n'a pas pu garder l'import de " + name + " (" +
                   exchange::CauseFrancaise(report.dbStatus) + ")" + unchanged;
        // CannotOpen and Ok do not come here, because ImportDb handles them first. The remaining
        // statuses are reported as an interrupted reading.
        default:
            return "Lecture de " + name + " interrompue" + unchanged;
    }
}

// Each skipped line the report names is a debug event, and so are those beyond them.
void ReportSkippedLines(const exchange::ExchangeReport& report) {
    for (const exchange::SkippedLine& line : report.skipped) {
        // Reason words this outcome in the plural, to follow a count. An event concerns one line,
        // so it takes the singular form.
        const bool refused = line.outcome == exchange::LineOutcome::AddFailed;
        DebugImportLine(szName, line.number, refused ? "refusée par la base" : Reason(line.outcome));
    }
    // The report may name fewer lines than it counts. With 120 skipped and 100 named, one last
    // event covers the other 20.
    const long unlisted = report.SkippedCount() - static_cast<long>(report.skipped.size());
    if (unlisted > 0) {
        DebugImportUnlisted(szName, unlisted);
    }
}

}  // namespace

int SaveFileName() {
    OPENFILENAME ofn = PrepareDialog("Exporter les données de Bobinex sous");
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_SHOWHELP;
    return GetSaveFileName(&ofn) ? 1 : 0;
}

int OpenFileName() {
    OPENFILENAME ofn = PrepareDialog("Importer dans Bobinex");
    ofn.lpstrDefExt = "*";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    return GetOpenFileName(&ofn) ? 1 : 0;
}

void CommDlgErrorHandler() {
    const DWORD code = CommDlgExtendedError();
    // A cancelled dialog also returns failure, but its extended error is 0. This test is what
    // keeps a cancel silent.
    if (code == 0) {
        return;
    }
    const std::string text = "Erreur inattendue #" + std::to_string(code);
    BWCCMessageBox(0, text.c_str(), "Attention", MB_ICONSTOP | MB_OK);
}

void ExportDb() {
    if (!SaveFileName()) {
        CommDlgErrorHandler();
        return;
    }
    // Declared outside the block so that the report outlives the wait cursor, which is gone before
    // any message is shown.
    exchange::ExchangeReport report;
    {
        WaitCursor wait;
        // The converted name is a temporary that lives until the end of this statement, long
        // enough for the engine call. The messages keep using szName itself.
        report = exchange::ExportCollection(platform::SystemName(szName).c_str());  // the file's UTF-8 name
    }
    switch (report.status) {
        case exchange::ExchangeStatus::CannotOpen:
            FileError("Ouverture de " + std::string(szName) + " a échoué");
            return;
        case exchange::ExchangeStatus::Ok:
            if (TheSystem) {
                // Success goes to the status line rather than a message box, so the user has
                // nothing to dismiss.
                const std::string done =
                    "Export terminé : " + std::to_string(report.lines) + " lignes écrites";
                TheSystem->StatusLineMessage(done.c_str());
            }
            return;
        case exchange::ExchangeStatus::DatabaseFailed:
            // The message gives the database's cause, then tells from targetUntouched whether the
            // chosen file kept its former content or is now incomplete.
            FileError("Lecture de la collection interrompue (" +
                      std::string(exchange::CauseFrancaise(report.dbStatus)) + ") : " +
                      (report.targetUntouched ? std::string(szName) + " est resté tel qu'il était"
                                              : "le fichier " + std::string(szName) + " est incomplet"));
            return;
        // The statuses not named above are reported as a failed write, with the same distinction
        // about the target file.
        default:
            FileError("Écriture de " + std::string(szName) + " interrompue : " +
                      (report.targetUntouched ? "le fichier est resté tel qu'il était" : "le fichier est incomplet"));
            return;
    }
}

void ImportDb() {
    if (!OpenFileName()) {
        CommDlgErrorHandler();
        return;
    }
    exchange::ExchangeReport report;
    {
        WaitCursor wait;
        report = exchange::ImportCollection(platform::SystemName(szName).c_str());
    }
    // Done before the status is examined, so lines skipped by an import that then failed are
    // recorded too.
    ReportSkippedLines(report);
    switch (report.status) {
        case exchange::ExchangeStatus::CannotOpen:
            FileError("Ouverture " + std::string(szName) + " a échoué");
            return;
        case exchange::ExchangeStatus::Ok:
            BWCCMessageBox(FrameWindow(), ImportSummary(report).c_str(), "Import",
                           MB_ICONINFORMATION | MB_OK | MB_APPLMODAL);
            return;
        // ImportFailure picks the wording from the status, so a new engine status falls into its
        // general message until it gets a case there.
        default:
            FileError(ImportFailure(report));
            return;
    }
}
