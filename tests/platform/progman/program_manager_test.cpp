// The program manager stand-in carrying out the installer's commands as the desktop's menu,
// in a temporary home: the files written for a group, the escaping of what goes into
// them, the refusals, and that nothing is written outside the menu directories.
#include "platform/progman/program_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/win/kernel/cp1252.h"
#include "tests/platform/progman/desktop_reader.h"
#include "tests/platform/progman/temp_home.h"

namespace {

namespace fs = std::filesystem;
using progman::DesktopMenu;
using progman::MenuLocations;
using progman::ProgramManager;
using progman::Status;

using progman_test::ReadText;
using progman_test::WriteText;

// Runs command texts through a ProgramManager in a temporary home and inspects the files left on
// disk. SetUp creates the home first, because Menu takes the menu directories from the
// environment, and only then builds the manager. Tests find an entry's path through a fresh
// DesktopMenu and parse the file with the separate desktop reader, so the result is judged as a
// desktop would see it. The refusals run as a parameter list on the same fixture, comparing the
// file lists before and after. The closing tests change environment variables and look only at
// MenuLocations.
class ProgramManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = std::make_unique<progman_test::TempHome>();
        root_ = home_->root;
        install_ = home_->install;
        manager_ = std::make_unique<ProgramManager>(Menu());
    }

    // The environment is read again on each call, so a menu built here follows the variables as
    // they stand at that moment.
    static DesktopMenu Menu() {
        MenuLocations locations;
        EXPECT_TRUE(MenuLocations::FromEnvironment(locations).ok);
        return DesktopMenu(locations);
    }

    Status Execute(const std::string& text) { return manager_->Execute(text); }

    void ExpectDone(const std::string& text) {
        const Status status = Execute(text);
        EXPECT_TRUE(status.ok) << text << ": " << status.reason;
    }

    std::string Install(const std::string& name) const { return (install_ / name).string(); }

    // Group and title are given in UTF-8 here, while the same names inside a command text are
    // CP1252. The path comes from the code under test, so the tests that need an exact file name
    // spell it out themselves.
    fs::path Entry(const std::string& group, const std::string& title) const {
        return Menu().EntryFile(group, title);
    }

    std::map<std::string, std::string> Keys(const fs::path& file) const {
        auto keys = progman_test::ReadEntryFile(file.string());
        EXPECT_TRUE(keys) << file;
        // An unreadable file has already been recorded as a failure. With the empty map a later
        // at() throws and ends the test, where using the empty optional would be undefined.
        return keys.value_or(std::map<std::string, std::string>{});
    }

    // Every file under the temporary root that is not part of the installation.
    std::vector<fs::path> WrittenFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            // Only files directly inside the current install_ are skipped, so a test that points
            // install_ elsewhere also changes what is listed.
            if (!entry.is_directory() && entry.path().parent_path() != install_) {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order; sorting lets two listings be compared with ==.
        std::sort(files.begin(), files.end());
        return files;
    }

    void ExpectValid(const fs::path& file) const {
        // Needs the desktop-file-validate tool on the machine: if the shell cannot find it, the
        // status is not 0 and the test fails. Its output is discarded, so run it by hand to see
        // the complaint.
        const std::string command = "desktop-file-validate '" + file.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "desktop-file-validate " << file;
    }

    std::unique_ptr<progman_test::TempHome> home_;
    fs::path root_;
    fs::path install_;  // some tests install elsewhere
    std::unique_ptr<ProgramManager> manager_;
};

