// The Qt widgets behind a plain window: the host carries the placement, the menu bar and
// the window's scroll bars; the client widget inside it is where the window paints and
// where its children live; the overlay shows what is drawn outside a paint. The input
// bridge turns Qt input on any window's widget into queued messages.
#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QWidget>

#include "platform/win/user/user_internal.h"

class QMenuBar;
class QScrollBar;

namespace platform::user {

class ClientArea : public QWidget {
  public:
    ClientArea(HWND hwnd, QWidget* parent);
    HWND hwnd() const { return hwnd_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    HWND hwnd_;
};

class HostWidget : public QWidget {
  public:
    HostWidget(HWND hwnd, QWidget* parent, bool topLevel);
    ClientArea* client() const { return client_; }
    void SetMenuBar(QMenuBar* bar);  // takes it over; 0 removes it
    QMenuBar* menuBar() const { return menuBar_; }
    QScrollBar* scrollBar(int bar) const { return bars_[bar]; }
    void Relayout();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ScrollAction(int bar, int action);

    HWND hwnd_;
    ClientArea* client_;
    QMenuBar* menuBar_ = nullptr;
    QScrollBar* bars_[2] = {nullptr, nullptr};
};

// Drawing of device contexts taken outside a paint: an image layer and a region whose
// pixels show inverted, above every child of the window.
class OverlayWidget : public QWidget {
  public:
    explicit OverlayWidget(QWidget* client);
    QImage& layer();
    void ToggleInverted(const QRect& rect);
    void DropDrawing(const QRect& rect);
    bool Empty() const { return inverted_.isEmpty() && layer_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage layer_;
    QRegion inverted_;
};

// Installed on every widget that shows a window; maps Qt input to messages.
class InputBridge : public QObject {
  public:
    static InputBridge* instance();
    static void Attach(QWidget* widget, HWND hwnd);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Mouse(QWidget* widget, HWND hwnd, class QMouseEvent* event);
    bool Key(HWND hwnd, class QKeyEvent* event);
    bool InputMethod(HWND hwnd, class QInputMethodEvent* event);
};

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace platform::user
