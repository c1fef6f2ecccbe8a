// The printer on the default printer: the error code of each kind of profile entry with
// its message, the escapes on a PDF file, the page arithmetic, a job that prints nothing,
// long ports, and a job whose file cannot be written to the end.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileDialog>
#include <QPageLayout>
#include <QPdfWriter>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/commdlg/hooks.h"
#include "platform/printdrv/printdrv.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/winprint.h"
#include "print/l.h"
#include "print_support.h"

namespace {

using testing_print::Exists;
using testing_print::PdfPages;
using testing_print::SetDevice;
using testing_print::TempFolder;

// ESSAI.DRV: a PDF at the port, on a page as high as the test asks, counting what the
// job does. SANSMODE.DRV: the same surface without a set-up entry.
struct Counts {
    int newPages = 0;
    int finished = 0;
    int aborted = 0;
    int setups = 0;
    std::string setupDevice, setupPort;
};
Counts gCounts;
int gPageHeightPoints = 842;

class CountingWriter : public QPdfWriter {
  public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override {
        ++gCounts.newPages;
        return QPdfWriter::newPage();
    }
};

class TestSurface : public platform::user::PrintSurface {
  public:
    explicit TestSurface(const char* port) : writer_(QString::fromLocal8Bit(port)) {
        writer_.setPageLayout(QPageLayout(QPageSize(QSize(595, gPageHeightPoints), QPageSize::Point, "essai"),
                                          QPageLayout::Portrait, QMarginsF()));
        writer_.setResolution(platform::user::kPrinterResolution);
    }
    QPagedPaintDevice* Device() override { return &writer_; }
    bool Start(const QString&, QString&) override { return true; }
    bool Finish(QString&) override { return ++gCounts.finished, true; }
    void Abort() override { ++gCounts.aborted; }

  private:
    CountingWriter writer_;
};

platform::user::PrintSurface* CreateTestSurface(LPCSTR, LPCSTR port) {
    return new TestSurface(port);
}
void TestDeviceMode(HWND, HINSTANCE, LPSTR device, LPSTR port) {
    ++gCounts.setups;
    gCounts.setupDevice = device;
    gCounts.setupPort = port;
}
const platform::BuiltinExport kEssai[] = {
    {"CREATESURFACE", reinterpret_cast<FARPROC>(&CreateTestSurface)},
    {"DEVICEMODE", reinterpret_cast<FARPROC>(&TestDeviceMode)},
};
const platform::BuiltinExport kSansMode[] = {
    {"CREATESURFACE", reinterpret_cast<FARPROC>(&CreateTestSurface)},
};

class PrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::user::EnsureApplication();
        static const bool registered = platform::RegisterPrinterDrivers() &&
                                       platform::RegisterBuiltinModule("ESSAI.DRV", kEssai, 2) &&
                                       platform::RegisterBuiltinModule("SANSMODE.DRV", kSansMode, 1);
        ASSERT_TRUE(registered);
        gCounts = Counts{};
        gPageHeightPoints = 842;
    }
    void TearDown() override { SetDevice(nullptr); }
    std::string Pdf(const char* name) const { return folder.File(name); }
    void UsePdf(const std::string& path) { SetDevice(("PDF,PDF," + path).c_str()); }
    TempFolder folder;
};

struct EntryCase {
    const char* name;
    const char* entry;  // nullptr: no entry at all
    int error;
    const char* says;  // a piece of the message's second line
};

