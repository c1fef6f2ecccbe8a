// SCROLLBAR on QScrollBar. Like the window scroll bars, the control reports to its parent
// (WM_HSCROLL / WM_VSCROLL with wParam = code, lParam = MAKELPARAM(position, control))
// and moves only when the program sets its position.
#include <QScrollBar>

#include "platform/win/user/controls/controls_internal.h"

namespace platform::user::controls {
namespace {

// Reports scroll actions to the parent and leaves it to the program to move the slider. The
// position last set by message is kept apart from Qt's own slider: when the user acts, Report
// notes where the slider wanted to go, puts it back, and sends that place to the parent. The
// parent answers, if it wishes, with SBM_SETPOS, which ScrollBarProc handles. A range has to be
// set before a position, since positions are clamped to it.
class ScrollBarWidget : public QScrollBar {
  public:
    ScrollBarWidget(HWND hwnd, DWORD style, QWidget* parent)
        : QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent), hwnd_(hwnd) {
        // Until the program sends SBM_SETRANGE, any position is clamped to 0.
        setRange(0, 0);
        setFocusPolicy(Qt::NoFocus);
        // Qt emits actionTriggered after moving the slider position but before taking it over as
        // the value, which leaves Report the moment to put it back.
        QObject::connect(this, &QAbstractSlider::actionTriggered, this,
                         [this](int action) { Report(action); });
    }
    int position = 0;

  private:
    void Report(int action);
    HWND hwnd_;
};

// The vertical names serve both directions, because the platform gives SB_LINELEFT, SB_PAGELEFT
// and the like the same values. An action without a code gives -1, and Report then sends nothing.
int CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            return SB_LINEDOWN;
        case QAbstractSlider::SliderSingleStepSub:
            return SB_LINEUP;
        case QAbstractSlider::SliderPageStepAdd:
            return SB_PAGEDOWN;
        case QAbstractSlider::SliderPageStepSub:
            return SB_PAGEUP;
        case QAbstractSlider::SliderToMinimum:
            return SB_TOP;
        case QAbstractSlider::SliderToMaximum:
            return SB_BOTTOM;
        case QAbstractSlider::SliderMove:
            return SB_THUMBTRACK;
        default:
            return -1;
    }
}

void ScrollBarWidget::Report(int action) {
    const int code = CodeOf(action);
    if (code < 0) {
        return;
    }
    // Read before the slider is put back, or the wish would be lost: at position 10 with a page
    // step of 5, asked is 15 while the slider returns to 10.
    const int asked = sliderPosition();
    setSliderPosition(position);
    const HWND parent = GetParent(hwnd_);
    const UINT message = orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    // A copy on the stack, because the parent's handler may destroy the control, and hwnd_ with
    // it; after the first message members may be read only once IsWindow has agreed.
    const HWND self = hwnd_;
    SendMessage(parent, message, static_cast<WPARAM>(code), MAKELPARAM(static_cast<WORD>(asked), self));
    // While the user holds the slider, the parent gets SB_THUMBTRACK alone; a move without a held
    // slider is final at once and is followed by SB_THUMBPOSITION. IsWindow must stand before
    // isSliderDown, which reads the object.
    if (code == SB_THUMBTRACK && IsWindow(self) && !isSliderDown()) {
        SendMessage(parent, message, SB_THUMBPOSITION, MAKELPARAM(static_cast<WORD>(asked), self));
    }
    if (IsWindow(self)) {
        SendMessage(parent, message, SB_ENDSCROLL, MAKELPARAM(0, self));
    }
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* bar = dynamic_cast<ScrollBarWidget*>(ClientWidget(hwnd));
    if (!bar) {
        return CommonControlProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
        case SBM_SETPOS: {
            const int old = bar->position;
            bar->position = std::clamp(static_cast<int>(wParam), bar->minimum(), bar->maximum());
            bar->setSliderPosition(bar->position);
            // The reply is the position before the change, not the one now in force.
            return old;
        }
        case SBM_GETPOS:
            return bar->position;
        case SBM_SETRANGE:
            bar->setRange(static_cast<int>(wParam),
                          std::max(static_cast<int>(wParam), static_cast<int>(lParam)));
            // A narrower range moves the position along: 80 in 0..100 becomes 50 once the range is
            // 0..50.
            bar->position = std::clamp(bar->position, bar->minimum(), bar->maximum());
            bar->setSliderPosition(bar->position);
            return 0;
        case SBM_GETRANGE:
            // Either address may be null, and that bound is then left out.
            if (auto* lo = reinterpret_cast<int*>(wParam)) {
                *lo = bar->minimum();
            }
            if (auto* hi = reinterpret_cast<int*>(lParam)) {
                *hi = bar->maximum();
            }
            return 0;
        default:
            return CommonControlProc(hwnd, message, wParam, lParam);
    }
}

QWidget* MakeScrollBar(HWND hwnd, const CREATESTRUCT& cs, QWidget* parent) {
    return Prepared(new ScrollBarWidget(hwnd, static_cast<DWORD>(cs.style), parent), cs);
}

}  // namespace

void RegisterScrollBarClass() {
    RegisterBuiltinClass("SCROLLBAR", ScrollBarProc, MakeScrollBar, 0);
}

}  // namespace platform::user::controls
