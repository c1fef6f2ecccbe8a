// The LZ calls on libmspack: an LZ handle names an open SZDD source (its descriptor, its
// parsed header and a decompressor); LZCopy checks what libmspack produced against the
// header, since the format itself carries no checksum.
#include "platform/lzexpand/lzexpand.h"

#include "platform/lzexpand/fd_io.h"
#include "platform/lzexpand/mspack_io.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/sysname.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using lzexpand::DescriptorFile;
using lzexpand::OpenRegularFile;

constexpr off_t kLongestCopy = 0x7FFFFFFF;  // LZCopy reports the length in a LONG
constexpr UINT kShareModes = 0x0070;        // OF_SHARE_*: nothing to share on this platform

// An SZDD file opened for reading, with its header parsed by libmspack.
class LzSource {
  public:
    explicit LzSource(int fd) : fd_(fd), input_(DescriptorFile::Reader(fd)) {}
    ~LzSource() {
        if (header_ != nullptr) {
            decompressor_->close(decompressor_, header_);
        }
        if (decompressor_ != nullptr) {
            mspack_destroy_szdd_decompressor(decompressor_);
        }
        ::close(fd_);
    }
    LzSource(const LzSource&) = delete;
    LzSource& operator=(const LzSource&) = delete;

    // Reads the header. Returns 0, LZERROR_READ or LZERROR_GLOBALLOC.
    int Open() {
        mspack_system* system = lzexpand::DescriptorSystem();
        if (system == nullptr) {
            return LZERROR_UNKNOWNALG;
        }
        decompressor_ = mspack_create_szdd_decompressor(system);
        if (decompressor_ == nullptr) {
            return LZERROR_GLOBALLOC;
        }
        header_ = decompressor_->open(decompressor_, input_.AsName());
        if (header_ == nullptr) {
            return decompressor_->last_error(decompressor_) == MSPACK_ERR_NOMEMORY ? LZERROR_GLOBALLOC
                                                                                   : LZERROR_READ;
        }
        return 0;
    }

    unsigned char storedCharacter() const { return static_cast<unsigned char>(header_->missing_char); }
    off_t length() const { return header_->length; }
    LONG Seek(LONG offset, int origin);

    bool IsFile(const struct stat& other) const {
        struct stat info {};
        return ::fstat(fd_, &info) == 0 && info.st_dev == other.st_dev && info.st_ino == other.st_ino;
    }

    // Expands into `dest`. Returns the length or an LZERROR_* code.
    LONG CopyTo(int dest);

  private:
    int fd_;
    DescriptorFile input_;
    msszdd_decompressor* decompressor_ = nullptr;
    msszddd_header* header_ = nullptr;
    LONG position_ = 0;  // LZSeek's logical position in the expanded data
};

std::mutex g_tableLock;
std::vector<std::unique_ptr<LzSource>> g_sources;  // LZ handle = LZ_MIN_HANDLE + index

// `of` takes the program's (CP1252) spelling of the system name `path`.
void FillOfStruct(OFSTRUCT* of, const std::string& systemPath, int error) {
    if (of == nullptr) {
        return;
    }
    std::memset(of, 0, sizeof *of);
    of->cBytes = static_cast<BYTE>(sizeof *of);
    of->fFixedDisk = 1;
    of->nErrCode = static_cast<WORD>(error);
    std::string full = systemPath;
    if (!full.empty() && full[0] != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd) != nullptr) {
            full = std::string(cwd) + "/" + full;
        }
    }
    if (platform::ProgramName(full, &full)) {
        std::strncpy(of->szPathName, full.c_str(), sizeof of->szPathName - 1);
    }
}

bool CopyModeAndTimes(int source, int dest) {
    struct stat info {};
    if (::fstat(source, &info) != 0) {
        return false;
    }
    // Permission bits masked by the umask, as for any file we create; never set-id bits.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    const mode_t mode = info.st_mode & 0777 & ~static_cast<mode_t>(platform::CurrentUmask());
    return ::fchmod(dest, mode) == 0 && ::futimens(dest, times) == 0;
}

