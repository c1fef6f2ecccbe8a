// Profile files (see profile.h): a file is read into lines, each classified once, and an
// index of its sections and keys, kept while the file stays the same (same inode, size and
// times), so that a lookup is a hash lookup and a listing is linear. A write edits the
// lines and replaces the file through a temporary file and a rename.
#include "platform/win/kernel/profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/win/kernel/sysname.h"

namespace {

enum class LineKind { kSection, kKey, kOther };

struct Line {
    std::string text;  // without its line ending
    LineKind kind = LineKind::kOther;
    std::string name;  // section or key name, trimmed
    std::string value;
};

// Case folding of CP1252 letters: ASCII, the Latin-1 letters and Š Œ Ž Ÿ.
unsigned char Fold(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<unsigned char>(c + 0x20);
    }
    if (c == 0x8A || c == 0x8C || c == 0x8E) {
        return static_cast<unsigned char>(c + 0x10);
    }
    return c == 0x9F ? 0xFF : c;
}

bool SameName(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

std::string Trim(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t");
    const std::size_t last = s.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

Line Classify(std::string text) {
    Line line;
    const std::string trimmed = Trim(text);
    if (!trimmed.empty() && trimmed[0] == '[') {
        const std::size_t close = trimmed.find(']');
        if (close != std::string::npos) {
            line.kind = LineKind::kSection;
            line.name = Trim(trimmed.substr(1, close - 1));
        }
    } else if (!trimmed.empty() && trimmed[0] != ';') {
        const std::size_t equals = trimmed.find('=');
        if (equals != std::string::npos) {
            line.kind = LineKind::kKey;
            line.name = Trim(trimmed.substr(0, equals));
            line.value = Trim(trimmed.substr(equals + 1));
        }
    }
    line.text = std::move(text);
    return line;
}

std::string Unquoted(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The system's name of a profile the program names in CP1252 (the profile directory is the
// system's already).
std::string NormalisedPath(LPCSTR file) {
    const std::string path = platform::SystemName(file);
    return path.find('/') == std::string::npos ? platform::ProfileDirectory() + "/" + path : path;
}

// Lines longer than this are unreadable: skipped by reads, never held in memory, and a
// write refuses to touch the file rather than lose them.
constexpr std::size_t kMaxLine = 64 * 1024;

std::string Folded(const std::string& name) {
    std::string out(name);
    for (char& c : out) {
        c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
    }
    return out;
}

// Reads a file line by line (ends "\r\n", "\n" or "\r" alone) in blocks. A path that is not
// a regular file, or cannot be opened, reads as no lines.
class LineReader {
  public:
    LineReader(std::vector<Line>& lines, std::string& eol, bool& overlong)
        : lines_(lines), eol_(eol), overlong_(overlong) {}

    void Read(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            return;
        }
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            char block[16384];
            for (;;) {
                const ssize_t n = read(fd, block, sizeof block);
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    break;
                }
                Feed(block, static_cast<std::size_t>(n));
            }
            if (!line_.empty() || skipping_) {
                EndLine();
            }
        }
        close(fd);
    }

  private:
    void Feed(const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == '\n' && afterCr_) {
                afterCr_ = false;
                NoteEol("\r\n");
                continue;  // the second half of "\r\n"
            }
            if (afterCr_) {
                NoteEol("\r");
            }
            afterCr_ = c == '\r';
            if (c == '\n' || c == '\r') {
                if (c == '\n') {
                    NoteEol("\n");
                }
                EndLine();
            } else if (!skipping_) {
                line_ += c;
                if (line_.size() > kMaxLine) {
                    skipping_ = true;
                    std::string().swap(line_);
                }
            }
        }
    }
    void NoteEol(const char* eol) {
        if (!eolSeen_) {
            eolSeen_ = true;
            eol_ = eol;
        }
    }
    void EndLine() {
        if (skipping_) {
            overlong_ = true;
        } else {
            lines_.push_back(Classify(std::move(line_)));
        }
        line_.clear();
        skipping_ = false;
    }

    std::vector<Line>& lines_;
    std::string& eol_;
    bool& overlong_;
    std::string line_;
    bool afterCr_ = false;
    bool skipping_ = false;
    bool eolSeen_ = false;
};

// The sections and keys of a file's lines: the first section of each name, and in it the
// first key of each name (by line), with the names in file order for listings.
struct SectionIndex {
    std::size_t header = 0;
    std::unordered_map<std::string, std::size_t> keys;  // folded name -> line
    std::vector<std::string> names;                     // each once, in file order
};

// A profile file's lines. Lines before the first section belong to no section.
class ProfileText {
  public:
    explicit ProfileText(const std::string& path) { LineReader(lines_, eol_, overlong_).Read(path); }

    bool overlong() const { return overlong_; }

