// Qt's French translations (qtfrench.h), from Qt's own translations folder.
#include "platform/win/user/qtfrench.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::user {

bool LoadQtTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        return false;
    }
    // Qt's texts that follow the default locale (the file types' names) speak French too.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Owned by the application: it lives as long as the texts it translates.
    auto* translator = new QTranslator(app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace platform::user
