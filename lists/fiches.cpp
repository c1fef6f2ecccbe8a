// The forms' shared helpers.
#include "lists/fiches.h"

#include <cstdio>

#include "controls/ilistbox.h"
#include "lists/tselbox.h"
#include "platform/owl/bwcc.h"
#include "platform/win/user/controls.h"
#include "platform/win/kernel/fatal.h"
#include "platform/win/user/windlg.h"
#include "shell/tprogwin.h"
#include "shell/tsysman.h"

// Gives the film and cassette forms their common steps around an edit: parent window and caption
// on opening, a check by address that the entry still exists, then the refresh or adoption of the
// saved entry. Lists, boxes and entries are passed as pointers that may be null, and the helpers
// taking them then skip that part.
TWindowsObject* CadreFiches() {
    BX_ASSERT(TheSystem != nullptr);
    return TheSystem->Frame;
}

std::string TitreFiche(const char* kind, const TGalSelEntry* entry, TYP_MAJ mode) {
    char caption[256];
    const char* key = mode == MAJ_MODIF && entry ? entry->transform()->identifiant() : nullptr;
    std::snprintf(caption, sizeof caption, "%s [%s]", kind, key ? key : "Nouveau");
    return caption;
}

bool EstDansListe(const TListeSel* list, const TGalSelEntry* entry) {
    if (!list) {
        return false;
    }
    // Compares addresses without dereferencing entry, so the question may be asked about an entry
    // that was already deleted.
    for (int i = 0; i < list->count(); ++i) {
        if ((*list)[i] == entry) {
            return true;
        }
    }
    return false;
}

void RefusEnregistrement(HWND form, const std::string& text) {
    BWCCMessageBox(form, text.c_str(), "Enregistrement refusé", MB_ICONEXCLAMATION | MB_OK);
}

void MontrerEnregistrement(TListeSel* list, TSelBox* box, const TGalSelEntry* entry) {
    if (list) {
        // Sorting comes before the refill because a save may have changed the key that decides the
        // entry's place.
        list->data.sort();
    }
    if (box && box->HWindow) {
        box->SetContent();
        box->Selectionner(entry);
    }
}

void AdopterNouvelle(TListeSel* list, TGalSelEntry*& entry) {
    if (list) {
        list->add(entry);
    } else {
        // The pointer is a reference to the caller's own, so clearing it keeps the caller from
        // using the deleted entry.
        delete entry;
        entry = nullptr;
    }
}

// The drop record names a window: only a list box of ours is asked for its line, whose
// item data is then a display record it draws.
std::string TexteDepose(HWND source, int index) {
    auto* box = dynamic_cast<IndirectListBox*>(TWindowsObject::FromHandle(source));
    if (!box || index < 0 || index >= box->GetCount()) {
        return {};
    }
    // An owner-drawn list box without strings answers LB_GETTEXT with the item's data value, so
    // the buffer is one DWORD_PTR and not text.
    DWORD_PTR data = 0;
    SendMessage(source, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&data));
    const char* text = box->GetTextString(data);
    if (!text) {
        return {};
    }
    const std::string line(text);
    // Without a tab, find gives npos and the whole line is returned; "Alien\tSF" gives "Alien".
    return line.substr(0, line.find('\t'));
}
