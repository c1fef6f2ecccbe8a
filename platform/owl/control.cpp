// Control objects: styles and classes of the buttons and scroll bars, check states and
// their transfer.
#include "platform/owl/control.h"

#include <algorithm>
#include <cstring>

#include "platform/owl/bwcc.h"
#include "platform/win/user/controls.h"

// Describes controls before their windows exist: a constructor for a new control records style, id
// and place in Attr, and derived constructors then rewrite style bits their base has just set.
// Constructors taking a resource id leave style and place alone, since the template decides them.
// Values live in the window, not in the object, so without HWindow the getters answer zero and the
// setters do nothing. Transfer is built on those getters and setters.
TControl::TControl(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, title, module) {
    SetFlags(WB_PREDEFINEDCLASS, TRUE);
    Attr.Id = id;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
}

TControl::TControl(TWindowsObject* parent, int resourceId, TModule* module)
    : TWindow(parent, TResId{resourceId}, module) {
    SetFlags(WB_PREDEFINEDCLASS, TRUE);
}

// ---------------------------------------------------------------------------------------

TButton::TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, BOOL isDefault,
                 TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
    Attr.Style = (Attr.Style & ~WS_GROUP) | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

TButton::TButton(TWindowsObject* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

LPCSTR TButton::GetClassName() {
    return "BUTTON";
}

// ---------------------------------------------------------------------------------------

TCheckBox::TCheckBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, TWindow* group,
                     TModule* module)
    : TButton(parent, id, text, x, y, w, h, FALSE, module), Group(group) {
    // The low four bits hold the button kind as one number, not as separate flags, so the old kind
    // is cleared before the new one goes in.
    Attr.Style = (Attr.Style & ~0x0Ful) | BS_AUTOCHECKBOX;
    EnableTransfer();
}

TCheckBox::TCheckBox(TWindowsObject* parent, int resourceId, TModule* module)
    : TButton(parent, resourceId, module), Group(nullptr) {
    EnableTransfer();
}

WORD TCheckBox::GetCheck() {
    return HWindow ? static_cast<WORD>(SendMessage(HWindow, BM_GETCHECK, 0, 0)) : BF_UNCHECKED;
}

void TCheckBox::SetCheck(WORD state) {
    if (HWindow) {
        SendMessage(HWindow, BM_SETCHECK, state, 0);
    }
}

void TCheckBox::Toggle() {
    SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED);
}

WORD TCheckBox::Transfer(void* buffer, WORD direction) {
    // Transfer buffers are packed: the slot may be unaligned.
    WORD state = 0;
    if (direction == TF_GETDATA) {
        state = GetCheck();
        std::memcpy(buffer, &state, sizeof state);
    } else if (direction == TF_SETDATA) {
        std::memcpy(&state, buffer, sizeof state);
        SetCheck(state);
    }
    // The size is returned for any direction; one that is neither TF_GETDATA nor TF_SETDATA leaves
    // buffer and control untouched.
    return sizeof(WORD);
}

TRadioButton::TRadioButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
                           TWindow* group, TModule* module)
    : TCheckBox(parent, id, text, x, y, w, h, group, module) {
    // TCheckBox has already stored BS_AUTOCHECKBOX (3); OR-ing BS_AUTORADIOBUTTON (9) onto it
    // uncleared would give 11, which is BS_OWNERDRAW.
    Attr.Style = (Attr.Style & ~0x0Ful) | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindowsObject* parent, int resourceId, TModule* module)
    : TCheckBox(parent, resourceId, module) {}

TGroupBox::TGroupBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
    // WS_GROUP stays on here while TButton drops it, so radio buttons made right after the box
    // fall into the group it starts.
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | BS_GROUPBOX;
}

TGroupBox::TGroupBox(TWindowsObject* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

LPCSTR TGroupBox::GetClassName() {
    return "BUTTON";
}

TBCheckBox::TBCheckBox(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h,
                       TWindow* group, TModule* module)
    : TCheckBox(parent, id, text, x, y, w, h, group, module) {
    RegisterCustomControls();
}

TBCheckBox::TBCheckBox(TWindowsObject* parent, int resourceId, TModule* module)
    : TCheckBox(parent, resourceId, module) {
    RegisterCustomControls();
}

LPCSTR TBCheckBox::GetClassName() {
    return CHECK_CLASS;
}

// ---------------------------------------------------------------------------------------

TScrollBar::TScrollBar(TWindowsObject* parent, int id, int x, int y, int w, int h, BOOL isHScrollBar,
                       TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | (isHScrollBar ? SBS_HORZ : SBS_VERT);
    // Only the bar's thickness has a default; a zero length is kept as given.
    if (isHScrollBar && h == 0) {
        Attr.H = GetSystemMetrics(SM_CYHSCROLL);
    }
    if (!isHScrollBar && w == 0) {
        Attr.W = GetSystemMetrics(SM_CXVSCROLL);
    }
    EnableTransfer();
}

TScrollBar::TScrollBar(TWindowsObject* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {
    EnableTransfer();
}

LPCSTR TScrollBar::GetClassName() {
    return "SCROLLBAR";
}

void TScrollBar::SetupWindow() {
    // A bar from a template keeps the range it already has. The default goes in before the base
    // set-up, so it cannot overwrite a range set there.
    if (!IsFlagSet(WB_FROMRESOURCE)) {
        SetRange(0, 100);
    }
    TControl::SetupWindow();
}

void TScrollBar::GetRange(int& low, int& high) {
    low = high = 0;
    if (HWindow) {
        GetScrollRange(HWindow, SB_CTL, &low, &high);
    }
}

int TScrollBar::GetPosition() {
    return HWindow ? GetScrollPos(HWindow, SB_CTL) : 0;
}

void TScrollBar::SetRange(int low, int high) {
    if (HWindow) {
        SetScrollRange(HWindow, SB_CTL, low, high, FALSE);
    }
}

void TScrollBar::SetPosition(int position) {
    int low = 0;
    int high = 0;
    GetRange(low, high);
    // std::clamp needs its lower bound first, and a range may run backwards: with 100..0, position
    // 120 is clamped between 0 and 100 and becomes 100.
    position = std::clamp(position, std::min(low, high), std::max(low, high));
    if (HWindow && position != GetPosition()) {
        SetScrollPos(HWindow, SB_CTL, position, TRUE);
    }
}

int TScrollBar::DeltaPos(int delta) {
    if (delta != 0) {
        SetPosition(GetPosition() + delta);
    }
    // Read back after clamping: from 95 in the range 0..100, a delta of 10 returns 100, not 105.
    return GetPosition();
}

WORD TScrollBar::Transfer(void* buffer, WORD direction) {
    TScrollBarData data{};
    if (direction == TF_GETDATA) {
        GetRange(data.LowValue, data.HighValue);
        data.Position = GetPosition();
        std::memcpy(buffer, &data, sizeof data);
    } else if (direction == TF_SETDATA) {
        std::memcpy(&data, buffer, sizeof data);
        // The range must go in before the position, which is clamped to the range in force: on a
        // bar still at 0..100, position 300 of a new range 0..500 would end up as 100.
        SetRange(data.LowValue, data.HighValue);
        SetPosition(data.Position);
    }
    return sizeof(TScrollBarData);
}