class PrinterEntryTest : public PrinterTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PrinterEntryTest, EachKindOfEntryGivesItsCodeAndSaysWhy) {
    const EntryCase& c = GetParam();
    std::string entry = c.entry ? c.entry : "";
    const auto at = entry.find("@");
    if (at != std::string::npos) {
        entry.replace(at, 1, folder.path());
    }
    SetDevice(c.entry ? entry.c_str() : nullptr);
    Printer printer(0, "Bobinex 1.10");
    EXPECT_EQ(printer.error, c.error) << c.name;
    EXPECT_EQ(!printer, c.error) << c.name;
    EXPECT_EQ(static_cast<void*>(printer) == nullptr, c.error != 0) << c.name;
    EXPECT_NE(printer.Raison().find(c.says), std::string::npos) << c.name << ": " << printer.Raison();
    printer << "rien";
    EXPECT_EQ(printer.pageHasText, 0) << c.name << ": a printer in error prints nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PrinterEntryTest,
    ::testing::Values(EntryCase{"empty value", "", 1, "est vide"},
                      EntryCase{"missing", nullptr, 2, "section [windows]"},
                      EntryCase{"two parts", "PDF,PDF", 2, "trois parties"},
                      EntryCase{"empty first part", ",PDF,liste.pdf", 2, "trois parties"},
                      EntryCase{"driver without set-up", "X,SANSMODE,@/x.pdf", 3, "SANSMODE.DRV"},
                      EntryCase{"unknown driver", "X,HPPCL,LPT1:", 3, "HPPCL.DRV n'a pas pu"},
                      EntryCase{"folder that does not exist", "PDF,PDF,@/absent/liste.pdf", 4, "n'existe pas"},
                      EntryCase{"port naming a folder", "PDF,PDF,@", 4, "est un dossier"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n;
    });

// What a damaged WIN.INI can hold: a value of 60 kB in each part gives its code with a
// message a person can read (the name shortened, its ends kept); a line of 100 kB, which
// the profile does not read, is an entry that is missing; a zero byte in the value never
// lets the file or queue named before it stand for the whole value.
TEST_F(PrinterTest, HugeAndBinaryEntriesGiveTheirCodeAndAShortMessage) {
    const std::string huge(60000, 'a');
    struct Case {
        std::string entry;
        int error;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"PDF,PDF," + folder.File(huge + "-fin.pdf"), 4, "-fin.pdf"},
        {"PDF," + huge + "-fin," + folder.File("x.pdf"), 3, "-fin"},
        {huge + "-fin,CUPS,X", 4, "-fin"},
        {"PDF,PDF," + folder.File("liste.pdf") + std::string("\0.bak", 5), 2, "caractère nul"},
        {"PDF,PDF," + folder.File(std::string(100000, 'a') + ".pdf"), 2, "trois parties"},
    };
    setenv("CUPS_SERVER", folder.File("pas-de-cups.sock").c_str(), 1);  // no server answers
    // The profile is written here by hand (a value the profile calls would refuse): its
    // folder may not exist yet in a fresh configuration.
    std::filesystem::create_directories(platform::ProfileDirectory());
    for (const Case& c : cases) {
        {
            std::ofstream ini(platform::PlatformProfilePath(), std::ios::binary);
            ASSERT_TRUE(ini) << platform::PlatformProfilePath();
            ini << "[windows]\ndevice=" << c.entry << "\n";
        }
        Printer printer(0, "Bobinex 1.10");
        printer << "une ligne";
        printer.Close();
        EXPECT_EQ(printer.error, c.error) << c.entry.substr(0, 40);
        EXPECT_LT(printer.Raison().size(), 600u) << printer.Raison().substr(0, 200);
        EXPECT_NE(printer.Raison().find(c.says), std::string::npos) << printer.Raison().substr(0, 400);
    }
    unsetenv("CUPS_SERVER");
    std::remove(platform::PlatformProfilePath().c_str());  // the profile keeps the line it cannot read
    EXPECT_FALSE(Exists(folder.File("liste.pdf")));
}

// The first start writes the printer only where there is no entry: one that is there is
// the user's, whatever it holds, and is given back whole.
TEST_F(PrinterTest, AnEntryThatIsThereIsKeptWhateverItHolds) {
    for (const std::string& entry :
         {std::string("\x01"), "PDF,PDF," + folder.File(std::string(5000, 'p') + ".pdf")}) {
        SetDevice(entry.c_str());
        EXPECT_EQ(platform::EnsureDefaultPrinter(), entry) << entry.substr(0, 20);
        char now[8] = {};
        GetProfileString("windows", "device", "", now, sizeof now);
        EXPECT_EQ(std::string(now), entry.substr(0, 7));
    }
}

