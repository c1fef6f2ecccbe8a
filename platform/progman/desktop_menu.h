// The desktop's own menu as the place where program groups live: a group is a submenu
// (an XDG menu file merged into the applications menu, with a directory entry giving its
// name) and an item is a desktop entry whose category places it in that submenu. Files are
// written only inside the three user directories below, each replaced atomically.
#pragma once

#include <filesystem>
#include <string>

namespace progman {

// Success, or the reason of a failure (for logs; the DDE answer carries only yes or no).
struct Status {
    bool ok = true;
    std::string reason;
    static Status Ok() { return {}; }
    static Status Error(std::string why) { return {false, std::move(why)}; }
};

struct MenuLocations {
    std::filesystem::path menus;         // $XDG_CONFIG_HOME/menus/applications-merged
    std::filesystem::path directories;   // $XDG_DATA_HOME/desktop-directories
    std::filesystem::path applications;  // $XDG_DATA_HOME/applications

    // From the environment: XDG_CONFIG_HOME and XDG_DATA_HOME when they are absolute paths
    // (a relative one is ignored, as the base directory rules require), else ~/.config and
    // ~/.local/share. Fails when HOME is needed and is unset or relative.
    static Status FromEnvironment(MenuLocations& out);
};

// One program of a group. All texts are UTF-8.
struct MenuItem {
    std::filesystem::path program;   // absolute path of an existing regular file
    std::string title;               // the entry's name; empty: the program's file name
    std::filesystem::path iconFile;  // used when it is an existing PNG, SVG or XPM file
};

class DesktopMenu {
  public:
    explicit DesktopMenu(MenuLocations locations) : locations_(std::move(locations)) {}

    // Writes the group's menu file and directory entry, replacing earlier ones: creating a
    // group again is harmless. Fails when a file cannot be written.
    Status CreateGroup(const std::string& group);

    // True when the group's menu file exists (made by this or an earlier run).
    bool HasGroup(const std::string& group) const;

    // Writes the item's desktop entry into `group`, replacing one of the same title.
    // Refused, with nothing written, when the group does not exist, the program is not an
    // absolute path to an existing regular file, or a text cannot be written as the
    // desktop entry format requires.
    Status AddItem(const std::string& group, const MenuItem& item);

    // Where the files of a group and of an item go (whether or not they exist).
    std::filesystem::path MenuFile(const std::string& group) const;
    std::filesystem::path DirectoryFile(const std::string& group) const;
    std::filesystem::path EntryFile(const std::string& group, const std::string& title) const;

    // The category that places an entry in the group's submenu.
    static std::string Category(const std::string& group);

  private:
    MenuLocations locations_;
};

}  // namespace progman
