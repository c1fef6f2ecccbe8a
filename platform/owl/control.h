// The class library's control objects on the predefined control classes: TControl and the
// buttons (TButton, TCheckBox, TRadioButton, TGroupBox), the custom-controls check box
// TBCheckBox, and TScrollBar. Each has two constructors: one that makes a new control at a
// place, and one that stands for a control a dialog template made (bound by id when the
// parent is set up). Controls that hold a value take part in their parent's TransferData.
#pragma once

#include "platform/owl/window.h"

class TControl : public TWindow {
  public:
    // A new child control: WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP at x, y, w × h.
    TControl(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h,
             TModule* module = nullptr);
    // The parent's existing control of that id.
    TControl(TWindowsObject* parent, int resourceId, TModule* module = nullptr);

    // The control's own window procedure does the painting.
    void WMPaint(TMessage& msg) override { DefWndProc(msg); }
};

// Check states, as BM_GETCHECK answers them.
constexpr WORD BF_UNCHECKED = 0;
constexpr WORD BF_CHECKED = 1;
constexpr WORD BF_GRAYED = 2;

class TButton : public TControl {
  public:
    TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, BOOL isDefault,
            TModule* module = nullptr);
    TButton(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    LPCSTR GetClassName() override;  // "BUTTON"
};

// An automatic check box; transfers its state as one WORD (BF_ values).
class TCheckBox : public TButton {
  public:
    TCheckBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, TWindow* group,
              TModule* module = nullptr);
    TCheckBox(TWindowsObject* parent, int resourceId, TModule* module = nullptr);

    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    void Toggle();  // checked <-> unchecked; a grayed box becomes checked
    WORD GetCheck();
    void SetCheck(WORD state);
    WORD Transfer(void* buffer, WORD direction) override;

    TWindow* Group;  // the group box it belongs to, or nullptr; not owned
};

class TRadioButton : public TCheckBox {
  public:
    TRadioButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, TWindow* group,
                 TModule* module = nullptr);
    TRadioButton(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
};

class TGroupBox : public TControl {
  public:
    TGroupBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
              TModule* module = nullptr);
    TGroupBox(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    LPCSTR GetClassName() override;  // "BUTTON"
};

// A check box with the custom-controls look ("BorCheck").
class TBCheckBox : public TCheckBox {
  public:
    TBCheckBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, TWindow* group,
               TModule* module = nullptr);
    TBCheckBox(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    LPCSTR GetClassName() override;  // "BorCheck"
};

// What a scroll bar transfers.
struct TScrollBarData {
    int LowValue;
    int HighValue;
    int Position;
};

class TScrollBar : public TControl {
  public:
    // w or h of 0 takes the system's width of a scroll bar.
    TScrollBar(TWindowsObject* parent, int id, int x, int y, int w, int h, BOOL isHScrollBar,
               TModule* module = nullptr);
    TScrollBar(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    LPCSTR GetClassName() override;  // "SCROLLBAR"
    void SetupWindow() override;     // range 0..100 for a new bar, then the base set-up

    void GetRange(int& low, int& high);
    int GetPosition();
    void SetRange(int low, int high);
    void SetPosition(int position);                        // clamped to the range
    int DeltaPos(int delta);                               // moves by delta; returns the new position
    WORD Transfer(void* buffer, WORD direction) override;  // a TScrollBarData
};
