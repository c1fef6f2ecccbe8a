// WinHelp on our help viewer: a QTextBrowser window on the program's HTML help document
// (the folder aide/ beside the help file's name), opened at its index.
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/win/kernel/module.h"
#include "platform/win/user/qtdialogs.h"
#include "platform/win/user/user_internal.h"
#include "platform/win/user/windlg.h"

namespace platform::user {
namespace {

QPointer<QTextBrowser>& Viewer() {
    static QPointer<QTextBrowser> viewer;
    return viewer;
}

// The document the help file's name stands for: <its directory>/aide/index.html, its
// directory being the program's when the name has none (or a relative one).
QString HelpDocument(LPCSTR helpFile) {
    QString name = ToQString(helpFile ? helpFile : "");
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(name);
    QString dir = name.contains(QLatin1Char('/')) ? info.path() : QString();
    if (QDir::isRelativePath(dir) || dir.isEmpty()) {
        dir = QDir(QString::fromLocal8Bit(platform::ProgramDirectory())).filePath(dir);
    }
    return QDir::cleanPath(QDir(dir).filePath(QStringLiteral("aide/index.html")));
}

bool OpenAtIndex(LPCSTR helpFile) {
    const QString document = HelpDocument(helpFile);
    if (!QFileInfo(document).isFile()) {
        return false;
    }
    EnsureApplication();
    QPointer<QTextBrowser>& viewer = Viewer();
    if (!viewer) {
        viewer = new QTextBrowser;
        viewer->setOpenExternalLinks(true);
        viewer->resize(640, 480);
    }
    QUrl url = QUrl::fromLocalFile(document);
    url.setFragment(QStringLiteral("index"));
    if (viewer->source().adjusted(QUrl::RemoveFragment) != url.adjusted(QUrl::RemoveFragment)) {
        viewer->setSource(url);
    } else {
        viewer->scrollToAnchor(QStringLiteral("index"));
    }
    viewer->setWindowTitle(viewer->documentTitle().isEmpty() ? QStringLiteral("Aide")
                                                             : viewer->documentTitle());
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

}  // namespace

QTextBrowser* HelpViewer() {
    return Viewer().data();
}

}  // namespace platform::user

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD) {
    using namespace platform::user;
    switch (command) {
        case HELP_INDEX:
            return OpenAtIndex(helpFile) ? TRUE : FALSE;
        case HELP_QUIT:
            delete HelpViewer();
            return TRUE;
        default:
            return FALSE;
    }
}
