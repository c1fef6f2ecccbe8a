// The program manager's window: the glue between the window layer's messages and the DDE
// conversation. Replies to an initiate are sent (the client waits inside its broadcast),
// every other reply is posted, as a separate program manager would.
#include "platform/progman/progman.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/progman/dde_server.h"
#include "platform/win/user/qtbridge.h"

namespace {

// The installer may wait for an acknowledgement in a loop that takes only its dialog's
// messages; in one process that would leave the requests posted to this window queued for
// ever. While a conversation is open, a timer takes them from the queue itself.
constexpr int kServeIntervalMs = 20;

HWND gWindow = 0;
std::unique_ptr<progman::DdeServer> gServer;
QTimer* gServeTimer = nullptr;
bool gServing = false;

bool LeftOut() {
    const char* value = std::getenv(kNoProgmanVariable);
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

void ServeQueued() {
    if (gServing || !gWindow) {
        return;  // PeekMessage processes Qt events, which may bring the timer back here
    }
    gServing = true;
    MSG msg;
    while (gWindow && PeekMessage(&msg, gWindow, WM_DDE_FIRST, WM_DDE_LAST, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
    gServing = false;
}

void UpdateServing() {
    const bool wanted = gServer && gServer->Conversations() > 0;
    if (wanted && !gServeTimer) {
        gServeTimer = new QTimer(QCoreApplication::instance());
        QObject::connect(gServeTimer, &QTimer::timeout, ServeQueued);
        gServeTimer->start(kServeIntervalMs);
    } else if (!wanted && gServeTimer) {
        gServeTimer->stop();
        gServeTimer->deleteLater();
        gServeTimer = nullptr;
    }
}

LRESULT ProgmanProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_DDE_FIRST && message <= WM_DDE_LAST && gServer && hwnd == gWindow &&
        gServer->Handle(hwnd, message, wParam, lParam)) {
        UpdateServing();
        return 0;
    }
    if (message == WM_DESTROY && hwnd == gWindow && gServer) {
        gServer->TerminateAll(hwnd);
        UpdateServing();
    }
    if (message == WM_NCDESTROY && hwnd == gWindow) {
        gWindow = 0;
        gServer.reset();
        UpdateServing();
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

bool RegisterProgmanClass(HINSTANCE instance) {
    WNDCLASS existing;
    if (GetClassInfo(instance, kProgmanClass, &existing)) {
        return true;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = ProgmanProc;
    wc.hInstance = instance;
    wc.lpszClassName = kProgmanClass;
    return RegisterClass(&wc) != 0;
}

}  // namespace

HWND StartProgramManager(HINSTANCE instance) {
    if (gWindow && IsWindow(gWindow)) {
        return gWindow;
    }
    if (LeftOut()) {
        return 0;
    }
    platform::user::EnsureApplication();
    if (!RegisterProgmanClass(instance)) {
        return 0;
    }
    gServer = std::make_unique<progman::DdeServer>(
        [](HANDLE to, UINT m, WPARAM w, LPARAM l) { SendMessage(to, m, w, l); },
        [](HANDLE to, UINT m, WPARAM w, LPARAM l) { PostMessage(to, m, w, l); });
    // No WS_VISIBLE: the window exists only to be found by the conversation.
    gWindow = CreateWindow(kProgmanClass, kProgmanTitle, WS_OVERLAPPED, 0, 0, 0, 0, 0, 0, instance, nullptr);
    if (!gWindow) {
        gServer.reset();
    }
    return gWindow;
}

void StopProgramManager() {
    if (gWindow) {
        DestroyWindow(gWindow);
    }
    gWindow = 0;
    gServer.reset();
    UpdateServing();
}
