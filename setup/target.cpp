// Safe writes into the installation directory (see target.h).
#include "setup/target.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/kernel/cp1252.h"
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

// Whether another user has `group` as their own (primary) group: such members are not
// listed in the group's entry.
bool IsPrimaryGroupOfOthers(gid_t group) {
    bool shared = false;
    ::setpwent();
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    while (!shared && ::getpwent_r(&entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        shared = found->pw_gid == group && found->pw_uid != ::geteuid();
    }
    ::endpwent();
    return shared;
}

// A group of this user alone (the private group many systems give each user): its write
// permission opens the folder to no one else. It lists no member, and is no other user's
// own group.
bool IsPrivateGroup(gid_t group) {
    if (group != ::getegid()) {
        return false;
    }
    struct group entry;
    struct group* found = nullptr;
    char buffer[4096];
    return ::getgrgid_r(group, &entry, buffer, sizeof buffer, &found) == 0 &&
           (found == nullptr || found->gr_mem[0] == nullptr) && !IsPrimaryGroupOfOthers(group);
}

// Whether the access list of the folder at the system name `path` lets a named user other
// than this one, or a named group that is not this user's private one, write. (With such a
// list the mode's group bits are its mask, which a named entry's write must pass too.)
bool AccessListLetsOthersWrite(const std::string& path, const struct stat& info) {
    constexpr std::uint16_t kUser = 0x02;
    constexpr std::uint16_t kGroup = 0x08;
    constexpr std::uint16_t kWrite = 0x02;
    if ((info.st_mode & S_IWGRP) == 0) {
        return false;  // the mask takes write from every named entry
    }
    unsigned char list[4096];
    const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", list, sizeof list);
    if (size < 0) {
        return errno == ERANGE;  // a list too long to read: count it as open
    }
    // A version word, then entries of a tag and a permission (16 bits each) and an id (32).
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        const auto tag = static_cast<std::uint16_t>(list[at] | list[at + 1] << 8);
        const auto permissions = static_cast<std::uint16_t>(list[at + 2] | list[at + 3] << 8);
        const std::uint32_t id = list[at + 4] | list[at + 5] << 8 | list[at + 6] << 16 |
                                 static_cast<std::uint32_t>(list[at + 7]) << 24;
        if ((permissions & kWrite) != 0 &&
            ((tag == kUser && id != ::geteuid()) || (tag == kGroup && !IsPrivateGroup(id)))) {
            return true;
        }
    }
    return false;
}

// Whether another user can add, remove or rename names in the folder at the system name
// `path`. The sticky bit keeps each user to their own names.
bool WritableByOthers(const std::string& path, const struct stat& info) {
    if ((info.st_mode & S_ISVTX) != 0) {
        return false;
    }
    return (info.st_mode & S_IWOTH) != 0 || ((info.st_mode & S_IWGRP) != 0 && !IsPrivateGroup(info.st_gid)) ||
           AccessListLetsOthersWrite(path, info);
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
    if (WritableByOthers(platform::SystemName(path), info)) {
        ErrorWithName("Répertoire %s refusé : d'autres utilisateurs peuvent y écrire.", path);
        return FALSE;
    }
    return TRUE;
}

// The parts of a system path between its slashes, empty ones left out.
std::deque<std::string> PathParts(const std::string& path) {
    std::deque<std::string> parts;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) {
            parts.push_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return parts;
}

std::string ParentFolder(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

// The folders the system looks names up in to reach the absolute system name `path`, in
// that order: those above it, and with every link followed as the system follows it, the
// folders that hold the links and those above what they lead to. `path` is not among them.
// The links followed, `path` itself when it is one, go to *links with their owners.
std::vector<std::string> FoldersOnTheWay(const std::string& path,
                                         std::vector<std::pair<std::string, uid_t>>* links) {
    constexpr int kMostLinks = 40;  // the system's own limit
    std::vector<std::string> folders;
    std::deque<std::string> rest = PathParts(path);
    std::string current = "/";
    int followed = 0;
    while (!rest.empty()) {
        const std::string part = rest.front();
        rest.pop_front();
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            current = ParentFolder(current);
            continue;
        }
        if (std::find(folders.begin(), folders.end(), current) == folders.end()) {
            folders.push_back(current);
        }
        const std::string next = current == "/" ? "/" + part : current + "/" + part;
        struct stat info;
        char link[4096];
        const ssize_t length =
            ::lstat(next.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && followed < kMostLinks
                ? ::readlink(next.c_str(), link, sizeof link)
                : -1;
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof link) {
            current = next;
            continue;
        }
        ++followed;
        links->emplace_back(next, info.st_uid);
        const std::string leadsTo(link, static_cast<std::size_t>(length));
        const std::deque<std::string> parts = PathParts(leadsTo);
        rest.insert(rest.begin(), parts.begin(), parts.end());
        if (leadsTo[0] == '/') {
            current = "/";
        }
    }
    return folders;
}

