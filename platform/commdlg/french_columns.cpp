// French sizes and dates in the file list (french_columns.h), through an identity proxy
// that rewrites only those two columns' display texts.
#include "platform/commdlg/french_columns.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace platform::commdlg {
namespace {

// Cells other than the size and date texts go straight to the base class; for those two the proxy
// reads the raw byte count or time from the file model and formats it with one fixed French
// locale.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

class FrenchColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // The cast gives null for a source of another type, or for none, and the base class then
        // answers.
        if (role != Qt::DisplayRole || !files ||
            (index.column() != kSizeColumn && index.column() != kDateColumn)) {
            return QIdentityProxyModel::data(index, role);
        }
        // The file model understands only its own indexes, so the proxy's index is translated
        // first.
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn) {
            return files->isDir(source) ? QString() : french_.formattedDataSize(files->size(source));
        }
        return french_.toString(files->lastModified(source), QLocale::ShortFormat);
    }

  private:
    QLocale french_{QLocale::French, QLocale::France};
};

}  // namespace

void ShowColumnsInFrench(QFileDialog& dialog) {
    dialog.setProxyModel(new FrenchColumns(&dialog));
}

}  // namespace platform::commdlg
