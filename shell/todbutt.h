// TODButton and TSpzButt: owner-drawn picture buttons. The button loads its bitmap from
// the program's resources, owns it, and paints itself with WndDrawBitmapButton whenever
// its parent forwards it the WM_DRAWITEM of its window.
#pragma once

#include "platform/owl/control.h"

class TODButton : public TButton {
  public:
    // An owner-drawn push button with that id, place and size; `bitmapName` names a bitmap
    // resource of the program (Bitmap is 0 when there is none: the face is then plain).
    TODButton(TWindowsObject* parent, int id, int x, int y, int w, int h, LPCSTR bitmapName,
              TModule* module = nullptr);
    ~TODButton() override;  // deletes Bitmap

    // msg.LParam is the DRAWITEMSTRUCT of the button's window.
    virtual void WMDrawItem(TMessage& msg);

    HBITMAP Bitmap = 0;

    DECLARE_RESPONSE_TABLE(TODButton);
};

class TSpzButt : public TODButton {
  public:
    using TODButton::TODButton;
    // A hint text for the button; empty (nothing shows it).
    virtual LPCSTR Prompt();
};

// Hands a WM_DRAWITEM that reached `parent` to the object of the control it is for, when
// that object draws itself. TRUE when it was handed on.
BOOL ForwardDrawItem(TWindowsObject* parent, TMessage& msg);
