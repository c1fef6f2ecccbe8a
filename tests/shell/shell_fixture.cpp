// The frame made for window tests, and its verbs.
#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "platform/win/kernel/module.h"
#include "platform/win/user/qtbridge.h"
#include "shell/embedded.h"

namespace {

// The file dialogs remember the folders they visited in the user's Qt settings: the tests
// keep theirs in a folder of their own, so that they neither read nor leave any there.
const bool kOwnSettings = [] {
    static char folder[] = "/tmp/bobx-shell-settings-XXXXXX";
    if (mkdtemp(folder)) {
        setenv("XDG_CONFIG_HOME", folder, 1);
        std::atexit([] { std::filesystem::remove_all(folder); });
    }
    return true;
}();

}  // namespace

FrameFixture::FrameFixture() {
    InitEmbededCode();
    app_ = std::make_unique<TApplication>(ApplicationName(), PROGRAM_INSTANCE, 0, nullptr, SW_SHOWNORMAL);
    frame_ = static_cast<TProgramWindow*>(app_->MakeWindow(new TProgramWindow()));
    app_->MainWindow = frame_;
    if (frame_) {
        ShowWindow(frame_->HWindow, SW_SHOWNORMAL);
        Pump();
    }
}

FrameFixture::~FrameFixture() {
    app_.reset();  // deletes the frame, which deletes the system manager
}

void FrameFixture::Resize(int width, int height) {
    SetWindowPos(hwnd(), 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
}

void FrameFixture::Pump() {
    MSG msg;
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    UpdateWindow(hwnd());
}

RECT FrameFixture::PlaceOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(GetParent(child), &topLeft);
    ScreenToClient(GetParent(child), &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

QImage FrameFixture::Shot(HWND hwnd) {
    return platform::user::ClientWidget(hwnd)->grab().toImage();
}

RECT FrameFixture::Client() const {
    RECT r;
    GetClientRect(hwnd(), &r);
    return r;
}

std::string StatusOf(const TProgramWindow* frame) {
    return frame->StatusText;
}
