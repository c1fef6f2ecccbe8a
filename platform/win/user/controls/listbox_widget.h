// The widget behind LISTBOX: our own, painted item by item (owner-drawn lines through
// WM_DRAWITEM, plain lines with the parent's WM_CTLCOLOR colours), with no widget per
// item, so that lists of a hundred thousand lines stay quick. Only the visible items are
// painted. The items and the selection live here; the window procedure (listbox.cpp)
// changes them.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/win/user/controls/controls_internal.h"
#include "platform/win/user/controls/item_list.h"

class QScrollBar;

namespace platform::user::controls {

// Whether a list box of this style keeps texts (owner-drawn ones keep only item data,
// unless LBS_HASSTRINGS).
inline bool HasStrings(DWORD style) {
    return (style & LBS_HASSTRINGS) || !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
}

class ListBoxWidget : public QWidget {
  public:
    ListBoxWidget(HWND hwnd, DWORD style, QWidget* parent);

    ItemList items;
    int selected = -1;
    int caret = 0;  // the item with the focus rectangle
    int itemHeight = 16;
    int extent = 0;             // LB_SETHORIZONTALEXTENT, pixels
    std::vector<int> tabStops;  // pixels; empty = every eight average characters
    bool focused = false;
    bool tracking = false;  // the left button went down in the list
    bool layoutPending = false;

    // Placement of items, in this widget's coordinates.
    QRect Inner() const;  // inside the border and the scroll bars
    int Top() const;
    void SetTop(int top);
    int VisibleCount() const;        // whole items that fit
    int ItemAt(QPoint point) const;  // -1 below the last item
    QRect ItemRect(int index) const;
    void EnsureVisible(int index);
    void Relayout();  // after a change of the items, the extent or the size
    // After adding or deleting items: the layout is brought up to date by the next message
    // other than an addition or deletion, or the next paint, so that filling a list of
    // 100,000 lines lays it out once.
    void RelayoutLater();
    void SyncLayout();

  protected:
    void paintEvent(class QPaintEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;
    void wheelEvent(class QWheelEvent* event) override;

  private:
    void PaintItem(HDC hdc, int index, const struct ControlColors& colors);
    bool OwnerDrawn() const { return style_ & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }

    HWND hwnd_;
    DWORD style_;
    int border_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
};

ListBoxWidget* ListBoxOf(HWND hwnd);

}  // namespace platform::user::controls
