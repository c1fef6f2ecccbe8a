// The file dialogs' size (dialog_size.h): columns fitted to what the folder holds, the
// dialog widened to show them while the user has not chosen a size of his own, and the
// user's size written to Qt's settings ("QtProject", group "FileDialog") when it closes.
#include "platform/commdlg/dialog_size.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace platform::commdlg {
namespace {

constexpr char kSizeKey[] = "FileDialog/bobinexSize";

QSettings Settings() {
    return QSettings(QSettings::UserScope, QStringLiteral("QtProject"));
}

QSize Available(const QWidget& widget) {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

// The width the texts of column `c` need (QTreeView keeps this measure protected).
int ContentWidth(const QTreeView& view, int c) {
    return static_cast<const QAbstractItemView&>(view).sizeHintForColumn(c);
}

// Watches the dialog: the size this code gave it, and whether the user changed it since.
class SizeKeeper : public QObject {
  public:
    explicit SizeKeeper(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        const QSize saved = Settings().value(kSizeKey).toSize();
        remembered_ = saved.isValid();
        if (remembered_) {
            Resize(saved.boundedTo(Available(dialog)));
        }
        if (auto* model = dialog.findChild<QFileSystemModel*>()) {
            // Once the folder's files are read, their texts can be measured.
            connect(model, &QFileSystemModel::directoryLoaded, this,
                    [this] { QTimer::singleShot(0, this, [this] { FitColumns(); }); });
        }
        connect(&dialog, &QDialog::finished, this, [this] { Remember(); });
    }

  private:
    void Resize(QSize size) {
        given_ = size;
        dialog_.resize(size);
    }

    // Every column as wide as its texts (the name column within reason); the dialog
    // widened to show them all while its size is still this code's choice.
    void FitColumns() {
        auto* view = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view || !view->model()) {
            return;
        }
        QHeaderView* header = view->header();
        const int columns = header->count();
        for (int c = 0; c < columns; ++c) {
            if (header->isSectionHidden(c)) {
                continue;
            }
            const int wanted = std::max(ContentWidth(*view, c), header->sectionSizeHint(c));
            const int limit = c == 0 ? Available(dialog_).width() / 2 : wanted;
            header->resizeSection(c, std::max(header->sectionSize(c), std::min(wanted, limit)));
        }
        if (!given_.isValid()) {
            given_ = dialog_.size();  // Qt's first size, before the user could change it
        }
        if (remembered_ || dialog_.size() != given_) {
            return;  // the user's size stands; the list scrolls sideways
        }
        const int missing = header->length() - view->viewport()->width();
        if (missing > 0) {
            const int width = std::min(dialog_.width() + missing, Available(dialog_).width());
            const int grown = width - dialog_.width();
            Resize(QSize(width, dialog_.height()));
            dialog_.move(std::max(0, dialog_.x() - grown / 2), dialog_.y());  // still centred where it was
        }
    }

    void Remember() {
        if (dialog_.size() != given_) {
            Settings().setValue(kSizeKey, dialog_.size());
        }
    }

    QFileDialog& dialog_;
    QSize given_;
    bool remembered_ = false;
};

}  // namespace

void KeepDialogSize(QFileDialog& dialog) {
    new SizeKeeper(dialog);
}

}  // namespace platform::commdlg
