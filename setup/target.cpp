// Safe writes into the installation directory (see target.h).
#include "setup/target.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/win/kernel/file.h"
#include "platform/win/kernel/fileinfo.h"
#include "platform/win/kernel/findfile.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/sysname.h"
#include "setup/setup.h"

namespace {

void ErrorWithName(const char* format, const std::string& name) {
    char text[_MAX_PATH + 200];
    std::snprintf(text, sizeof text, format, name.c_str());
    Error(text);
}

// A group of this user alone (the private group many systems give each user): its write
// permission opens the folder to no one else.
bool IsPrivateGroup(gid_t group) {
    if (group != ::getegid()) {
        return false;
    }
    struct group entry;
    struct group* found = nullptr;
    char buffer[4096];
    return ::getgrgid_r(group, &entry, buffer, sizeof buffer, &found) == 0 &&
           (found == nullptr || found->gr_mem[0] == nullptr);
}

// Whether another user can add, remove or rename names in the folder. The sticky bit
// keeps each user to their own names.
bool WritableByOthers(const struct stat& info) {
    if ((info.st_mode & S_ISVTX) != 0) {
        return false;
    }
    return (info.st_mode & S_IWOTH) != 0 || ((info.st_mode & S_IWGRP) != 0 && !IsPrivateGroup(info.st_gid));
}

// Reports why `info` (of `path`) cannot hold the installation; TRUE when it can.
BOOL Acceptable(const struct stat& info, const std::string& path) {
    if (!S_ISDIR(info.st_mode)) {
        ErrorWithName("Répertoire %s refusé : ce n'est pas un répertoire.", path);
        return FALSE;
    }
    // Another user could replace the installed programs, or plant links among them.
    if (info.st_uid != ::geteuid()) {
        ErrorWithName("Répertoire %s refusé : il appartient à un autre utilisateur.", path);
        return FALSE;
    }
    if (WritableByOthers(info)) {
        ErrorWithName("Répertoire %s refusé : d'autres utilisateurs peuvent y écrire.", path);
        return FALSE;
    }
    return TRUE;
}

// The folders above the installation directory, as typed and as they really are: one that
// another user can change could swap the directory, or a link on the way to it, for
// another. Each must belong to this user or to root and be closed to others.
BOOL AcceptableParents(const std::string& directory) {
    std::string real;
    const bool resolved = platform::RealPathName(directory.c_str(), &real);
    for (const std::string& path : {directory, resolved ? real : directory}) {
        for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
             slash = path.rfind('/', slash - 1)) {
            const std::string parent = path.substr(0, slash);
            struct stat info;
            if (!platform::StatName(parent.c_str(), &info, true)) {
                continue;
            }
            char text[2 * _MAX_PATH + 200];
            const char* why = info.st_uid != 0 && info.st_uid != ::geteuid()
                                  ? "appartient à un autre utilisateur"
                              : WritableByOthers(info) ? "est ouvert à d'autres utilisateurs"
                                                       : nullptr;
            if (why != nullptr) {
                std::snprintf(text, sizeof text, "Répertoire %s refusé : %s %s.", directory.c_str(),
                              parent.c_str(), why);
                Error(text);
                return FALSE;
            }
        }
    }
    return TRUE;
}

// Removes the temporary files a killed setup left in `folder` (only this user's own: in a
// shared folder with the sticky bit others may have files of that name).
void RemoveLeftovers(const std::string& folder) {
    WIN32_FIND_DATA found;
    const HANDLE find = FindFirstFile((folder + "/.setup-??????").c_str(), &found);
    if (find == INVALID_FIND_HANDLE) {
        return;
    }
    do {
        const std::string path = folder + "/" + found.cFileName;
        struct stat info;
        if (platform::StatName(path.c_str(), &info, false) && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            DeleteFile(path.c_str());
        }
    } while (FindNextFile(find, &found));
    FindClose(find);
}

// Makes `folder` a real folder: a link in its place is removed first.
BOOL MakeFolder(const std::string& folder) {
    struct stat info;
    if (platform::StatName(folder.c_str(), &info, false) && S_ISLNK(info.st_mode)) {
        DeleteFile(folder.c_str());
    }
    _mkdir(folder.c_str());
    if (!platform::StatName(folder.c_str(), &info, false)) {
        return TRUE;  // reported when its file cannot be created
    }
    if (!Acceptable(info, folder)) {
        return FALSE;
    }
    RemoveLeftovers(folder);
    return TRUE;
}

}  // namespace

BOOL CheckTargetDirectory(const char* directory) {
    std::string path = directory;
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
    }
    struct stat info;
    if (!platform::StatName(path.c_str(), &info, true)) {
        return TRUE;
    }
    if (!Acceptable(info, path) || !AcceptableParents(path)) {
        return FALSE;
    }
    RemoveLeftovers(path);
    return TRUE;
}

BOOL MakeFolders(const char* name) {
    const std::string path = platform::NormalizePath(name);
    const std::string root = std::string(szToDrive) + szToDir;
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (!MakeFolder(root + path.substr(0, slash))) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL IsWholeFile(const std::string& target, std::uint64_t length) {
    struct stat info;
    return platform::StatName(target.c_str(), &info, false) && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_size) == length;
}

void ReportWriteFailure(const char* what, const std::string& target, int error) {
    char text[2 * _MAX_PATH + 200];
    if (error == ENOSPC || error == EDQUOT) {
        char mount[_MAX_PATH] = "/";
        GetMountPoint(target.c_str(), mount, sizeof mount);
        std::snprintf(text, sizeof text, "%s :\r\ndisque plein sur %s.", what, mount);
    } else {
        std::snprintf(text, sizeof text, "%s :\r\n%s n'a pu être écrit.", what, target.c_str());
    }
    Error(text);
}

PendingFile::PendingFile(const std::string& target) : target_(target) {
    const std::size_t slash = target.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    handle_ = platform::CreateUniqueFile(folder.c_str(), "setup", &temporary_);
    error_ = handle_ == HFILE_ERROR ? errno : 0;
}

PendingFile::~PendingFile() {
    if (handle_ != HFILE_ERROR) {
        _lclose(handle_);
    }
    if (!temporary_.empty()) {
        DeleteFile(temporary_.c_str());
    }
}

BOOL PendingFile::Commit(HFILE attributesFrom) {
    if (handle_ == HFILE_ERROR) {
        return FALSE;
    }
    bool ok = true;
    struct stat info;
    if (attributesFrom != HFILE_ERROR && ::fstat(attributesFrom, &info) == 0) {
        FILETIME access;
        FILETIME write;
        const mode_t mode = info.st_mode & 0777 & ~static_cast<mode_t>(platform::CurrentUmask());
        ok = GetFileTime(attributesFrom, nullptr, &access, &write) &&
             SetFileTime(handle_, nullptr, &access, &write);
        ok = ::fchmod(handle_, mode) == 0 && ok;
    }
    ok = ::fsync(handle_) == 0 && ok;
    error_ = ok ? 0 : errno;
    ok = _lclose(handle_) == 0 && ok;
    handle_ = HFILE_ERROR;
    if (ok && MoveFileEx(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        temporary_.clear();
        return TRUE;
    }
    error_ = error_ != 0 ? error_ : errno;
    return FALSE;
}
