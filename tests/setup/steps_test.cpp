// The installation's file steps: the directory typed, the space check, the copies and
// decompressions of "FILES" with their flags and progress, and the refusals.
#include "setup/steps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "platform/win/kernel/file.h"
#include "setup/setup.h"
#include "tests/setup/setup_fixture.h"

namespace setup_test {
namespace {

using ::testing::ElementsAre;

// Runs the installation steps on a SETUP.INI written by Distribution, then checks the files in the
// target, the progress texts and the captured errors. Install covers the directory, its creation
// and the copy, while tests of the order between steps, such as the space check coming before the
// directory is made, call RunSteps. The parameterised classes derive from this one, so each row
// gets its own temporary tree. Errors() accumulates within a test: loops that check one message
// per pass clear it first, other tests compare the whole list at the end.
class StepsTest : public SetupTest {
  protected:
    // A distribution whose "FILES" section is `files` (lines "name=value").
    void Distribution(const std::string& files, const std::string& sizeNeeded = "1000") {
        // "FILES" comes last, so a caller can append a further section to `files`, as the
        // over-long "ITEMS" test does.
        WriteIni("[Application]\nName=Bobinex\nSizeNeeded=" + sizeNeeded + "\nGroupName=Bobinex\n[FILES]\n" +
                 files);
    }
    // Stops at the first step that refuses. The disk space is not checked here and no program
    // group is made.
    bool Install() { return ChooseDirectory(target) && dialog.MakeDirectory() && dialog.CopyFiles(); }
};

// ---- the directory field

struct DirectoryCase {
    // A leading "ROOT" is replaced by the temporary root, whose name is known only once the
    // fixture exists; toDir is what must follow that root.
    const char* typed;
    const char* toDir;  // nullptr: refused
};

class DirectoryTest : public StepsTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(DirectoryTest, GivesTheInstallationDirectory) {
    const DirectoryCase& c = GetParam();
    std::string typed = c.typed;
    if (typed.rfind("ROOT", 0) == 0) {
        // 4 is the length of "ROOT": "ROOT/home/a,b" becomes the root's path followed by
        // "/home/a,b".
        typed = root.string() + typed.substr(4);
    }
    dialog.directory = typed;
    // The leading slash is dropped because it is held apart in szToDrive: a root "/tmp/r" with
    // "/home/bobinex/" gives "tmp/r/home/bobinex/".
    const std::string expected = c.toDir ? (root.string().substr(1) + c.toDir) : "";
    if (c.toDir == nullptr) {
        EXPECT_FALSE(dialog.CheckPathGiven());
        EXPECT_THAT(Errors(), ElementsAre("Répertoire invalide."));
    } else {
        ASSERT_TRUE(dialog.CheckPathGiven());
        EXPECT_STREQ(szToDrive, "/");
        EXPECT_EQ(std::string(szToDir), expected);
        EXPECT_TRUE(Errors().empty());
    }
}

// Accepted forms end in exactly one slash whatever was typed, with backslashes turned into slashes
// and "~" taken from HOME, which the fixture points at ROOT/home. Relative and empty entries are
// refused, and so are names holding =, a double quote, square brackets or a question mark; spaces,
// commas, parentheses and accented letters pass.
INSTANTIATE_TEST_SUITE_P(Typed, DirectoryTest,
                         ::testing::Values(DirectoryCase{"ROOT/home/bobinex", "/home/bobinex/"},
                                           DirectoryCase{"ROOT/home/bobinex/", "/home/bobinex/"},
                                           DirectoryCase{"ROOT\\home\\bobinex\\", "/home/bobinex/"},
                                           DirectoryCase{"~/bobinex", "/home/bobinex/"},
                                           DirectoryCase{"~", "/home/"}, DirectoryCase{"bobinex", nullptr},
                                           DirectoryCase{"bobinex/prog/", nullptr},
                                           DirectoryCase{"", nullptr},
                                           DirectoryCase{"ROOT/home/Bobinex (2)", "/home/Bobinex (2)/"},
                                           DirectoryCase{"ROOT/home/a,b", "/home/a,b/"},
                                           DirectoryCase{"ROOT/home/Vidéos œuvre €", "/home/Vidéos œuvre €/"},
                                           DirectoryCase{"ROOT/home/a=b", nullptr},
                                           DirectoryCase{"ROOT/home/a\"b", nullptr},
                                           DirectoryCase{"ROOT/home/a[b]", nullptr},
                                           // what the field holds for a character CP1252 lacks
                                           DirectoryCase{"ROOT/home/Wroc?aw", nullptr}));

// ---- the space check

struct SpaceCase {
    const char* sizeNeeded;
    std::uint64_t available;
    bool accepted;
};

class SpaceTest : public StepsTest, public ::testing::WithParamInterface<SpaceCase> {};

// Both figures are 64-bit: 5 GiB free is not 1 GiB, and 2^32 + 1 bytes needed is not 1.
TEST_P(SpaceTest, ComparesNeededWithAvailable) {
    Distribution("", GetParam().sizeNeeded);
    dialog.freeSpace = GetParam().available;
    ASSERT_TRUE(ChooseDirectory(target));
    // The comparison is with 1, not merely with true, so the step has to return exactly TRUE or
    // FALSE.
    EXPECT_EQ(dialog.CheckDiskSpace(), GetParam().accepted ? 1 : 0);
    EXPECT_EQ(Errors().size(), GetParam().accepted ? 0u : 1u);
}

// The first row needs 2^31 bytes, which a signed 32-bit reading would turn negative. The second
// needs 4294967297 against 3221225472 free and must fail, though its low 32 bits alone would pass.
// The last two set the limit: 1000 bytes free are enough for 1000, not for 1001.
INSTANTIATE_TEST_SUITE_P(Figures, SpaceTest,
                         ::testing::Values(SpaceCase{"2147483648", 5ull << 30, true},
                                           SpaceCase{"4294967297", 3ull << 30, false},
                                           SpaceCase{"999999999999999999", 5ull << 40, false},
                                           SpaceCase{"1000", 1000, true}, SpaceCase{"1001", 1000, false}));

// freeSpace is left unset, so the real disk answers, and the size is larger than any disk will
// offer. The absent target shows that the refusal comes before the directory is made.
TEST_F(StepsTest, TooLittleSpaceStopsBeforeAnyDirectoryWithBothFigures) {
    Distribution("PROG=Programme,n,y\n", "999999999999999999");
    WriteSource("PROG", "x");
    dialog.directory = target.string();
    EXPECT_FALSE(dialog.RunSteps());
    EXPECT_FALSE(fs::exists(target));
    char mount[260];
    ASSERT_TRUE(GetMountPoint(target.c_str(), mount, sizeof mount));
    ASSERT_EQ(Errors().size(), 1u);
    // The matches point into Errors()[0], so that list must stay unchanged while `parts` is read.
    // Group 1 is the free space, group 2 the mount point.
    std::smatch parts;
    ASSERT_TRUE(
        std::regex_match(Errors()[0], parts,
                         std::regex("999999999999999999 octets nécessaires, ([0-9]+) octets disponible "
                                    "seulement sur disque (.*)\n")))
        << Errors()[0];
    EXPECT_EQ(parts[2], mount);
    // Other programs write meanwhile: the figure is the disk's, give or take a little.
    std::uint64_t available = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx(target.c_str(), &available, nullptr, nullptr));
    // The two figures are taken at different moments, hence a tolerance of 1e9 bytes instead of
    // equality.
    const double shown = std::stod(parts[1]);
    EXPECT_NEAR(shown, static_cast<double>(available), 1e9);
}

// An empty value, zero and a word without digits are all taken as a size not given. The step
// refuses them with a message of its own, whatever space the disk has.
TEST_F(StepsTest, MissingOrZeroSizeNeededIsRefused) {
    for (const char* size : {"", "0", "beaucoup"}) {
        Distribution("", size);
        Errors().clear();
        ASSERT_TRUE(ChooseDirectory(target));
        EXPECT_FALSE(dialog.CheckDiskSpace()) << size;
        EXPECT_THAT(Errors(),
                    ElementsAre("Besoin en espace disque non renseigné - Setup ne peut être executé."));
    }
}

TEST_F(StepsTest, MountPointOfADirectoryNotMadeYet) {
    char mount[260];
    // Three levels of this path are missing: bobinex, a and b. The answer has to come from the
    // nearest directory that exists, which is home.
    ASSERT_TRUE(GetMountPoint((target / "a" / "b").c_str(), mount, sizeof mount));
    struct stat home;
    struct stat point;
    ASSERT_EQ(::stat((root / "home").c_str(), &home), 0);
    ASSERT_EQ(::stat(mount, &point), 0);
    // Equal device numbers show that the mount point found belongs to the same file system as
    // home.
    EXPECT_EQ(home.st_dev, point.st_dev);
    EXPECT_EQ(std::string(root.c_str()).rfind(mount, 0), 0u);  // the mount point is above
}

// ---- copies and decompressions

struct FlagCase {
    const char* compressed;
    bool expands;
};

class FlagTest : public StepsTest, public ::testing::WithParamInterface<FlagCase> {};

// The flag decides both the name and the content: expanded, the file takes its stored letter and
// its original text; otherwise name and packed bytes arrive unchanged.
TEST_P(FlagTest, CompressedFlagWithAYExpandsElseCopies) {
    const std::string packed = Compressed("Bonjour Bobinex, bonjour bonjour\n", 'T');
    WriteSource("LISEZMOI.TX_", packed);
    Distribution(std::string("LISEZMOI.TX_=Notes,") + GetParam().compressed + ",n\n");
    ASSERT_TRUE(Install());
    if (GetParam().expands) {
        EXPECT_THAT(InstalledNames(), ElementsAre("LISEZMOI.TXT"));
        EXPECT_EQ(ReadFile(target / "LISEZMOI.TXT"), "Bonjour Bobinex, bonjour bonjour\n");
    } else {
        EXPECT_THAT(InstalledNames(), ElementsAre("LISEZMOI.TX_"));
        EXPECT_EQ(ReadFile(target / "LISEZMOI.TX_"), packed);
    }
}

// Case does not matter and further letters are allowed, as in "yes". "o" holds no y, so the file
// is copied as it is, like an empty flag.
INSTANTIATE_TEST_SUITE_P(Flags, FlagTest,
                         ::testing::Values(FlagCase{"y", true}, FlagCase{"Y", true}, FlagCase{"yes", true},
                                           FlagCase{"n", false}, FlagCase{"", false}, FlagCase{"o", false}));

// `line` ends with a comma and `overwrite` is appended as the last field, so an empty string
// leaves that flag blank.
struct OverwriteCase {
    const char* line;       // the "FILES" line
    const char* installed;  // the name it installs to
    const char* overwrite;
    bool replaced;
};

class OverwriteTest : public StepsTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, ExistingTargetStaysWithoutTheFlag) {
    WriteSource("DATA.BIN", "nouveau");
    WriteSource("AIDE.TX_", Compressed("nouveau", 'T'));
    // This also makes the target directory, so the row shows that MakeDirectory accepts one that
    // already exists.
    WriteFile(target / GetParam().installed, "ancien!");  // as long as the new one: whole
    Distribution(std::string(GetParam().line) + GetParam().overwrite + "\n");
    ASSERT_TRUE(Install());
    EXPECT_EQ(ReadFile(target / GetParam().installed), GetParam().replaced ? "nouveau" : "ancien!");
    // Keeping an existing file is a success: the installation goes on and reports nothing.
    EXPECT_TRUE(Errors().empty());
}

