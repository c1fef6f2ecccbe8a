// TSelBox: the list window that the five kinds of list share. An MDI child showing one
// selection list in a drag list box, with the details pane beside it behind a splitter
// bar; it remembers its placement, splitter share, pane and selection in BOBX.INI, and is
// where the tool bar's details, modify, add, delete and sort commands end up.
#pragma once

#include <cstdint>
#include <ostream>

#include "data/refptr.h"
#include "data/tselect.h"
#include "platform/owl/window.h"
#include "shell/tsysman.h"

class TDragListBox;
class TScrollK7;

constexpr int ID_LISTBOX = 500;
constexpr int CM_SPLIT = 1010;
constexpr LPARAM kMarqueSouris = 0x6666;  // CM_SPLIT sent by a click on the bar

// The delete prompt of an entity: a writer and the entity, written to a stream as a
// manipulator is. A writer of none writes nothing.
struct TSupprPrompt {
    std::ostream& (*writer)(std::ostream&, TSelEntry&) = nullptr;
    TSelEntry* entity = nullptr;
};
std::ostream& operator<<(std::ostream& out, const TSupprPrompt& prompt);

// Whether the next list window opens with its details pane; every list window with a
// profile line sets it from that line.
extern std::int16_t bSplit;
extern const char achPr[];  // "Listes"

// The eight values of a list window's profile line.
struct TSelBoxProfil {
    int X = 0, Y = 0, W = 0, H = 0;
    std::int16_t iSel = 0;
    std::int16_t bSplit = 0;
    float fRatio = 0.25f;
    int etat = 0;  // 0 normal, 1 maximised, 2 minimised
};
// Reads "X,Y,W,H,sel,split,ratio,state" into p: each separator is one non-blank
// character; values after the first that fails keep what p held. The number of values read.
int LireProfil(const char* line, TSelBoxProfil& p);
// The line for p, at most 79 characters.
void EcrireProfil(const TSelBoxProfil& p, char* line, int size);

class TSelBox : public TWindow {
  public:
    // An MDI child of the frame, titled (and found in the profile) by title.
    explicit TSelBox(LPCSTR title);
    ~TSelBox() override;

    void GetWindowClass(WNDCLASS& wndClass) override;
    void SetupWindow() override;
    void Paint(HDC dc, PAINTSTRUCT& paintInfo) override;

    virtual TSupprPrompt Supprimer(TSelEntry& entity);
    virtual void Trier(TYP_TRI_PAR order);
    virtual void Resize();
    virtual void SetHorizontalExtent();
    virtual void SetContent();
    // Deletes the entity's record, then the entry at iSel; a refusal of the database keeps
    // the entry and says so. TRUE when the entry was deleted.
    virtual BOOL Supprimer(TGalSelEntry* entry);
    virtual void Afficher();
    virtual void MontrerDetails();
    virtual TGalSelEntry* CurrentEntry();
    virtual void Modifier();
    virtual void Ajouter();
    virtual void Supprimer();

    // Selects min(iSel, lines - 1): nothing for an empty list or an iSel of -1.
    void RestoreSelection();
    // Selects the entry's line once the list is refilled (a new or renamed entry).
    void Selectionner(const TGalSelEntry* entry);

    void WMCreate(TMessage& msg) override;
    void WMDestroy(TMessage& msg) override;
    void WMSize(TMessage& msg) override;
    void WMSetCursor(TMessage& msg);
    void WMLButtonDown(TMessage& msg);
    void WMMDIActivate(TMessage& msg) override;
    void WMChildActivate(TMessage& msg);
    void WMDrawItem(TMessage& msg);
    // CM_SPLIT whatever the long parameter holds (the mouse marker is no control); IDOK
    // from the dialog keys when Enter goes down over the list box.
    void WMCommand(TMessage& msg) override;
    void HandleDragLBMsg(TMessage& msg);
    void CMSplit(TMessage& msg);

    TDragListBox* pListBox = nullptr;
    RefCntPtr<TSelList<TGalSelEntry>> pList;
    std::int16_t iSel = 0;
    TScrollK7* pDetails = nullptr;
    std::int16_t bDetails = 0;
    std::int16_t cxList = 0;
    float fRatio = 0.25f;
    std::int16_t cxSplit;
    std::int16_t cxSplitHalf;
    std::int16_t cxStep = 1;
    std::int16_t cxMinDetails;
    HCURSOR hSplitCursor = 0;

    DECLARE_RESPONSE_TABLE(TSelBox);

  protected:
    // The MDI activation of a list window of that kind: when the tool bar shows another
    // kind's sort orders, it shows this kind's with `order` chosen; then TSelBox's own.
    void ActiverListe(TMessage& msg, TYP_ECR kind, TYP_TRI_PAR order);

  private:
    void LireLigneProfil();
    void EcrireLigneProfil();
    // The drag loop: follows the mouse and the arrow keys until the button is released or
    // Enter is pressed, with the bar drawn inverted at ptDrag. FALSE when the window went.
    BOOL SuivreSplitter(HDC dc, int h);
    void InverserBarre(HDC dc, int h);
    // Keeps the pane at the dropped x, or closes it when x leaves no room for it.
    void PlacerSplitter(int x, int w);
};

// The program-wide splitter position during a drag.
extern POINT ptDrag;
