// The seam for classes shown by their own Qt widget (the controls): input reaches the
// window procedure first and the widget only through default processing; and the
// window scroll bars, which report and leave the position to the program.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;

// Every character message that EditProc receives is offered to this hook first. It is a plain
// function pointer, so a test can install only a lambda without captures, and being global it
// outlives the fixture, which therefore resets it in both SetUp and TearDown.
LRESULT (*gCharHandler)(HWND, WPARAM) = nullptr;

// With a hook set, its result is final: DefWindowProc sees the character only if the hook calls
// it. Other messages, and characters while the hook is null, go straight to default processing.
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && gCharHandler) {
        return gCharHandler(hwnd, wParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The new edit belongs to its Qt parent, so nobody here deletes it. The window text from the
// creation structure is converted before it becomes the widget's text.
QWidget* MakeLineEdit(HWND, const CREATESTRUCT& cs, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setText(platform::user::ToQString(cs.lpszName));
    return edit;
}

class BridgeTest : public ::testing::Test {
  protected:
    Recorder rec;
    // Built by a call on rec, so rec has to stay declared above it: members are initialized in
    // declaration order.
    HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {0, 0, 300, 200});
    HWND edit = 0;
    QLineEdit* line = nullptr;

    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = EditProc;
        wc.lpszClassName = "TestEdit";
        RegisterClass(&wc);
        // A fatal assertion here or below ends SetUp and keeps the test body from running, so the
        // tests may use edit and line without checking them. The factory has to be set before
        // CreateWindow, which is what calls for the widget.
        ASSERT_TRUE(platform::user::SetClassWidgetFactory("TestEdit", MakeLineEdit));
        edit = CreateWindow("TestEdit", "", WS_CHILD | WS_VISIBLE, 10, 10, 150, 24, frame, 100, 0, nullptr);
        ASSERT_NE(edit, 0);
        line = qobject_cast<QLineEdit*>(platform::user::ClientWidget(edit));
        ASSERT_NE(line, nullptr);
        SetFocus(edit);
        gCharHandler = nullptr;
    }
    void TearDown() override { gCharHandler = nullptr; }
    // Events go to the Qt widget, not to the window, so that the bridge has to carry them to
    // EditProc and back. sendEvent is synchronous and takes no ownership, which lets both events
    // live on the stack; Pump runs before the caller looks at the text.
    void Type(Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(line, &press);
        QCoreApplication::sendEvent(line, &release);
        Pump();
    }
};

TEST_F(BridgeTest, TheWidgetTypesOnlyWhatDefaultProcessingHandsIt) {
    EXPECT_EQ(GetDlgItem(frame, 100), edit);
    Type(Qt::Key_A, "a");
    Type(Qt::Key_unknown, QString::fromUtf8("é"));
    EXPECT_EQ(line->text(), QString::fromUtf8("aé"));

    // From here 'x' stops in the hook and 'b' goes on as 'B', so typing x then b turns "aé" into
    // "aéB". Had the widget also handled the raw key events itself, an "x" or a "b" would show up
    // in the text.
    gCharHandler = [](HWND h, WPARAM c) -> LRESULT {
        if (c == 'x') {
            return 0;  // refused
        }
        return DefWindowProc(h, WM_CHAR, c == 'b' ? 'B' : c, 0);  // changed
    };
    Type(Qt::Key_X, "x");
    Type(Qt::Key_B, "b");
    EXPECT_EQ(line->text(), QString::fromUtf8("aéB"));
    Type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(line->text(), QString::fromUtf8("aé"))
        << "a key without a character reaches it with WM_KEYDOWN";
}

// The view is 200 wide and 160 - 40 = 120 high. Its styles ask for both bars, yet neither takes
// room until it has a range.
TEST_F(BridgeTest, WindowScrollBarsShowWithARangeAndReportWithoutMoving) {
    const HWND view =
        rec.Make("view", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, frame, 2, {0, 40, 200, 160});
    RECT r;
    GetClientRect(view, &r);
    EXPECT_EQ(r.right, 200) << "no range, no bar";
    SetScrollRange(view, SB_VERT, 0, 21, TRUE);
    GetClientRect(view, &r);
    EXPECT_EQ(r.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    // Still the full height: only the vertical bar was given a range, so the horizontal one stays
    // hidden.
    EXPECT_EQ(r.bottom, 120);
    // SetScrollPos returns the position it replaces: first 0, then 7. The request for 40 is cut to
    // the upper limit, 21.
    EXPECT_EQ(SetScrollPos(view, SB_VERT, 7, TRUE), 0);
    EXPECT_EQ(SetScrollPos(view, SB_VERT, 40, TRUE), 7);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 21) << "kept within the range";
    // Back to the middle of the range. At 21 a step down could not move the bar anyway, and the
    // check that it stays at 7 would prove nothing.
    SetScrollPos(view, SB_VERT, 7, TRUE);

    QScrollBar* bar = nullptr;
    for (QScrollBar* b : platform::user::OuterWidget(view)->findChildren<QScrollBar*>()) {
        if (b->orientation() == Qt::Vertical) {
            bar = b;
        }
    }
    ASSERT_NE(bar, nullptr);
    // Drops what the setup recorded, so the loop below finds only the scroll messages caused by
    // the step.
    rec.Clear();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    std::vector<std::pair<WPARAM, int>> got;
    for (const MSG& m : rec.Raw()) {
        if (m.message == WM_VSCROLL) {
            got.emplace_back(m.wParam, static_cast<SHORT>(LOWORD(m.lParam)));
        }
    }
    // Fatal on purpose, as got[0] and got.back() are undefined on an empty vector.
    ASSERT_GE(got.size(), 1u);
    EXPECT_EQ(got[0].first, static_cast<WPARAM>(SB_LINEDOWN));
    EXPECT_EQ(got.back().first, static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 7) << "the program moves the bar, not the bar itself";
    EXPECT_EQ(bar->value(), 7);
    // An empty range takes the bar away again and gives its width back to the client area.
    SetScrollRange(view, SB_VERT, 0, 0, TRUE);
    GetClientRect(view, &r);
    EXPECT_EQ(r.right, 200);
}

