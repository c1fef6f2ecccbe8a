// A small program on the class library: a modeless TDialog as the main window, made from
// the template SHOWCASE of the custom-controls dialog class (buttons, a picture button,
// check boxes, shades, a static text and an edit), with TBCheckBox and TEdit objects
// bound to its controls and filled by transfer. Its test shows it on a virtual display and takes
// a screenshot.
//
//   owl_showcase [--quit-after MS]
#include <cstdlib>
#include <cstring>

#include "platform/owl/bwcc.h"
#include "platform/owl/control.h"
#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"
#include "platform/owl/owl.h"
#include "platform/win/kernel/module.h"

namespace {

constexpr UINT kQuitTimer = 1;

#pragma pack(push, 1)
struct Screen {
    WORD nb;
    WORD vo;
    char title[21];
};
#pragma pack(pop)

class TShowcase : public TDialog {
  public:
    explicit TShowcase(int quitAfter) : TDialog(nullptr, "SHOWCASE"), quitAfter_(quitAfter) {
        new TBCheckBox(this, 404);
        new TBCheckBox(this, 405);
        new TEdit(this, 410, sizeof(Screen::title));
        TransferBuffer = &screen_;
    }

    void SetupWindow() override {
        TDialog::SetupWindow();
        SendDlgItemMsg(406, BM_SETCHECK, 2, 0);
        if (quitAfter_ > 0) {
            SetTimer(HWindow, kQuitTimer, static_cast<UINT>(quitAfter_), nullptr);
        }
    }
    void WMTimer(TMessage&) { CloseWindow(IDCANCEL); }

    DECLARE_RESPONSE_TABLE(TShowcase);

  private:
    int quitAfter_;
    Screen screen_{BF_CHECKED, BF_UNCHECKED, "Casablanca"};
};

// clang-format off
DEFINE_RESPONSE_TABLE(TShowcase, TDialog)
    EV_MESSAGE(WM_TIMER, WMTimer)
END_RESPONSE_TABLE
// clang-format on

class TShowcaseApp : public TApplication {
  public:
    explicit TShowcaseApp(int quitAfter)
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
