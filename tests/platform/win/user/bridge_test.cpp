// The seam for classes shown by their own Qt widget (the controls): input reaches the
// window procedure first and the widget only through default processing; and the
// window scroll bars, which report and leave the position to the program.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "recorder.h"

namespace {

using testing_win::Pump;
using testing_win::Recorder;

LRESULT (*gCharHandler)(HWND, WPARAM) = nullptr;

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && gCharHandler) {
        return gCharHandler(hwnd, wParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

QWidget* MakeLineEdit(HWND, const CREATESTRUCT& cs, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setText(platform::user::ToQString(cs.lpszName));
    return edit;
}

class BridgeTest : public ::testing::Test {
  protected:
    Recorder rec;
    HWND frame = rec.Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, {0, 0, 300, 200});
    HWND edit = 0;
    QLineEdit* line = nullptr;

    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = EditProc;
        wc.lpszClassName = "TestEdit";
        RegisterClass(&wc);
        ASSERT_TRUE(platform::user::SetClassWidgetFactory("TestEdit", MakeLineEdit));
        edit = CreateWindow("TestEdit", "", WS_CHILD | WS_VISIBLE, 10, 10, 150, 24, frame, 100, 0, nullptr);
        ASSERT_NE(edit, 0);
        line = qobject_cast<QLineEdit*>(platform::user::ClientWidget(edit));
        ASSERT_NE(line, nullptr);
        SetFocus(edit);
        gCharHandler = nullptr;
    }
    void TearDown() override { gCharHandler = nullptr; }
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

TEST_F(BridgeTest, WindowScrollBarsShowWithARangeAndReportWithoutMoving) {
    const HWND view =
        rec.Make("view", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, frame, 2, {0, 40, 200, 160});
    RECT r;
    GetClientRect(view, &r);
    EXPECT_EQ(r.right, 200) << "no range, no bar";
    SetScrollRange(view, SB_VERT, 0, 21, TRUE);
    GetClientRect(view, &r);
    EXPECT_EQ(r.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(r.bottom, 120);
    EXPECT_EQ(SetScrollPos(view, SB_VERT, 7, TRUE), 0);
    EXPECT_EQ(SetScrollPos(view, SB_VERT, 40, TRUE), 7);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 21) << "kept within the range";
    SetScrollPos(view, SB_VERT, 7, TRUE);

    QScrollBar* bar = nullptr;
    for (QScrollBar* b : platform::user::OuterWidget(view)->findChildren<QScrollBar*>()) {
        if (b->orientation() == Qt::Vertical) {
            bar = b;
        }
    }
    ASSERT_NE(bar, nullptr);
    rec.Clear();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    std::vector<std::pair<WPARAM, int>> got;
    for (const MSG& m : rec.Raw()) {
        if (m.message == WM_VSCROLL) {
            got.emplace_back(m.wParam, static_cast<SHORT>(LOWORD(m.lParam)));
        }
    }
    ASSERT_GE(got.size(), 1u);
    EXPECT_EQ(got[0].first, static_cast<WPARAM>(SB_LINEDOWN));
    EXPECT_EQ(got.back().first, static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 7) << "the program moves the bar, not the bar itself";
    EXPECT_EQ(bar->value(), 7);
    SetScrollRange(view, SB_VERT, 0, 0, TRUE);
    GetClientRect(view, &r);
    EXPECT_EQ(r.right, 200);
}

}  // namespace