// An owner-drawn control: its widget paints by asking its parent with WM_DRAWITEM.
class OwnerDrawn : public QWidget {
  public:
    OwnerDrawn(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {}

  protected:
    // The request is sent, not posted, so the structure and the device context on this stack frame
    // stay valid while the parent draws. EndPainterDC has to come before the return, because the
    // painter behind the context is destroyed there.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const HDC dc = platform::user::BeginPainterDC(hwnd_, &painter);
        DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hwnd_)), 0, ODA_DRAWENTIRE, 0, hwnd_,
                           dc,         RECT{0, 0, width(), height()},          0};
        SendMessage(GetParent(hwnd_), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        platform::user::EndPainterDC(dc);
    }

  private:
    HWND hwnd_;
};

// The button covers x 20 to 49 and y 50 to 69 of the frame. Pixel (25, 55) lies inside and must
// show the parent's black fill; (55, 55) lies to its right and must keep the white background.
TEST_F(BridgeTest, AClassWidgetPaintsThroughADeviceContextOnItsPainter) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TestOwnerDraw";
    RegisterClass(&wc);
    platform::user::SetClassWidgetFactory(
        "TestOwnerDraw",
        [](HWND h, const CREATESTRUCT&, QWidget* parent) -> QWidget* { return new OwnerDrawn(h, parent); });
    const HWND button =
        CreateWindow("TestOwnerDraw", "", WS_CHILD | WS_VISIBLE, 20, 50, 30, 20, frame, 255, 0, nullptr);
    ASSERT_NE(button, 0);
    rec.On(WM_DRAWITEM, [](HWND, WPARAM id, LPARAM lParam) -> LRESULT {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        EXPECT_EQ(id, 255u);
        FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return TRUE;
    });
    // Grabbing the frame also renders its child widgets, which runs OwnerDrawn::paintEvent and
    // through it the handler above.
    const QImage shot = platform::user::ClientWidget(frame)->grab().toImage();
    EXPECT_EQ(shot.pixel(25, 55), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(55, 55), qRgb(255, 255, 255));
}

// A control whose input lands on an inner widget, like a list's viewport.
class Counting : public QWidget {
  public:
    using QWidget::QWidget;
    int presses = 0;

  protected:
    // Leaves out the base class, so a press that arrives has no effect but the count.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Set by the widget factory in the test below. The pointer does not own the widget: Qt deletes it
// along with its outer parent.
Counting* gInner = nullptr;
bool gSwallowClicks = false;

LRESULT InnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN && gSwallowClicks) {
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(BridgeTest, InputOfAnInnerWidgetGoesThroughTheProcedureAndBackToIt) {
    WNDCLASS wc{};
    wc.lpfnWndProc = InnerProc;
    wc.lpszClassName = "TestInner";
    RegisterClass(&wc);
    platform::user::SetClassWidgetFactory("TestInner",
                                          [](HWND h, const CREATESTRUCT&, QWidget* parent) -> QWidget* {
                                              // Only the outer widget is returned as the control's
                                              // own; the inner one is known to the test through
                                              // gInner alone and needs AttachInput to be tied to
                                              // the window.
                                              auto* outer = new QWidget(parent);
                                              gInner = new Counting(outer);
                                              gInner->setGeometry(10, 10, 50, 30);
                                              return outer;
                                          });
    const HWND list =
        CreateWindow("TestInner", "", WS_CHILD | WS_VISIBLE, 0, 60, 100, 60, frame, 500, 0, nullptr);
    ASSERT_NE(list, 0);
    // Possible only after CreateWindow, which yields the handle and has the factory fill gInner.
    platform::user::AttachInput(gInner, list);
    auto click = [] {
        // The local point and the global one must name the same spot, hence the mapping through
        // gInner itself.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), gInner->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(gInner, &press);
        Pump();
    };
    gSwallowClicks = true;
    click();
    EXPECT_EQ(gInner->presses, 0) << "the procedure kept the click";
    // Restores the global's initial value as well, so nothing is left switched on for another
    // test.
    gSwallowClicks = false;
    click();
    EXPECT_EQ(gInner->presses, 1) << "default processing handed it back to the inner widget";
}

}  // namespace
