// The file side of the installation: directory, free space, the copies and the
// decompression of the files listed in "FILES".
#include "setup/steps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/lzexpand/lzexpand.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/lstring.h"
#include "platform/win/kernel/profile.h"
#include "setup/setup.h"

namespace {

constexpr DWORD kNameListSize = 10000;
constexpr UINT kCopyBufferSize = 50000;

// A zero-filled global block, locked while the object lives.
class WorkBlock {
  public:
    explicit WorkBlock(DWORD size) : handle_(GlobalAlloc(GHND, size)) {
        bytes_ = handle_ ? static_cast<char*>(GlobalLock(handle_)) : nullptr;
    }
    ~WorkBlock() {
        if (handle_) {
            GlobalUnlock(handle_);
            GlobalFree(handle_);
        }
    }
    WorkBlock(const WorkBlock&) = delete;
    WorkBlock& operator=(const WorkBlock&) = delete;
    char* get() const { return bytes_; }

  private:
    HGLOBAL handle_;
    char* bytes_;
};

std::string TargetPath(const char* name) {
    return std::string(szToDrive) + szToDir + platform::NormalizePath(name);
}

std::string SourcePath(const char* name) {
    return std::string(szFromDrive) + szFromDir + platform::NormalizePath(name);
}

// Makes the folders of a name such as "aide/images/x.png" inside the installation
// directory; one that cannot be made shows when the file is created.
void MakeFolders(const char* name) {
    const std::string path = platform::NormalizePath(name);
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        _mkdir(TargetPath(path.substr(0, slash).c_str()).c_str());
    }
}

// The folder part of a name, with its final "/" ("" for a plain name).
std::string FolderOf(const char* name) {
    const std::string path = platform::NormalizePath(name);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool Exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Installing into the distribution's own folder: creating the target would empty the source.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first;
    struct stat second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void ErrorWithName(const char* format, const char* name) {
    char text[640];
    std::snprintf(text, sizeof text, format, name);
    Error(text);
}

// The name list of a section: names ended by a zero, the list by an empty name.
int CountNames(const char* list) {
    int count = 0;
    for (const char* p = list; *p; p += std::strlen(p) + 1) {
        ++count;
    }
    return count;
}

// Copies the rest of `source` into `target`; FALSE on a read or write error.
bool CopyContents(HFILE source, HFILE target, char* buffer) {
    for (;;) {
        const UINT got = _lread(source, buffer, kCopyBufferSize);
        if (got == static_cast<UINT>(HFILE_ERROR)) {
            return false;
        }
        if (got > 0 && _lwrite(target, buffer, got) != got) {
            return false;
        }
        if (got < kCopyBufferSize) {
            return true;
        }
    }
}

// The target takes the source's date, time and permission bits (so a program stays
// executable).
void KeepAttributes(HFILE source, HFILE target) {
    FILETIME access;
    FILETIME write;
    if (GetFileTime(source, nullptr, &access, &write)) {
        SetFileTime(target, nullptr, &access, &write);
    }
    struct stat info;
    if (::fstat(source, &info) == 0) {
        ::fchmod(target, info.st_mode & 07777);
    }
}

}  // namespace

InstallSteps::~InstallSteps() = default;

BOOL InstallSteps::RunSteps() {
    return CheckPathGiven() && CheckDiskSpace() && MakeDirectory() && CopyFiles() && InitiateDDE() &&
           CreateGroup() && CreateItems() && TerminateDDE();
}

BOOL InstallSteps::CheckPathGiven() {
    char typed[kDirectoryFieldLength + 1] = {};
    GetDirectoryText(typed, sizeof typed);
    std::string path = typed;
    // "~" stands for the user's home, as a shell would read it.
    const char* home = std::getenv("HOME");
    if ((path == "~" || path.rfind("~/", 0) == 0 || path.rfind("~\\", 0) == 0) && home && home[0] == '/') {
        path = std::string(home) + "/" + path.substr(path.size() > 1 ? 2 : 1);
    }
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) {
        path += '/';
    }
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    // The program manager's commands name the directory unquoted, so it cannot hold their
    // separators: refused here rather than after the files are copied.
    if (path.find_first_of(",()[]\"") != std::string::npos ||
        _splitpath_s(path.c_str(), drive, sizeof drive, dir, sizeof dir, nullptr, 0, nullptr, 0) != 0 ||
        drive[0] == '\0' || dir[0] == '\0') {
        Error("Répertoire invalide.");
        return 0;
    }
    lstrcpy(szToDrive, drive);
    lstrcpy(szToDir, dir);
    return 1;
}

BOOL InstallSteps::QueryFreeSpace(const char* directory, std::uint64_t* available) {
    return GetDiskFreeSpaceEx(directory, available, nullptr, nullptr);
}

BOOL InstallSteps::CheckDiskSpace() {
    char text[40];
    GetPrivateProfileString("Application", "SizeNeeded", "", text, sizeof text, szIniFile);
    const std::uint64_t needed = ParseByteCount(text);
    if (needed == 0) {
        Error("Besoin en espace disque non renseigné - Setup ne peut être executé.");
        return 0;
    }
    const std::string target = TargetPath("");
    std::uint64_t available = 0;
    if (!QueryFreeSpace(target.c_str(), &available)) {
        Error("Espace disque restant n'a pu être déterminé");
        return 0;
    }
    if (available < needed) {
        char mount[_MAX_PATH] = "/";
        GetMountPoint(target.c_str(), mount, sizeof mount);
        char message[_MAX_PATH + 120];
        std::snprintf(message, sizeof message,
                      "%llu octets nécessaires, %llu octets disponible seulement sur disque %s\n",
                      static_cast<unsigned long long>(needed), static_cast<unsigned long long>(available),
                      mount);
        Error(message);
        return 0;
    }
    return 1;
}

