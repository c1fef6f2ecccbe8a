// The widgets of a plain window and the translation of Qt input into queued messages.
#include "platform/win/user/host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "platform/win/kernel/cp1252.h"

namespace platform::user {

// Shows a plain window as nested widgets, a host around a client area with an overlay above the
// children, and reports what Qt does to them back to the window. Relayout() divides the host
// between border, menu bar, scroll bars and client; the client's own resize then refits the
// overlay and reports the size. Handlers look the window up by its handle on each call, since the
// widget can still get events when the window is gone. Closing and scrolling are only passed on as
// messages, and the program decides what happens.
ClientArea::ClientArea(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    InputBridge::Attach(this, hwnd);
}

void ClientArea::paintEvent(QPaintEvent* event) {
    if (WindowEntry* e = FindLive(hwnd_)) {
        PaintWindow(*e, event);
    }
}

void ClientArea::resizeEvent(QResizeEvent*) {
    if (WindowEntry* e = FindLive(hwnd_)) {
        // The overlay is fitted before the report, so whatever the report sets off finds it at the
        // new size.
        if (e->overlay) {
            e->overlay->setGeometry(rect());
        }
        // Qt also resizes widgets while the window is still being made; nothing is reported until
        // `created` is set.
        if (e->created) {
            ReportSizeAndMove(*e);
        }
    }
}

void ClientArea::moveEvent(QMoveEvent*) {
    if (WindowEntry* e = FindLive(hwnd_); e && e->created) {
        ReportSizeAndMove(*e);
    }
}

HostWidget::HostWidget(HWND hwnd, QWidget* parent, bool topLevel)
    : QWidget(parent), hwnd_(hwnd), client_(new ClientArea(hwnd, this)) {
    if (topLevel) {
        setWindowFlag(Qt::Window);
    }
    setProperty("bobx_hwnd", QVariant::fromValue<int>(hwnd));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The index doubles as the bar number (SB_HORZ is 0, SB_VERT is 1), which bars_, the entry's
    // scroll state and ScrollAction() share.
    for (int bar = 0; bar < 2; ++bar) {
        bars_[bar] = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, this);
        bars_[bar]->hide();
        bars_[bar]->setFocusPolicy(Qt::NoFocus);
        // actionTriggered comes from user actions; setValue() called by code does not emit it, so
        // a program moving its own bar gets no scroll message back.
        connect(bars_[bar], &QScrollBar::actionTriggered, this,
                [this, bar](int action) { ScrollAction(bar, action); });
    }
}

void HostWidget::SetMenuBar(QMenuBar* bar) {
    // deleteLater() lets a bar be replaced from inside one of its own handlers. Passing the
    // current bar again must not delete it.
    if (menuBar_ && menuBar_ != bar) {
        menuBar_->deleteLater();
    }
    menuBar_ = bar;
    if (bar) {
        bar->setParent(this);
        bar->show();
    }
    Relayout();
}

// Takes the border, then the menu bar, then the scroll bars off the host's rectangle and gives the
// client the rest. With 300x200 left after the menu, both bars shown and an extent of 16, the
// vertical bar is 16x184 at x 284, the horizontal one 284x16 at y 184, and the client 284x184.
void HostWidget::Relayout() {
    WindowEntry* e = Find(hwnd_);
    QRect area = rect();
    if (e && (e->style & WS_CHILD) && (e->style & WS_BORDER) && !e->sub) {
        area.adjust(1, 1, -1, -1);
    }
    if (menuBar_) {
        // A menu bar that wraps needs a height for this width; zero or less means it has none to
        // offer, and the size hint serves.
        const int h = menuBar_->heightForWidth(area.width()) > 0 ? menuBar_->heightForWidth(area.width())
                                                                 : menuBar_->sizeHint().height();
        menuBar_->setGeometry(area.x(), area.y(), area.width(), h);
        area.setTop(area.top() + h);
    }
    const bool hShown = e && (e->style & WS_HSCROLL) && e->scroll[SB_HORZ].shown;
    const bool vShown = e && (e->style & WS_VSCROLL) && e->scroll[SB_VERT].shown;
    const int extent = GetSystemMetrics(SM_CXVSCROLL);
    if (vShown) {
        // QRect::right() is the last column inside the rectangle, hence the + 1.
        bars_[SB_VERT]->setGeometry(area.right() + 1 - extent, area.top(), extent,
                                    area.height() - (hShown ? extent : 0));
    }
    if (hShown) {
        bars_[SB_HORZ]->setGeometry(area.left(), area.bottom() + 1 - extent,
                                    area.width() - (vShown ? extent : 0), extent);
    }
    bars_[SB_VERT]->setVisible(vShown);
    bars_[SB_HORZ]->setVisible(hShown);
    area.adjust(0, 0, vShown ? -extent : 0, hShown ? -extent : 0);
    client_->setGeometry(area.width() < 0 || area.height() < 0 ? QRect(area.topLeft(), QSize(0, 0)) : area);
}

