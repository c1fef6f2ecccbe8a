// The file dialogs' size: the first time, wide enough to show every column of the file
// list whole once the folder is read; afterwards, the size the user last gave a dialog
// (kept beside Qt's own file-dialog settings, so it lasts from one run to the next).
#pragma once

class QFileDialog;

namespace platform::commdlg {

// Sizes `dialog` before it is shown (the size remembered, or the one its columns need)
// and remembers the size the user gives it when it closes. The dialog owns what this
// attaches to it.
void KeepDialogSize(QFileDialog& dialog);

}  // namespace platform::commdlg
