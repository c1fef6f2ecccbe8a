// Directory listings (see findfile.h) on opendir / readdir, matched in CP1252.
#include "platform/win/kernel/findfile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/kernel/sysname.h"

namespace {

struct Listing {
    DIR* dir;
    std::string directory;  // system name, with its final "/"
    std::string pattern;    // the program's (CP1252), matched against the names as they come back
};

std::mutex gLock;
std::map<HANDLE, Listing> gListings;
HANDLE gNext = 1;

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kEpochDifference = 116444736000000000ull;

void Describe(const std::string& path, const std::string& name, WIN32_FIND_DATA* found) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    DWORD attributes = 0;
    attributes |= S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    attributes |= S_ISLNK(info.st_mode) ? FILE_ATTRIBUTE_REPARSE_POINT : 0;
    attributes |= (info.st_mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : 0;
    attributes |= name[0] == '.' ? FILE_ATTRIBUTE_HIDDEN : 0;
    found->dwFileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    const std::uint64_t ticks = kEpochDifference +
                                static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 10000000ull +
                                static_cast<std::uint64_t>(info.st_mtim.tv_nsec) / 100;
    found->ftLastWriteTime = FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const auto size = static_cast<std::uint64_t>(info.st_size);
    found->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    found->nFileSizeLow = static_cast<DWORD>(size);
}

// Whether the CP1252 `name` matches `pattern`: "*" stands for any run of characters, "?"
// for one (a CP1252 character is one byte, whatever its UTF-8 length), any other character
// for itself ("[" included, as in the platform's patterns).
bool Matches(const char* pattern, const char* name) {
    const char* star = nullptr;  // the last "*" seen, and where its run would end
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern != '\0' && (*pattern == '?' || *pattern == *name)) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') {
        ++pattern;
    }
    return *pattern == '\0';
}

// The next entry of `listing` that CP1252 can spell and that matches.
bool Next(Listing& listing, WIN32_FIND_DATA* found) {
    while (const dirent* entry = ::readdir(listing.dir)) {
        std::string name;
        if (!platform::ProgramName(entry->d_name, &name) || name.size() >= sizeof found->cFileName ||
            !Matches(listing.pattern.c_str(), name.c_str())) {
            continue;
        }
        Describe(listing.directory + entry->d_name, entry->d_name, found);
        std::memcpy(found->cFileName, name.c_str(), name.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* found) {
    if (pattern == nullptr || found == nullptr) {
        return INVALID_FIND_HANDLE;
    }
    const std::string path = pattern;
    const std::size_t slash = path.find_last_of("/\\");
    Listing listing;
    listing.directory =
        slash == std::string::npos ? std::string() : platform::SystemName(path.substr(0, slash + 1));
    listing.pattern = path.substr(slash == std::string::npos ? 0 : slash + 1);
    listing.dir = ::opendir(listing.directory.empty() ? "." : listing.directory.c_str());
    if (listing.dir == nullptr) {
        return INVALID_FIND_HANDLE;
    }
    if (!Next(listing, found)) {
        ::closedir(listing.dir);
        return INVALID_FIND_HANDLE;
    }
    std::lock_guard<std::mutex> guard(gLock);
    while (gNext == INVALID_FIND_HANDLE || gListings.count(gNext) != 0) {
        ++gNext;
    }
    const HANDLE handle = gNext++;
    gListings.emplace(handle, listing);
    return handle;
}

BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* found) {
    std::lock_guard<std::mutex> guard(gLock);
    const auto it = gListings.find(find);
    return it != gListings.end() && found != nullptr && Next(it->second, found) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE find) {
    std::lock_guard<std::mutex> guard(gLock);
    const auto it = gListings.find(find);
    if (it == gListings.end()) {
        return FALSE;
    }
    ::closedir(it->second.dir);
    gListings.erase(it);
    return TRUE;
}
