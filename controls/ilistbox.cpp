// The owner-drawn list box and the drag list box of the list windows.
#include "controls/ilistbox.h"

#include <algorithm>
#include <cstring>

#include "data/tselect.h"
#include "platform/win/kernel/lstring.h"
#include "platform/win/user/controls.h"
#include "shell/tsysman.h"

namespace {

// The list font is "Helv" asked with a cell height. The 8 units the lists were drawn for
// give a 6-pixel face on our screens, whose letters run together and lose their accents;
// at 14 "rn" still merges into "m". 16 (a 13-pixel face) is the smallest cell whose
// letters, accents and descenders stay whole and readable at 96 dpi.
constexpr int kListFontHeight = 16;
// A pause longer than this starts a new type-ahead search.
constexpr DWORD kTypeAheadPause = 1000;

// The number is registered once and kept. Windows gives the same number for the same string to
// every caller, which is how the asking and the answering window agree on it; 0 means the
// registration failed.
UINT DragQueryMessage() {
    static const UINT message = RegisterWindowMessage("DMQueryReceive");
    return message;
}

// AnsiLower works on a zero-terminated string, hence the two-byte array; it also lowers accented
// letters by the Windows language setting.
char Folded(char c) {
    char s[2] = {c, 0};
    AnsiLower(s);
    return s[0];
}

// Only text is folded here, so prefix must already be in lower case, as WMChar builds it. A text
// shorter than the prefix fails at its terminating zero, before anything behind it is read.
bool StartsWith(const char* text, const std::string& prefix) {
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (text[i] == 0 || Folded(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool AnswerDragQuery(TMessage& msg, char kind) {
    // Without the test for 0, a failed registration would make each WM_NULL message, whose number
    // is 0, look like a drag query.
    if (DragQueryMessage() == 0 || msg.Message != DragQueryMessage()) {
        return false;
    }
    if (auto* answer = reinterpret_cast<char*>(msg.LParam)) {
        *answer = kind;
    }
    msg.Result = 0;
    return true;
}

DEFINE_RESPONSE_TABLE(IndirectListBox, TListBox)
EV_MESSAGE(WM_KEYUP, WMKeyUp)
EV_MESSAGE(WM_GETDLGCODE, WMGetDlgCode)
EV_MESSAGE(WM_CHAR, WMChar)
END_RESPONSE_TABLE

IndirectListBox::IndirectListBox(TWindowsObject* parent, int id, int x, int y, int w, int h, TModule* module)
    : TListBox(parent, id, x, y, w, h, module) {
    Init();
}

IndirectListBox::IndirectListBox(TWindowsObject* parent, int resourceId, TModule* module)
    : TListBox(parent, resourceId, module) {
    Init();
}

IndirectListBox::~IndirectListBox() {
    if (ListFont) {
        DeleteObject(ListFont);
    }
    delete[] PixelTabs;
}

void IndirectListBox::Init() {
    // Without LBS_HASSTRINGS an owner-drawn list box keeps just the item data, here the pointer
    // that GetTextString reads.
    Attr.Style &= ~(LBS_SORT | LBS_HASSTRINGS);
    Attr.Style |= LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT;
    ListFont = CreateFont(kListFontHeight, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    const HDC screen = GetDC(0);
    const HGDIOBJ old = SelectObject(screen, ListFont);
    const DWORD extent = GetTextExtent(screen, "X", 1);
    // The old font goes back before the device context is released, so that ListFont is selected
    // nowhere and the destructor can delete it.
    SelectObject(screen, old);
    ReleaseDC(0, screen);
    CharWidth = static_cast<std::int16_t>(LOWORD(extent));
    CharHeight = static_cast<std::int16_t>(HIWORD(extent));
}

void IndirectListBox::SetupWindow() {
    TListBox::SetupWindow();
    // The platform's fixed height, unless the list font needs more (descenders inside).
    const int needed = CharHeight + 2;
    // The height is only ever raised: with CharHeight 16 the need is 18, so a height of 13 becomes
    // 18 while 20 stays.
    if (SendMessage(HWindow, LB_GETITEMHEIGHT, 0, 0) < needed) {
        SendMessage(HWindow, LB_SETITEMHEIGHT, 0, MAKELPARAM(needed, 0));
    }
}

// The item data is read as a record pointer at each drawing and each search, so the record must
// stay alive as long as its line is in the list. Null data gives no text, and such a line is
// neither drawn nor found.
const char* IndirectListBox::GetTextString(DWORD_PTR data) {
    const auto* record = reinterpret_cast<const FakeStruct*>(data);
    return record ? record->text : nullptr;
}

// The stops are recomputed at every drawing; the array grows when TabCount has grown.
void IndirectListBox::PreparePixelTabs() {
    if (!PixelTabs || pixelTabsSize_ < TabCount) {
        delete[] PixelTabs;
        // At least one element is allocated, so PixelTabs is a valid pointer even without stops;
        // the trailing parentheses set the new elements to zero.
        pixelTabsSize_ = std::max<int>(TabCount, 1);
        PixelTabs = new int[static_cast<std::size_t>(pixelTabsSize_)]();
    }
    for (int i = 0; i < TabCount && TabStops; ++i) {
        // A stop at character 10 with a CharWidth of 7 lies at pixel 70.
        PixelTabs[i] = TabStops[i] * CharWidth;
    }
}

void IndirectListBox::DrawThisItem(DRAWITEMSTRUCT& item) {
    const char* text = GetTextString(item.itemData);
    if (!text) {
        return;
    }
    const bool selected = item.itemState & ODS_SELECTED;
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    SetBkColor(item.hDC, back);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const HBRUSH fill = CreateSolidBrush(back);
    // The whole rectangle is filled first because the text output paints its background only
    // behind the text itself.
    FillRect(item.hDC, &item.rcItem, fill);
    DeleteObject(fill);
    const HGDIOBJ old = SelectObject(item.hDC, ListFont);
    PreparePixelTabs();
    // The text sits on the bottom of the line, so spare height is left above it. Half a character
    // serves both as left margin and as tab origin, which moves the columns along with the margin.
    // Without TabStops the count is 0 and Windows uses its default stops.
    TabbedTextOut(item.hDC, CharWidth / 2, item.rcItem.bottom - CharHeight, text,
                  static_cast<int>(std::strlen(text)), TabStops ? TabCount : 0, PixelTabs, CharWidth / 2);
    SelectObject(item.hDC, old);
    // The fill above has erased any earlier focus rectangle, so it must be drawn again, and last.
    if (item.itemState & ODS_FOCUS) {
        DrawFocusRect(item.hDC, &item.rcItem);
    }
}

void IndirectListBox::ODADrawEntire(DRAWITEMSTRUCT& item) {
    DrawThisItem(item);
}

void IndirectListBox::ODAFocus(DRAWITEMSTRUCT& item) {
    // DrawFocusRect works by XOR: the first call shows the rectangle and a second one at the same
    // place removes it, so gaining and losing the focus need the same call.
    DrawFocusRect(item.hDC, &item.rcItem);
}

void IndirectListBox::ODASelect(DRAWITEMSTRUCT& item) {
    DrawThisItem(item);
}

BOOL IndirectListBox::ForwardDrawItem(TWindowsObject* parent, TMessage& msg) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(msg.LParam);
    if (!item || item->CtlType != ODT_LISTBOX) {
        return FALSE;
    }
    auto* box = dynamic_cast<IndirectListBox*>(parent->ChildWithHWindow(item->hwndItem));
    if (!box) {
        return FALSE;
    }
    // A full drawing comes first because it already shows the selection and focus states, which
    // makes the other two actions unnecessary when several bits are set.
    if (item->itemAction & ODA_DRAWENTIRE) {
        box->ODADrawEntire(*item);
    } else if (item->itemAction & ODA_SELECT) {
        box->ODASelect(*item);
    } else if (item->itemAction & ODA_FOCUS) {
        box->ODAFocus(*item);
    }
    msg.Result = TRUE;
    return TRUE;
}

void IndirectListBox::WMKeyUp(TMessage& msg) {
    DefWndProc(msg);
}

void IndirectListBox::WMGetDlgCode(TMessage& msg) {
    DefWndProc(msg);
}

// The first line from start on (wrapping) whose text starts with prefix, -1 if none.
int IndirectListBox::FindFrom(int start, const std::string& prefix) {
    const int count = GetCount();
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        const char* text = GetTextString(static_cast<DWORD_PTR>(SendMessage(HWindow, LB_GETITEMDATA, i, 0)));
        if (text && StartsWith(text, prefix)) {
            return i;
        }
    }
    return -1;
}

void IndirectListBox::WMChar(TMessage& msg) {
    const char c = static_cast<char>(msg.WParam);
    // Control characters, and typing in an empty list, go to the default handling; all other
    // characters, the space included, extend the search and go no further.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || GetCount() <= 0) {
        DefWndProc(msg);
        return;
    }
    const DWORD now = GetCurrentTime();
    // The subtraction is unsigned and stays right when the tick count wraps: from 0xFFFFFF00 to
    // 0x100 it gives 512 milliseconds.
    const bool fresh = typed_.empty() || now - lastTypedAt_ > kTypeAheadPause;
    lastTypedAt_ = now;
    // The prefix is kept even when no line matches, so after a wrong letter further ones find
    // nothing until a pause starts afresh.
    typed_ = fresh ? std::string(1, Folded(c)) : typed_ + Folded(c);
    const int selected = std::max(0, GetSelIndex());
    // A new search looks past the selected line, a longer prefix from it on.
    const int found = FindFrom(fresh ? selected + 1 : selected, typed_);
    if (found >= 0 && found != GetSelIndex()) {
        SetSelIndex(found);
        // Windows sends LBN_SELCHANGE for the user's own selections but not for one set by the
        // program, so the parent is told here, provided the style asks for notifications.
        if (GetWindowLong(HWindow, GWL_STYLE) & LBS_NOTIFY) {
            SendMessage(GetParent(HWindow), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(HWindow)),
                        MAKELPARAM(HWindow, LBN_SELCHANGE));
        }
    }
}

// ---------------------------------------------------------------------------------------

DEFINE_RESPONSE_TABLE(TDragListBox, IndirectListBox)
EV_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
EV_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
EV_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
EV_MESSAGE(WM_KEYUP, WMKeyUp)
EV_MESSAGE(WM_KEYDOWN, WMKeyDown)
EV_MESSAGE(WM_LBTRACKPOINT, WMLBMouseScroll)
END_RESPONSE_TABLE

TDragListBox::TDragListBox(TWindowsObject* parent, int id, int x, int y, int w, int h, HCURSOR dropCursor,
                           HCURSOR noDropCursor, TModule* module)
    : IndirectListBox(parent, id, x, y, w, h, module), DropCursor(dropCursor), NoDropCursor(noDropCursor) {}

TDragListBox::TDragListBox(TWindowsObject* parent, int resourceId, HCURSOR dropCursor, HCURSOR noDropCursor,
                           TModule* module)
    : IndirectListBox(parent, resourceId, module), DropCursor(dropCursor), NoDropCursor(noDropCursor) {}

void TDragListBox::WMLButtonDown(TMessage& msg) {
    Dragging = 1;
    // With the capture, moves and the release reach this window even when the pointer is over
    // another one.
    SetCapture(HWindow);
    if (OverSelf) {
        DefWndProc(msg);  // the line under the pointer becomes selected
    }
}

void TDragListBox::WMLButtonUp(TMessage& msg) {
    if (Dragging) {
        // The capture and Dragging are given up before the drop is sent, so a window the receiver
        // opens gets the mouse normally.
        ReleaseCapture();
        Dragging = 0;
        if (CanDrop) {
            DropRecord drop{HWindow, DropTarget, static_cast<std::int16_t>(GetSelIndex())};
            // The handle is copied to a local because the object itself may be gone after the
            // message; until IsWindow has confirmed the window, no member may be touched.
            // SendMessage returns only after the receiver is done, so the record can live on the
            // stack.
            const HWND self = HWindow;
            SendMessage(GetParent(DropTarget), WM_DROPRECORD, 0, reinterpret_cast<LPARAM>(&drop));
            if (!IsWindow(self)) {
                return;  // the receiver closed the source's window
            }
            CanDrop = 0;
        }
    }
    DefWndProc(msg);
}

char TDragListBox::AskKind(HWND target) {
    // A window that does not know the query leaves the 0 in place, which equals none of the kind
    // letters and so counts as a refusal.
    char answer = 0;
    SendMessage(target, DragQueryMessage(), 0, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

void TDragListBox::WMMouseMove(TMessage& msg) {
    POINT at = MAKEPOINT(msg.LParam);
    // The message gives client coordinates of this list box, even outside it during the capture,
    // while WindowFromPoint expects screen coordinates.
    ClientToScreen(HWindow, &at);
    DropTarget = WindowFromPoint(at);
    OverSelf = DropTarget == HWindow;
    if (OverSelf) {
        SetCursor(static_cast<HCURSOR>(GetClassWord(HWindow, GCW_HCURSOR)));
        return;
    }
    // Without a selected entry there is nothing to drop, so the window under the pointer is not
    // even asked.
    if (GetSelIndex() < 0 || !DropTarget) {
        CanDrop = 0;
    } else {
        CanDrop = AskKind(DropTarget) == Kind;
    }
    SetCursor(CanDrop ? DropCursor : NoDropCursor);
}

void TDragListBox::WMKeyDown(TMessage& msg) {
    keyDown_ = msg.WParam;
    DefWndProc(msg);
}

void TDragListBox::WMKeyUp(TMessage& msg) {
    DefWndProc(msg);
    // The remembered key is compared and cleared before the command runs, so one key-down allows
    // at most one command; no member is read once the command has returned.
    const bool pressedHere = keyDown_ == msg.WParam;
    keyDown_ = 0;
    if (!TheSystem || !pressedHere) {
        return;
    }
    switch (msg.WParam) {
        case VK_RETURN:
            TheSystem->Modifier();
            break;
        case VK_INSERT:
            TheSystem->Ajouter();
            break;
        case VK_DELETE:
            TheSystem->Supprimer();
            break;
        default:
            break;
    }
}

void TDragListBox::WMLBMouseScroll(TMessage& msg) {
    // The message is not passed on, so the list box's own tracking does not scroll or move the
    // selection during a drag.
    msg.Result = 1;
}

void TDragListBox::DefWndProc(TMessage& msg) {
    // The query's number is known only at run time, so it is matched here by comparison instead of
    // by an entry in the response table.
    if (!AnswerDragQuery(msg, Kind)) {
        IndirectListBox::DefWndProc(msg);
    }
}
