// The file side of the installation: directory, free space, the copies and the
// decompression of the files listed in "FILES".
#include "setup/steps.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/lzexpand/lzexpand.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/fileinfo.h"
#include "platform/win/kernel/globalmem.h"
#include "platform/win/kernel/lstring.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/kernel/sysname.h"
#include "setup/setup.h"
#include "setup/target.h"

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

// Installing into the distribution's own folder: creating the target would empty the source.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first;
    struct stat second;
    return platform::StatName(a.c_str(), &first, true) && platform::StatName(b.c_str(), &second, true) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Characters the installation directory cannot hold: the program manager's command
// delimiters that quoting cannot carry, "=" (a desktop entry's program path may not hold
// one), wildcards (also what the window layer puts for a character CP1252 lacks), control
// characters and the bytes CP1252 leaves undefined.
bool IsDirectoryText(const std::string& path) {
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
            byte == 0x9D || std::strchr("[]\"=?*", c) != nullptr) {
            return false;
        }
    }
    return true;
}

// "~" stands for the user's home, as a shell would read it. FALSE when the home is
// needed and CP1252 cannot spell it.
bool ExpandHome(std::string& path) {
    if (path != "~" && path.rfind("~/", 0) != 0 && path.rfind("~\\", 0) != 0) {
        return true;
    }
    const char* home = std::getenv("HOME");
    std::string spelt;
    if (home == nullptr || home[0] != '/' || !platform::ProgramName(home, &spelt)) {
        return false;
    }
    path = spelt + "/" + path.substr(path.size() > 1 ? 2 : 1);
    return true;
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

enum class CopyResult { kDone, kReadFailed, kWriteFailed };

// Copies the rest of `source` into `target`; on a failure errno says why.
CopyResult CopyContents(HFILE source, HFILE target, char* buffer) {
    for (;;) {
        const UINT got = _lread(source, buffer, kCopyBufferSize);
        if (got == static_cast<UINT>(HFILE_ERROR)) {
            return CopyResult::kReadFailed;
        }
        if (got > 0 && _lwrite(target, buffer, got) != got) {
            return CopyResult::kWriteFailed;
        }
        if (got < kCopyBufferSize) {
            return CopyResult::kDone;
        }
    }
}

// A target that cannot be made: a full disk (no space or no inode left) is said as such,
// any other cause gives the plain message.
void ReportCreateFailure(const char* what, const std::string& target, int error) {
    if (error == ENOSPC || error == EDQUOT) {
        ReportWriteFailure(what, target, error);
    } else {
        Error(what);
    }
}

std::uint64_t FileLength(HFILE file) {
    struct stat info;
    return ::fstat(file, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

}  // namespace

std::string TargetPath(const char* name) {
    return std::string(szToDrive) + szToDir + platform::NormalizePath(name);
}

std::string SourcePath(const char* name) {
    return std::string(szFromDrive) + szFromDir + platform::NormalizePath(name);
}

std::string InstalledName(const char* name, const char* expanded) {
    const std::string path = platform::NormalizePath(name);
    const std::size_t slash = path.rfind('/');
    char fname[_MAX_FNAME];
    char ext[_MAX_EXT];
    _splitpath(expanded, nullptr, nullptr, fname, ext);
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + fname + ext;
}

InstallSteps::~InstallSteps() = default;

BOOL InstallSteps::RunSteps() {
    return CheckPathGiven() && CheckDescription() && CheckDiskSpace() && MakeDirectory() && CopyFiles() &&
           InitiateDDE() && CreateGroup() && CreateItems() && TerminateDDE();
}

BOOL InstallSteps::CheckPathGiven() {
    char typed[kDirectoryFieldLength + 1] = {};
    GetDirectoryText(typed, sizeof typed);
    std::string path = typed;
    const bool spelt = ExpandHome(path);
    if (path.empty() || (path.back() != '/' && path.back() != '\\')) {
        path += '/';
    }
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    // Refused here, before anything is made, rather than by the program manager after the
    // files are copied.
    if (!spelt || !IsDirectoryText(path) ||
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
    // Every missing level is made, once the folders and links on the way are known to be
    // safe; one that exists already or cannot be made is not reported (the copy fails then).
    std::string path = TargetPath("");
    if (!CheckTargetParents(path.c_str())) {
        return 0;
    }
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        _mkdir(path.substr(0, slash).c_str());
    }
    // One that others could write into is refused before a file goes there.
    return CheckTargetDirectory(path.c_str());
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
    if (SameFile(source, target)) {
        return 1;
    }
    const HFILE in = _lopen(source.c_str(), OF_READ);
    if (in == HFILE_ERROR) {
        Error("Erreur Ouverture Fichier en entrée");
        return 0;
    }
    // A file kept because it must not be overwritten is kept only when whole: a copy cut
    // short by an older setup is replaced.
    if (!lstrichr(overwrite, 'Y') && IsWholeFile(target, FileLength(in))) {
        _lclose(in);
        return 1;
    }
    const BOOL done = MakeFolders(name) && CopyThrough(in, target);
    _lclose(in);
    return done;
}

BOOL InstallSteps::CopyThrough(HFILE in, const std::string& target) {
    PendingFile out(target);
    if (out.Handle() == HFILE_ERROR) {
        ReportCreateFailure("Erreur Ouverture Fichier en sortie", target, out.error());
        return 0;
    }
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBufferSize]);
    if (!buffer) {
        Error("Mémoire insuffisante");
        return 0;
    }
    const CopyResult copied = CopyContents(in, out.Handle(), buffer.get());
    if (copied == CopyResult::kReadFailed) {
        Error("Erreur Lecture Fichier en entrée");
        return 0;
    }
    if (copied == CopyResult::kWriteFailed || !out.Commit(in)) {
        ReportWriteFailure("Erreur Ecriture Fichier en sortie", target,
                           copied == CopyResult::kWriteFailed ? errno : out.error());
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
    const std::string installed = InstalledName(name, expanded.c_str());
    const std::string target = TargetPath(installed.c_str());
    OFSTRUCT info;
    const HFILE in = LZOpenFile(source.c_str(), &info, OF_READ);
    if (in < 0) {
        Error("Echec ouverture fichier LZE");
        return 0;
    }
    const LONG length = LZSeek(in, 0, 2);
    if (!lstrichr(overwrite, 'Y') && length >= 0 && IsWholeFile(target, static_cast<std::uint64_t>(length))) {
        LZClose(in);
        return 1;
    }
    const BOOL done = MakeFolders(installed.c_str()) && ExpandThrough(in, source, target);
    LZClose(in);
    return done;
}

BOOL InstallSteps::ExpandThrough(HFILE in, const std::string& source, const std::string& target) {
    PendingFile out(target);
    if (out.Handle() == HFILE_ERROR) {
        ReportCreateFailure("Echec création fichier LZE", target, out.error());
        return 0;
    }
    const LONG written = LZCopy(in, out.Handle());
    const int error = errno;
    const std::string what = "Echec décompression fichier " + source;
    if (written == LZERROR_GLOBALLOC) {
        Error("Mémoire insuffisante");
        return 0;
    }
    if (written == LZERROR_WRITE || (written >= 0 && !out.Commit(HFILE_ERROR))) {
        ReportWriteFailure(what.c_str(), target, written == LZERROR_WRITE ? error : out.error());
        return 0;
    }
    if (written < 0) {
        ErrorWithName("Echec décompression fichier %s :\r\nfichier tronqué ou endommagé.", source.c_str());
        return 0;
    }
    return 1;
}
