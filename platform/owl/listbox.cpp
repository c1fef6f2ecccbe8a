// List and combo boxes: strings, selection and transfer through their data records.
#include "platform/owl/listbox.h"

#include <algorithm>
#include <cstring>

#include "platform/win/kernel/lstring.h"
#include "platform/win/user/controls.h"

namespace {
// Drives list boxes and combo boxes with the same code, sending each request under the message
// number held in msg_, which the constructor picks for the control kind. Transfer fills the
// control from a data record or reads it back, going through FillFrom and Strings. Since a sorted
// box may reorder what it is given, selections are set by finding the text again, not by reusing
// the record's index. Calls made before the window exists do nothing or return a failure value or
// zero.
const TListBox::Messages& ListMessages() {
    static const TListBox::Messages m{LB_ADDSTRING,    LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                      LB_GETCOUNT,     LB_FINDSTRING,   LB_GETCURSEL,    LB_SETCURSEL,
                                      LB_SELECTSTRING, LB_GETTEXT,      LB_GETTEXTLEN};
    return m;
}
const TListBox::Messages& ComboMessages() {
    // The values are matched to the fields of Messages by position and all are UINT, so a swapped
    // pair would compile and send the wrong request. Keep this order, the list box table and the
    // struct in step.
    static const TListBox::Messages m{CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                      CB_GETCOUNT,     CB_FINDSTRING,   CB_GETCURSEL,    CB_SETCURSEL,
                                      CB_SELECTSTRING, CB_GETLBTEXT,    CB_GETLBTEXTLEN};
    return m;
}
LPARAM TextParam(LPCSTR text) {
    // Null is sent as an empty string, so the control gets a valid pointer for any text argument.
    return reinterpret_cast<LPARAM>(text ? text : "");
}
}  // namespace

void TListBoxData::AddString(LPCSTR text, BOOL isSelected) {
    Strings.emplace_back(text ? text : "");
    if (isSelected) {
        // The index of the string just added: the third one gives 2. If several are added as
        // selected, the last one wins.
        SelIndex = static_cast<int>(Strings.size()) - 1;
    }
}

void TListBoxData::Clear() {
    Strings.clear();
    // Reset with the strings, since the old index would point past the end of an empty list.
    SelIndex = -1;
}

void TComboBoxData::AddString(LPCSTR text, BOOL isSelected) {
    Strings.emplace_back(text ? text : "");
    if (isSelected) {
        SelIndex = static_cast<int>(Strings.size()) - 1;
    }
}

void TComboBoxData::Clear() {
    Strings.clear();
    // Selection is left alone, and Transfer prefers it to SelIndex, so a record that is cleared
    // and refilled still shows the text in that buffer.
    SelIndex = -1;
}

// ---------------------------------------------------------------------------------------

TListBox::TListBox(TWindowsObject* parent, int id, int x, int y, int w, int h, TModule* module)
    : TListBox(parent, id, x, y, w, h, module, ListMessages()) {
    // Set here and not in the shared protected constructor, because combo boxes go through that
    // one too and the LBS_ bits have other meanings in their style.
    Attr.Style |= LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL;
}

TListBox::TListBox(TWindowsObject* parent, int resourceId, TModule* module)
    : TListBox(parent, resourceId, module, ListMessages()) {}

TListBox::TListBox(TWindowsObject* parent, int resourceId, TModule* module, const Messages& messages)
    : TControl(parent, resourceId, module), msg_(messages) {
    EnableTransfer();
}

TListBox::TListBox(TWindowsObject* parent, int id, int x, int y, int w, int h, TModule* module,
                   const Messages& messages)
    : TControl(parent, id, nullptr, x, y, w, h, module), msg_(messages) {
    EnableTransfer();
}

LPCSTR TListBox::GetClassName() {
    return "LISTBOX";
}

int TListBox::AddString(LPCSTR text) {
    // Returns the position the control chose, which in a sorted box need not be the last.
    return HWindow ? static_cast<int>(SendMessage(HWindow, msg_.add, 0, TextParam(text))) : -1;
}

int TListBox::InsertString(LPCSTR text, int index) {
    // Unlike AddString, this places the string at the given index even in a sorted box; -1 appends
    // it.
    return HWindow ? static_cast<int>(
                         SendMessage(HWindow, msg_.insert, static_cast<WPARAM>(index), TextParam(text)))
                   : -1;
}

int TListBox::DeleteString(int index) {
    return HWindow ? static_cast<int>(SendMessage(HWindow, msg_.remove, static_cast<WPARAM>(index), 0)) : -1;
}

