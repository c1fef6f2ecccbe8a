// The list boxes of the list windows: IndirectListBox draws each line itself from the
// display record its item data points to (no copy of the text), in the list font with tab
// stops counted in characters; TDragListBox adds dragging an entry onto another window,
// which is asked with "DMQueryReceive" whether it takes entries of the list's kind.
#pragma once

#include <cstdint>
#include <string>

#include "platform/owl/listbox.h"

// The kind letters of the lists, as the drag query answers them.
constexpr char KIND_RFK7 = 'K';
constexpr char KIND_FILM = 'F';
constexpr char KIND_ACTEUR = 'A';
constexpr char KIND_REALISATEUR = 'R';
constexpr char KIND_GENRE = 'G';
constexpr char KIND_AUCUN = 'X';

// The message of a drop: wParam 0, lParam a DropRecord*, sent to the target's parent.
constexpr UINT WM_DROPRECORD = WM_USER + 1;
// The list box's own scrolling timer while the mouse is captured.
constexpr UINT WM_LBTRACKPOINT = 0x0118;

// Answers the drag query, the message registered as "DMQueryReceive" whose long parameter
// points to one byte: that byte becomes kind (nothing is written without it) and the
// result 0. True when msg is the drag query, false for every other message.
bool AnswerDragQuery(TMessage& msg, char kind);

// What a drop delivers: the source list box, the window under the pointer at release and
// the source's selected index. Valid while the receiver handles the message.
struct DropRecord {
    HWND Source;
    HWND Target;
    std::int16_t Index;
};

class IndirectListBox : public TListBox {
  public:
    // Owner-drawn with a fixed item height, unsorted, without strings.
    IndirectListBox(TWindowsObject* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    IndirectListBox(TWindowsObject* parent, int resourceId, TModule* module = nullptr);
    ~IndirectListBox() override;  // deletes ListFont and PixelTabs

    void SetupWindow() override;  // the base set-up; items tall enough for the list font

    // Draws one line (draw-entire and select actions): background, text from
    // GetTextString with the tab stops, focus rectangle. Nothing without a text.
    virtual void DrawThisItem(DRAWITEMSTRUCT& item);
    // The text of an item: the `text` of the FakeStruct its data points to, or none.
    virtual const char* GetTextString(DWORD_PTR data);

    virtual void ODADrawEntire(DRAWITEMSTRUCT& item);
    virtual void ODAFocus(DRAWITEMSTRUCT& item);  // toggles the focus rectangle only
    virtual void ODASelect(DRAWITEMSTRUCT& item);

    // The parent's WM_DRAWITEM for one of its IndirectListBox children goes there; FALSE
    // when the item is not such a list box's.
    static BOOL ForwardDrawItem(TWindowsObject* parent, TMessage& msg);

    virtual void WMKeyUp(TMessage& msg);       // the default handling here
    virtual void WMGetDlgCode(TMessage& msg);  // the default handling here
    // Typing letters selects the next line that starts with them (reset after a pause);
    // the parent hears of it as of a click.
    virtual void WMChar(TMessage& msg);

    std::int16_t CharHeight = 0;  // of "X" in ListFont on the screen
    std::int16_t CharWidth = 0;
    std::int16_t TabCount = 0;
    const std::int16_t* TabStops = nullptr;  // TabCount stops in characters; the owner's
    HFONT ListFont = 0;                      // owned
    int* PixelTabs = nullptr;                // TabCount stops in pixels; owned

    DECLARE_RESPONSE_TABLE(IndirectListBox);

  private:
    void Init();
    void PreparePixelTabs();
    int FindFrom(int start, const std::string& prefix);

    int pixelTabsSize_ = 0;
    std::string typed_;      // the letters typed so far
    DWORD lastTypedAt_ = 0;  // when the last one came
};

class TDragListBox : public IndirectListBox {
  public:
    // dropCursor shows over a window that takes the drop, noDropCursor over any other.
    TDragListBox(TWindowsObject* parent, int id, int x, int y, int w, int h, HCURSOR dropCursor,
                 HCURSOR noDropCursor, TModule* module = nullptr);
    TDragListBox(TWindowsObject* parent, int resourceId, HCURSOR dropCursor, HCURSOR noDropCursor,
                 TModule* module = nullptr);

    virtual void WMLButtonDown(TMessage& msg);
    virtual void WMLButtonUp(TMessage& msg);
    virtual void WMMouseMove(TMessage& msg);
    // Enter, Insert and Delete after the default handling: the system manager's modify,
    // add and delete; only for a key that went down in this list box (the release of the
    // Enter that chose a menu item opening the list is not a command to the list).
    void WMKeyUp(TMessage& msg) override;
    virtual void WMKeyDown(TMessage& msg);
    // Enter pressed while this list box had the focus, whose key-down the owner's dialog
    // keys took (its release must still modify the selected entry).
    void EnterPressedHere() { keyDown_ = VK_RETURN; }
    virtual void WMLBMouseScroll(TMessage& msg);  // answered 1: no scrolling by itself
    // Answers the drag query with Kind.
    void DefWndProc(TMessage& msg) override;

    HCURSOR DropCursor = 0;
    HCURSOR NoDropCursor = 0;
    HWND DropTarget = 0;
    std::int16_t Dragging = 0;
    std::int16_t OverSelf = 1;
    std::int16_t CanDrop = 0;
    char Kind = KIND_AUCUN;

    DECLARE_RESPONSE_TABLE(TDragListBox);

  private:
    char AskKind(HWND target);

    WPARAM keyDown_ = 0;  // the last key that went down here, until its release
};
