// Test support for the predefined controls: a recording parent window, the notifications
// it got, and real Qt input aimed at a control's widget.
#pragma once

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/win/kernel/globalmem.h"
#include "platform/win/user/controls.h"
#include "recorder.h"

namespace testing_win {

// The fixture creates a parent window, makes controls as its children and stores the WM_COMMAND
// messages they send as values of this type, in order of arrival. Tests aim Qt events at a
// control's widget with Key and Click, which pump the queue before returning, and then read the
// codes for one id. TearDown destroys the parent and with it the controls.
struct Notification {
    int id;
    WORD code;
    bool operator==(const Notification& o) const { return id == o.id && code == o.code; }
};

// The windows die in TearDown, while the derived fixtures' members that the parent's
// handlers write to are still alive.
class ControlsFixture : public ::testing::Test {
  public:
    ControlsFixture() {
        rec.On(WM_COMMAND, [this](HWND, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // The control's id is in wParam and the notification code in the high word of lParam.
            // The note is stored first, so onCommand already finds it in notes.
            notes.push_back({static_cast<int>(wParam), HIWORD(lParam)});
            // Calling an empty std::function would throw, so the hook is optional.
            if (onCommand) {
                onCommand(wParam, lParam);
            }
            return 0;
        });
    }
    HWND Control(const char* cls, const char* text, DWORD style, int id, RECT r = {10, 10, 190, 34}) {
        // The rectangle holds edges while CreateWindow wants sizes: the default {10, 10, 190, 34}
        // gives 180 by 24. For a child window the menu argument carries the id.
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, frame, static_cast<HMENU>(id), 0, nullptr);
    }
    void TearDown() override {
        // A test may have destroyed the parent itself.
        if (IsWindow(frame)) {
            DestroyWindow(frame);
        }
        Pump();
    }
    std::vector<WORD> Codes(int id) const {
        std::vector<WORD> out;
        for (const auto& n : notes) {
            if (n.id == id) {
                out.push_back(n.code);
            }
        }
        return out;
    }
    // A key pressed and released on the control's widget, through the message queue.
    static void Key(HWND hwnd, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers mods = {}) {
        QWidget* w = platform::user::ClientWidget(hwnd);
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
        // The events are delivered at once, but the messages they queue are handled here, so
        // callers can check the result straight away.
        Pump();
    }
    static void Click(HWND hwnd, QPoint at, bool twice = false) {
        QWidget* w = platform::user::ClientWidget(hwnd);
        const QPointF local(at);
        const QPointF global(w->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
        if (twice) {
            // Qt reports the second press of a double click as this event in place of another
            // press, so the order is press, release, double click, release.
            QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(w, &dbl);
            QCoreApplication::sendEvent(w, &release);
        }
        Pump();
    }

    Recorder rec;
    // Members are initialised in declaration order, so rec must stay above frame, whose
    // initialiser uses it.
    HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {0, 0, 400, 300});
    std::vector<Notification> notes;
    std::function<void(WPARAM, LPARAM)> onCommand;
};

}  // namespace testing_win
