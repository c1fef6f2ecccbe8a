// Installing safely: accented directories under their real names, links planted in the
// target replaced rather than followed, directories that others control refused, modes
// masked by the umask, and no cut or lost file after a failure, a full disk or a kill.
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/progman/desktop_menu.h"
#include "platform/progman/progman.h"
#include "platform/win/kernel/file.h"
#include "setup/setup.h"
#include "setup/steps.h"
#include "setup/target.h"
#include "tests/platform/progman/desktop_reader.h"
#include "tests/setup/setup_fixture.h"

namespace setup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same folder name as the system spells it (UTF-8) and as the programs do (CP1252).
constexpr char kAccentedUtf8[] = "Vid\xC3\xA9os \xC5\x93uvre \xE2\x82\xAC \xC3\xA7\xC3\xA8";
constexpr char kAccentedCp1252[] = "Vid\xE9os \x9Cuvre \x80 \xE7\xE8";

class InstallTest : public SetupTest {
  protected:
    void Distribution(const std::string& files, const std::string& items = "") {
        WriteIni("[Application]\nName=Bobinex\nSizeNeeded=1000\nGroupName=Bobinex\n[FILES]\n" + files +
                 "[ITEMS]\n" + items);
    }
    bool Install() { return ChooseDirectory(target) && dialog.MakeDirectory() && dialog.CopyFiles(); }
    // A distribution of one program file.
    void OneProgram() {
        WriteSource("bobx", "programme");
        Distribution("bobx=Programme,n,y\n");
    }
    // The one message a refused installation folder gives: the folder asked for, and why.
    static std::string Refused(const fs::path& asked, const std::string& why) {
        return "Répertoire " + asked.string() + " refusé : " + why;
    }
    static mode_t Mode(const fs::path& file) {
        struct stat info {};
        return ::lstat(file.c_str(), &info) == 0 ? info.st_mode : 0;
    }
};

TEST_F(InstallTest, AccentedDirectoryIsMadeUnderItsRealName) {
    WriteSource("bobx", "#!/bin/sh\n");
    WriteSource("aide/index.htm_", Compressed("<html></html>", 'l'));
    Distribution("bobx=Programme,n,y\naide/index.htm_=Aide,y,y\n", "bobx=Bobinex\n");
    const fs::path home = root / "home" / kAccentedUtf8;
    dialog.directory = (root / "home").string() + "/" + kAccentedCp1252 + "/Bobinex";
    ASSERT_NE(StartProgramManager(0), 0);
    EXPECT_TRUE(dialog.RunSteps());
    StopProgramManager();
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(ReadFile(home / "Bobinex" / "bobx"), "#!/bin/sh\n");
    EXPECT_EQ(ReadFile(home / "Bobinex" / "aide" / "index.html"), "<html></html>");
    EXPECT_FALSE(fs::exists(root / "home" / kAccentedCp1252));  // no folder of raw CP1252 bytes

    progman::MenuLocations locations;
    ASSERT_TRUE(progman::MenuLocations::FromEnvironment(locations).ok);
    const auto entry =
        progman_test::ReadEntryFile(progman::DesktopMenu(locations).EntryFile("Bobinex", "Bobinex").string());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->at("Path"), (home / "Bobinex").string());
}

TEST_F(InstallTest, HomeThatCp1252CannotSpellIsRefused) {
    const fs::path home = root / "home" / "\xC5\x81\xC3\xB3\x64\xC5\xBA";  // Łódź
    fs::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    dialog.directory = "~/Bobinex";
    EXPECT_FALSE(dialog.CheckPathGiven());
    EXPECT_THAT(Errors(), ElementsAre("Répertoire invalide."));
}

// A missing source or a bad stored name is found before anything is made, not after the
// files listed before it were copied.
TEST_F(InstallTest, MissingSourcesAreFoundBeforeAnythingIsMade) {
    WriteSource("bobx", "programme");
    WriteSource("x._", Compressed("dehors", '/'));
    dialog.directory = target.string();
    for (const char* second : {"ABSENT=Absent,n,y\n", "ABSENT.TX_=Absent,y,y\n", "x._=Chemin,y,y\n"}) {
        Distribution(std::string("bobx=Programme,n,y\n") + second);
        EXPECT_FALSE(dialog.RunSteps()) << second;
    }
    EXPECT_THAT(
        Errors(),
        ElementsAre("Erreur Ouverture Fichier en entrée",
                    "Echec décompression fichier " + (source / "ABSENT.TX_").string() + " ...\r\nManquant ?",
                    "Nom de fichier invalide dans le fichier compressé " + (source / "x._").string()));
    EXPECT_FALSE(fs::exists(target));
}

