// The printer on the default printer: the error code of each kind of profile entry with
// its message, the escapes on a PDF file, the page arithmetic, a job that prints nothing,
// long ports, and a job whose file cannot be written to the end.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QPageLayout>
#include <QPdfWriter>
#include <csignal>
#include <fstream>

#include "platform/printdrv/printdrv.h"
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

TEST_F(PrinterTest, EscapesOnASurfaceThatIsNotAPrintersDoNothing) {
    const HDC memory = CreateCompatibleDC(0);
    POINT page{};
    EXPECT_EQ(Escape(memory, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
    EXPECT_EQ(Escape(memory, STARTDOC, 3, "doc", nullptr), 0);
    DeleteDC(memory);
    EXPECT_EQ(CreateDC("INCONNU", "x", "y", nullptr), 0);
}

}  // namespace
