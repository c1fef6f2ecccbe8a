// The tool bar: its controls, its panel, the sort list's refill rule, and the routing of
// its buttons to the system manager.
#include "shell/tbuttbar.h"

#include "platform/owl/mdi.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/windlg.h"
#include "shell/towndraw.h"

// Builds the bar's controls and turns their notifications into calls on the frame or the system
// manager. The response table picks the handler from the control's id, and the button handlers act
// only on a click. The sort list works both ways: SetComboTri fills it from this table, one row
// for each kind of list, and HndComboTri sends the selected position back as the sort order.
const char* const SortEntries[5][4] = {
    {"Référence K7", "", "", ""}, {"Titre", "Genre", "Réalisateur", "Référence K7"},
    {"Nom", "", "", ""},          {"Nom", "", "", ""},
    {"Libellé", "", "", ""},
};

namespace {

constexpr int kButtonY = 7;
constexpr int kButtonW = 27;
constexpr int kButtonH = 22;
constexpr WORD kSortTextLimit = 20;

template <class Button>
Button* MakeButton(TWindowsObject* bar, int id, int x) {
    // The id also selects the picture: the help button, id 255, loads bitmap 7255. Changing an id
    // therefore means renumbering its bitmap.
    return new Button(bar, id, x, kButtonY, kButtonW, kButtonH, MAKEINTRESOURCE(7000 + id));
}

bool Clicked(const TMessage& msg) {
    // The high word of the message's long parameter carries the control's notification code.
    return msg.LP.Hi == BN_CLICKED;
}

}  // namespace

DEFINE_RESPONSE_TABLE(TButtonBar, TBWindow)
EV_CHILD(ID_AIDE, Aider)
EV_CHILD(ID_CASCADE, Cascade)
EV_CHILD(ID_MODIFIER, Modifier)
EV_CHILD(ID_AJOUTER, Ajouter)
EV_CHILD(ID_SUPPRIMER, Supprimer)
EV_CHILD(ID_DETAILS, MontrerDetails)
EV_CHILD(ID_COMBOTRI, HndComboTri)
EV_MESSAGE(WM_DRAWITEM, WMDrawItem)
END_RESPONSE_TABLE

TButtonBar::TButtonBar(TWindowsObject* parent, TModule* module) : TBWindow(parent, "", module) {
    SetFlags(WB_MDICHILD, FALSE);
    // The controls start 33 pixels apart: 27 of button and 6 of gap.
    HelpButton = MakeButton<THelpButton>(this, ID_AIDE, 7);
    CascadButton = MakeButton<TCascadButton>(this, ID_CASCADE, 40);
    ModifButton = MakeButton<TModifButton>(this, ID_MODIFIER, 73);
    AddButton = MakeButton<TAddButton>(this, ID_AJOUTER, 106);
    DelButton = MakeButton<TDelButton>(this, ID_SUPPRIMER, 139);
    DetButton = MakeButton<TDetButton>(this, ID_DETAILS, 172);
    ComboTri = new TComboBox(this, ID_COMBOTRI, 205, kButtonY, 110, 110, CBS_DROPDOWNLIST, kSortTextLimit);
}

void TButtonBar::GetWindowClass(WNDCLASS& wndClass) {
    TBWindow::GetWindowClass(wndClass);
    // A system colour used as a class background is passed as its index plus one, so that colour 0
    // is not taken for no brush.
    wndClass.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

LPCSTR TButtonBar::GetClassName() {
    return "ButtonBar";
}

void TButtonBar::SetupWindow() {
    TBWindow::SetupWindow();
    EnableKBHandler();
}

void TButtonBar::Paint(HDC dc, PAINTSTRUCT&) {
    RECT r;
    GetClientRect(HWindow, &r);
    Create3DEffect(dc, r, 1, EFFECT_RAISED);
}

void TButtonBar::SetComboTri(TYP_ECR kind, TYP_TRI_PAR order) {
    ShowWindow(HWindow, SW_SHOWNA);
    ComboTri->ClearList();
    // The check protects the table index, since `kind` comes from the caller. Kind 1 adds four
    // entries, while kind 0 adds only "Référence K7".
    if (kind >= 0 && kind < 5) {
        for (const char* entry : SortEntries[kind]) {
            if (entry[0]) {
                ComboTri->AddString(entry);
            }
        }
    }
    ComboTri->SetSelIndex(order);
}

void TButtonBar::Aider(TMessage& msg) {
    if (Clicked(msg)) {
        WinHelp(Parent ? Parent->HWindow : 0, "BobX.HLP", HELP_INDEX, 0);
    }
}

void TButtonBar::Cascade(TMessage& msg) {
    if (Clicked(msg)) {
        // The bar's parent is held as a general window object. If it is not an MDI frame, the
        // click does nothing.
        if (auto* frame = dynamic_cast<TMDIFrame*>(Parent)) {
            frame->CascadeChildren();
        }
    }
}

void TButtonBar::Modifier(TMessage& msg) {
    if (Clicked(msg) && TheSystem) {
        TheSystem->Modifier();
    }
}

void TButtonBar::Ajouter(TMessage& msg) {
    if (Clicked(msg) && TheSystem) {
        TheSystem->Ajouter();
    }
}

void TButtonBar::Supprimer(TMessage& msg) {
    if (Clicked(msg) && TheSystem) {
        TheSystem->Supprimer();
    }
}

void TButtonBar::MontrerDetails(TMessage& msg) {
    if (Clicked(msg) && TheSystem) {
        TheSystem->MontrerDetails();
    }
}

void TButtonBar::HndComboTri(TMessage& msg) {
    // Waiting for the list to close applies the order once, not at each entry passed on the way.
    // Closing without a new choice sends the current order again.
    if (msg.LP.Hi != CBN_CLOSEUP) {
        DefWndProc(msg);
        return;
    }
    if (TheSystem) {
        TheSystem->HndComboTri(static_cast<TYP_TRI_PAR>(ComboTri->GetSelIndex()));
    }
}

void TButtonBar::WMDrawItem(TMessage& msg) {
    // Windows sends WM_DRAWITEM to the control's parent, so the bar passes it on to the button
    // concerned.
    if (!ForwardDrawItem(this, msg)) {
        DefWndProc(msg);
    }
}