// Another user who can write into the target plants links to files of the installing user.
TEST_F(InstallTest, PlantedLinksAreReplacedNeverFollowed) {
    WriteFile(root / "secret", "secret");
    fs::permissions(root / "secret", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(root / "ailleurs");
    fs::create_directories(target);
    fs::create_symlink(root / "secret", target / "bobx.png");
    fs::create_symlink(root / "secret", target / "LISEZMOI.TXT");
    fs::create_directory_symlink(root / "ailleurs", target / "aide");
    WriteSource("bobx.png", "image");
    WriteSource("LISEZMOI.TX_", Compressed("notes", 'T'));
    WriteSource("aide/index.html", "aide");
    Distribution("bobx.png=Icône,n,y\nLISEZMOI.TX_=Notes,y,n\naide/index.html=Aide,n,y\n");
    ASSERT_TRUE(Install());
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(ReadFile(root / "secret"), "secret");
    EXPECT_EQ(Mode(root / "secret") & 07777, 0600u);
    EXPECT_TRUE(fs::is_empty(root / "ailleurs"));
    EXPECT_TRUE(S_ISREG(Mode(target / "bobx.png")));
    EXPECT_EQ(ReadFile(target / "bobx.png"), "image");
    EXPECT_EQ(ReadFile(target / "LISEZMOI.TXT"), "notes");
    EXPECT_TRUE(S_ISDIR(Mode(target / "aide")));
    EXPECT_EQ(ReadFile(target / "aide" / "index.html"), "aide");
}

struct UnsafeCase {
    const char* folder;  // "" for the installation directory itself
    bool otherOwner;
    mode_t mode;
    const char* message;  // nullptr: accepted
};

class UnsafeDirectoryTest : public InstallTest, public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafeDirectoryTest, DirectoryOthersControlIsRefusedBeforeAnyFile) {
    const UnsafeCase& c = GetParam();
    const fs::path folder = target / c.folder;
    fs::create_directories(folder);
    if (c.otherOwner && ::chown(folder.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    const group* own = ::getgrgid(::getegid());
    if ((c.mode & S_IWGRP) != 0 && c.message == nullptr && own != nullptr && own->gr_mem[0] != nullptr) {
        GTEST_SKIP() << "this user's group has other members";
    }
    WriteSource("bobx", "programme");
    WriteSource("aide/index.html", "aide");
    Distribution("bobx=Programme,n,y\naide/index.html=Aide,n,y\n");
    std::string path = folder.string();
    while (path.back() == '/') {
        path.pop_back();
    }
    if (c.message == nullptr) {
        EXPECT_TRUE(Install());
        EXPECT_THAT(Errors(), IsEmpty());
        return;
    }
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(), ElementsAre(Refused(path, c.message)));
    EXPECT_FALSE(fs::exists(folder / "index.html"));
    if (c.folder[0] == '\0') {
        EXPECT_FALSE(fs::exists(target / "bobx"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, UnsafeDirectoryTest,
    ::testing::Values(UnsafeCase{"", true, 0755, "il appartient à un autre utilisateur."},
                      UnsafeCase{"", false, 0777, "d'autres utilisateurs peuvent y écrire."},
                      UnsafeCase{"", false, 01777, nullptr},
                      UnsafeCase{"", false, 0775, nullptr},  // root's group has no other member here
                      UnsafeCase{"aide", false, 0757, "d'autres utilisateurs peuvent y écrire."},
                      UnsafeCase{"aide", true, 0755, "il appartient à un autre utilisateur."}));

// A group that lists no member may still be the primary group of other users (here
// "nogroup", that of nobody): its write permission opens the folder to them.
TEST_F(InstallTest, AGroupOthersHaveAsTheirOwnIsNoPrivateGroup) {
    const group* shared = ::getgrnam("nogroup");
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || shared == nullptr || shared->gr_mem[0] != nullptr || nobody == nullptr ||
        nobody->pw_gid != shared->gr_gid) {
        GTEST_SKIP() << "needs root and a group nobody has as its own, with no member listed";
    }
    fs::create_directories(target);
    ASSERT_EQ(::chown(target.c_str(), 0, shared->gr_gid), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0775), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // This user's own group is now that one.
        ::_exit(::setegid(shared->gr_gid) == 0 && !CheckTargetDirectory(target.c_str()) &&
                        Errors() == std::vector<std::string>{Refused(
                                        target, "d'autres utilisateurs peuvent y écrire.")}
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the folder was accepted";
}

// An access list can let another user write where the mode's group bits seem to open the
// folder only to this user's own group (they then show the list's mask).
TEST_F(InstallTest, AnAccessListThatLetsAnotherUserWriteIsRefused) {
    OneProgram();
    fs::create_directories(target);
    // Version 2, then tag, permissions and id of each entry: this user rwx, nobody rwx, the
    // group r-x, the mask rwx, others r-x.
    std::string list = {2, 0, 0, 0};
    const auto entry = [&](unsigned tag, unsigned perm, std::uint32_t id) {
        for (const unsigned value : {tag, 0u, perm, 0u}) {
            list += static_cast<char>(value);
        }
        for (int shift = 0; shift < 32; shift += 8) {
            list += static_cast<char>((id >> shift) & 0xFF);
        }
    };
    entry(0x01, 7, 0xFFFFFFFF);
    entry(0x02, 7, 65534);
    entry(0x04, 5, 0xFFFFFFFF);
    entry(0x10, 7, 0xFFFFFFFF);
    entry(0x20, 5, 0xFFFFFFFF);
    if (::setxattr(target.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
        GTEST_SKIP() << "no access lists on this file system";
    }
    const group* own = ::getgrgid(::getegid());
    if (own == nullptr || own->gr_mem[0] != nullptr) {
        GTEST_SKIP() << "this user's group has other members";
    }
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(), ElementsAre(Refused(target, "d'autres utilisateurs peuvent y écrire.")));
    EXPECT_FALSE(fs::exists(target / "bobx"));
}

// A parent others can write into lets them swap the directory for a link after the check.
TEST_F(InstallTest, AParentOthersCanWriteIntoIsRefused) {
    OneProgram();
    const fs::path shared = root / "home" / "partage";
    fs::create_directories(shared / "Bobinex");
    target = shared / "Bobinex";
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(),
                ElementsAre(Refused(target, shared.string() + " est ouvert à d'autres utilisateurs.")));
    EXPECT_FALSE(fs::exists(target / "bobx"));
    // Through a link, the folders the link leads through count as well.
    const fs::path link = root / "home" / "lien";
    fs::create_directory_symlink(target, link);
    Errors().clear();
    target = link;
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(),
                ElementsAre(Refused(link, shared.string() + " est ouvert à d'autres utilisateurs.")));
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);  // the sticky bit: each user keeps to their names
    Errors().clear();
    EXPECT_TRUE(Install());
    EXPECT_THAT(Errors(), IsEmpty());
}

// A link whose real path CP1252 cannot spell: the folders it leads through count all the
// same, and are named as well as CP1252 can.
TEST_F(InstallTest, AParentOthersCanWriteIntoIsRefusedWhateverItsName) {
    OneProgram();
    const fs::path shared = root / "partag\xC3\xA9 \xC5\x81\xC3\xB3\x64\xC5\xBA";  // partagé Łódź
    fs::create_directories(shared / "Bobinex");
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const fs::path link = root / "home" / "lien";
    fs::create_directory_symlink(shared / "Bobinex", link);
    target = link;
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(),
                ElementsAre(Refused(
                    link, root.string() + "/partag\xE9 ?\xF3\x64? est ouvert à d'autres utilisateurs.")));
    EXPECT_FALSE(fs::exists(shared / "Bobinex" / "bobx"));
}

