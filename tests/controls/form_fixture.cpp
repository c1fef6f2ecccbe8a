// The frame for form tests and its verbs.
#include "tests/controls/form_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <vector>

#include "platform/owl/mdi.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/qtbridge.h"
#include "shell/embedded.h"

// Builds an application whose main window is a TProgramWindow, shows it, and offers verbs that act
// on window handles. MainWindow is assigned by hand, as Run is not called in the constructor. Key
// sends Qt events to a widget and pumps after the press and again after the release, while Type,
// Text, SetText and the selection verbs call the window layer directly and need no Pump of their
// own.
FormFixture::FormFixture() {
    InitEmbededCode();
    app_ = std::make_unique<TApplication>(ApplicationName(), PROGRAM_INSTANCE, 0, nullptr, SW_SHOWNORMAL);
    frame_ = static_cast<TProgramWindow*>(app_->MakeWindow(new TProgramWindow()));
    app_->MainWindow = frame_;
    if (frame_) {
        ShowWindow(frame_->HWindow, SW_SHOWNORMAL);
        Pump();
    }
}

FormFixture::~FormFixture() {
    app_.reset();  // deletes the frame, its forms and the system manager
}

HWND FormFixture::client() const {
    return frame_ && frame_->GetClient() ? frame_->GetClient()->HWindow : 0;
}

void FormFixture::Pump() {
    // The queue first: what Qt's events run drains the queue by itself, past the
    // application's dialog keys, when no loop of ours reads it.
    MSG msg;
    // Several rounds, since a handled message can raise Qt events and those can post messages
    // again; a chain longer than five rounds is left for the next Pump.
    for (int round = 0; round < 5; ++round) {
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (!app_->ProcessAppMsg(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        QApplication::processEvents();
    }
}

void FormFixture::Key(HWND hwnd, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods) {
    QWidget* w = platform::user::ClientWidget(hwnd ? hwnd : GetFocus());
    if (!w) {
        ADD_FAILURE() << "no widget for the key";
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    Pump();
    QCoreApplication::sendEvent(w, &release);
    Pump();
}

void FormFixture::Type(HWND hwnd, const std::string& text) {
    for (char c : text) {
        // The cast keeps bytes above 0x7F from being sign-extended: é arrives as 0xE9.
        SendMessage(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

std::string FormFixture::Text(HWND hwnd) {
    const int n = GetWindowTextLength(hwnd);
    // The length leaves out the terminating zero, hence n + 1; an empty text still gets a buffer
    // of one byte.
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowText(hwnd, buffer.data(), n + 1);
    return buffer.data();
}

void FormFixture::SetText(HWND hwnd, const std::string& text) {
    SetWindowText(hwnd, text.c_str());
}

std::pair<int, int> FormFixture::Selection(HWND hwnd) {
    const auto r = static_cast<DWORD>(SendMessage(hwnd, EM_GETSEL, 0, 0));
    // EM_GETSEL packs the start in the low word and the end in the high word.
    return {LOWORD(r), HIWORD(r)};
}

void FormFixture::Select(HWND hwnd, int start, int end) {
    SendMessage(hwnd, EM_SETSEL, 0, MAKELPARAM(start, end));
}

bool FormFixture::Alive(HWND hwnd) {
    return hwnd && IsWindow(hwnd);
}