// The folders above the installation directory, as the system reaches it: one that
// another user can change could swap the directory, or a link on the way to it, for
// another. Each must belong to this user or to root and be closed to others. They are
// looked at under their system names: a real path CP1252 cannot spell is checked too, and
// named as near as CP1252 can.
BOOL AcceptableParents(const std::string& directory) {
    const std::string typed = platform::SystemName(directory);
    std::string absolute = typed;
    if (typed.empty() || typed[0] != '/') {
        const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
        absolute = std::string(cwd != nullptr ? cwd.get() : "/") + "/" + typed;
    }
    const auto refuse = [&](const std::string& name, const char* why) {
        char text[2 * _MAX_PATH + 200];
        std::snprintf(text, sizeof text, "Répertoire %s refusé : %s %s.", directory.c_str(),
                      platform::Utf8ToCp1252(name).c_str(), why);
        Error(text);
        return FALSE;
    };
    constexpr char kOtherOwner[] = "appartient à un autre utilisateur";
    std::vector<std::pair<std::string, uid_t>> links;
    for (const std::string& parent : FoldersOnTheWay(absolute, &links)) {
        struct stat info;
        if (::stat(parent.c_str(), &info) != 0) {
            continue;
        }
        if (info.st_uid != 0 && info.st_uid != ::geteuid()) {
            return refuse(parent, kOtherOwner);
        }
        if (WritableByOthers(parent, info)) {
            return refuse(parent, "est ouvert à d'autres utilisateurs");
        }
    }
    // A link is its owner's to point elsewhere, wherever it lies (in a shared folder with
    // the sticky bit, others own names too).
    for (const auto& [link, owner] : links) {
        if (owner != 0 && owner != ::geteuid()) {
            return refuse(link, kOtherOwner);
        }
    }
    return TRUE;
}

// Removes `path` when it is a temporary file of this user that no running setup holds:
// a PendingFile keeps its file locked until it is renamed into place, and the lock goes
// with the process however it ends.
void RemoveIfLeftOver(const std::string& path) {
    const int fd = ::open(platform::SystemName(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        DeleteFile(path.c_str());
    }
    ::close(fd);
}

// Removes the temporary files a killed setup left in `folder` (only this user's own: in a
// shared folder with the sticky bit others may have files of that name; and only those
// no other setup, installing at the same time, is writing).
void RemoveLeftovers(const std::string& folder) {
    WIN32_FIND_DATA found;
    const HANDLE find = FindFirstFile((folder + "/.setup-??????").c_str(), &found);
    if (find == INVALID_FIND_HANDLE) {
        return;
    }
    do {
        RemoveIfLeftOver(folder + "/" + found.cFileName);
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

BOOL CheckTargetParents(const char* directory) {
    std::string path = directory;
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
    }
    return AcceptableParents(path);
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
    // Held until the file has its final name: another setup starting in the same folder
    // takes only unlocked ones for what a killed setup left.
    if (handle_ != HFILE_ERROR) {
        ::flock(handle_, LOCK_EX | LOCK_NB);
    }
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
    // The lock stays on this duplicate until the rename: closing the file releases it.
    const int lock = ::dup(handle_);
    ok = _lclose(handle_) == 0 && ok;
    handle_ = HFILE_ERROR;
    const bool moved = ok && MoveFileEx(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING);
    error_ = moved ? 0 : error_ != 0 ? error_ : errno;
    if (lock >= 0) {
        ::close(lock);
    }
    if (moved) {
        temporary_.clear();
        return TRUE;
    }
    return FALSE;
}