// For the compressed rows the file already there is AIDE.TXT, so the test for an existing target
// must use the expanded name, not AIDE.TX_.
INSTANTIATE_TEST_SUITE_P(Flags, OverwriteTest,
                         ::testing::Values(OverwriteCase{"DATA.BIN=Données,n,", "DATA.BIN", "n", false},
                                           OverwriteCase{"DATA.BIN=Données,n,", "DATA.BIN", "Y", true},
                                           OverwriteCase{"AIDE.TX_=Aide,y,", "AIDE.TXT", "", false},
                                           OverwriteCase{"AIDE.TX_=Aide,y,", "AIDE.TXT", "y", true}));

// The percentage counts the file about to be copied, in whole numbers padded to three places: 1 of
// 3 gives " 33", 2 of 3 " 66", 3 of 3 "100".
TEST_F(StepsTest, ThreeFilesShowEachPercentageBeforeTheirCopy) {
    WriteSource("A", "a");
    WriteSource("B", "b");
    WriteSource("C.TX_", Compressed("c", 'T'));
    Distribution("A=Le premier,n,n\nB=Le deuxième,n,n\nC.TX_=Le troisième,y,n\n");
    ASSERT_TRUE(Install());
    EXPECT_THAT(dialog.statusTexts,
                ElementsAre(std::pair(ID_PROGRESS, std::string(" 33 % complet")),
                            std::pair(ID_STATUSTEXT, std::string("Copie Le premier en cours ...")),
                            std::pair(ID_PROGRESS, std::string(" 66 % complet")),
                            std::pair(ID_STATUSTEXT, std::string("Copie Le deuxième en cours ...")),
                            std::pair(ID_PROGRESS, std::string("100 % complet")),
                            std::pair(ID_STATUSTEXT, std::string("Copie Le troisième en cours ..."))));
    // At the three percentages the target holds 0, 1 and 2 files, so each text appears before its
    // own copy, "100 %" included.
    EXPECT_THAT(dialog.targetFilesAtProgress, ElementsAre(0u, 1u, 2u));
    EXPECT_FALSE(dialog.statusOpen);
    EXPECT_THAT(InstalledNames(), ElementsAre("A", "B", "C.TXT"));
}

