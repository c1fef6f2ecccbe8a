// TButtonBar: the tool bar across the top of the frame — six picture buttons (help,
// cascade, modify, add, delete, details) and the drop-down list of sort orders, whose
// entries follow the kind of the active list window. Hidden until a list window is first
// activated (the first SetComboTri).
#pragma once

#include "platform/owl/bwindow.h"
#include "platform/owl/listbox.h"
#include "shell/todbutt.h"
#include "shell/tsysman.h"

// Control ids of the bar; the picture of a button is bitmap 7000 + its id.
constexpr int ID_AJOUTER = 250;
constexpr int ID_MODIFIER = 251;
constexpr int ID_SUPPRIMER = 252;
constexpr int ID_DETAILS = 253;
constexpr int ID_CASCADE = 254;
constexpr int ID_AIDE = 255;
constexpr int ID_COMBOTRI = 108;

class THelpButton : public TSpzButt {
    using TSpzButt::TSpzButt;
};
class TCascadButton : public TSpzButt {
    using TSpzButt::TSpzButt;
};
class TModifButton : public TSpzButt {
    using TSpzButt::TSpzButt;
};
class TAddButton : public TSpzButt {
    using TSpzButt::TSpzButt;
};
class TDelButton : public TSpzButt {
    using TSpzButt::TSpzButt;
};
class TDetButton : public TSpzButt {
    using TSpzButt::TSpzButt;
};

// The sort entries of each kind of list (an empty entry is skipped).
extern const char* const SortEntries[5][4];

class TButtonBar : public TBWindow {
  public:
    // A plain child of the frame (not an MDI child) with its buttons and the sort list.
    explicit TButtonBar(TWindowsObject* parent, TModule* module = nullptr);

    void GetWindowClass(WNDCLASS& wndClass) override;     // background COLOR_BTNFACE
    LPCSTR GetClassName() override;                       // "ButtonBar"
    void SetupWindow() override;                          // Tab moves between the controls
    void Paint(HDC dc, PAINTSTRUCT& paintInfo) override;  // a raised panel

    // Shows the bar (without activating it), refills the sort list with the entries of
    // `kind` and selects position `order`. A kind outside 0..4 leaves the list empty.
    void SetComboTri(TYP_ECR kind, TYP_TRI_PAR order);

    void Aider(TMessage& msg);
    void Cascade(TMessage& msg);
    void Modifier(TMessage& msg);
    void Ajouter(TMessage& msg);
    void Supprimer(TMessage& msg);
    void MontrerDetails(TMessage& msg);
    void HndComboTri(TMessage& msg);
    void WMDrawItem(TMessage& msg);

    THelpButton* HelpButton;
    TCascadButton* CascadButton;
    TModifButton* ModifButton;
    TAddButton* AddButton;
    TDelButton* DelButton;
    TDetButton* DetButton;
    TComboBox* ComboTri;

    DECLARE_RESPONSE_TABLE(TButtonBar);
};