LONG LzSource::CopyTo(int dest) {
    if (header_->length < 0 || header_->length > kLongestCopy) {
        return LZERROR_BADVALUE;
    }
    const auto expected = static_cast<std::uint64_t>(header_->length);
    if (expected == 0) {
        // Nothing to expand. mscompress writes one stray literal after the header of an
        // empty file, which its own msexpand would wrongly put out.
        return CopyModeAndTimes(fd_, dest) ? 0 : LZERROR_WRITE;
    }
    DescriptorFile output = DescriptorFile::Writer(dest, expected);
    int status = decompressor_->extract(decompressor_, header_, output.AsName());
    bool flushed = output.Flush();
    if (output.overflowed() || input_.failed()) {
        return LZERROR_READ;  // more data than the header announces: corrupt
    }
    if (!flushed || output.failed() || status == MSPACK_ERR_WRITE) {
        errno = output.error() != 0 ? output.error() : EIO;
        return LZERROR_WRITE;
    }
    if (status == MSPACK_ERR_NOMEMORY) {
        return LZERROR_GLOBALLOC;
    }
    if (status != MSPACK_ERR_OK || output.written() != expected) {
        return LZERROR_READ;  // truncated: the data ended before the announced length
    }
    if (!CopyModeAndTimes(fd_, dest)) {
        return LZERROR_WRITE;
    }
    return static_cast<LONG>(expected);
}

LONG LzSource::Seek(LONG offset, int origin) {
    const long long base = origin == 1   ? position_
                           : origin == 2 ? static_cast<long long>(header_->length)
                                         : 0;
    const long long target = base + offset;
    if (origin < 0 || origin > 2 || target < 0 || target > kLongestCopy) {
        return LZERROR_BADVALUE;
    }
    position_ = static_cast<LONG>(target);
    return position_;
}

// Opens the system name `path` as an SZDD source. Returns 0 or an LZERROR_* code; *error
// gets errno (ENODEV for what is no regular file).
int OpenSource(const std::string& path, std::unique_ptr<LzSource>* source, int* error) {
    struct stat info {};
    const int fd = OpenRegularFile(path, &info);
    if (fd < 0) {
        *error = errno;
        return LZERROR_BADINHANDLE;
    }
    auto opened = std::make_unique<LzSource>(fd);
    int status = opened->Open();
    if (status == 0) {
        *source = std::move(opened);
    }
    return status;
}

LzSource* FindSource(HFILE handle) {
    if (handle < LZ_MIN_HANDLE) {
        return nullptr;
    }
    auto index = static_cast<std::size_t>(handle - LZ_MIN_HANDLE);
    return index < g_sources.size() ? g_sources[index].get() : nullptr;
}

// Whether `path` is a source open for reading: creating it would destroy what is read.
bool IsOpenSource(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    std::lock_guard<std::mutex> lock(g_tableLock);
    return std::any_of(g_sources.begin(), g_sources.end(), [&](const std::unique_ptr<LzSource>& source) {
        return source && source->IsFile(info);
    });
}

HFILE RegisterSource(std::unique_ptr<LzSource> source) {
    std::lock_guard<std::mutex> lock(g_tableLock);
    auto free = std::find(g_sources.begin(), g_sources.end(), nullptr);
    if (free == g_sources.end()) {
        free = g_sources.insert(g_sources.end(), nullptr);
    }
    *free = std::move(source);
    return LZ_MIN_HANDLE + static_cast<HFILE>(free - g_sources.begin());
}

// The file name a stored character gives, or "" when it would not name a plain file here.
std::string ExpandedFileName(std::string name, unsigned char stored) {
    if (stored == 0) {
        if (!name.empty() && name.back() == '_') {
            name.pop_back();
        }
    } else {
        if (stored == '/' || stored == '\\' || stored < 0x20 || stored == 0x7F || name.empty()) {
            return "";
        }
        // The name is the system's (UTF-8): its last character may take several bytes, and
        // the stored one is a CP1252 byte.
        while (name.size() > 1 && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) {
            name.pop_back();
        }
        name.pop_back();
        name += platform::SystemName(std::string(1, static_cast<char>(stored)));
    }
    return name == "." || name == ".." ? "" : name;
}

}  // namespace

