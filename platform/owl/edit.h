// TStatic and TEdit: text controls whose text takes part in their parent's TransferData
// as TextLen bytes (the text and its terminating zero). TEdit adds the edit control's
// selection, lines, modified flag and clipboard commands.
#pragma once

#include "platform/owl/control.h"

class TStatic : public TControl {
  public:
    // textLen: the size of the transfer buffer, terminating zero included.
    TStatic(TWindowsObject* parent, int id, LPCSTR title, int x, int y, int w, int h, WORD textLen,
            TModule* module = nullptr);
    TStatic(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
    LPCSTR GetClassName() override;  // "STATIC"

    // Copies at most maxChars - 1 characters and a zero; returns the characters copied.
    virtual int GetText(LPSTR buffer, int maxChars);
    virtual void SetText(LPCSTR text);
    int GetTextLen();
    void Clear() { SetText(""); }
    // TF_GETDATA: at most TextLen - 1 characters and a zero into buffer; TF_SETDATA: the
    // buffer's text (read up to its zero, at most TextLen - 1) into the control.
    WORD Transfer(void* buffer, WORD direction) override;

    WORD TextLen;
};

// The edit commands of a menu (Edit: Cut, Copy, Paste, Delete, Clear, Undo), answered by
// an edit object that gets them.
constexpr int CM_EDITCUT = 24320;
constexpr int CM_EDITCOPY = 24321;
constexpr int CM_EDITPASTE = 24322;
constexpr int CM_EDITDELETE = 24323;
constexpr int CM_EDITCLEAR = 24324;
constexpr int CM_EDITUNDO = 24325;

class TEdit : public TStatic {
  public:
    // Single-line: ES_LEFT | ES_AUTOHSCROLL | WS_BORDER; multi-line adds ES_MULTILINE,
    // ES_AUTOVSCROLL and both scroll bars. The text is limited to textLen - 1 characters.
    TEdit(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
          BOOL multiline, TModule* module = nullptr);
    TEdit(TWindowsObject* parent, int resourceId, WORD textLen, TModule* module = nullptr);
    LPCSTR GetClassName() override;  // "EDIT"
    void SetupWindow() override;     // the base set-up, then the text limit

    void Insert(LPCSTR text);  // replaces the selection (or inserts at the caret)
    void GetSelection(int& start, int& end);
    BOOL SetSelection(int start, int end);
    void DeleteSelection() { Insert(""); }
    int GetNumLines();
    int GetLineLength(int lineNumber);  // -1: the line holding the caret
    // Copies line lineNumber into buffer (at most size - 1 characters and a zero); FALSE
    // when the line does not exist or does not fit.
    BOOL GetLine(LPSTR buffer, int size, int lineNumber);
    int GetLineIndex(int lineNumber);  // offset of the line's first character, -1 if none
    BOOL IsModified();
    void ClearModify();
    void Cut();
    void Copy();
    void Paste();
    void Undo();

    // The edit commands; derived fields override them to filter what goes in.
    virtual void CMEditCut(TMessage& msg);
    virtual void CMEditCopy(TMessage& msg);
    virtual void CMEditPaste(TMessage& msg);
    virtual void CMEditDelete(TMessage& msg);  // the selection
    virtual void CMEditClear(TMessage& msg);   // the whole text
    virtual void CMEditUndo(TMessage& msg);

    DECLARE_RESPONSE_TABLE(TEdit);
};
