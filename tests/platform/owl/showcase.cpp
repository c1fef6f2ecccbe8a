// A small program on the class library: a grey TBWindow that makes its controls from the
// dialog template SHOWCASE (custom-controls buttons, a picture button, check boxes and
// shades), binds TBCheckBox objects to two of them and fills them by transfer. Its test
// shows it on a virtual display and takes a screenshot.
//
//   owl_showcase [--quit-after MS]
#include <cstdlib>
#include <cstring>

#include "platform/owl/bwcc.h"
#include "platform/owl/bwindow.h"
#include "platform/owl/control.h"
#include "platform/owl/owl.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/wingdi.h"
#include "tests/platform/owl/showcase_template.h"

namespace {

constexpr UINT kQuitTimer = 1;

struct Checks {
    WORD nb;
    WORD vo;
};

class TShowcase : public TBWindow {
  public:
    explicit TShowcase(int quitAfter) : TBWindow(nullptr, nullptr), quitAfter_(quitAfter) {
        new TBCheckBox(this, 404);
        new TBCheckBox(this, 405);
        TransferBuffer = &checks_;
        Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        LoadTemplate();
    }
    ~TShowcase() override {
        if (font_) {
            DeleteObject(font_);
        }
    }

    // The template's controls first, then the objects bound to them and filled.
    void SetupWindow() override {
        MakeControls();
        TBWindow::SetupWindow();
        SendDlgItemMessage(HWindow, 406, bwcc::kSetCheck, 2, 0);
        if (quitAfter_ > 0) {
            SetTimer(HWindow, kQuitTimer, static_cast<UINT>(quitAfter_), nullptr);
        }
    }

    void WMTimer(TMessage&) { CloseWindow(); }
    void Ok(TMessage&) { CloseWindow(); }

    DECLARE_RESPONSE_TABLE(TShowcase);

  private:
    int X(int v) const { return v * unitX_ / 4; }
    int Y(int v) const { return v * unitY_ / 8; }

    void LoadTemplate() {
        if (!showcase::LoadDialog("SHOWCASE", template_)) {
            return;
        }
        SetCaption(template_.caption.c_str());
        font_ = CreateFont(13, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        const LONG units = GetDialogBaseUnits();
        unitX_ = LOWORD(units);
        unitY_ = HIWORD(units);
        Attr.X = X(template_.x);
        Attr.Y = Y(template_.y);
        Attr.W = X(template_.cx) + 2 * GetSystemMetrics(SM_CXFRAME);
        Attr.H = Y(template_.cy) + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    }

    void MakeControls() {
        for (const showcase::Item& item : template_.items) {
            const HWND control =
                CreateWindow(item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, X(item.x),
                             Y(item.y), X(item.cx), Y(item.cy), HWindow, static_cast<HMENU>(item.id & 0xFFFF),
                             PROGRAM_INSTANCE, nullptr);
            SendMessage(control, WM_SETFONT, font_, TRUE);
        }
    }

    int quitAfter_;
    showcase::Dialog template_;
    HFONT font_ = 0;
    int unitX_ = 4, unitY_ = 8;
    Checks checks_{BF_CHECKED, BF_UNCHECKED};
};

// clang-format off
DEFINE_RESPONSE_TABLE(TShowcase, TBWindow)
    EV_MESSAGE(WM_TIMER, WMTimer)
    EV_CHILD(1, Ok)
    EV_CHILD(2, Ok)
END_RESPONSE_TABLE
// clang-format on

class TShowcaseApp : public TApplication {
  public:
    TShowcaseApp(int quitAfter)
        : TApplication("owl_showcase", PROGRAM_INSTANCE, 0, nullptr, SW_SHOWNORMAL), quitAfter_(quitAfter) {}
    void InitMainWindow() override { MainWindow = new TShowcase(quitAfter_); }

  private:
    int quitAfter_;
};

}  // namespace

int main(int argc, char** argv) {
    int quitAfter = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quit-after") == 0 && i + 1 < argc) {
            quitAfter = std::atoi(argv[++i]);
        }
    }
    BWCCGetVersion();
    TShowcaseApp app(quitAfter);
    return app.Run();
}
