// The widget behind LISTBOX (see listbox_widget.h).
#include "platform/win/user/controls/listbox_widget.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace platform::user::controls {

// Lays out, scrolls and paints the items of a list box. The vertical scroll bar's value is itself
// the index of the top line, so there is no second copy to keep in step, and a change of either
// bar simply repaints. Relayout decides which bars show and sets their ranges; Inner,
// VisibleCount, ItemAt and ItemRect compute from the bars as it left them, so they are right only
// after a pending layout has been carried out. Painting does that first, then asks the parent for
// colours and draws the lines in view.
ListBoxWidget::ListBoxWidget(HWND hwnd, DWORD style, QWidget* parent)
    : QWidget(parent),
      hwnd_(hwnd),
      style_(style),
      border_((style & WS_BORDER) ? 1 : 0),
      vbar_(new QScrollBar(Qt::Vertical, this)),
      hbar_(new QScrollBar(Qt::Horizontal, this)) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer's moves reach the list's window without a button held too, as every
    // window's do (a drag list box learns there that the pointer is back over it).
    setMouseTracking(true);
    // The order is fixed here for the life of the widget. Lists without strings stay unsorted, as
    // they have no texts to compare.
    items.SetSorted((style & LBS_SORT) && HasStrings(style));
    vbar_->hide();
    hbar_->hide();
    // A click on a scroll bar must not take the keyboard focus from the list.
    vbar_->setFocusPolicy(Qt::NoFocus);
    hbar_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(vbar_, &QScrollBar::valueChanged, this, [this] { update(); });
    QObject::connect(hbar_, &QScrollBar::valueChanged, this, [this] { update(); });
    itemHeight = std::max(1, fontMetrics().height());
}

QRect ListBoxWidget::Inner() const {
    QRect r = rect().adjusted(border_, border_, -border_, -border_);
    // isVisibleTo asks whether the bar would show if the list did. Plain isVisible would be false
    // while the list is still hidden, and the layout made then would ignore the bars.
    if (vbar_->isVisibleTo(this)) {
        r.setRight(r.right() - vbar_->width());
    }
    if (hbar_->isVisibleTo(this)) {
        r.setBottom(r.bottom() - hbar_->height());
    }
    return r;
}

int ListBoxWidget::Top() const {
    return vbar_->value();
}

void ListBoxWidget::SetTop(int top) {
    vbar_->setValue(top);  // clamped to the range
}

int ListBoxWidget::VisibleCount() const {
    // Rounds down, 100 pixels of 16-pixel lines being 6, but answers at least 1 so that paging and
    // scrolling have a step even in a tiny box.
    return std::max(1, Inner().height() / std::max(1, itemHeight));
}

int ListBoxWidget::ItemAt(QPoint point) const {
    const QRect inner = Inner();
    // Needed because integer division rounds towards zero: 5 pixels above the top would give -5 /
    // 16 = 0 and so hit the top line.
    if (point.y() < inner.top()) {
        return -1;
    }
    const int index = Top() + (point.y() - inner.top()) / std::max(1, itemHeight);
    return index < static_cast<int>(items.size()) ? index : -1;
}

QRect ListBoxWidget::ItemRect(int index) const {
    const QRect inner = Inner();
    // At least as wide as the view, so a selection bar reaches the right edge even when the extent
    // is small or 0.
    const int width = std::max(inner.width(), extent);
    return QRect(inner.left() - hbar_->value(), inner.top() + (index - Top()) * itemHeight, width,
                 itemHeight);
}

void ListBoxWidget::EnsureVisible(int index) {
    if (index < 0) {
        return;
    }
    // Scrolls by the least needed: with 6 visible lines from 0, item 9 makes the top 4, so it
    // becomes the last whole line; an item above the view becomes the top one.
    if (index < Top()) {
        SetTop(index);
    } else if (index >= Top() + VisibleCount()) {
        SetTop(index - VisibleCount() + 1);
    }
}

void ListBoxWidget::RelayoutLater() {
    layoutPending = true;
    update();
}

void ListBoxWidget::SyncLayout() {
    if (layoutPending) {
        Relayout();
    }
}

void ListBoxWidget::Relayout() {
    layoutPending = false;
    const int count = static_cast<int>(items.size());
    const int thickness = GetSystemMetrics(SM_CXVSCROLL);
    const QRect outer = rect().adjusted(border_, border_, -border_, -border_);
    // Each bar takes room from the other, so the horizontal one is decided first, reserving the
    // vertical bar's width whenever the style allows that bar. The height left then decides the
    // vertical one.
    const bool wantH =
        (style_ & WS_HSCROLL) && extent > outer.width() - ((style_ & WS_VSCROLL) ? thickness : 0);
    const int height = outer.height() - (wantH ? thickness : 0);
    const bool wantV =
        (style_ & WS_VSCROLL) && ((style_ & LBS_DISABLENOSCROLL) || count > height / std::max(1, itemHeight));
    vbar_->setVisible(wantV);
    hbar_->setVisible(wantH);
    // QRect's right() and bottom() are the last pixels inside, hence the + 1.
    vbar_->setGeometry(outer.right() - thickness + 1, outer.top(), thickness, height);
    hbar_->setGeometry(outer.left(), outer.bottom() - thickness + 1, outer.width() - (wantV ? thickness : 0),
                       thickness);
    // Must follow the showing and placing of the bars, because VisibleCount subtracts the visible
    // ones from the area.
    const int visible = VisibleCount();
    // 10 items with 6 visible lines give 0..4. Qt pulls the value into the new range, so after
    // deletions the view does not stay past the end.
    vbar_->setRange(0, std::max(0, count - visible));
    vbar_->setPageStep(visible);
    // Matters with LBS_DISABLENOSCROLL, where the bar stays in view but is greyed while everything
    // fits.
    vbar_->setEnabled(count > visible);
    const QRect inner = Inner();
    hbar_->setRange(0, std::max(0, extent - inner.width()));
    hbar_->setPageStep(std::max(1, inner.width()));
    hbar_->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
    update();
}

