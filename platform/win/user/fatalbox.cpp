// The fatal message box (fatalbox.h): in the running application, or in a child process
// with an application of its own when the failure comes before the program made one.
#include "platform/win/user/fatalbox.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win/kernel/fatal.h"
#include "platform/win/user/qtbridge.h"

namespace platform::user {
namespace {

const char* gCaption = "Bobinex";

bool PlatformShowsNothing(const char* platform) {
    return std::strncmp(platform, "offscreen", 9) == 0 || std::strncmp(platform, "minimal", 7) == 0;
}

// Whether a box could be seen: a display is named and Qt is not told to draw nowhere.
bool DisplayNamed() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && PlatformShowsNothing(platform)) {
        return false;
    }
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The explanation first, in the user's words; the message below it, as standard error has it.
void ShowBox(const char* message) {
    QString text = ToQString(message).trimmed();
    if (const char* explanation = platform::FatalExplanation(); *explanation) {
        text = ToQString(explanation) + QStringLiteral("\n\n") + text;
    }
    QMessageBox box(QMessageBox::Critical, ToQString(gCaption), text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

// Before the program has an application object: a child process makes one for the box
// (its own standard error silenced) and the parent waits for the box to be closed.
void ShowInChildProcess(const char* message) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return;
    }
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
        }
        EnsureApplication();
        ShowBox(message);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void ShowFatal(const char* message) {
    if (QCoreApplication::instance()) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
            QGuiApplication::platformName() != QLatin1String("minimal")) {
            ShowBox(message);
        }
        return;
    }
    if (DisplayNamed()) {
        ShowInChildProcess(message);
    }
}

}  // namespace

void InstallFatalMessageBox(const char* caption) {
    if (caption) {
        gCaption = caption;
    }
    platform::SetFatalMessageHook(ShowFatal);
}

}  // namespace platform::user
