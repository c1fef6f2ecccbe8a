// Installing safely: accented directories under their real names, links planted in the
// target replaced rather than followed, directories that others control refused, modes
// masked by the umask, and no cut or lost file after a failure, a full disk or a kill.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/progman/desktop_menu.h"
#include "platform/progman/progman.h"
#include "setup/setup.h"
#include "setup/steps.h"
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
    EXPECT_THAT(Errors(), ElementsAre("Erreur Ouverture Fichier en entrée",
                                      "Echec décompression fichier " + (source / "ABSENT.TX_").string() +
                                          " ...\r\nManquant ?",
                                      "Nom de fichier invalide dans le fichier compressé " +
                                          (source / "x._").string()));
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
    EXPECT_THAT(Errors(), ElementsAre("Répertoire " + path + " refusé : " + c.message));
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

// A parent others can write into lets them swap the directory for a link after the check.
TEST_F(InstallTest, AParentOthersCanWriteIntoIsRefused) {
    WriteSource("bobx", "programme");
    Distribution("bobx=Programme,n,y\n");
    const fs::path shared = root / "home" / "partage";
    fs::create_directories(shared / "Bobinex");
    target = shared / "Bobinex";
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(), ElementsAre("Répertoire " + target.string() + " refusé : " + shared.string() +
                                      " est ouvert à d'autres utilisateurs."));
    EXPECT_FALSE(fs::exists(target / "bobx"));
    // Through a link, the folders the link leads through count as well.
    const fs::path link = root / "home" / "lien";
    fs::create_directory_symlink(target, link);
    Errors().clear();
    target = link;
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(), ElementsAre("Répertoire " + link.string() + " refusé : " + shared.string() +
                                      " est ouvert à d'autres utilisateurs."));
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);  // the sticky bit: each user keeps to their names
    Errors().clear();
    EXPECT_TRUE(Install());
    EXPECT_THAT(Errors(), IsEmpty());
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

}  // namespace
}  // namespace setup_test