// A driver is a name, never a path: WIN.INI is a file anyone's program may have edited,
// and a driver named "/tmp/x" or "..\x" would run whatever library lies there. The
// library at those paths leaves a mark when it is loaded.
TEST_F(PrinterTest, ADriverNamedByAPathIsNeverLoaded) {
    const std::string sub = folder.File("sous");
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    ASSERT_EQ(symlink(BOBX_PRINT_TEST_DRIVER, folder.File("pirate.DRV").c_str()), 0);
    const std::string mark = folder.File("chargé");
    setenv("BOBX_PRINT_DRIVER_MARK", mark.c_str(), 1);
    char previous[4096] = {};
    ASSERT_TRUE(getcwd(previous, sizeof previous));
    ASSERT_EQ(chdir(sub.c_str()), 0);
    for (const std::string& driver : {folder.File("pirate"), std::string("../pirate"),
                                      std::string("..\\pirate"), std::string("./../sous/../pirate")}) {
        SetDevice(("X," + driver + "," + folder.File("x.pdf")).c_str());
        {
            Printer printer(0, "Bobinex 1.10");
            EXPECT_EQ(printer.error, 3) << driver;
            EXPECT_NE(printer.Raison().find("pirate"), std::string::npos) << printer.Raison();
        }
        EXPECT_EQ(CreateDC(driver.c_str(), "X", folder.File("x.pdf").c_str(), nullptr), 0) << driver;
        EXPECT_FALSE(Exists(mark)) << driver << " was loaded";
        std::remove(mark.c_str());
    }
    ASSERT_EQ(chdir(previous), 0);
    const HINSTANCE loaded = LoadLibrary(folder.File("pirate.DRV").c_str());  // the program's own choice
    EXPECT_GE(loaded, HINSTANCE_ERROR);
    EXPECT_TRUE(Exists(mark)) << "the library leaves its mark when it is loaded";
    FreeLibrary(loaded);
    unsetenv("BOBX_PRINT_DRIVER_MARK");
}

TEST_F(PrinterTest, APdfPageIsA4InDotsAndTheJobWritesTheFileOnlyWhenItEnds) {
    const std::string path = Pdf("liste.pdf");
    std::ofstream(path) << "l'ancienne liste";
    UsePdf(path);
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        POINT page{};
        EXPECT_GT(printer.Escape(GETPHYSPAGESIZE, 0, nullptr, &page), 0);
        EXPECT_NEAR(page.x, 2480, 1);
        EXPECT_NEAR(page.y, 3508, 1);
        EXPECT_EQ(printer.linesPerPage, page.y / printer.LineSpacing() - 5);
        EXPECT_EQ(printer.charsPerLine, page.x / printer.CharSpacing() - 5);
        EXPECT_GE(printer.charsPerLine, 80) << "a ten-point face";
        EXPECT_EQ(GetDeviceCaps(printer.dc->hdc, LOGPIXELSY), 300);
        EXPECT_NEAR(GetDeviceCaps(printer.dc->hdc, HORZRES), 2480 - 2 * 75, 2) << "inside the quarter-inch margins";
        printer << "K7 Vidéos";
        std::ifstream old(path);
        std::string before;
        std::getline(old, before);
        EXPECT_EQ(before, "l'ancienne liste") << "nothing replaces the file before the job ends";
        EXPECT_EQ(printer.Close(), 0) << printer.Raison();
    }
    const auto pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0][0].find("K7 Vidéos"), std::string::npos);
}