void TListBox::ClearList() {
    if (HWindow) {
        SendMessage(HWindow, msg_.reset, 0, 0);
    }
}

int TListBox::GetCount() {
    return HWindow ? static_cast<int>(SendMessage(HWindow, msg_.count, 0, 0)) : 0;
}

int TListBox::FindString(LPCSTR prefix, int startIndex) {
    // The search starts after startIndex and wraps round, so -1 covers the list from its first
    // string.
    return HWindow ? static_cast<int>(
                         SendMessage(HWindow, msg_.find, static_cast<WPARAM>(startIndex), TextParam(prefix)))
                   : -1;
}

int TListBox::GetSelIndex() {
    return HWindow ? static_cast<int>(SendMessage(HWindow, msg_.getSel, 0, 0)) : -1;
}

int TListBox::SetSelIndex(int index) {
    // Unselecting with -1 also returns -1, so that result alone doesn't mean failure.
    return HWindow ? static_cast<int>(SendMessage(HWindow, msg_.setSel, static_cast<WPARAM>(index), 0)) : -1;
}

int TListBox::SetSelString(LPCSTR prefix, int startIndex) {
    return HWindow ? static_cast<int>(SendMessage(HWindow, msg_.selectString, static_cast<WPARAM>(startIndex),
                                                  TextParam(prefix)))
                   : -1;
}

int TListBox::GetStringLen(int index) {
    return HWindow ? static_cast<int>(SendMessage(HWindow, msg_.getTextLen, static_cast<WPARAM>(index), 0))
                   : -1;
}

