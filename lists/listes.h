// The five global selection lists and their loaders, shared by the list windows, the data
// forms, the pick-lists and the printed list; and what every list window class does alike:
// loading a list in one walk, and opening its one window or bringing it forward.
#pragma once

#include <cstdint>

#include "data/bobxdat.h"
#include "data/refptr.h"
#include "data/tselect.h"
#include "platform/owl/mdi.h"
#include "platform/win/user/wait_cursor.h"
#include "platform/win/user/winuser.h"

using TListeSel = TSelList<TGalSelEntry>;

// The mode of a data form: a new record, or a change of the selected one.
using TYP_MAJ = std::int16_t;
constexpr TYP_MAJ MAJ_AJOUT = 0;
constexpr TYP_MAJ MAJ_MODIF = 1;

// None until their loader runs; released at the program's end.
extern RefCntPtr<TListeSel> pListK7;
extern RefCntPtr<TListeSel> pListFilm;
extern RefCntPtr<TListeSel> pListActeur;
extern RefCntPtr<TListeSel> pListReal;
extern RefCntPtr<TListeSel> pListGenre;

// Lets go of every global list that nothing else holds, so that its next need loads it
// from the database again: after an import that closed every window, since it adds
// records behind the lists. (A form keeps its entry by address only: with a form open,
// its list must stay.)
void OublierListes();

// Each makes its global list anew from the database, in key order, with the wait cursor.
void FillListRfK7();
void FillListFilm();
void FillListActeur();
void FillListReal();
void FillListGenre();

// One entry per record of rcd, read into buffer, in key order; the walk is one read
// transaction (the database sees one snapshot and reads it at once).
template <class Rec>
void FillList(RefCntPtr<TListeSel>& global, DbRecord& rcd, const Rec& buffer) {
    global = new TListeSel;
    platform::user::WaitCursor wait;
    DbTransaction lecture(DbVdtk);
    for (int status = rcd.GetFirst(); status == 0; status = rcd.GetNext()) {
        global->add(new TGalSelEntry(buffer));
    }
}

// Opens the one window of the class T, or brings the open one forward.
template <class T>
void OuvrirListe(TMDIClient* client) {
    if (T::pSelBox && T::pSelBox->HWindow && IsWindow(T::pSelBox->HWindow)) {
        if (client && client->HWindow) {
            SendMessage(client->HWindow, WM_MDIACTIVATE, T::pSelBox->HWindow, 0);
        }
        SetFocus(T::pSelBox->HWindow);
        return;
    }
    T* window = new T;
    if (TModule* module = window->GetModule()) {
        module->MakeWindow(window);
    } else if (!window->Create()) {
        delete window;
    }
}