TEST_F(ProgramManagerTest, GroupWithThreeItemsBecomesASubmenuWithThreeEntries) {
    ExpectDone("[CreateGroup(Bobinex)]");
    ExpectDone("[ShowGroup(Bobinex,1)]");
    ExpectDone("[AddItem(" + Install("bobx") + ",Bobinex," + Install("bobx.png") + ",0)]");
    // The title is quoted because it holds parentheses. Its byte F4 is the CP1252 "ô", which must
    // come out as UTF-8 in the entry. The icon argument is the program itself with index 2.
    ExpectDone("[AddItem(" + Install("bobx") + ",\"Bobinex (ic\xF4ne du programme)\"," + Install("bobx") +
               ",2)]");
    ExpectDone("[AddItem(" + Install("LISEZMOI.TXT") + ",Lisez-moi)]");

    // The exact text matters because three files refer to each other: the Include category must
    // equal the Categories value of the entries, and Directory must name the .directory file.
    // Changing one alone would leave the submenu empty or without its title.
    EXPECT_EQ(
        ReadText(root_ / "config/menus/applications-merged/progman-Bobinex.menu"),
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>progman-Bobinex</Name>\n"
        "    <Directory>progman-Bobinex.directory</Directory>\n"
        "    <Include>\n      <Category>X-Progman-Bobinex</Category>\n    </Include>\n  </Menu>\n</Menu>\n");
    const fs::path directory = root_ / "data/desktop-directories/progman-Bobinex.directory";
    EXPECT_EQ(ReadText(directory), "[Desktop Entry]\nType=Directory\nVersion=1.4\nName=Bobinex\n");
    ExpectValid(directory);

    const fs::path withIcon = root_ / "data/applications/progman-Bobinex-Bobinex.desktop";
    // Exec is quoted because it is a command line, while Path is a plain string value and is
    // written without quotes.
    EXPECT_EQ(ReadText(withIcon), "[Desktop Entry]\nType=Application\nVersion=1.4\nName=Bobinex\nExec=\"" +
                                      Install("bobx") + "\"\nPath=" + install_.string() +
                                      "\nIcon=" + Install("bobx.png") +
                                      "\nTerminal=false\nCategories=X-Progman-Bobinex;\n");

    const auto indexOnly = Keys(Entry("Bobinex", "Bobinex (icône du programme)"));
    EXPECT_EQ(indexOnly.at("Name"), "Bobinex (icône du programme)");
    EXPECT_EQ(indexOnly.count("Icon"), 0u);  // the program is no image file
    const auto noIcon = Keys(Entry("Bobinex", "Lisez-moi"));
    EXPECT_EQ(noIcon.at("Exec"), "\"" + Install("LISEZMOI.TXT") + "\"");
    EXPECT_EQ(noIcon.at("Path"), install_.string());
    EXPECT_EQ(noIcon.count("Icon"), 0u);
    // One .menu, one .directory and three .desktop files.
    EXPECT_EQ(WrittenFiles().size(), 5u);
    for (const fs::path& file : WrittenFiles()) {
        if (file.extension() == ".desktop") {
            ExpectValid(file);
        }
    }
}

TEST_F(ProgramManagerTest, PathsWithBlanksAndShellCharactersStayOneArgument) {
    // The directory name mixes blanks, a percent sign, a variable, backquotes and a semicolon, yet
    // none of the characters that end an unquoted argument, so the command needs no quotes.
    install_ = root_ / "home" / "mes films à 100% $HOME `id`; x";
    WriteText(install_ / "bobx", "#!/bin/sh\n");
    // The path is UTF-8 on disk, but command texts are CP1252, so it is converted before being
    // placed in the command. The manager must convert it back to find the file.
    ExpectDone("[CreateGroup(Films)][AddItem(" + platform::Utf8ToCp1252(Install("bobx")) + ",Titre=Exec)]");
    const auto keys = Keys(Entry("Films", "Titre=Exec"));
    EXPECT_EQ(keys.at("Name"), "Titre=Exec");
    const auto args = progman_test::SplitExec(progman_test::UnescapeString(keys.at("Exec")));
    ASSERT_TRUE(args) << keys.at("Exec");
    EXPECT_EQ(*args, std::vector<std::string>{Install("bobx")});
    EXPECT_EQ(progman_test::UnescapeString(keys.at("Path")), install_.string());
    ExpectValid(Entry("Films", "Titre=Exec"));
}