namespace lzexpand {

INT ExpandedName(const std::string& path, std::string* expandedPath) {
    std::unique_ptr<LzSource> opened;
    int error = 0;
    int status = OpenSource(path, &opened, &error);
    if (status != 0) {
        return status;
    }
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = ExpandedFileName(path.substr(nameStart), opened->storedCharacter());
    if (name.empty()) {
        return LZERROR_BADVALUE;
    }
    *expandedPath = path.substr(0, nameStart) + name;
    return TRUE;
}

HFILE OpenFileNamed(const std::string& path, OFSTRUCT* of, UINT style) {
    const UINT access = style & ~kShareModes;
    if (access == OF_CREATE || access == (OF_CREATE | OF_WRITE) || access == (OF_CREATE | OF_READWRITE)) {
        if (IsOpenSource(path)) {
            FillOfStruct(of, path, EBUSY);
            return LZERROR_BADOUTHANDLE;
        }
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        int error = fd < 0 ? errno : 0;
        if (fd >= LZ_MIN_HANDLE) {  // would read as an LZ handle
            ::close(fd);
            fd = -1;
            error = EMFILE;
        }
        FillOfStruct(of, path, error);
        return fd < 0 ? LZERROR_BADOUTHANDLE : fd;
    }
    if (access != OF_READ) {
        FillOfStruct(of, path, EINVAL);
        return LZERROR_BADVALUE;
    }
    std::unique_ptr<LzSource> opened;
    int error = 0;
    int status = OpenSource(path, &opened, &error);
    FillOfStruct(of, path, error);
    return status != 0 ? status : RegisterSource(std::move(opened));
}

}  // namespace lzexpand

INT GetExpandedName(LPCSTR source, LPSTR buffer) {
    std::string expanded;
    const INT status = lzexpand::ExpandedName(platform::SystemName(source), &expanded);
    std::string spelt;
    if (status == TRUE && !platform::ProgramName(expanded, &spelt)) {
        return LZERROR_BADVALUE;  // cannot happen: the stored character is ASCII
    }
    if (status == TRUE) {
        std::memcpy(buffer, spelt.c_str(), spelt.size() + 1);
    }
    return status;
}

HFILE LZOpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style) {
    return lzexpand::OpenFileNamed(platform::SystemName(fileName), of, style);
}

LONG LZSeek(HFILE handle, LONG offset, INT origin) {
    std::lock_guard<std::mutex> lock(g_tableLock);
    LzSource* source = FindSource(handle);
    return source != nullptr ? source->Seek(offset, origin) : LZERROR_BADINHANDLE;
}

LONG LZCopy(HFILE source, HFILE dest) {
    LzSource* from = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_tableLock);
        from = FindSource(source);
    }
    if (from == nullptr) {
        return LZERROR_BADINHANDLE;
    }
    int flags = dest < 0 || dest >= LZ_MIN_HANDLE ? -1 : ::fcntl(dest, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        return LZERROR_BADOUTHANDLE;
    }
    return from->CopyTo(dest);
}

void LZClose(HFILE handle) {
    if (handle < 0) {
        return;
    }
    if (handle < LZ_MIN_HANDLE) {
        ::close(handle);
        return;
    }
    std::unique_ptr<LzSource> released;
    {
        std::lock_guard<std::mutex> lock(g_tableLock);
        auto index = static_cast<std::size_t>(handle - LZ_MIN_HANDLE);
        if (index < g_sources.size()) {
            released = std::move(g_sources[index]);
        }
    }
}

namespace {

const platform::BuiltinExport kExports[] = {
    {"GetExpandedName", reinterpret_cast<FARPROC>(&GetExpandedName)},
    {"LZOpenFile", reinterpret_cast<FARPROC>(&LZOpenFile)},
    {"LZCopy", reinterpret_cast<FARPROC>(&LZCopy)},
    {"LZClose", reinterpret_cast<FARPROC>(&LZClose)},
    {"LZSeek", reinterpret_cast<FARPROC>(&LZSeek)},
};

}  // namespace

bool RegisterLzexpandModule() {
    static const bool registered =
        platform::RegisterBuiltinModule("lzexpand.dll", kExports, std::size(kExports));
    return registered;
}
