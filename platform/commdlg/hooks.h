// Hooks for tests: a file dialog hook gets each file dialog once it shows, to fill it in
// and accept or reject it as a user would; FileDialogAnswerer does that for a fixed answer.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QFileDialog;

namespace platform::commdlg {

using FileDialogHook = std::function<void(QFileDialog&)>;

// Installs `hook` (an empty one removes it); returns the one it replaces.
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// For its lifetime, answers every file dialog: chooses `path` (CP1252), or cancels when it
// is empty, and keeps each dialog's title.
class FileDialogAnswerer {
  public:
    explicit FileDialogAnswerer(std::string path);
    ~FileDialogAnswerer();
    FileDialogAnswerer(const FileDialogAnswerer&) = delete;
    FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;

    const std::vector<std::string>& Titles() const { return titles_; }

  private:
    std::string path_;
    std::vector<std::string> titles_;
    FileDialogHook previous_;
};

}  // namespace platform::commdlg
