// The Qt file dialog behind GetOpenFileName and GetSaveFileName: set up from an
// OPENFILENAME record, and checking the chosen name against its flags before it closes.
#pragma once

#include <QFileDialog>
#include <QFileIconProvider>
#include <QString>

#include "platform/commdlg/commdlg.h"

namespace platform::commdlg {

// Names files by their extension alone. Qt's own provider reads the start of each file it
// lists to tell its type, and a file that never answers a read (/proc/kmsg, a device) would
// freeze the dialog.
class ExtensionIconProvider : public QFileIconProvider {
  public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

class FileDialog : public QFileDialog {
  public:
    FileDialog(OPENFILENAME& ofn, bool save);

    // The full path the user chose (with the default extension added), once accepted.
    const QString& Chosen() const { return chosen_; }
    int ChosenFilterIndex() const;  // 1-based

    void accept() override;

  private:
    void SetUpFilters();
    void SetUpStart();
    void AddHelpButton();
    QString WithDefaultExtension(const QString& path) const;
    bool Refuse(const QString& text, UINT type = MB_OK | MB_ICONEXCLAMATION) const;  // always true
    bool Acceptable(const QString& path) const;

    OPENFILENAME& ofn_;
    bool save_;
    QStringList filters_;
    QString chosen_;
};

}  // namespace platform::commdlg