    // Builds the index of sections and keys; reads use only it afterwards.
    void Index() {
        SectionIndex* current = nullptr;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            if (line.kind == LineKind::kSection) {
                auto [it, fresh] = sections_.try_emplace(Folded(line.name));
                current = fresh ? &it->second : nullptr;  // a repeated section is never read
                if (fresh) {
                    it->second.header = i;
                    if (!line.name.empty()) {
                        sectionNames_.push_back(line.name);
                    }
                }
            } else if (line.kind == LineKind::kKey && current) {
                if (current->keys.try_emplace(Folded(line.name), i).second && !line.name.empty()) {
                    current->names.push_back(line.name);
                }
            }
        }
    }

    const SectionIndex* FindSection(const char* name) const {
        auto it = sections_.find(Folded(name));
        return it == sections_.end() ? nullptr : &it->second;
    }
    const Line* FindKey(const char* section, const char* key) const {
        const SectionIndex* s = FindSection(section);
        if (!s) {
            return nullptr;
        }
        auto it = s->keys.find(Folded(key));
        return it == s->keys.end() ? nullptr : &lines_[it->second];
    }
    const std::vector<std::string>& SectionNames() const { return sectionNames_; }

    // Index of the first section of that name, or none.
    std::optional<std::size_t> Section(const char* name) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].kind == LineKind::kSection && SameName(lines_[i].name, name)) {
                return i;
            }
        }
        return std::nullopt;
    }

    // One past the last line of the section whose header is at `header`.
    std::size_t SectionEnd(std::size_t header) const {
        std::size_t i = header + 1;
        while (i < lines_.size() && lines_[i].kind != LineKind::kSection) {
            ++i;
        }
        return i;
    }

    std::optional<std::size_t> Key(std::size_t header, const char* key) const {
        for (std::size_t i = header + 1; i < SectionEnd(header); ++i) {
            if (lines_[i].kind == LineKind::kKey && SameName(lines_[i].name, key)) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::vector<Line>& lines() { return lines_; }
    const std::vector<Line>& lines() const { return lines_; }

    std::string Text() const {
        std::string out;
        for (const Line& line : lines_) {
            out += line.text;
            out += eol_;
        }
        return out;
    }

  private:
    std::vector<Line> lines_;
    std::string eol_ = "\n";  // the file's first line ending, kept by writes
    bool overlong_ = false;
    std::unordered_map<std::string, SectionIndex> sections_;  // folded name -> first of that name
    std::vector<std::string> sectionNames_;
};

// What identifies one state of a file: another inode, size or time means another text.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return {};
    }
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The indexed profiles last read, by path; a few files at most are kept.
class ProfileCache {
  public:
    std::shared_ptr<const ProfileText> Get(const std::string& path) {
        const FileStamp stamp = StampOf(path);
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->path == path) {
                if (it->stamp == stamp && stamp.size >= 0) {
                    entries_.splice(entries_.begin(), entries_, it);
                    return it->text;
                }
                entries_.erase(it);
                break;
            }
        }
        auto text = std::make_shared<ProfileText>(path);
        text->Index();
        if (stamp.size >= 0 && StampOf(path) == stamp) {  // unchanged while it was read
            entries_.push_front(Entry{path, stamp, text});
            if (entries_.size() > kKept) {
                entries_.pop_back();
            }
        }
        return text;
    }

  private:
    static constexpr std::size_t kKept = 8;
    struct Entry {
        std::string path;
        FileStamp stamp;
        std::shared_ptr<const ProfileText> text;
    };
    std::mutex mutex_;
    std::list<Entry> entries_;
};

// Never destroyed: static destructors may still read profiles.
ProfileCache& Cache() {
    static ProfileCache* cache = new ProfileCache;
    return *cache;
}