TEST_F(StepsTest, CopyKeepsPermissionsAndTimes) {
    WriteSource("bobx", "#!/bin/sh\n");
    WriteSource("bobx.dbd", "schema");
    fs::permissions(source / "bobx", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // 400 days back, so a copy stamped with the current time cannot pass, and cut to whole seconds
    // so that a loss of finer precision does not matter.
    const auto stamp = std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() -
                                                                std::chrono::hours(24 * 400));
    fs::last_write_time(source / "bobx", stamp);
    WriteSource("bobx.db_", Compressed("schema", 'd'));
    // Without write permission for the owner: the expanded file must receive its content even
    // though its final mode forbids writing.
    fs::permissions(source / "bobx.db_", fs::perms::owner_read | fs::perms::owner_exec);
    Distribution("bobx=Programme,n,y\nbobx.db_=Schéma,y,y\n");
    ASSERT_TRUE(Install());
    EXPECT_EQ(fs::status(target / "bobx").permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(fs::last_write_time(target / "bobx"), stamp);
    EXPECT_EQ(fs::status(target / "bobx.dbd").permissions(), fs::perms::owner_read | fs::perms::owner_exec);
}

// ---- refusals

TEST_F(StepsTest, NamesThatLeaveTheDirectoryAreRefusedWithNothingWritten) {
    // Lies outside both the distribution and the target. Seen from the distribution, "../evasion"
    // names this very file, so the refusal cannot be put down to a missing source.
    WriteFile(root / "evasion", "dehors");
    const std::string absolute = (root / "evasion").string();
    // Covers a parent at the start, alone and in the middle, an absolute path, the same with
    // backslashes, and an empty component. The message repeats the name as SETUP.INI has it,
    // backslashes included.
    for (const std::string& name : std::vector<std::string>{
             "../evasion", "..", absolute, "aide/../../evasion", "aide\\..\\..\\evasion", "aide//x"}) {
        Distribution(name + "=Evasion,n,y\n");
        Errors().clear();
        EXPECT_FALSE(Install()) << name;
        EXPECT_THAT(Errors(), ElementsAre("Nom de fichier invalide dans SETUP.INI : " + name));
        EXPECT_EQ(ReadFile(root / "evasion"), "dehors");
        EXPECT_TRUE(InstalledNames().empty());
    }
}

// Backslashes in a name separate folders as slashes do, and the folders are made in the target on
// the way. The stored letter 'l' completes index.htm_ to index.html inside its folder.
TEST_F(StepsTest, NamesInFoldersInstallIntoTheSameFolders) {
    WriteSource("aide/index.htm_", Compressed("<html></html>", 'l'));
    WriteSource("aide/images/barre.png", "png");
    Distribution("aide/index.htm_=l'aide,y,y\naide\\images\\barre.png=une image,n,y\n");
    ASSERT_TRUE(Install());
    EXPECT_EQ(ReadFile(target / "aide" / "index.html"), "<html></html>");
    EXPECT_EQ(ReadFile(target / "aide" / "images" / "barre.png"), "png");
    EXPECT_THAT(InstalledNames(), ElementsAre("aide"));
}

// The stored letter comes from the file, not from SETUP.INI, so the check on listed names cannot
// catch it: '/' would make "x._" into "x./".
TEST_F(StepsTest, StoredNameThatWouldMakeAPathIsRefused) {
    WriteSource("x._", Compressed("dehors", '/'));
    Distribution("x._=Chemin,y,y\n");
    EXPECT_FALSE(Install());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("Nom de fichier invalide dans le fichier compressé ", 0), 0u);
    EXPECT_TRUE(InstalledNames().empty());
}

