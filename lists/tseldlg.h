// The pick-lists of the film form: TSelActeurDlg and TSelRealDlg show every actor or
// director in a sorted list box; OK leaves the chosen name, first name first, in the
// kind's record buffer (UnActeur, UnRealisateur), where the form takes it.
#pragma once

#include "lists/listes.h"
#include "platform/owl/dialog.h"
#include "platform/owl/listbox.h"

constexpr int ID_CHOIX = 510;

// A list box filled with the one-line texts of a selection list's entries.
template <class T>
class TSelListBox : public TListBox {
  public:
    TSelListBox(TWindowsObject* parent, int resourceId, TModule* module = nullptr)
        : TListBox(parent, resourceId, module) {}

    // Empties the box, adds each entry's text (the box sorts them), selects the first line.
    TSelListBox& operator=(const TSelList<T>& list) {
        ClearList();
        for (int i = 0; i < list.count(); ++i) {
            if (T* entry = list[i]) {
                TSelEntry* entity = entry->transform();
                entity->Afficher();  // the entity's list line, its first 99 bytes
                AddString(entity->GetFakeStruct()->text);
            }
        }
        if (GetCount() > 0) {
            SetSelIndex(0);
        }
        return *this;
    }
};

// What the two pick-lists share: the list held while the dialog lives, and OK's rule.
class TSelNomDlg : public TDialog {
  public:
    // Shares `global`, loading it first with `fill` when it is none; on OK the chosen name
    // goes into `buffer` (21 bytes).
    TSelNomDlg(TWindowsObject* parent, RefCntPtr<TListeSel>& global, void (*fill)(), char* buffer);
    ~TSelNomDlg() override;

    void SetupWindow() override;  // the controls, the 3D look, then the list
    // The selected name without its trailing blanks, first name first; the buffer keeps
    // its content without a selection. Always closes.
    BOOL CanClose() override;

    TSelListBox<TGalSelEntry>* pListBox;
    RefCntPtr<TListeSel> pListe;

  private:
    char* buffer_;
};

class TSelActeurDlg : public TSelNomDlg {
  public:
    explicit TSelActeurDlg(TWindowsObject* parent);
};

class TSelRealDlg : public TSelNomDlg {
  public:
    explicit TSelRealDlg(TWindowsObject* parent);
};
