// The file dialog hook and the fixed-answer helper of tests.
#include "platform/commdlg/hooks.h"

#include <QFileDialog>
#include <utility>

#include "platform/commdlg/hooks_internal.h"
#include "platform/win/user/qtbridge.h"

namespace platform::commdlg {

FileDialogHook& CurrentHook() {
    static FileDialogHook hook;
    return hook;
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    return std::exchange(CurrentHook(), std::move(hook));
}

FileDialogAnswerer::FileDialogAnswerer(std::string path) : path_(std::move(path)) {
    previous_ = SetFileDialogHook([this](QFileDialog& dialog) {
        titles_.push_back(platform::user::FromQString(dialog.windowTitle()));
        if (path_.empty()) {
            dialog.reject();
            return;
        }
        dialog.selectFile(platform::user::ToQString(path_.c_str()));
        static_cast<QDialog&>(dialog).accept();  // public in QDialog, virtual: the checks run
    });
}

FileDialogAnswerer::~FileDialogAnswerer() {
    SetFileDialogHook(std::move(previous_));
}

}  // namespace platform::commdlg