TEST_F(StepsTest, TruncatedOrCorruptCompressedFileFailsAndLeavesNoTarget) {
    const std::string packed = Compressed(std::string(20000, 'a') + "fin", 'T');
    std::string corrupt = packed;
    // The length is little-endian from byte 10, so byte 12 is its third: 20003 becomes 8343075,
    // while the data still expands to 20003 bytes.
    corrupt[12] = '\x7F';  // a header length far beyond the data
    for (const std::string& broken : {packed.substr(0, packed.size() / 2), corrupt}) {
        WriteSource("GROS.TX_", broken);
        Distribution("GROS.TX_=Gros fichier,y,y\n");
        Errors().clear();
        EXPECT_FALSE(Install());
        const std::string path = (source / "GROS.TX_").string();
        EXPECT_THAT(Errors(), ElementsAre("Echec décompression fichier " + path +
                                          " :\r\nfichier tronqué ou endommagé."));
        // Neither a partial file nor an empty one may remain under the expanded name.
        EXPECT_TRUE(InstalledNames().empty());
    }
}

// Source and target of "bobx" are the same file here, with overwriting allowed: opening it for
// writing would empty it before it was read. The compressed file has a different expanded name, so
// it is still written beside its source.
TEST_F(StepsTest, InstallingIntoTheDistributionItselfKeepsItsFiles) {
    WriteSource("bobx", "le programme");
    WriteSource("AIDE.TX_", Compressed("aide", 'T'));
    Distribution("bobx=Programme,n,y\nAIDE.TX_=Aide,y,y\n");
    ASSERT_TRUE(ChooseDirectory(source));
    EXPECT_TRUE(dialog.CopyFiles());
    EXPECT_EQ(ReadFile(source / "bobx"), "le programme");
    EXPECT_EQ(ReadFile(source / "AIDE.TXT"), "aide");
}