// With linesPerPage 60 the first page takes 61 lines and the next 62; the 62nd call opens
// page 2 at y = 0.
TEST_F(PrinterTest, PagesBreakAfterSixtyOneLinesThenSixtyTwo) {
    const std::string path = Pdf("pages.pdf");
    SetDevice(("ESSAI,ESSAI," + path).c_str());
    int spacing = 0;
    {
        Printer probe(0, "mesure");
        spacing = probe.LineSpacing();
    }
    ASSERT_GT(spacing, 0);
    const int dots = 65 * spacing + spacing / 2;  // dots / spacing - 5 = 60
    gPageHeightPoints = (dots * 72 + 299) / 300;
    gCounts = Counts{};
    {
        Printer printer(0, "pages");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        ASSERT_EQ(printer.linesPerPage, 60);
        for (int i = 1; i <= 61; ++i) {
            printer << ("ligne " + std::to_string(i)).c_str();
        }
        EXPECT_EQ(printer.y, 61 * spacing);
        EXPECT_EQ(gCounts.newPages, 0);
        printer << "ligne 62";
        EXPECT_EQ(printer.y, spacing) << "line 62 went to y = 0 of page 2";
        for (int i = 63; i <= 124; ++i) {
            printer << ("ligne " + std::to_string(i)).c_str();
        }
        EXPECT_EQ(printer.Close(), 0);
    }
    const auto pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 3u);
    auto printed = [](const std::vector<std::string>& page) {
        std::vector<std::string> out;
        for (const auto& l : page) {
            if (!l.empty()) {
                out.push_back(l.substr(l.find_first_not_of(' ')));
            }
        }
        return out;
    };
    const auto first = printed(pages[0]), second = printed(pages[1]), third = printed(pages[2]);
    ASSERT_EQ(first.size(), 61u);
    EXPECT_EQ(first.back(), "ligne 61");
    ASSERT_EQ(second.size(), 62u);
    EXPECT_EQ(second.front(), "ligne 62");
    EXPECT_EQ(second.back(), "ligne 123");
    EXPECT_EQ(third, std::vector<std::string>{"ligne 124"});
    EXPECT_EQ(gCounts.newPages, 2) << "no empty page after the last one";
}

TEST_F(PrinterTest, APrinterThatPrintedNothingEjectsNoPageAndLeavesNoFile) {
    const std::string path = Pdf("rien.pdf");
    SetDevice(("ESSAI,ESSAI," + path).c_str());
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0);
    }
    EXPECT_EQ(gCounts.newPages, 0);
    EXPECT_EQ(gCounts.finished, 0);
    EXPECT_FALSE(Exists(path));
    UsePdf(Pdf("rien2.pdf"));
    { Printer printer(0, "Bobinex 1.10"); }
    EXPECT_FALSE(Exists(Pdf("rien2.pdf")));
}

TEST_F(PrinterTest, TheSetupEntryGetsTheWindowDeviceAndPortWhole) {
    const std::string port = folder.path() + "/" + std::string(120, 'p') + ",suite.pdf";
    SetDevice(("Une imprimante au nom bien plus long que quarante caractères,ESSAI," + port).c_str());
    Printer printer(0, "Bobinex 1.10");
    ASSERT_EQ(printer.error, 0);
    ASSERT_TRUE(printer.driver);
    printer.driver->Setup();
    EXPECT_EQ(gCounts.setups, 1);
    EXPECT_EQ(gCounts.setupDevice, "Une imprimante au nom bien plus long que quarante caractères");
    EXPECT_EQ(gCounts.setupPort, port) << "a long port with a comma is never cut";
}

// The PDF driver's set-up starts from the port however long it is: confirmed as it
// stands, it writes back the same file, not the first kilobyte of its name.
TEST_F(PrinterTest, ThePdfSetupConfirmedAsItStandsKeepsALongPortWhole) {
    std::string dir = folder.path();
    for (int i = 0; i < 5; ++i) {
        dir += "/" + std::string(200, static_cast<char>('a' + i));
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    }
    const std::string entry = "PDF,PDF," + dir + "/liste.pdf";
    SetDevice(("PDF, PDF, " + dir + "/liste.pdf").c_str());  // the set-up writes it without blanks
    platform::commdlg::SetFileDialogHook(
        [](QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "accept"); });
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        printer.driver->Setup();
    }
    platform::commdlg::SetFileDialogHook(nullptr);
    std::vector<char> now(4096);
    GetProfileString("windows", "device", "", now.data(), static_cast<int>(now.size()));
    EXPECT_EQ(std::string(now.data()), entry);
}

TEST_F(PrinterTest, ALongPdfPathIsWrittenWhole) {
    const std::string dir = folder.File(std::string(60, 'd'));
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const std::string path = dir + "/Liste des cassettes vidéo de la famille.pdf";
    UsePdf(path);
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        printer << "une ligne";
        EXPECT_EQ(printer.Close(), 0);
    }
    EXPECT_TRUE(Exists(platform::user::ToQString(path.c_str()).toUtf8().toStdString()))
        << "the name is the system's (UTF-8) spelling of the port";
    const std::string longest =
        dir + "/" + std::string(251, 'n') + ".pdf";  // the longest name a file can have
    UsePdf(longest);
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        printer << "une ligne";
        EXPECT_EQ(printer.Close(), 0) << printer.Raison();
    }
    EXPECT_TRUE(Exists(longest));
}