TEST_F(ProgramManagerTest, TitleWithALineBreakCannotAddAKey) {
    // The command language refuses line breaks; the menu escapes them for any other caller.
    install_ = root_ / "home" / "a \"quoted\" \\ dir";
    WriteText(install_ / "bobx", "#!/bin/sh\n");
    DesktopMenu menu = Menu();
    ASSERT_TRUE(menu.CreateGroup("G\nType=Link").ok);
    // Unescaped, this title would add a second Exec line and open another group in the file.
    const std::string title = "Films\nExec=/bin/sh -c evil\n[Desktop Action x]";
    const Status status = menu.AddItem("G\nType=Link", {install_ / "bobx", title, {}});
    ASSERT_TRUE(status.ok) << status.reason;
    const auto keys = Keys(menu.EntryFile("G\nType=Link", title));
    EXPECT_EQ(progman_test::UnescapeString(keys.at("Name")), title);
    EXPECT_EQ(*progman_test::SplitExec(progman_test::UnescapeString(keys.at("Exec"))),
              std::vector<std::string>{Install("bobx")});
    // Type, Version, Name, Exec, Path, Terminal and Categories; there is no Icon, as the item was
    // given none.
    EXPECT_EQ(keys.size(), 7u);
    // The group's name tries to set Type=Link in the .directory file, and must stay inside its
    // Name value.
    EXPECT_EQ(Keys(menu.DirectoryFile("G\nType=Link")).at("Type"), "Directory");
}

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct Refusal {
    const char* name;
    std::vector<std::string> before;  // commands that succeed first
    std::string refused;              // %I stands for the installation directory
};

// The parameter comes through WithParamInterface because ProgramManagerTest already derives from
// Test, and TestWithParam would bring in a second Test base.
class ProgramManagerRefusalTest : public ProgramManagerTest, public ::testing::WithParamInterface<Refusal> {
  protected:
    std::string Fill(std::string text) const {
        for (size_t at; (at = text.find("%I")) != std::string::npos;) {
            text.replace(at, 2, install_.string());
        }
        return text;
    }
};

TEST_P(ProgramManagerRefusalTest, IsRefusedWithNothingWritten) {
    for (const std::string& text : GetParam().before) {
        ExpectDone(Fill(text));
    }
    // Taken after the preparing commands, because a successful CreateGroup has already written two
    // files.
    const std::vector<fs::path> before = WrittenFiles();
    const Status status = Execute(Fill(GetParam().refused));
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.reason.empty());
    // Compares paths, not contents: no file may have appeared or gone.
    EXPECT_EQ(WrittenFiles(), before);
}