BOOL InstallSteps::MakeDirectory() {
    // Every missing level is made; one that exists already or cannot be made is not
    // reported (the copy fails then).
    std::string path = TargetPath("");
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        _mkdir(path.substr(0, slash).c_str());
    }
    return 1;
}

BOOL InstallSteps::CopyFiles() {
    WorkBlock names(kNameListSize);
    if (!names.get()) {
        Error("Mémoire insuffisante");
        return 0;
    }
    HourGlass(TRUE);
    GetPrivateProfileString("FILES", nullptr, "", names.get(), kNameListSize - 1, szIniFile);
    const int count = CountNames(names.get());
    if (count == 0) {
        HourGlass(FALSE);
        Error("Aucun fichier à installer dans SETUP.INI");
        return 0;
    }
    const BOOL status = OpenStatus();
    BOOL done = 0;
    int index = 1;
    for (const char* name = names.get(); *name; name += std::strlen(name) + 1, ++index) {
        done = CopyOneFile(name, index, count);
        if (!done) {
            break;
        }
    }
    if (status) {
        CloseStatus();
    }
    HourGlass(FALSE);
    return done;
}

BOOL InstallSteps::CopyOneFile(const char* name, int index, int count) {
    char text[300];
    std::snprintf(text, sizeof text, "%3.0d %% complet", index * 100 / count);
    SetStatusText(ID_PROGRESS, text);
    char value[254];
    GetPrivateProfileString("FILES", name, "", value, sizeof value, szIniFile);
    char description[80];
    char compressed[10];
    char overwrite[10];
    GetField(value, 0, description, sizeof description);
    GetField(value, 1, compressed, sizeof compressed);
    GetField(value, 2, overwrite, sizeof overwrite);
    std::snprintf(text, sizeof text, "Copie %s en cours ...", description);
    SetStatusText(ID_STATUSTEXT, text);
    if (!IsInstallName(name)) {
        ErrorWithName("Nom de fichier invalide dans SETUP.INI : %s", name);
        return 0;
    }
    return lstrichr(compressed, 'Y') ? UnCompress(name, overwrite) : Copy(name, overwrite);
}

BOOL InstallSteps::Copy(const char* name, const char* overwrite) {
    const std::string source = SourcePath(name);
    const std::string target = TargetPath(name);
    if ((!lstrichr(overwrite, 'Y') && Exists(target)) || SameFile(source, target)) {
        return 1;
    }
    const HFILE in = _lopen(source.c_str(), OF_READ);
    if (in == HFILE_ERROR) {
        Error("Erreur Ouverture Fichier en entrée");
        return 0;
    }
    MakeFolders(name);
    const HFILE out = _lcreat(target.c_str(), 0);
    if (out == HFILE_ERROR) {
        _lclose(in);
        Error("Erreur Ouverture Fichier en sortie");
        return 0;
    }
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBufferSize]);
    const bool copied = buffer && CopyContents(in, out, buffer.get());
    if (copied) {
        KeepAttributes(in, out);
    }
    _lclose(in);
    _lclose(out);
    if (!copied) {
        // A cut copy must not stay: a later run without the overwrite flag would keep it.
        ::unlink(target.c_str());
        Error(buffer ? "Erreur Ecriture Fichier en sortie" : "Mémoire insuffisante");
        return 0;
    }
    return 1;
}

BOOL InstallSteps::UnCompress(const char* name, const char* overwrite) {
    const std::string source = SourcePath(name);
    std::string expanded(source.size() + 1, '\0');
    const INT named = GetExpandedName(source.c_str(), expanded.data());
    if (named == LZERROR_BADVALUE) {
        ErrorWithName("Nom de fichier invalide dans le fichier compressé %s", source.c_str());
        return 0;
    }
    if (named != TRUE) {
        ErrorWithName("Echec décompression fichier %s ...\r\nManquant ?", source.c_str());
        return 0;
    }
    char fname[_MAX_FNAME];
    char ext[_MAX_EXT];
    _splitpath(expanded.c_str(), nullptr, nullptr, fname, ext);
    const std::string installed = FolderOf(name) + fname + ext;
    const std::string target = TargetPath(installed.c_str());
    if (!lstrichr(overwrite, 'Y') && Exists(target)) {
        return 1;
    }
    OFSTRUCT info;
    const HFILE in = LZOpenFile(source.c_str(), &info, OF_READ);
    if (in < 0) {
        Error("Echec ouverture fichier LZE");
        return 0;
    }
    MakeFolders(installed.c_str());
    const HFILE out = LZOpenFile(target.c_str(), &info, OF_CREATE);
    if (out < 0) {
        LZClose(in);
        Error("Echec création fichier LZE");
        return 0;
    }
    const LONG written = LZCopy(in, out);
    LZClose(in);
    LZClose(out);
    if (written < 0) {
        ::unlink(target.c_str());
        ErrorWithName("Echec décompression fichier %s :\r\nfichier tronqué ou endommagé.", source.c_str());
        return 0;
    }
    return 1;
}