// A link on the way that lies in a folder others can write into: they could point it
// elsewhere once the check is made, though neither the folders above the typed path nor
// those above the real one are theirs.
TEST_F(InstallTest, AFolderHoldingALinkOnTheWayCountsToo) {
    OneProgram();
    const fs::path relay = root / "relais";
    fs::create_directories(relay);
    fs::create_directories(root / "vrai" / "Bobinex");
    ASSERT_EQ(::chmod(relay.c_str(), 0777), 0);
    fs::create_directory_symlink(root / "vrai", relay / "lien");
    fs::create_directory_symlink("../relais/lien/Bobinex", root / "home" / "Bobinex");
    target = root / "home" / "Bobinex";
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(),
                ElementsAre(Refused(target, relay.string() + " est ouvert à d'autres utilisateurs.")));
    EXPECT_FALSE(fs::exists(root / "vrai" / "Bobinex" / "bobx"));
}

// In a shared folder with the sticky bit, another user may take the installation's name
// first, as a link to a folder of this user's that they chose: the link is theirs, and
// where it leads is too.
TEST_F(InstallTest, ALinkOfAnotherUserOnTheWayIsRefused) {
    OneProgram();
    const fs::path shared = root / "partage";
    fs::create_directories(shared);
    fs::create_directories(root / "vrai" / "Bobinex");
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    target = shared / "Bobinex";
    fs::create_directory_symlink(root / "vrai" / "Bobinex", target);
    if (::lchown(target.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(),
                ElementsAre(Refused(target, target.string() + " appartient à un autre utilisateur.")));
    EXPECT_FALSE(fs::exists(root / "vrai" / "Bobinex" / "bobx"));
}

// Nor is a folder made through such a link before the refusal: the other user would
// choose where this one makes it.
TEST_F(InstallTest, NoFolderIsMadeThroughALinkOfAnotherUser) {
    OneProgram();
    const fs::path shared = root / "partage";
    fs::create_directories(shared);
    fs::create_directories(root / "ailleurs");
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    fs::create_directory_symlink(root / "ailleurs", shared / "lien");
    if (::lchown((shared / "lien").c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    target = shared / "lien" / "Bobinex";
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(), ElementsAre(Refused(
                              target, (shared / "lien").string() + " appartient à un autre utilisateur.")));
    EXPECT_TRUE(fs::is_empty(root / "ailleurs"));
}

TEST_F(InstallTest, ModesAreTheDistributionsMaskedByTheUmaskNeverSetId) {
    WriteSource("ouvert", "a");
    WriteSource("setid", "b");
    WriteSource("paquet.tx_", Compressed("c", 't'));
    ::chmod((source / "ouvert").c_str(), 0777);
    ::chmod((source / "setid").c_str(), 06777);
    ::chmod((source / "paquet.tx_").c_str(), 06777);
    Distribution("ouvert=A,n,y\nsetid=B,n,y\npaquet.tx_=C,y,y\n");
    const mode_t mask = ::umask(022);
    const bool installed = Install();
    ::umask(mask);
    ASSERT_TRUE(installed);
    for (const char* name : {"ouvert", "setid", "paquet.txt"}) {
        EXPECT_EQ(Mode(target / name) & 07777, 0755u) << name;
    }
}

TEST_F(InstallTest, FailedReinstallLeavesTheOldFileAndNothingElse) {
    fs::create_directories(target);
    WriteFile(target / "bobx", "l'ancien programme");
    const std::string packed = Compressed(std::string(30000, 'n') + "ouveau", 'x');
    WriteSource("bob_", packed.substr(0, packed.size() / 2));
    Distribution("bob_=Programme,y,y\n");
    EXPECT_FALSE(Install());
    EXPECT_EQ(ReadFile(target / "bobx"), "l'ancien programme");
    EXPECT_THAT(InstalledNames(), ElementsAre("bobx"));  // no temporary file left
}

// A file marked not to overwrite is kept only when whole: what a killed older setup cut
// short is replaced.
TEST_F(InstallTest, ACutFileIsReplacedEvenWithoutTheOverwriteFlag) {
    fs::create_directories(target);
    WriteFile(target / "DATA.BIN", "nouv");
    WriteFile(target / "AIDE.TXT", "l'ai");
    WriteSource("DATA.BIN", "nouveau");
    WriteSource("AIDE.TX_", Compressed("l'aide entière", 'T'));
    Distribution("DATA.BIN=Données,n,n\nAIDE.TX_=Aide,y,n\n");
    ASSERT_TRUE(Install());
    EXPECT_EQ(ReadFile(target / "DATA.BIN"), "nouveau");
    EXPECT_EQ(ReadFile(target / "AIDE.TXT"), "l'aide entière");
}

// Killed in the middle of an expansion, setup leaves no cut file under the final name, and
// the next run, even without the overwrite flag, gives the whole file.
TEST_F(InstallTest, KilledExpansionThenASecondRunGivesTheWholeFile) {
    std::string big;
    for (long long i = 0; big.size() < (12u << 20); ++i) {
        big += "ligne " + std::to_string(i * 7919 % 100003) + " de la cassette\n";
    }
    WriteSource("GROS.TX_", Compressed(big, 'T'));
    Distribution("GROS.TX_=Gros,y,n\n");
    ASSERT_TRUE(ChooseDirectory(target));
    ASSERT_TRUE(dialog.MakeDirectory());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dialog.UnCompress("GROS.TX_", "n");
        ::_exit(0);
    }
    // Killed once the temporary file has some of the data.
    bool started = false;
    for (int i = 0; i < 2000 && !started; ++i) {
        for (const auto& entry : fs::directory_iterator(target)) {
            started = started || entry.file_size() > (1u << 20);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the expansion ended before it could be killed";
    EXPECT_FALSE(fs::exists(target / "GROS.TXT"));

    ASSERT_TRUE(dialog.MakeDirectory());  // the next run clears what the killed one left
    EXPECT_TRUE(dialog.UnCompress("GROS.TX_", "n"));
    EXPECT_THAT(InstalledNames(), ElementsAre("GROS.TXT"));
    EXPECT_EQ(fs::file_size(target / "GROS.TXT"), big.size());
    EXPECT_EQ(ReadFile(target / "GROS.TXT"), big);
}

// Two setups at once in one directory (two applications, each with its own instance lock):
// the second one's start clears what a dead setup left, never the file the first is writing.
TEST_F(InstallTest, ASecondSetupLeavesTheFileTheFirstIsWriting) {
    OneProgram();
    ASSERT_TRUE(ChooseDirectory(target));
    ASSERT_TRUE(dialog.MakeDirectory());
    PendingFile first((target / "LISEZMOI.TXT").string());
    ASSERT_NE(first.Handle(), HFILE_ERROR);
    ASSERT_EQ(_lwrite(first.Handle(), "notes", 5), 5u);
    EXPECT_TRUE(Install());
    EXPECT_TRUE(first.Commit(HFILE_ERROR));
    EXPECT_THAT(InstalledNames(), ElementsAre("LISEZMOI.TXT", "bobx"));
    EXPECT_EQ(ReadFile(target / "LISEZMOI.TXT"), "notes");
}

// A small file system of the test's own (root only) fills up during the copy.
class FullDiskTest : public InstallTest {
  protected:
    FullDiskTest() : disk(root / "petit") {
        fs::create_directories(disk);
        mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") == 0;
        target = disk / "Bobinex";
    }
    ~FullDiskTest() override {
        if (mounted) {
            ::umount2(disk.c_str(), MNT_DETACH);
        }
    }
    fs::path disk;
    bool mounted = false;
};

TEST_F(FullDiskTest, FullDiskNamesTheMountPointNotTheSource) {
    if (!mounted) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    WriteSource("GROS.TX_", Compressed(std::string(1 << 20, 'a'), 'T'));
    WriteSource("GROS.BIN", std::string(1 << 20, 'b'));
    fs::create_directories(target);
    WriteFile(target / "GROS.BIN", "l'ancien");  // what a failed re-install must leave
    Distribution("GROS.TX_=Gros,y,y\n");
    EXPECT_FALSE(Install());
    Distribution("GROS.BIN=Gros,n,y\n");
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(), ElementsAre("Echec décompression fichier " + (source / "GROS.TX_").string() +
                                          " :\r\ndisque plein sur " + disk.string() + ".",
                                      "Erreur Ecriture Fichier en sortie :\r\ndisque plein sur " +
                                          disk.string() + "."));
    EXPECT_THAT(InstalledNames(), ElementsAre("GROS.BIN"));
    EXPECT_EQ(ReadFile(target / "GROS.BIN"), "l'ancien");
}

// With no inode left, the temporary file cannot even be made: that is a full disk too,
// not a fault of the files.
TEST_F(FullDiskTest, NoFileLeftToMakeNamesTheMountPoint) {
    if (!mounted) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    WriteSource("PETIT.TX_", Compressed("a", 'T'));
    WriteSource("PETIT.BIN", "b");
    fs::create_directories(target);
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT, "size=256k,nr_inodes=2"), 0);
    Distribution("PETIT.TX_=Petit,y,y\n");
    EXPECT_FALSE(Install());
    Distribution("PETIT.BIN=Petit,n,y\n");
    EXPECT_FALSE(Install());
    EXPECT_THAT(
        Errors(),
        ElementsAre("Echec création fichier LZE :\r\ndisque plein sur " + disk.string() + ".",
                    "Erreur Ouverture Fichier en sortie :\r\ndisque plein sur " + disk.string() + "."));
    EXPECT_THAT(InstalledNames(), IsEmpty());
}

}  // namespace
}  // namespace setup_test
