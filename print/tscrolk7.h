// TScrollK7: the details pane of a list window. It shows the films of the entry selected
// in the list, one block of six lines per film, seven rows apart, and scrolls by whole
// blocks; each block is the film's own drawing on the pane's paint context.
#pragma once

#include <cstdint>

#include "data/tselect.h"
#include "platform/owl/bwindow.h"

class PaintContext;

class TScrollK7 : public TBWindow {
  public:
    static constexpr int kRangsParFilm = 7;  // a block of six rows and an empty one
    static constexpr int kColonnes = 80;

    // Child, visible, bordered, with both scroll bars; half the screen wide and high until
    // the parent places it.
    explicit TScrollK7(TWindowsObject* parent);
    ~TScrollK7() override;  // deletes Films and its entries

    void GetWindowClass(WNDCLASS& wndClass) override;
    LPCSTR GetClassName() override;  // "SCROLLK7"
    // The scroller's units from the window's font: the average character width and one
    // text line; one line step is one film block.
    void SetupWindow() override;
    void Paint(HDC dc, PAINTSTRUCT& paintInfo) override;  // nothing: WMPaint draws
    void WMPaint(TMessage& msg) override;

    // Draws the visible blocks, the first one cut at the top by the scroll position.
    void Paint(PaintContext& pc);
    // Shows the films of these titles, in order; a title not found is left out.
    void Fill(BI_TCArrayAsVector& titres);

    TSelList<TGalSelEntry>* Films;
    int NbFilms = 0;  // a large collection's genre can hold more than 32,767 films
};