// The port is the program's name of a file: "\\" separates its parts as "/" does.
TEST_F(PrinterTest, BackslashesInThePortSeparateFolders) {
    ASSERT_EQ(mkdir(folder.File("sous").c_str(), 0700), 0);
    UsePdf(folder.File("sous\\liste.pdf"));
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        printer << "une ligne";
        EXPECT_EQ(printer.Close(), 0) << printer.Raison();
    }
    EXPECT_TRUE(Exists(folder.File("sous/liste.pdf")));
    EXPECT_FALSE(Exists(folder.File("sous\\liste.pdf")));
}

// The list replaces its file as any program writes one: a new file gets the usual
// permissions, an old one keeps its own, a link keeps naming the file that is replaced,
// and a file its owner made read-only, or one that is not a file, is left alone.
TEST_F(PrinterTest, TheFileIsReplacedWithItsPermissionsThroughItsLinkAndNeverWhenReadOnly) {
    auto print = [&](const std::string& port) {
        UsePdf(port);
        Printer printer(0, "Bobinex 1.10");
        printer << "une ligne";
        printer.Close();
        return std::make_pair(static_cast<int>(printer.error), printer.Raison());
    };
    auto mode = [](const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    const mode_t mask = umask(022);
    EXPECT_EQ(print(Pdf("neuf.pdf")).first, 0);
    EXPECT_EQ(mode(Pdf("neuf.pdf")), 0644) << "a new file, under the umask 022";
    umask(mask);

    std::ofstream(Pdf("partage.pdf")) << "l'ancienne liste";
    chmod(Pdf("partage.pdf").c_str(), 0664);
    EXPECT_EQ(print(Pdf("partage.pdf")).first, 0);
    EXPECT_EQ(mode(Pdf("partage.pdf")), 0664) << "the old file's permissions";

    ASSERT_EQ(mkdir(folder.File("ailleurs").c_str(), 0700), 0);
    std::ofstream(folder.File("ailleurs/vraie.pdf")) << "l'ancienne liste";
    ASSERT_EQ(symlink(folder.File("ailleurs/vraie.pdf").c_str(), Pdf("lien.pdf").c_str()), 0);
    EXPECT_EQ(print(Pdf("lien.pdf")).first, 0);
    struct stat link {};
    ASSERT_EQ(lstat(Pdf("lien.pdf").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays a link";
    EXPECT_EQ(PdfPages(folder.File("ailleurs/vraie.pdf")).size(), 1u) << "the file it names holds the list";

    // In a shared folder (/tmp), another user's link is never followed.
    const std::string shared = folder.File("commun");
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    std::ofstream(folder.File("ailleurs/victime.pdf")) << "l'ancienne liste";
    ASSERT_EQ(symlink(folder.File("ailleurs/victime.pdf").c_str(), (shared + "/liste.pdf").c_str()), 0);
    ASSERT_EQ(lchown((shared + "/liste.pdf").c_str(), 65534, 65534), 0);
    const auto [linkError, linkWhy] = print(shared + "/liste.pdf");
    EXPECT_EQ(linkError, 4);
    EXPECT_NE(linkWhy.find("autre utilisateur"), std::string::npos) << linkWhy;
    std::ifstream victim(folder.File("ailleurs/victime.pdf"));
    std::string first;
    std::getline(victim, first);
    EXPECT_EQ(first, "l'ancienne liste");

    std::ofstream(Pdf("protege.pdf")) << "l'ancienne liste";
    chmod(Pdf("protege.pdf").c_str(), 0444);
    const auto [error, why] = print(Pdf("protege.pdf"));
    EXPECT_EQ(error, 4);
    EXPECT_NE(why.find("lecture seule"), std::string::npos) << why;
    std::ifstream kept(Pdf("protege.pdf"));
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "l'ancienne liste");

    ASSERT_EQ(mkfifo(Pdf("tube.pdf").c_str(), 0600), 0);
    const auto [fifoError, fifoWhy] = print(Pdf("tube.pdf"));
    EXPECT_EQ(fifoError, 4);
    EXPECT_NE(fifoWhy.find("pas un fichier ordinaire"), std::string::npos) << fifoWhy;
    struct stat fifo {};
    ASSERT_EQ(lstat(Pdf("tube.pdf").c_str(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode)) << "a pipe is never replaced by a file";
}

// A file that cannot grow past a few kilobytes stands for a full disk.
TEST_F(PrinterTest, AJobWhoseFileCannotBeWrittenToTheEndIsReportedAndLeavesTheOldFile) {
    const std::string path = Pdf("plein.pdf");
    std::ofstream(path) << "l'ancienne liste";
    UsePdf(path);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int error = 0;
    std::string why;
    {
        Printer printer(0, "Bobinex 1.10");
        EXPECT_EQ(printer.error, 0);
        for (int i = 0; i < 3000 && !printer.error; ++i) {
            printer << ("Réf. K7 K00" + std::to_string(i) + " - UN FILM QUI NE TIENT PAS SUR LE DISQUE").c_str();
        }
        error = printer.Close();
        why = printer.Raison();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, 4);
    EXPECT_NE(why.find("en cours de route"), std::string::npos) << why;
    std::ifstream kept(path);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "l'ancienne liste");
}

// A disk that fills up while the list is written: the job says which file could not be
// written and why, the old file stays whole, and nothing is left beside it.
TEST_F(PrinterTest, AFullDiskIsReportedWithTheFileAndLeavesTheOldFileAlone) {
    const std::string disk = folder.File("disque");
    ASSERT_EQ(mkdir(disk.c_str(), 0700), 0);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "a small disk of the test's own needs the right to mount one";
    }
    struct Unmount {
        std::string dir;
        ~Unmount() { umount(dir.c_str()); }
    } unmount{disk};
    const std::string path = disk + "/liste.pdf";
    std::ofstream(path) << "l'ancienne liste";
    UsePdf(path);
    int error = 0;
    std::string why;
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        for (int i = 0; i < 20000 && !printer.error; ++i) {
            printer
                << ("Réf. K7 K00" + std::to_string(i) + " - UN FILM QUI NE TIENT PAS SUR LE DISQUE").c_str();
        }
        error = printer.Close();
        why = printer.Raison();
    }
    EXPECT_EQ(error, 4);
    EXPECT_NE(why.find("en cours de route"), std::string::npos) << why;
    EXPECT_NE(why.find("disque/liste.pdf » n'a pas pu être écrit"), std::string::npos) << why;
    std::ifstream kept(path);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "l'ancienne liste");
    EXPECT_EQ(testing_print::Run("ls -A '" + disk + "'"), "liste.pdf\n") << "no temporary file left";
}

