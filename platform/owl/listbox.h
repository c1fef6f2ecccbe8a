// TListBox and TComboBox, with the data they transfer: a pointer to a TListBoxData or a
// TComboBoxData, which lists the strings and the selection.
#pragma once

#include <string>
#include <vector>

#include "platform/owl/control.h"

// A list box's transfer data: its strings, in the order given (a sorted box sorts them
// itself), and the selected one.
struct TListBoxData {
    void AddString(LPCSTR text, BOOL isSelected = FALSE);
    void Clear();

    std::vector<std::string> Strings;
    int SelIndex = -1;  // in Strings; after TF_GETDATA, in the box's own order
};

// A combo box's transfer data. Selection is the caller's buffer, not owned: TF_SETDATA shows
// its text (the matching string is selected), TF_GETDATA writes the box's text into it, at
// most the box's TextLen - 1 characters and a zero. Without a buffer nothing is shown or
// written.
struct TComboBoxData {
    void AddString(LPCSTR text, BOOL isSelected = FALSE);  // isSelected: SelIndex is this one
    void Clear();                                          // the strings; Selection stays

    std::vector<std::string> Strings;
    LPSTR Selection = nullptr;
    int SelIndex = -1;
};

class TListBox : public TControl {
  public:
    // LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL.
    TListBox(TWindowsObject* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    TListBox(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    LPCSTR GetClassName() override;  // "LISTBOX"

    // Indexes of the box (negative on failure, as the control answers).
    virtual int AddString(LPCSTR text);
    virtual int InsertString(LPCSTR text, int index);
    virtual int DeleteString(int index);
    virtual void ClearList();
    virtual int GetCount();
    virtual int FindString(LPCSTR prefix, int startIndex);  // -1 if none
    virtual int GetSelIndex();                              // -1 when nothing is selected
    virtual int SetSelIndex(int index);                     // -1 unselects
    virtual int SetSelString(LPCSTR prefix, int startIndex);
    // The string at index (at most maxChars - 1 and a zero); its length, -1 if none.
    virtual int GetString(LPSTR buffer, int maxChars, int index);
    virtual int GetStringLen(int index);
    // The selected string; its length, -1 when nothing is selected.
    int GetSelString(LPSTR buffer, int maxChars);
    WORD Transfer(void* buffer, WORD direction) override;  // a TListBoxData*

    // The messages of the control kind: list boxes and combo boxes number them apart.
    struct Messages {
        UINT add, insert, remove, reset, count, find, getSel, setSel, selectString, getText, getTextLen;
    };

  protected:
    explicit TListBox(TWindowsObject* parent, int resourceId, TModule* module, const Messages& messages);
    TListBox(TWindowsObject* parent, int id, int x, int y, int w, int h, TModule* module,
             const Messages& messages);
    void FillFrom(const std::vector<std::string>& strings);
    std::vector<std::string> Strings();

  private:
    Messages msg_;
};

class TComboBox : public TListBox {
  public:
    // style: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST; textLen bounds the text it
    // transfers (terminating zero included).
    TComboBox(TWindowsObject* parent, int id, int x, int y, int w, int h, DWORD style, WORD textLen,
              TModule* module = nullptr);
    TComboBox(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
    LPCSTR GetClassName() override;  // "COMBOBOX"
    void SetupWindow() override;     // the base set-up, then the text limit (not for lists)

    int GetText(LPSTR buffer, int maxChars);  // the edit's (or the selected) text
    void SetText(LPCSTR text);                // selects the string that matches, else shows the text
    int GetTextLen();
    void ShowList();
    void HideList();
    WORD Transfer(void* buffer, WORD direction) override;  // a TComboBoxData*

    WORD TextLen;
};
