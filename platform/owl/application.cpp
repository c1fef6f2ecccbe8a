// TApplication: instance start, the main window and the message loop.
#include "platform/owl/application.h"

#include "platform/owl/dialog_keys.h"
#include "platform/owl/mdi.h"
#include "platform/owl/window.h"

namespace {
TApplication* gApplication = nullptr;

// The nearest window, from hwnd up to its top-level window, whose object handles
// dialog keys; 0 when there is none.
HWND KeyboardHandlerOf(HWND hwnd) {
    while (hwnd) {
        TWindowsObject* object = TWindowsObject::FromHandle(hwnd);
        if (object && object->IsFlagSet(WB_KBHANDLER)) {
            return hwnd;
        }
        if (!(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD)) {
            return 0;
        }
        hwnd = GetParent(hwnd);
    }
    return 0;
}
}  // namespace

TApplication* GetApplicationObject() {
    return gApplication;
}

TApplication::TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine,
                           int cmdShow)
    : TModule(name, instance, cmdLine), hPrevInstance(prevInstance), nCmdShow(cmdShow) {
    gApplication = this;
}

TApplication::~TApplication() {
    // Forgotten first, so that destroying it does not post a quit message to the queue.
    TWindowsObject* main = MainWindow;
    MainWindow = nullptr;
    delete main;
    if (gApplication == this) {
        gApplication = nullptr;
    }
}

void TApplication::InitApplication() {}

void TApplication::InitInstance() {
    InitMainWindow();
    // Made before it becomes the main window: a window that fails while being created
    // must not post the quit message that the main window's destruction posts.
    TWindowsObject* main = MainWindow;
    MainWindow = nullptr;
    MainWindow = MakeWindow(main);
    if (MainWindow) {
        MainWindow->Show(nCmdShow);
    } else {
        Status = EM_INVALIDMAINWINDOW;
    }
}

void TApplication::InitMainWindow() {
    MainWindow = new TWindow(nullptr, Name);
}

int TApplication::Run() {
    if (!hPrevInstance) {
        InitApplication();
    }
    if (Status == 0) {
        InitInstance();
    }
    if (Status == 0) {
        MessageLoop();
    }
    return Status;
}

void TApplication::MessageLoop() {
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        if (!ProcessAppMsg(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    Status = static_cast<int>(msg.wParam);
}

BOOL TApplication::ProcessAppMsg(LPMSG msg) {
    if (msg->message == WM_KEYDOWN) {
        if (const HWND container = KeyboardHandlerOf(msg->hwnd);
            container && HandleDialogKeys(container, *msg)) {
            return TRUE;
        }
    }
    TMDIClient* client = MainWindow ? MainWindow->GetClient() : nullptr;
    return client && client->HWindow && TranslateMDISysAccel(client->HWindow, msg);
}

BOOL TApplication::CanClose() {
    return MainWindow ? MainWindow->CanClose() : TRUE;
}