// A job killed half-way (SIGKILL: nothing of the program runs after it) leaves the last
// list whole and nothing beside it.
TEST_F(PrinterTest, AJobKilledHalfWayLeavesTheLastListWholeAndNothingBesideIt) {
    const std::string path = Pdf("liste.pdf");
    UsePdf(path);
    {
        Printer printer(0, "Bobinex 1.10");
        printer << "la liste d'hier";
        ASSERT_EQ(printer.Close(), 0) << printer.Raison();
    }
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        execl(BOBX_PRINT_LINES, "print_lines", "2000000", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char said[64] = {};
    const ssize_t n = read(out[0], said, sizeof said - 1);
    close(out[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_GT(n, 0) << "the printing program did not start";
    EXPECT_TRUE(WIFSIGNALED(status)) << "killed while it printed";
    EXPECT_EQ(testing_print::PrintedLines(path), std::vector<std::string>{"la liste d'hier"});
    EXPECT_EQ(testing_print::Run("ls -A '" + folder.path() + "'"), "liste.pdf\n");
}

TEST_F(PrinterTest, EscapesOnASurfaceThatIsNotAPrintersDoNothing) {
    const HDC memory = CreateCompatibleDC(0);
    POINT page{};
    EXPECT_EQ(Escape(memory, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
    EXPECT_EQ(Escape(memory, STARTDOC, 3, "doc", nullptr), 0);
    DeleteDC(memory);
    EXPECT_EQ(CreateDC("INCONNU", "x", "y", nullptr), 0);
}

}  // namespace