void ListBoxWidget::resizeEvent(QResizeEvent*) {
    Relayout();
}

// The wheel scrolls the view, as the scroll bar would; the selection stays.
void ListBoxWidget::wheelEvent(QWheelEvent* event) {
    QCoreApplication::sendEvent(vbar_, event);
}

// Items are drawn in the list's logical coordinates: the horizontal scrolling is the
// context's origin, so an owner that draws at fixed positions scrolls too.
void ListBoxWidget::PaintItem(HDC hdc, int index, const ControlColors& colors) {
    // ItemRect has already subtracted the scroll position and the context's origin will subtract
    // it again, so it is added back here: scrolled by 30 with a border of 1, ItemRect's left is
    // -29, this gives 1, and it shows at -29.
    const QRect r = ItemRect(index).translated(hbar_->value(), 0);
    const bool isSelected = index == selected;
    const bool hasFocusRect = focused && index == caret;
    if (OwnerDrawn()) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (isSelected ? ODS_SELECTED : 0) | (hasFocusRect ? ODS_FOCUS : 0) |
                        (IsWindowEnabled(hwnd_) ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd_;
        dis.hDC = hdc;
        dis.rcItem = FromQRect(r);
        dis.itemData = items[static_cast<std::size_t>(index)].data;
        SendMessage(GetParent(hwnd_), WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID),
                    reinterpret_cast<LPARAM>(&dis));
        // Nothing is drawn or read after the owner's turn, as its handler may have destroyed the
        // window.
        return;
    }
    RECT rc = FromQRect(r);
    if (isSelected) {
        const HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        FillRect(hdc, &rc, highlight);
        DeleteObject(highlight);
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        // Set in both branches, because the lines share one context and the highlight colour would
        // otherwise carry over to the next.
        SetTextColor(hdc, RGB(colors.text.red(), colors.text.green(), colors.text.blue()));
    }
    SetBkMode(hdc, TRANSPARENT);
    const std::string& text = items[static_cast<std::size_t>(index)].text;
    const int x = r.left() + 2;
    if (style_ & LBS_USETABSTOPS) {
        // The last argument makes the tab stops count from the start of the text and not from the
        // left edge of the context.
        TabbedTextOut(hdc, x, r.top(), text.c_str(), static_cast<int>(text.size()),
                      static_cast<int>(tabStops.size()), tabStops.empty() ? nullptr : tabStops.data(), x);
    } else {
        TextOut(hdc, x, r.top(), text.c_str(), static_cast<int>(text.size()));
    }
    if (hasFocusRect) {
        DrawFocusRect(hdc, &rc);
    }
}

void ListBoxWidget::paintEvent(QPaintEvent*) {
    if (!FindLive(hwnd_)) {
        return;  // a window being destroyed asks its parent nothing
    }
    SyncLayout();
    QPainter painter(this);
    const ControlColors colors = AskColors(hwnd_, CTLCOLOR_LISTBOX);
    // Asking for colours sends a message to the parent, whose handler may have destroyed the
    // window.
    if (!IsWindow(hwnd_)) {
        return;
    }
    FillWithBrush(painter, rect(), colors.brush);
    if (border_) {
        painter.setPen(Qt::black);
        // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
        // height, hence the -1.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect inner = Inner();
    // Keeps the partly visible last line and wide texts off the border and the scroll bars.
    painter.setClipRect(inner);
    PaintContext dc(hwnd_, painter);
    SetViewportOrg(dc.hdc(), -hbar_->value(), 0);
    const int count = static_cast<int>(items.size());
    // One more than the whole items that fit: a partly visible last line is drawn too.
    const int last = std::min(count, Top() + VisibleCount() + 1);
    // IsWindow is asked before each line, since an owner drawing the one before may have closed
    // the list.
    for (int i = Top(); i < last && IsWindow(hwnd_); ++i) {
        PaintItem(dc.hdc(), i, colors);
    }
}

ListBoxWidget* ListBoxOf(HWND hwnd) {
    // Answers null when the window has no client widget or one of another kind; ListBoxProc then
    // leaves the message to the common handling.
    return dynamic_cast<ListBoxWidget*>(ClientWidget(hwnd));
}

}  // namespace platform::user::controls