int CopyOut(const std::string& text, LPSTR buffer, int size) {
    const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// Writes names as a double-zero-terminated list, cut after whole names where possible.
int CopyList(const std::vector<std::string>& names, LPSTR buffer, int size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t used = 0;
    const std::size_t room = static_cast<std::size_t>(size) - 1;  // the final zero
    for (const std::string& name : names) {
        if (used + name.size() + 1 > room) {
            if (used == 0) {  // not even the first: cut it
                const std::size_t part = room - 1;
                std::memcpy(buffer, name.data(), part);
                buffer[part] = '\0';
                used = part + 1;
            }
            buffer[used] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
    }
    buffer[used] = '\0';
    return static_cast<int>(used);
}

bool BreaksLines(const char* text) {
    return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

bool ValidEdit(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (section == nullptr || BreaksLines(section) || BreaksLines(key) || BreaksLines(value) ||
        std::strchr(section, ']') != nullptr) {
        return false;
    }
    if (key != nullptr) {
        const std::string name = Trim(key);
        if (name.empty() || name.find('=') != std::string::npos || name[0] == '[' || name[0] == ';') {
            return false;
        }
    }
    return true;
}

void Edit(ProfileText& profile, LPCSTR section, LPCSTR key, LPCSTR value) {
    std::vector<Line>& lines = profile.lines();
    const std::optional<std::size_t> header = profile.Section(section);
    if (key == nullptr) {
        if (header) {
            lines.erase(lines.begin() + *header, lines.begin() + profile.SectionEnd(*header));
        }
        return;
    }
    if (value == nullptr) {
        while (header) {
            const std::optional<std::size_t> found = profile.Key(*header, key);
            if (!found) {
                break;
            }
            lines.erase(lines.begin() + *found);
        }
        return;
    }
    const Line line = Classify(Trim(key) + "=" + value);
    if (!header) {
        if (!lines.empty() && !Trim(lines.back().text).empty()) {
            lines.push_back(Classify(""));
        }
        lines.push_back(Classify("[" + std::string(section) + "]"));
        lines.push_back(line);
    } else if (const std::optional<std::size_t> found = profile.Key(*header, key)) {
        lines[*found] = line;
    } else {
        std::size_t at = profile.SectionEnd(*header);
        while (at > *header + 1 && Trim(lines[at - 1].text).empty()) {
            --at;  // before the blank lines that separate it from the next section
        }
        lines.insert(lines.begin() + at, line);
    }
}

// Replaces `path` with `text` through a temporary file in the same directory, keeping
// the old file's permissions.
bool ReplaceFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    struct stat old {};
    fchmod(fd, stat(path.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644);
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        ok = n > 0 || (n < 0 && errno == EINTR);
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

namespace platform {

std::string ProfileDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return std::string(config) + "/bobinex";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config/bobinex";
}

std::string PlatformProfilePath() {
    return ProfileDirectory() + "/WIN.INI";
}

}  // namespace platform

namespace {

// The three profile calls on a file named as the system spells it (WIN.INI's path is the
// system's already; a program's own name is CP1252 and goes through NormalisedPath).
int ProfileStringAt(const std::string& path, LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer,
                    int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    const std::shared_ptr<const ProfileText> profile = Cache().Get(path);
    if (section == nullptr) {
        return CopyList(profile->SectionNames(), buffer, size);
    }
    if (key == nullptr) {
        const SectionIndex* found = profile->FindSection(section);
        return CopyList(found ? found->names : std::vector<std::string>{}, buffer, size);
    }
    const Line* found = profile->FindKey(section, key);
    if (!found) {
        return CopyOut(fallback != nullptr ? fallback : "", buffer, size);
    }
    return CopyOut(Unquoted(found->value), buffer, size);
}

UINT ProfileIntAt(const std::string& path, LPCSTR section, LPCSTR key, int fallback) {
    if (section == nullptr || key == nullptr) {
        return static_cast<UINT>(fallback);
    }
    const Line* found = Cache().Get(path)->FindKey(section, key);
    if (!found) {
        return static_cast<UINT>(fallback);
    }
    const std::string value = Unquoted(found->value);
    std::size_t i = 0;
    const bool negative = !value.empty() && value[0] == '-';
    i += !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
    UINT number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = number * 10 + static_cast<UINT>(value[i] - '0');
    }
    return negative ? 0u - number : number;
}

BOOL WriteProfileStringAt(std::string path, LPCSTR section, LPCSTR key, LPCSTR value) {
    if (!ValidEdit(section, key, value)) {
        return FALSE;
    }
    char target[PATH_MAX];
    if (realpath(path.c_str(), target) != nullptr) {
        path = target;  // a link to the profile: replace the file it names, not the link
    }
    ProfileText profile(path);
    if (profile.overlong()) {
        return FALSE;  // rewriting would lose the lines too long to read
    }
    Edit(profile, section, key, value);
    return ReplaceFile(path, profile.Text()) ? TRUE : FALSE;
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int size,
                            LPCSTR file) {
    return file != nullptr ? ProfileStringAt(NormalisedPath(file), section, key, fallback, buffer, size) : 0;
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int fallback, LPCSTR file) {
    return file != nullptr ? ProfileIntAt(NormalisedPath(file), section, key, fallback)
                           : static_cast<UINT>(fallback);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    return file != nullptr ? WriteProfileStringAt(NormalisedPath(file), section, key, value) : FALSE;
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int size) {
    return ProfileStringAt(platform::PlatformProfilePath(), section, key, fallback, buffer, size);
}

std::string platform::GetProfileValue(LPCSTR section, LPCSTR key, LPCSTR fallback) {
    std::vector<char> buffer(256);
    int n;
    while ((n = GetProfileString(section, key, fallback, buffer.data(), static_cast<int>(buffer.size()))) ==
           static_cast<int>(buffer.size()) - 1) {
        buffer.resize(buffer.size() * 4);
    }
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int fallback) {
    return ProfileIntAt(platform::PlatformProfilePath(), section, key, fallback);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    const std::string dir = platform::ProfileDirectory();
    const std::size_t parent = dir.rfind('/');
    mkdir(dir.substr(0, parent).c_str(), 0755);  // ~/.config may not exist yet
    mkdir(dir.c_str(), 0755);
    return WriteProfileStringAt(platform::PlatformProfilePath(), section, key, value);
}
