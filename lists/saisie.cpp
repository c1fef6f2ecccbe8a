// Adding and renaming actors, directors and genres through the entry dialog.
#include "lists/saisie.h"

#include <cstring>
#include <string>

#include "data/tnom.h"
#include "lists/fiches.h"
#include "lists/tspzinp.h"
#include "platform/owl/bwcc.h"
#include "platform/win/user/windlg.h"

namespace {

void Copie(char* dest, const char* src) {
    std::strncpy(dest, src ? src : "", kTailleNom - 1);
    dest[kTailleNom - 1] = 0;
}

// Why the database refused `stored`: it exists already, or something else.
void Refus(TSelBox& box, const TSaisie& s, const char* stored, const char* action) {
    std::memset(s.cle, 0, kTailleNom);
    Copie(s.cle, stored);
    std::string text;
    if (s.rcd.Find() == 0) {
        text = std::string(s.nature) + " « " + stored + " » existe déjà.";
    } else {
        text = std::string("La base de données a refusé ") + action + " de « " + stored + " ».";
    }
    BWCCMessageBox(box.HWindow, text.c_str(), s.caption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int SaisirNom(TSelBox& box, const TSaisie& s) {
    TSpzInpDialog dialog(&box, s.caption, s.prompt, s.szSaisie, kTailleNom, nullptr, s.personne);
    return dialog.Execute();
}

void ModifierNom(TSelBox& box, const TSaisie& s) {
    TGalSelEntry* entry = box.CurrentEntry();
    if (!entry) {
        box.Ajouter();
        return;
    }
    TSelEntry* entity = entry->transform();
    Copie(s.szSaisie, entity->identifiant());
    if (s.personne) {
        decomposeNom(s.szSaisie);
    }
    const std::string shown = s.szSaisie;
    if (SaisirNom(box, s) != IDOK || shown == s.szSaisie) {
        return;  // cancelled, or the name shown left as it was (its stored form may not
                 // come back from it: "De Sica, Vittorio")
    }
    char nouveau[kTailleNom];
    Copie(nouveau, s.szSaisie);
    if (s.personne) {
        recomposeNom(nouveau);
    }
    if (!nouveau[0] || std::strcmp(nouveau, entity->identifiant()) == 0) {
        return;  // nothing typed, or the same name
    }
    if (entity->Modifier(nouveau) != 0) {
        Refus(box, s, nouveau, "le changement");
        return;
    }
    MontrerEnregistrement(box.pList.get(), &box, entry);
}

void AjouterNom(TSelBox& box, const TSaisie& s) {
    std::memset(s.szSaisie, 0, kTailleNom);
    if (SaisirNom(box, s) != IDOK || !s.szSaisie[0]) {
        return;
    }
    std::memset(s.cle, 0, kTailleNom);
    Copie(s.cle, s.szSaisie);
    if (s.personne) {
        recomposeNom(s.cle);
    }
    char stored[kTailleNom];
    Copie(stored, s.cle);
    TGalSelEntry* entry = s.nouvelle();
    if (entry->transform()->Ajouter() != 0) {
        delete entry;
        Refus(box, s, stored, "l'ajout");
        return;
    }
    box.pList->add(entry);
    MontrerEnregistrement(box.pList.get(), &box, entry);
}
