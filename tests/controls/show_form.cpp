// The bobx frame with one template hosted as an MDI child, on a real display: the film
// form as a person sees it before the forms are wired to the lists. Ends itself after
// the given time.
//   show_form TEMPLATE [--quit-after MS]
#include <cstdlib>
#include <cstring>

#include "controls/tbmdidlg.h"
#include "platform/owl/application.h"
#include "platform/win/kernel/module.h"
#include "shell/embedded.h"
#include "shell/tprogwin.h"

namespace {

constexpr UINT kQuitTimer = 1;

// The frame that opens the form once it exists and quits when its timer fires.
class ShowFrame : public TProgramWindow {
  public:
    ShowFrame(const char* name, int quitAfter) : name_(name), quitAfter_(quitAfter) {}
    void SetupWindow() override {
        TProgramWindow::SetupWindow();
        GetApplication()->MakeWindow(new TBMDIDialog(this, name_));
        if (quitAfter_ > 0) {
            SetTimer(HWindow, kQuitTimer, static_cast<UINT>(quitAfter_), nullptr);
        }
    }
    void DefWndProc(TMessage& msg) override {
        if (msg.Message == WM_TIMER && msg.WParam == kQuitTimer) {
            PostQuitMessage(0);
            return;
        }
        TProgramWindow::DefWndProc(msg);
    }

  private:
    const char* name_;
    int quitAfter_;
};

class ShowApp : public TApplication {
  public:
    ShowApp(const char* name, int quitAfter)
        : TApplication("show_form", PROGRAM_INSTANCE, 0, nullptr, SW_SHOWNORMAL), name_(name), quitAfter_(quitAfter) {}
    void InitMainWindow() override { MainWindow = new ShowFrame(name_, quitAfter_); }

  private:
    const char* name_;
    int quitAfter_;
};

}  // namespace

int main(int argc, char** argv) {
    const char* name = argc > 1 ? argv[1] : "DIALOG_DONNEESFILM";
    int quitAfter = 0;
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--quit-after") == 0) {
            quitAfter = std::atoi(argv[i + 1]);
        }
    }
    InitEmbededCode();
    ShowApp app(name, quitAfter);
    return app.Run();
}
