// The frame's printing commands: the printed list of the collection's films ("&K7
// vidéos") and the set-up of the default printer ("Con&figurer l'imprimante ...").
// A printer that cannot print is reported with the reason and where to set it.
#include <string>

#include "data/bobxdat.h"
#include "diag/events.h"
#include "lists/listes.h"
#include "platform/owl/bwcc.h"
#include "platform/win/user/wait_cursor.h"
#include "print/tprnlist.h"
#include "shell/embedded.h"
#include "shell/tprogwin.h"

namespace {

void ErreurImprimante(HWND owner, const Printer& printer) {
    DebugPrinterError(printer.Raison().c_str(), !printer);
    const std::string text = "Erreur imprimante\n" + printer.Raison();
    BWCCMessageBox(owner, text.c_str(), "Erreur", MB_OK);
}

}  // namespace

void TProgramWindow::ListeK7Videos(TMessage&) {
    TPrintList<TGalSelEntry> printer(HWindow, ApplicationName());
    if (!printer) {
        ErreurImprimante(HWindow, printer);
        return;
    }
    {
        platform::user::WaitCursor wait;
        if (!pListFilm) {  // an open film window's list, even empty, is the one to print
            FillListFilm();
        }
        ImprimerListeK7(printer, *pListFilm, date_du_jour);
        printer.Close();
    }
    if (!printer) {
        ErreurImprimante(HWindow, printer);  // the job failed on its way
    }
}

// The set-up opens the printer as the list does, which starts a job that prints nothing.
// Without a driver to set up (errors 1 to 3) it says why instead of showing nothing.
void TProgramWindow::ConfigurerImprimante(TMessage&) {
    Printer printer(HWindow, ApplicationName());
    const int error = !printer;
    if (error == 0 || error == 4) {
        printer.driver->Setup();
    } else {
        ErreurImprimante(HWindow, printer);
    }
}
