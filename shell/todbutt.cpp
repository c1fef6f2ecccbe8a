// The owner-drawn picture buttons.
#include "shell/todbutt.h"

#include "platform/win/user/controls.h"
#include "shell/towndraw.h"

namespace {
// Makes buttons that paint themselves from a bitmap resource: the constructor sets the owner-draw
// style and loads the picture, and ForwardDrawItem brings the parent's WM_DRAWITEM to WMDrawItem.
constexpr DWORD kButtonKind = 0x0F;  // the low bits of a button's style: its kind
}  // namespace

DEFINE_RESPONSE_TABLE(TODButton, TButton)
EV_MESSAGE(WM_DRAWITEM, WMDrawItem)
END_RESPONSE_TABLE

TODButton::TODButton(TWindowsObject* parent, int id, int x, int y, int w, int h, LPCSTR bitmapName,
                     TModule* module)
    : TButton(parent, id, "", x, y, w, h, FALSE, module) {
    // The kind is a number, not a set of flags, so the old one is cleared before BS_OWNERDRAW goes
    // in.
    Attr.Style = (Attr.Style & ~kButtonKind) | BS_OWNERDRAW;
    Bitmap = LoadBitmap(GetModule()->hInstance, bitmapName);
}

TODButton::~TODButton() {
    if (Bitmap) {
        DeleteObject(Bitmap);
    }
}

void TODButton::WMDrawItem(TMessage& msg) {
    WndDrawBitmapButton(reinterpret_cast<const DRAWITEMSTRUCT*>(msg.LParam), Bitmap);
    msg.Result = TRUE;
}

LPCSTR TSpzButt::Prompt() {
    return "";
}

BOOL ForwardDrawItem(TWindowsObject* parent, TMessage& msg) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(msg.LParam);
    if (!item) {
        return FALSE;
    }
    // The cast gives null for other controls, and FALSE then leaves the message to the caller.
    auto* button = dynamic_cast<TODButton*>(parent->ChildWithHWindow(item->hwndItem));
    if (!button) {
        return FALSE;
    }
    button->WMDrawItem(msg);
    return TRUE;
}
