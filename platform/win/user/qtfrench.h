// Qt's own texts in French (its file dialogs' columns, the edit context menus, its
// standard buttons): the program speaks French whatever the user's locale.
#pragma once

namespace platform::user {

// Installs Qt's French translations (qtbase_fr.qm, Debian's qt6-translations-l10n) in the
// application object and makes French Qt's default locale; once per application, which
// must exist. False when the file is not
// there: Qt's texts then stay in English and nothing else changes.
bool LoadQtTranslations();

}  // namespace platform::user