// The control writes the whole string: read it into a buffer of its own length first.
int TListBox::GetString(LPSTR buffer, int maxChars, int index) {
    if (buffer && maxChars > 0) {
        // Done before the index is checked, so a bad index still leaves an empty string behind.
        buffer[0] = '\0';
    }
    const int length = GetStringLen(index);
    // Without a usable buffer the full length is returned, not a copied count. A missing window
    // also ends here, because GetStringLen then answers -1.
    if (length < 0 || !buffer || maxChars <= 0) {
        return length < 0 ? -1 : length;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(HWindow, msg_.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // A string of 10 characters read with maxChars 6 is cut to 5 plus the zero, and 5 is returned.
    const int n = std::min(length, maxChars - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

int TListBox::GetSelString(LPSTR buffer, int maxChars) {
    const int index = GetSelIndex();
    if (index < 0) {
        if (buffer && maxChars > 0) {
            buffer[0] = '\0';
        }
        return -1;
    }
    return GetString(buffer, maxChars, index);
}

void TListBox::FillFrom(const std::vector<std::string>& strings) {
    // Emptied first so the new strings replace the old ones. AddString then lets the control place
    // each string, so the box's order can differ from the vector's.
    ClearList();
    for (const std::string& s : strings) {
        AddString(s.c_str());
    }
}

std::vector<std::string> TListBox::Strings() {
    std::vector<std::string> strings;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const int length = GetStringLen(i);
        // One entry is pushed for each index even if its length can't be read, which keeps
        // positions in the result equal to indexes in the box.
        std::string text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
        GetString(text.data(), static_cast<int>(text.size()), i);
        // Drops the terminating zero that the buffer needed, which would otherwise count as part
        // of the string and make comparisons with it fail.
        text.resize(std::strlen(text.c_str()));
        strings.push_back(text);
    }
    return strings;
}

// The data's selected string is found again by its text: a sorted box has moved it.
WORD TListBox::Transfer(void* buffer, WORD direction) {
    // The slot holds a pointer to the record, not the record itself. A null pointer moves nothing,
    // yet the slot's size is still returned.
    TListBoxData* data = nullptr;
    std::memcpy(&data, buffer, sizeof data);  // transfer buffers are packed
    if (data && direction == TF_SETDATA) {
        FillFrom(data->Strings);
        int index = -1;
        if (data->SelIndex >= 0 && data->SelIndex < static_cast<int>(data->Strings.size())) {
            const std::vector<std::string> shown = Strings();
            const std::string& wanted = data->Strings[static_cast<std::size_t>(data->SelIndex)];
            // Given "pear" and "apple" with SelIndex 0, a sorted box shows "apple", "pear", and
            // the search for "pear" gives 1. Of equal strings the first is selected; if none is
            // found, index stays -1 and the box is unselected.
            for (int i = 0; i < static_cast<int>(shown.size()) && index < 0; ++i) {
                index = shown[static_cast<std::size_t>(i)] == wanted ? i : -1;
            }
        }
        SetSelIndex(index);
    } else if (data && direction == TF_GETDATA) {
        data->Strings = Strings();
        // Refers to the strings just read, which are in the box's order, so the record can be sent
        // back as it is.
        data->SelIndex = GetSelIndex();
    }
    return sizeof(TListBoxData*);
}

// ---------------------------------------------------------------------------------------

TComboBox::TComboBox(TWindowsObject* parent, int id, int x, int y, int w, int h, DWORD style, WORD textLen,
                     TModule* module)
    : TListBox(parent, id, x, y, w, h, module, ComboMessages()), TextLen(textLen) {
    Attr.Style |= style | WS_VSCROLL;
    // The three kinds are values in the low two bits, not separate flags. CBS_DROPDOWNLIST sets
    // both, so the bits must be masked and compared as a whole. Scrolling is added for the kinds
    // that have an edit field.
    if ((style & 0x03) != CBS_DROPDOWNLIST) {
        Attr.Style |= CBS_AUTOHSCROLL;
    }
}

TComboBox::TComboBox(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module)
    : TListBox(parent, resourceId, module, ComboMessages()), TextLen(textLen) {}

LPCSTR TComboBox::GetClassName() {
    return "COMBOBOX";
}

void TComboBox::SetupWindow() {
    TListBox::SetupWindow();
    // Read from the window itself, because a box made from a resource gets its kind there and not
    // from a constructor argument.
    const DWORD kind = static_cast<DWORD>(GetWindowLong(HWindow, GWL_STYLE)) & 0x03;
    if (TextLen > 0 && kind != CBS_DROPDOWNLIST) {
        SendMessage(HWindow, CB_LIMITTEXT, TextLen - 1, 0);
    }
}

int TComboBox::GetText(LPSTR buffer, int maxChars) {
    if (!buffer || maxChars <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    return HWindow ? GetWindowText(HWindow, buffer, maxChars) : 0;
}

int TComboBox::GetTextLen() {
    return HWindow ? GetWindowTextLength(HWindow) : 0;
}

void TComboBox::SetText(LPCSTR text) {
    if (!HWindow) {
        return;
    }
    const std::string wanted = text ? text : "";
    const std::vector<std::string> shown = Strings();
    // The line spelled as the text, else one that differs only in case ("Drame" and "drame"
    // can both be lines: the text must not pick its neighbour).
    const auto exact = std::find(shown.begin(), shown.end(), wanted);
    if (exact != shown.end()) {
        SetSelIndex(static_cast<int>(exact - shown.begin()));
        return;
    }
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        // Reached once no exact match exists, so with "Drame" and "drame" both listed, "drame"
        // picks its own line, while "DRAME" picks whichever comes first.
        if (lstrcmpi(shown[static_cast<std::size_t>(i)].c_str(), wanted.c_str()) == 0) {
            SetSelIndex(i);
            return;
        }
    }
    // Must come before the text is set: removing the selection also clears the edit field, so the
    // reverse order would wipe the new text. A drop-down list has no such field and simply ends up
    // unselected.
    SetSelIndex(-1);
    const DWORD kind = static_cast<DWORD>(GetWindowLong(HWindow, GWL_STYLE)) & 0x03;
    if (kind != CBS_DROPDOWNLIST) {
        SetWindowText(HWindow, wanted.c_str());
    }
}

void TComboBox::ShowList() {
    if (HWindow) {
        SendMessage(HWindow, CB_SHOWDROPDOWN, TRUE, 0);
    }
}

void TComboBox::HideList() {
    if (HWindow) {
        SendMessage(HWindow, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

WORD TComboBox::Transfer(void* buffer, WORD direction) {
    TComboBoxData* data = nullptr;
    std::memcpy(&data, buffer, sizeof data);  // transfer buffers are packed
    if (data && direction == TF_SETDATA) {
        FillFrom(data->Strings);
        // A Selection buffer wins over SelIndex even when its text is empty.
        if (data->Selection) {
            SetText(data->Selection);
        } else if (data->SelIndex >= 0 && data->SelIndex < static_cast<int>(data->Strings.size())) {
            // Goes by text, since the index counts in the record's order and a sorted box may have
            // moved the string.
            SetText(data->Strings[static_cast<std::size_t>(data->SelIndex)].c_str());
        } else {
            SetSelIndex(-1);
        }
    } else if (data && direction == TF_GETDATA) {
        data->Strings = Strings();
        data->SelIndex = GetSelIndex();
        if (data->Selection && TextLen > 0) {
            // TextLen is passed as the buffer's size, so Selection must point to at least that
            // many bytes.
            GetText(data->Selection, TextLen);
        }
    }
    return sizeof(TComboBoxData*);
}
