// The file dialog: filters, start directory and name, the Help button, and the checks of
// the chosen name (wildcards, default extension, existence, replacement, CP1252).
#include "platform/commdlg/file_dialog.h"

#include "platform/commdlg/dialog_size.h"
#include "platform/commdlg/french_columns.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPushButton>

#include "platform/win/user/qtbridge.h"
#include "platform/win/user/windlg.h"

namespace platform::commdlg {
namespace {

using platform::user::FromQString;
using platform::user::ToQString;

QString Normalised(const char* path) {
    QString p = ToQString(path ? path : "");
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

bool HasWildcards(const QString& text) {
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

}  // namespace

QIcon ExtensionIconProvider::icon(const QFileInfo& info) const {
    return QFileIconProvider::icon(info.isDir() ? Folder : File);
}

QString ExtensionIconProvider::type(const QFileInfo& info) const {
    if (info.isDir()) {
        return QString::fromUtf8("Dossier");
    }
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}

FileDialog::FileDialog(OPENFILENAME& ofn, bool save) : ofn_(ofn), save_(save) {
    setOption(QFileDialog::DontUseNativeDialog);
    // One provider for every dialog, kept to the end: the dialog's model may still ask it
    // while the dialog is torn down.
    static ExtensionIconProvider* const icons = new ExtensionIconProvider;
    setIconProvider(icons);
    setOption(QFileDialog::DontConfirmOverwrite);  // asked below, with OFN_OVERWRITEPROMPT only
    setOption(QFileDialog::HideNameFilterDetails);
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setWindowTitle(ofn.lpstrTitle ? ToQString(ofn.lpstrTitle)
                                  : QString::fromUtf8(save ? "Enregistrer sous" : "Ouvrir"));
    // The program speaks French; Qt's own labels would not, without its translations.
    setLabelText(QFileDialog::LookIn, QString::fromUtf8("Regarder dans :"));
    setLabelText(QFileDialog::FileName, QString::fromUtf8("Nom de fichier :"));
    setLabelText(QFileDialog::FileType, QString::fromUtf8("Type de fichier :"));
    setLabelText(QFileDialog::Accept, QString::fromUtf8(save ? "&Enregistrer" : "&Ouvrir"));
    setLabelText(QFileDialog::Reject, QString::fromUtf8("Annuler"));
    SetUpFilters();
    SetUpStart();
    if (ofn.Flags & OFN_SHOWHELP) {
        AddHelpButton();
    }
    ShowColumnsInFrench(*this);
    KeepDialogSize(*this);
}

// "Text Files (*.txt)\0*.txt\0" pairs become Qt filters "Text Files (*.txt) (*.txt)",
// whose last parentheses Qt reads the patterns from and hides.
void FileDialog::SetUpFilters() {
    for (const char* p = ofn_.lpstrFilter; p && *p;) {
        const QString description = ToQString(p);
        p += std::strlen(p) + 1;
        QString patterns = ToQString(p);
        p += std::strlen(p) + 1;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters_ << QStringLiteral("%1 (%2)").arg(description, patterns.simplified());
    }
    if (filters_.isEmpty()) {
        return;
    }
    setNameFilters(filters_);
    const int index = ofn_.nFilterIndex >= 1 && ofn_.nFilterIndex <= static_cast<DWORD>(filters_.size())
                          ? static_cast<int>(ofn_.nFilterIndex) - 1
                          : 0;
    selectNameFilter(filters_[index]);
}

void FileDialog::SetUpStart() {
    const QString file = Normalised(ofn_.lpstrFile);
    QString dir = Normalised(ofn_.lpstrInitialDir);
    if (dir.isEmpty() && file.contains(QLatin1Char('/'))) {
        dir = QFileInfo(file).path();
    }
    setDirectory(dir.isEmpty() ? QDir::currentPath() : dir);
    if (!file.isEmpty() && !HasWildcards(file)) {
        selectFile(QFileInfo(file).fileName());
    }
}

void FileDialog::AddHelpButton() {
    auto* box = findChild<QDialogButtonBox*>();
    if (!box) {
        return;
    }
    QPushButton* help = box->addButton(QStringLiteral("&Aide"), QDialogButtonBox::HelpRole);
    connect(help, &QPushButton::clicked, this, [this] {
        if (ofn_.hwndOwner) {
            SendMessage(ofn_.hwndOwner, RegisterWindowMessage(HELPMSGSTRING), 0,
                        reinterpret_cast<LPARAM>(&ofn_));
        }
    });
}

int FileDialog::ChosenFilterIndex() const {
    const int i = static_cast<int>(filters_.indexOf(selectedNameFilter()));
    return i < 0 ? 1 : i + 1;
}

// A default extension with wildcards ("*") would make the name a pattern; it is not added.
QString FileDialog::WithDefaultExtension(const QString& path) const {
    const QString ext = ToQString(ofn_.lpstrDefExt ? ofn_.lpstrDefExt : "");
    const QString name = QFileInfo(path).fileName();
    if (ext.isEmpty() || HasWildcards(ext) || name.contains(QLatin1Char('.'))) {
        return path;
    }
    return path + QLatin1Char('.') + ext;
}

bool FileDialog::Refuse(const QString& text, UINT type) const {
    const std::string bytes = FromQString(text);
    const std::string caption = FromQString(windowTitle());
    MessageBox(ofn_.hwndOwner, bytes.c_str(), caption.c_str(), type);
    return true;
}

bool FileDialog::Acceptable(const QString& path) const {
    const QFileInfo info(path);
    const DWORD flags = ofn_.Flags;
    // The programs spell names in CP1252: one it cannot spell would come back as another.
    const auto spelt = [](const QString& name) { return ToQString(FromQString(name).c_str()) == name; };
    if (!spelt(path)) {
        // The name, or the whole path when it is a folder on the way that CP1252 lacks.
        return !Refuse(QString::fromUtf8("%1\nNom de fichier incorrect.")
                           .arg(spelt(info.fileName()) ? path : info.fileName()));
    }
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !info.dir().exists()) {
        return !Refuse(
            QString::fromUtf8("%1\nChemin d'accès introuvable.\nVérifiez que le chemin d'accès est correct.")
                .arg(path));
    }
    if ((flags & OFN_FILEMUSTEXIST) && !info.exists()) {
        return !Refuse(
            QString::fromUtf8("%1\nFichier introuvable.\nVérifiez que le nom de fichier est correct.")
                .arg(info.fileName()));
    }
    if (save_ && (flags & OFN_OVERWRITEPROMPT) && info.exists()) {
        const std::string text =
            FromQString(QString::fromUtf8("%1 existe déjà.\nVoulez-vous le remplacer ?").arg(path));
        const std::string caption = FromQString(windowTitle());
        return MessageBox(ofn_.hwndOwner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) ==
               IDYES;
    }
    return true;
}

void FileDialog::accept() {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) {
        return;
    }
    const QString typed = files.first();
    const QFileInfo info(typed);
    if (info.isDir()) {
        QFileDialog::accept();  // opens the directory
        return;
    }
    if (HasWildcards(info.fileName())) {
        setNameFilter(info.fileName());  // a pattern typed as the name filters the list
        return;
    }
    const QString path = QDir::cleanPath(WithDefaultExtension(typed));
    if (!Acceptable(path)) {
        return;
    }
    chosen_ = path;
    QDialog::accept();
}

}  // namespace platform::commdlg