// The three messages gather in one list, in the order of the installations. A file flagged as
// compressed but without the compressed format is reported in the same words as a missing one.
TEST_F(StepsTest, MissingSourcesReportTheirStep) {
    Distribution("ABSENT=Absent,n,y\n");
    EXPECT_FALSE(Install());
    Distribution("ABSENT.TX_=Absent,y,y\n");
    EXPECT_FALSE(Install());
    WriteSource("PLAT.TXT", "pas compressé");
    Distribution("PLAT.TXT=Plat,y,y\n");
    EXPECT_FALSE(Install());
    const std::string absent = (source / "ABSENT.TX_").string();
    const std::string plain = (source / "PLAT.TXT").string();
    EXPECT_THAT(Errors(), ElementsAre("Erreur Ouverture Fichier en entrée",
                                      "Echec décompression fichier " + absent + " ...\r\nManquant ?",
                                      "Echec décompression fichier " + plain + " ...\r\nManquant ?"));
}

TEST_F(StepsTest, MissingTargetDirectoryFailsTheCopy) {
    WriteSource("A", "a");
    // A plain file already occupies the target's name. It has to be reported as such, with the
    // path given without a trailing slash.
    WriteFile(target, "un fichier, pas un répertoire");
    Distribution("A=Premier,n,y\n");
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(),
                ElementsAre("Répertoire " + target.string() + " refusé : ce n'est pas un répertoire."));
}

