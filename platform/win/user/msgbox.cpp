// MessageBox on QMessageBox, run in the layer's loop, with the hook tests answer it with;
// RunQtDialog, the modal run it shares with the common dialogs, and the activation given
// back to the owner when a modal dialog ends.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <utility>
#include <vector>

#include "platform/win/user/dlghooks.h"
#include "platform/win/user/qtdialogs.h"
#include "platform/win/user/user_internal.h"

namespace platform::user {
namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

struct ButtonSpec {
    const char* text;  // the French platform's labels
    int id;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
    const ButtonSpec ok{"OK", IDOK, QMessageBox::AcceptRole};
    const ButtonSpec cancel{"Annuler", IDCANCEL, QMessageBox::RejectRole};
    const ButtonSpec yes{"&Oui", IDYES, QMessageBox::YesRole};
    const ButtonSpec no{"&Non", IDNO, QMessageBox::NoRole};
    const ButtonSpec retry{"&Réessayer", IDRETRY, QMessageBox::AcceptRole};
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {ok, cancel};
        case MB_ABORTRETRYIGNORE:
            return {{"&Abandonner", IDABORT, QMessageBox::RejectRole},
                    retry,
                    {"&Ignorer", IDIGNORE, QMessageBox::AcceptRole}};
        case MB_YESNOCANCEL:
            return {yes, no, cancel};
        case MB_YESNO:
            return {yes, no};
        case MB_RETRYCANCEL:
            return {retry, cancel};
        default:
            return {ok};
    }
}

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONASTERISK:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The answer when the box closed without a button: its Cancel, its lone OK, else its
// last button (the one the platform's close box stands for).
int ClosedAnswer(const std::vector<ButtonSpec>& specs) {
    for (const ButtonSpec& s : specs) {
        if (s.id == IDCANCEL) {
            return IDCANCEL;
        }
    }
    return specs.back().id;
}

int ShowBox(const MessageBoxCall& call) {
    EnsureApplication();
    QMessageBox box(IconOf(call.type), ToQString(call.caption.c_str()), ToQString(call.text.c_str()),
                    QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    const std::vector<ButtonSpec> specs = ButtonsOf(call.type);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const ButtonSpec& s : specs) {
        QPushButton* b = box.addButton(QString::fromUtf8(s.text), s.role);
        buttons.emplace_back(b, s.id);
        if (s.id == IDCANCEL || (specs.size() == 1)) {
            box.setEscapeButton(b);
        }
    }
    const std::size_t def = std::min<std::size_t>((call.type & MB_DEFMASK) >> 8, buttons.size() - 1);
    box.setDefaultButton(static_cast<QPushButton*>(buttons[def].first));
    const bool wholeTask = (call.type & MB_MODEMASK) != MB_APPLMODAL || !call.owner;
    RunQtDialog(box, call.owner, wholeTask);
    for (const auto& [button, id] : buttons) {
        if (box.clickedButton() == button) {
            return id;
        }
    }
    return ClosedAnswer(specs);
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

MessageBoxAnswerer::MessageBoxAnswerer(int answer) : answer_(answer) {
    previous_ = SetMessageBoxHook([this](const MessageBoxCall& call) {
        calls_.push_back(call);
        return answer_;
    });
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    SetMessageBoxHook(std::move(previous_));
}

namespace {

// Where a Qt dialog stands: above the innermost Qt dialog still open (the file dialog a
// refusal comes from), else above its owner's window. Modal to that window alone, so that
// a window of its own (the help) stays usable; the layer disables its own windows itself.
void PlaceAbove(QDialog& dialog, HWND top) {
    QWidget* above = QApplication::activeModalWidget();
    if (!above || above == &dialog) {
        above = top ? OuterWidget(top) : nullptr;
    }
    dialog.setWindowModality(Qt::WindowModal);
    dialog.winId();  // its native window, to be given the one it stands above
    QWindow* parent = above && above->isVisible() ? above->window()->windowHandle() : nullptr;
    if (parent && dialog.windowHandle()) {
        dialog.windowHandle()->setTransientParent(parent);
    }
}

}  // namespace

void GiveBackActivation(HWND top, HWND focus) {
    if (!top || !IsWindow(top)) {
        return;
    }
    if (GetActiveWindow() != top) {
        SetActiveWindow(top);
    } else if (QWidget* outer = OuterWidget(top);
               outer && outer->isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        outer->activateWindow();  // the layer's active window still, but the window system's no more
    }
    if (focus && IsWindow(focus) && TopLevelOf(focus) == top && GetFocus() != focus) {
        SetFocus(focus);
    }
    if (!GetFocus() && IsWindow(top)) {
        SetFocus(top);  // the focus went with the dialog: the owner takes the keyboard
    }
}

int RunQtDialog(QDialog& dialog, HWND owner, bool wholeTask) {
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    std::vector<HWND> disabled;
    const HWND top = TopLevelOf(owner);
    if (wholeTask) {
        for (HWND h : AllWindows()) {
            if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD) && IsWindowEnabled(h)) {
                disabled.push_back(h);
            }
        }
    } else if (top && IsWindowEnabled(top)) {
        disabled.push_back(top);
    }
    for (HWND h : disabled) {
        EnableWindow(h, FALSE);
    }
    bool done = false;
    const auto connection = QObject::connect(&dialog, &QDialog::finished, [&done] { done = true; });
    PlaceAbove(dialog, top);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    while (!done) {
        MSG msg;
        while (!done && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                dialog.reject();
                break;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!done) {
            WaitMessage();
        }
    }
    QObject::disconnect(connection);
    for (HWND h : disabled) {
        if (IsWindow(h)) {
            EnableWindow(h, TRUE);
        }
    }
    GiveBackActivation(top ? top : active, focus);
    return dialog.result();
}

}  // namespace platform::user

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    using namespace platform::user;
    MessageBoxCall call{owner, text ? text : "", caption ? caption : "Erreur", type};
    if (const MessageBoxHook hook = Hook()) {
        return hook(call);
    }
    return ShowBox(call);
}