void HostWidget::resizeEvent(QResizeEvent*) {
    Relayout();
}

void HostWidget::moveEvent(QMoveEvent*) {
    if (WindowEntry* e = FindLive(hwnd_); e && e->created) {
        ReportSizeAndMove(*e);
    }
}

void HostWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    WindowEntry* e = Find(hwnd_);
    const bool border = e && (e->style & WS_CHILD) && (e->style & WS_BORDER) && !e->sub;
    painter.fillRect(rect(), palette().window());
    if (border) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The platform's close box asks the window (WM_SYSCOMMAND, SC_CLOSE) instead of closing it.
void HostWidget::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the widget open.
    event->ignore();
    if (FindLive(hwnd_)) {
        PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

// A window activated before the desktop had shown it asks again once it is shown: without
// a window manager nobody else gives it the keyboard.
void HostWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (isWindow() && GetActiveWindow() == hwnd_ && QGuiApplication::platformName() != "offscreen") {
        // The check is repeated because another window may become active before the timer fires;
        // with `this` as context the call is dropped if the widget dies first.
        QTimer::singleShot(0, this, [this] {
            if (GetActiveWindow() == hwnd_) {
                activateWindow();
            }
        });
    }
}

void HostWidget::changeEvent(QEvent* event) {
    // ActivationChange also arrives when activation is lost; only a gain is passed on.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) {
        NoteQtActivation(hwnd_);
    }
    if (event->type() == QEvent::WindowStateChange && isWindow()) {
        if (WindowEntry* e = FindLive(hwnd_)) {
            // The flags are set before the report, so it already sees the new state.
            e->minimized = windowState() & Qt::WindowMinimized;
            e->maximized = windowState() & Qt::WindowMaximized;
            ReportSizeAndMove(*e);
        }
    }
    QWidget::changeEvent(event);
}

// A scroll bar reports the action and returns to the position the program keeps.
void HostWidget::ScrollAction(int bar, int action) {
    WindowEntry* e = FindLive(hwnd_);
    if (!e) {
        return;
    }
    int code = -1;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            break;
    }
    if (code < 0) {
        return;
    }
    // The position the user asked for is read before the slider is put back, or it would be lost.
    // The bar moves for good only when the program changes its own position.
    const int position = bars_[bar]->sliderPosition();
    bars_[bar]->setSliderPosition(e->scroll[bar].pos);
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    Send(hwnd_, message, code, MAKELPARAM(static_cast<WORD>(position), 0));
    if (code == SB_THUMBTRACK && !bars_[bar]->isSliderDown()) {
        Send(hwnd_, message, SB_THUMBPOSITION, MAKELPARAM(static_cast<WORD>(position), 0));
    }
    // The program may have destroyed the window while handling the scroll.
    if (FindLive(hwnd_)) {
        Send(hwnd_, message, SB_ENDSCROLL, 0);
    }
}

OverlayWidget::OverlayWidget(QWidget* client) : QWidget(client) {
    // Mouse input must reach the widgets underneath, which the overlay covers entirely.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(client->rect());
    show();
    raise();
}

QImage& OverlayWidget::layer() {
    // The layer is made on first use and remade when the widget's size differs. Growing from
    // 100x50 to 120x50 keeps the old pixels and adds 20 transparent columns; shrinking cuts off
    // what no longer fits.
    if (layer_.size() != size()) {
        QImage fresh(size(), QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::transparent);
        if (!layer_.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, layer_);
        }
        layer_ = fresh;
    }
    return layer_;
}

// Inverting twice restores the pixels: the region keeps only what is inverted an odd
// number of times.
void OverlayWidget::ToggleInverted(const QRect& rect) {
    // Inverting columns 0-9 and then 5-14 leaves 0-4 and 10-14 inverted.
    inverted_ = inverted_.xored(QRegion(rect));
    update(rect);
}

void OverlayWidget::DropDrawing(const QRect& rect) {
    if (layer_.isNull()) {
        return;
    }
    QPainter p(&layer_);
    // Clear mode makes the pixels transparent again; painting a transparent colour in the default
    // mode would change nothing. The inverted region is left alone.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(rect, Qt::transparent);
    update(rect);
}

void OverlayWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!layer_.isNull()) {
        painter.drawImage(0, 0, layer_);
    }
    // Inversion comes after the layer so that it covers the layer's drawing too. This mode ignores
    // the brush colour, and the region's rectangles do not overlap, so no pixel is flipped twice.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect& r : inverted_) {
        painter.fillRect(r, Qt::black);
    }
}

void AttachInput(QWidget* widget, HWND hwnd) {
    if (widget && FindLive(hwnd)) {
        InputBridge::Attach(widget, hwnd);
    }
}

}  // namespace platform::user
