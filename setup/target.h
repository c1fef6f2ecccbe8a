// How the installer writes into the installation directory. Every file goes to a temporary
// name in its own folder and is renamed over its final name once whole: a link at the final
// name is replaced, never followed; a failed or killed copy leaves the old file as it was.
// Folders are real folders of this user that no one else can write into.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/kernel/windef.h"

// Whether `directory` (CP1252, links followed) may receive the installation's files: a
// directory of this user that no other user can write into (the sticky bit aside; a group
// of this user alone does not count), below folders of this user or root closed to others
// in the same way, and reached only through links of this user or root (the folders that
// hold them count among those above), no access list letting others write either. When
// it may not, the reason is reported through Error, naming it, and FALSE returned. One
// that does not exist passes: creating files in it fails later. In one that may, the
// temporary files a killed setup left behind are removed (not those a running setup holds).
BOOL CheckTargetDirectory(const char* directory);

// The part of CheckTargetDirectory about the folders above `directory` and the links on the
// way, for a directory that may not exist yet: checked before any of it is made, so that
// no folder is made where another user could choose.
BOOL CheckTargetParents(const char* directory);

// Makes the folders of `name` (such as "aide/images/x.png") below the installation
// directory. A link in a folder's place is replaced by a real folder; a folder that fails
// CheckTargetDirectory is reported and FALSE returned.
BOOL MakeFolders(const char* name);

// TRUE when `target` is a regular file (not a link) of exactly `length` bytes.
BOOL IsWholeFile(const std::string& target, std::uint64_t length);

// Reports a failed write of `target` through Error after `what` (the message's start): a
// full disk names the mount point, another failure the file.
void ReportWriteFailure(const char* what, const std::string& target, int error);

// A file written under a temporary name beside `target`, locked (flock) until it is renamed
// into place, so that a setup running at the same time never takes it for a leftover.
class PendingFile {
  public:
    explicit PendingFile(const std::string& target);
    ~PendingFile();  // removes the temporary file unless Commit succeeded
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The temporary file's handle; HFILE_ERROR when it could not be made (errno kept in
    // error()).
    HFILE Handle() const { return handle_; }
    int error() const { return error_; }

    // Gives the file the mode of `attributesFrom` (an open file) masked by the umask and
    // without set-id bits, and its times (HFILE_ERROR: leaves both as they are, as after
    // LZCopy); closes it and renames it over the target. FALSE on failure (error() says
    // why), the target then unchanged.
    BOOL Commit(HFILE attributesFrom);

  private:
    std::string target_;
    std::string temporary_;
    HFILE handle_;
    int error_ = 0;
};
