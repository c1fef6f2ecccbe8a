// Program groups as XDG menu files, directory entries and desktop entries. Each file is
// written beside its final name under a temporary name and renamed over it, so a reader
// never sees half a file and a symbolic link in the target's place is replaced, not followed.
#include "platform/progman/desktop_menu.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

#include <QByteArray>
#include <QCryptographicHash>

#include "platform/progman/desktop_entry.h"

namespace progman {
namespace fs = std::filesystem;
namespace {

const char kPrefix[] = "progman-";

// An absolute directory from the environment, or empty when unset or relative.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return fs::path(value);
}

// The system takes file names of at most 255 bytes. A name the escape would make longer is
// replaced by a digest of the escaped names, behind "progman--", which no escaped name can
// start with: stems never hold "-" and are never empty.
constexpr std::size_t kLongestName = 255;

std::string FileName(const std::string& stems, const char* extension) {
    const std::string name = kPrefix + stems + extension;
    if (name.size() <= kLongestName) {
        return name;
    }
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(stems), QCryptographicHash::Sha256).toHex();
    return std::string(kPrefix) + "-" + digest.toStdString() + extension;
}

bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces `directory`/`name` by `contents`, creating the directory when missing. `name` is
// one of our stems with its extension: never a path.
Status WriteFileAtomically(const fs::path& directory, const std::string& name, const std::string& contents) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        return Status::Error("cannot create " + directory.string() + ": " + error.message());
    }
    // A short name: one beside a final name near the system's limit would not fit.
    std::string temporary = (directory / ".progman-XXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return Status::Error("cannot write in " + directory.string() + ": " + std::strerror(errno));
    }
    const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    const fs::path target = directory / name;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Status::Error("cannot write " + target.string() + ": " + why);
    }
    return Status::Ok();
}

std::string MenuFileText(const std::string& stem, const std::string& directoryFile,
                         const std::string& category) {
    // Only stems, our file names and categories (letters, digits, '-', '_', '.') reach the
    // XML: nothing to escape. No DOCTYPE line: the desktops' menu readers parse merged menu
    // files without one.
    return "<Menu>\n"
           "  <Name>Applications</Name>\n"
           "  <Menu>\n"
           "    <Name>" +
           stem +
           "</Name>\n"
           "    <Directory>" +
           directoryFile +
           "</Directory>\n"
           "    <Include>\n"
           "      <Category>" +
           category +
           "</Category>\n"
           "    </Include>\n"
           "  </Menu>\n"
           "</Menu>\n";
}

bool HasImageExtension(const fs::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) {
        c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    }
    return extension == ".png" || extension == ".svg" || extension == ".xpm";
}

bool IsRegularFile(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// The text of an item's desktop entry, or the reason it cannot be written.
Status EntryText(const MenuItem& item, const std::string& title, const std::string& category,
                 std::string& out) {
    const std::optional<std::string> name = EscapeStringValue(title);
    const std::optional<std::string> exec = ExecValue(item.program.string());
    const std::optional<std::string> path = EscapeStringValue(item.program.parent_path().string());
    if (!name) {
        return Status::Error("title holds a control character");
    }
    if (!exec || !path) {
        return Status::Error("program path holds '=' or a control character");
    }
    out = "[Desktop Entry]\nType=Application\nVersion=1.4\nName=" + *name + "\nExec=" + *exec +
          "\nPath=" + *path + "\n";
    if (!item.iconFile.empty() && item.iconFile.is_absolute() && HasImageExtension(item.iconFile) &&
        IsRegularFile(item.iconFile)) {
        const std::optional<std::string> icon = EscapeStringValue(item.iconFile.string());
        if (icon) {
            out += "Icon=" + *icon + "\n";
        }
    }
    out += "Terminal=false\nCategories=" + category + ";\n";
    return Status::Ok();
}

}  // namespace

Status MenuLocations::FromEnvironment(MenuLocations& out) {
    const fs::path home = AbsoluteFromEnvironment("HOME");
    fs::path config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    fs::path data = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if ((config.empty() || data.empty()) && home.empty()) {
        return Status::Error("HOME is unset or not an absolute path");
    }
    if (config.empty()) {
        config = home / ".config";
    }
    if (data.empty()) {
        data = home / ".local" / "share";
    }
    out.menus = config / "menus" / "applications-merged";
    out.directories = data / "desktop-directories";
    out.applications = data / "applications";
    return Status::Ok();
}

std::string DesktopMenu::Category(const std::string& group) {
    return "X-Progman-" + FileStem(group);
}

fs::path DesktopMenu::MenuFile(const std::string& group) const {
    return locations_.menus / FileName(FileStem(group), ".menu");
}

fs::path DesktopMenu::DirectoryFile(const std::string& group) const {
    return locations_.directories / FileName(FileStem(group), ".directory");
}

fs::path DesktopMenu::EntryFile(const std::string& group, const std::string& title) const {
    return locations_.applications / FileName(FileStem(group) + "-" + FileStem(title), ".desktop");
}

bool DesktopMenu::HasGroup(const std::string& group) const {
    return IsRegularFile(MenuFile(group));
}

Status DesktopMenu::CreateGroup(const std::string& group) {
    const std::optional<std::string> name = EscapeStringValue(group);
    if (group.empty() || !name) {
        return Status::Error("group name is empty or holds a control character");
    }
    const std::string directoryFile = DirectoryFile(group).filename().string();
    const fs::path menuFile = MenuFile(group);
    Status status = WriteFileAtomically(locations_.directories, directoryFile,
                                        "[Desktop Entry]\nType=Directory\nVersion=1.4\nName=" + *name + "\n");
    if (!status.ok) {
        return status;
    }
    // The menu file last: it is what makes the group exist.
    return WriteFileAtomically(locations_.menus, menuFile.filename().string(),
                               MenuFileText(menuFile.stem().string(), directoryFile, Category(group)));
}

Status DesktopMenu::AddItem(const std::string& group, const MenuItem& item) {
    if (!HasGroup(group)) {
        return Status::Error("no group '" + group + "'");
    }
    if (!item.program.is_absolute() || !IsRegularFile(item.program)) {
        return Status::Error("program '" + item.program.string() + "' is not an existing file");
    }
    const std::string title = item.title.empty() ? item.program.filename().string() : item.title;
    std::string text;
    Status status = EntryText(item, title, Category(group), text);
    if (!status.ok) {
        return status;
    }
    const fs::path entry = EntryFile(group, title);
    return WriteFileAtomically(entry.parent_path(), entry.filename().string(), text);
}

}  // namespace progman