// An empty "FILES" section counts as a failure, not as an installation with nothing to do.
TEST_F(StepsTest, NoFilesIsAFailure) {
    Distribution("");
    EXPECT_FALSE(Install());
    EXPECT_THAT(Errors(), ElementsAre("Aucun fichier à installer dans SETUP.INI"));
}

// A list of names longer than the work block was cut without a word: the files after the
// cut were neither checked nor installed, and the installation said it had succeeded.
TEST_F(StepsTest, ListsLongerThanTheWorkBlockAreRefusedBeforeAnyCopy) {
    // Starting at 1000 keeps the names at 19 characters, 20 with a terminator, so 600 of them take
    // 12000 bytes.
    std::string files;
    std::string items;
    for (int i = 0; i < 600; ++i) {
        const std::string name = "aide/page-" + std::to_string(1000 + i) + ".html";
        WriteSource(name, "page");
        files += name + "=Aide,n,y\n";
        items += name + "=Page\n";
    }
    dialog.directory = target.string();
    Distribution(files);
    EXPECT_FALSE(dialog.RunSteps());
    // Here "FILES" holds a single valid name, so the refusal can come only from the long "ITEMS"
    // list. It must arrive before any copy, although the program group is a later matter.
    Distribution("aide/page-1000.html=Aide,n,y\n[ITEMS]\n" + items);
    EXPECT_FALSE(dialog.RunSteps());
    EXPECT_THAT(Errors(), ElementsAre("Trop de noms dans la section [FILES] de SETUP.INI",
                                      "Trop de noms dans la section [ITEMS] de SETUP.INI"));
    EXPECT_FALSE(fs::exists(target));
}

// The letter may stand anywhere in the text, as in "OUI, YES", and case is ignored on both sides.
// An empty text gives 0, which is how a blank flag counts as no.
TEST_F(StepsTest, FlagTestIgnoresCase) {
    EXPECT_NE(lstrichr("yes", 'Y'), 0);
    EXPECT_NE(lstrichr("OUI, YES", 'y'), 0);
    EXPECT_EQ(lstrichr("non", 'Y'), 0);
    EXPECT_EQ(lstrichr("", 'Y'), 0);
}

}  // namespace
}  // namespace setup_test

namespace setup_test {
namespace {

TEST_F(StepsTest, DescriptionFileLiesBesideTheProgram) {
    // The program file itself need not exist: only its path is used, split into "/" and the rest
    // with a closing slash, as for the target.
    ASSERT_TRUE(SetSourceFromProgram((source / "setup").c_str()));
    EXPECT_STREQ(szFromDrive, "/");
    EXPECT_EQ(std::string(szFromDir), source.string().substr(1) + "/");
    EXPECT_EQ(std::string(szIniFile), (source / "SETUP.INI").string());
    EXPECT_FALSE(IniFileExists());
    WriteIni("[Application]\nName=Bobinex 1.10\n");
    // The same call answers differently once the file is written, so its presence is looked up
    // each time and not remembered from SetSourceFromProgram.
    EXPECT_TRUE(IniFileExists());
    ReadApplicationName();
    EXPECT_STREQ(szWindowTitle, "Setup - [Bobinex 1.10]");
    EXPECT_FALSE(SetSourceFromProgram("setup"));  // no directory to take the files from
}

}  // namespace
}  // namespace setup_test