// The last two cases differ in when they fail. MalformedTextDoesNothing starts with a good
// CreateGroup, which must not run because the whole text is parsed first. FailureStopsTheRest
// parses, but its first item names a missing program, so the second item, valid by itself, must
// not be written either.
INSTANTIATE_TEST_SUITE_P(
    Commands, ProgramManagerRefusalTest,
    ::testing::Values(Refusal{"ShowUnknownGroup", {"[CreateGroup(A)]"}, "[ShowGroup(B,1)]"},
                      Refusal{"AddItemBeforeAnyGroup", {}, "[AddItem(%I/bobx,Bobinex)]"},
                      Refusal{"MissingProgram", {"[CreateGroup(A)]"}, "[AddItem(%I/absent,Absent)]"},
                      Refusal{"ProgramIsADirectory", {"[CreateGroup(A)]"}, "[AddItem(%I,Dossier)]"},
                      Refusal{"RelativeProgram", {"[CreateGroup(A)]"}, "[AddItem(bobinex/bobx,Relatif)]"},
                      Refusal{"ProgramPathWithEquals", {"[CreateGroup(A)]"}, "[AddItem(%I/a=b,Egal)]"},
                      Refusal{"MalformedTextDoesNothing", {}, "[CreateGroup(A)][AddItem(%I/bobx)]"},
                      Refusal{"FailureStopsTheRest",
                              {"[CreateGroup(A)]"},
                              "[AddItem(%I/absent,X)][AddItem(%I/bobx,Bobinex)]"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProgramManagerTest, WritesOnlyInsideTheMenuDirectories) {
    const std::string evil = "../../../../evil";
    // Both the group and the title try to climb out of their directories, since both go into file
    // names.
    ExpectDone("[CreateGroup(" + evil + ")][AddItem(" + Install("bobx") + ",../x/../../y)]");
    const std::set<fs::path> allowed = {root_ / "config/menus/applications-merged",
                                        root_ / "data/desktop-directories", root_ / "data/applications"};
    const std::vector<fs::path> files = WrittenFiles();
    EXPECT_EQ(files.size(), 3u);
    for (const fs::path& file : files) {
        // The parent must be one of the three directories itself, so a file in a subdirectory of
        // them fails as well.
        EXPECT_TRUE(allowed.count(file.parent_path())) << file;
    }
    // Only the file name is escaped; the name shown to the user keeps its dots and slashes.
    EXPECT_EQ(Keys(Entry(evil, "../x/../../y")).at("Name"), "../x/../../y");
}

TEST_F(ProgramManagerTest, ReplacesALinkInAnEntrysPlaceInsteadOfFollowingIt) {
    ExpectDone("[CreateGroup(Bobinex)]");
    const fs::path outside = root_ / "home" / ".bashrc";
    WriteText(outside, "original\n");
    const fs::path entry = Entry("Bobinex", "Bobinex");
    // No item has been added yet, so the directory for entries may not exist, and the link could
    // not be created without it.
    fs::create_directories(entry.parent_path());
    fs::create_symlink(outside, entry);
    // Writing through the link would overwrite the file it points to. The entry has to take the
    // link's place, leaving that file as it was.
    ExpectDone("[AddItem(" + Install("bobx") + ",Bobinex)]");
    EXPECT_EQ(ReadText(outside), "original\n");
    EXPECT_FALSE(fs::is_symlink(entry));
    EXPECT_EQ(Keys(entry).at("Name"), "Bobinex");
}

TEST_F(ProgramManagerTest, AGroupMadeEarlierCanBeShownAndFilledAgain) {
    ExpectDone("[CreateGroup(Bobinex)][AddItem(" + Install("bobx") + ",Ancien)]");
    // A second manager remembers nothing of the first, so ShowGroup has to find the group from its
    // files. It also makes that group current, which the AddItem after it relies on.
    ProgramManager later(Menu());
    EXPECT_TRUE(later.Execute("[ShowGroup(Bobinex,1)][AddItem(" + Install("bobx") + ",Bobinex)]").ok);
    EXPECT_TRUE(fs::exists(Entry("Bobinex", "Ancien")));
    EXPECT_TRUE(fs::exists(Entry("Bobinex", "Bobinex")));
    ExpectDone("[CreateGroup(Bobinex)]");  // creating it again keeps its items
    EXPECT_TRUE(fs::exists(Entry("Bobinex", "Ancien")));
}

// Group "a" with item "b-c" and group "a-b" with item "c" once shared one file name.
TEST_F(ProgramManagerTest, NamesThatOnceMetGiveTwoEntries) {
    // Joined with plain dashes, this pair and the next would both give progman-a-b-c.
    ExpectDone("[CreateGroup(a)][AddItem(" + Install("bobx") + ",b-c)]");
    ExpectDone("[CreateGroup(a-b)][AddItem(" + Install("bobx") + ",c)]");
    // The blank is escaped as _20, so this group and the next stay apart only because the
    // underscore is escaped too.
    ExpectDone("[CreateGroup(a b)][AddItem(" + Install("bobx") + ",c)]");
    ExpectDone("[CreateGroup(a_20b)][AddItem(" + Install("bobx") + ",c)]");
    EXPECT_EQ(Keys(Entry("a", "b-c")).at("Name"), "b-c");
    EXPECT_EQ(Keys(Entry("a-b", "c")).at("Categories"), DesktopMenu::Category("a-b") + ";");
    EXPECT_NE(Entry("a", "b-c"), Entry("a-b", "c"));
    EXPECT_NE(Entry("a b", "c"), Entry("a_20b", "c"));
    // Categories must differ as well as file names, or each submenu would also show the other
    // group's items.
    EXPECT_NE(DesktopMenu::Category("a b"), DesktopMenu::Category("a_20b"));
    EXPECT_TRUE(fs::exists(Entry("a b", "c")) && fs::exists(Entry("a_20b", "c")));
}

// Escaped names can exceed what the system takes (255 bytes): such a name becomes a digest,
// still one file per group and item.
TEST_F(ProgramManagerTest, VeryLongNamesStillGiveTheirOwnFiles) {
    // With three characters for an escaped byte, the group takes 78 x 3 = 234 and the title 9 +
    // 210 = 219, far beyond 255 together.
    const std::string group(78, '(');
    const std::string title = "\xE2\x82\xAC" + std::string(70, ',');  // CP1252's € first
    // The command carries the euro sign as the single CP1252 byte 80, while title above holds its
    // three UTF-8 bytes. The quotes are needed for the parentheses and commas.
    ExpectDone("[CreateGroup(\"" + group + "\")][AddItem(" + Install("bobx") + ",\"\x80" +
               std::string(70, ',') + "\")]");
    const fs::path entry = Entry(group, title);
    EXPECT_LE(entry.filename().string().size(), 255u);
    // An ordinary name has the group's stem right after "progman-", so the second dash marks the
    // digest form.
    EXPECT_EQ(entry.filename().string().rfind("progman--", 0), 0u);
    EXPECT_EQ(Keys(entry).at("Name"), title);
    EXPECT_TRUE(Menu().HasGroup(group));
    // One more comma at the end must change the file name, which a name merely cut to length would
    // not do.
    EXPECT_NE(Entry(group, title + ","), entry);
}

TEST_F(ProgramManagerTest, EmptyTitleIsTheProgramsName) {
    ExpectDone("[CreateGroup(A)][AddItem(" + Install("bobx") + ",)]");
    // The last part of the program's path serves both as the displayed name and in the entry's
    // file name.
    EXPECT_EQ(Keys(Entry("A", "bobx")).at("Name"), "bobx");
}

TEST_F(ProgramManagerTest, BackslashesInPathsStandForSlashes) {
    std::string program = Install("bobx");
    // Every slash is turned, the leading one included, so the manager must convert the path before
    // it can judge it absolute.
    std::replace(program.begin(), program.end(), '/', '\\');
    ExpectDone("[CreateGroup(A)][AddItem(" + program + ",B," + Install("bobx.png") + ")]");
    EXPECT_EQ(Keys(Entry("A", "B")).at("Exec"), "\"" + Install("bobx") + "\"");
    EXPECT_EQ(Keys(Entry("A", "B")).at("Icon"), Install("bobx.png"));
}

TEST_F(ProgramManagerTest, IconIsKeptOnlyForAnExistingImageFile) {
    WriteText(install_ / "BOBX.SVG", "<svg/>");
    WriteText(install_ / "bobx.ico", "ico");
    ExpectDone("[CreateGroup(A)]");
    // The extension is matched in any letter case, and .ico does not count as an image here. The
    // relative "bobx.png" is dropped although a file of that name exists in the installation
    // directory.
    const struct {
        std::string icon;
        bool kept;
    } cases[] = {{Install("BOBX.SVG"), true},    {Install("bobx.png"), true}, {Install("bobx.ico"), false},
                 {Install("absent.png"), false}, {"bobx.png", false},         {Install("bobx"), false}};
    for (const auto& c : cases) {
        // An unusable icon does not refuse the item; only the Icon key is left out. The title
        // stays the same, so each round replaces the entry of the one before and leaves no old
        // Icon behind.
        ExpectDone("[AddItem(" + Install("bobx") + ",T," + c.icon + ",0)]");
        const auto keys = Keys(Entry("A", "T"));
        EXPECT_EQ(keys.count("Icon"), c.kept ? 1u : 0u) << c.icon;
        if (c.kept && keys.count("Icon")) {
            EXPECT_EQ(keys.at("Icon"), c.icon);
        }
    }
}

class MenuLocationsTest : public ProgramManagerTest {};

TEST_F(MenuLocationsTest, FallBackToTheHomeWhenUnsetOrRelative) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("XDG_DATA_HOME", "relative/share", 1);
    MenuLocations locations;
    // An unset variable and a relative one are treated alike: each falls back to its default
    // directory under the home.
    ASSERT_TRUE(MenuLocations::FromEnvironment(locations).ok);
    EXPECT_EQ(locations.menus, root_ / "home/.config/menus/applications-merged");
    EXPECT_EQ(locations.directories, root_ / "home/.local/share/desktop-directories");
    EXPECT_EQ(locations.applications, root_ / "home/.local/share/applications");
}

TEST_F(MenuLocationsTest, NeedAHomeWhenAVariableIsMissing) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    MenuLocations locations;
    EXPECT_FALSE(MenuLocations::FromEnvironment(locations).ok);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    // HOME is still unset here, which shows that it is needed only when one of the two directory
    // variables has to be replaced by its default.
    EXPECT_TRUE(MenuLocations::FromEnvironment(locations).ok);
}

}  // namespace
