// Printing through a real CUPS server of the test's own (cupsd with a queue on the
// cups-pdf backend): the first start's printer entry (an accented queue's too), the list
// found as a PDF by the backend with the same text as a PDF file's, a queue that refuses
// jobs, a queue stopped or removed while the job is on its way, an unknown queue, and the
// set-up's choices kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/bobxdat.h"
#include "exchange/exchange.h"
#include "platform/printdrv/printdrv.h"
#include "platform/win/kernel/profile.h"
#include "platform/win/user/qtbridge.h"
#include "platform/win/user/winprint.h"
#include "print/tprnlist.h"
#include "cups_server.h"
#include "report_expected.h"
#include "tests/support/temp_collection.h"

namespace {

using testing_print::CupsServer;
using testing_print::PrintedLines;
using testing_print::SetDevice;

// Drives the program's CUPS printing against one CupsServer shared by the whole suite. SetUp
// points the printer entry at BobxTest, and a test then builds a Printer, writes lines and closes
// it, checking the error code and the French message. Some tests change the queue before the
// Printer is built, others between its construction and Close, which are two different moments of
// refusal. TearDown reopens the queue and cancels its jobs; a test that moves the default
// destination or removes the queue puts that back itself.
class CupsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server = new CupsServer;  // before anything asks CUPS
        platform::user::EnsureApplication();
        platform::RegisterPrinterDrivers();
    }
    // Deleting the server stops cupsd and removes its folder and backend configuration.
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // Checked for each test because a fatal failure here makes GoogleTest skip the test's
        // body, so nothing is printed without a server.
        ASSERT_TRUE(server->ready()) << "cupsd did not start: " << server->log();
        SetDevice("BobxTest,CUPS,BobxTest");
    }
    // Undoes cupsdisable and cupsreject and drops jobs still waiting, whether or not the test did
    // any of this. Objects local to the test are already destroyed, so a queue it removed is back
    // by now.
    void TearDown() override {
        server->Admin("cupsenable BobxTest");
        server->Admin("cupsaccept BobxTest");
        server->Admin("cancel -a BobxTest");
        SetDevice(nullptr);
    }
    // The number of the queue's last job.
    static int LastJob() {
        // "-W all" lists finished jobs too, as the job may be done before the question is asked.
        const std::string jobs = testing_print::Run("CUPS_SERVER='" + server->socket() + "' lpstat -W all -o BobxTest");
        int last = 0;
        // The prefix "BobxTest-" is 9 characters long, so for "BobxTest-12 ..." atoi starts at
        // "12" and stops at the blank. Taking the maximum makes the order of the list irrelevant;
        // no job at all gives 0.
        for (std::size_t at = jobs.find("BobxTest-"); at != std::string::npos; at = jobs.find("BobxTest-", at + 1)) {
            last = std::max(last, std::atoi(jobs.c_str() + at + 9));
        }
        return last;
    }
    static CupsServer* server;
};
CupsServer* CupsTest::server = nullptr;

TEST_F(CupsTest, TheFirstStartTakesTheServersDefaultDestinationAndKeepsAnEntryThatIsThere) {
    // Removes the entry SetUp wrote, so that there is none to keep.
    SetDevice(nullptr);
    EXPECT_EQ(platform::CupsDefaultDestination(), "BobxTest");
    EXPECT_EQ(platform::EnsureDefaultPrinter(), "BobxTest,CUPS,BobxTest");
    // An empty value is still an entry, unlike the nullptr above, and must not be filled in.
    SetDevice("");
    EXPECT_EQ(platform::EnsureDefaultPrinter(), "") << "an empty entry is the user's";
}

// A queue named with accents, as CUPS spells it (UTF-8), is written into WIN.INI in the
// program's letters and prints; one whose name those letters cannot spell is never
// written as another name.
TEST_F(CupsTest, AnAccentedDefaultQueueIsWrittenInTheProgramsLettersAndPrints) {
    // A u8 literal is made of char8_t, which std::string does not take; the cast hands over the
    // same bytes.
    auto utf8 = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
    const std::string accented = utf8(u8"Séjour-Bürö"), chinese = utf8(u8"\u6253\u5370");
    // The destructor also runs when an ASSERT leaves the test early. It moves the default back to
    // BobxTest before it removes the two queues; a queue not yet added only makes lpadmin fail,
    // and that status is ignored.
    struct Restore {
        std::vector<std::string> queues;
        ~Restore() {
            server->Admin(std::string("lpadmin -d ") + CupsServer::kQueue);
            for (const std::string& queue : queues) {
                server->Admin("lpadmin -x " + queue);
            }
        }
    } restore{{accented, chinese}};
    ASSERT_EQ(server->AddQueue(accented), 0);
    ASSERT_EQ(server->Admin("lpadmin -d " + accented), 0);
    SetDevice(nullptr);
    // The queue's name fills the first and third parts of the entry, with the CUPS driver between
    // them.
    EXPECT_EQ(platform::EnsureDefaultPrinter(), "Séjour-Bürö,CUPS,Séjour-Bürö");
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        printer << "une ligne";
        EXPECT_EQ(printer.Close(), 0) << printer.Raison();
    }
    ASSERT_EQ(server->AddQueue(chinese), 0);
    ASSERT_EQ(server->Admin("lpadmin -d " + chinese), 0);
    SetDevice(nullptr);
    // With a default queue it cannot spell, the program falls back on its PDF entry.
    EXPECT_EQ(platform::EnsureDefaultPrinter(), "PDF,PDF,liste.pdf");
}

TEST_F(CupsTest, TheListOfThreeFilmsComesOutOfTheQueueWithTheSameText) {
    TempCollection collection;
    ASSERT_EQ(exchange::ImportCollection(TempCollection::Fixture("print/rapport.txt").c_str()).status,
              exchange::ExchangeStatus::Ok);
    // A fixed date keeps the printed heading the same from one day to the next.
    std::snprintf(date_du_jour, sizeof date_du_jour, "30 12 2026");
    TFilm::pSortFilm = &TFilm::compare_titre;
    TSelList<TGalSelEntry> films;
    // Stops at three films, or earlier when GetFirst or GetNext returns a status other than 0.
    for (int status = RcdFilm.GetFirst(); status == 0 && films.count() < 3; status = RcdFilm.GetNext()) {
        films.add(new TGalSelEntry(UnFilm));
    }
    {
        TPrintList<TGalSelEntry> printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        ImprimerListeK7(printer, films, date_du_jour);
        ASSERT_EQ(printer.Close(), 0) << printer.Raison();
    }
    const std::string pdf = server->NextPdf(60);
    ASSERT_FALSE(pdf.empty()) << "the backend wrote no PDF; " << server->log();
    // awk keeps the number of the "Pages:" line, so one page reads "1" and a line feed.
    EXPECT_EQ(testing_print::Run("pdfinfo '" + pdf + "' 2>/dev/null | awk '/^Pages:/ {print $2}'"), "1\n");
    // Draws page 1 in grey at 30 dpi and takes its mean brightness, from 0 for black to 1 for
    // white. A blank page would give 1; printed text pulls the mean below 0.995.
    const std::string ink = testing_print::Run("pdftoppm -r 30 -gray -f 1 -l 1 '" + pdf +
                                               "' 2>/dev/null | convert - -format '%[fx:mean]' info:");
    EXPECT_LT(std::atof(ink.c_str()), 0.995) << "the page carries text";
    const std::vector<std::string> expected(testing_print::kRapport.begin(), testing_print::kRapport.begin() + 16);
    // The comparison uses the document in the server's spool, which pdftotext can read as a PDF,
    // and not the backend's file. Three films are expected to give the first 16 lines of kRapport.
    EXPECT_EQ(PrintedLines(server->ReceivedDocument(LastJob())), expected);
}

TEST_F(CupsTest, AQueueThatRefusesJobsRefusesThePrinter) {
    // The queue refuses before the Printer exists, so the error is there from construction,
    // without any Close.
    ASSERT_EQ(server->Admin("cupsreject BobxTest"), 0);
    Printer printer(0, "Bobinex 1.10");
    EXPECT_EQ(printer.error, 4);
    EXPECT_NE(printer.Raison().find("refuse les travaux"), std::string::npos) << printer.Raison();
}

TEST_F(CupsTest, AnUnknownQueueRefusesThePrinter) {
    // Replaces the entry from SetUp with a well-formed one whose queue the server does not have.
    SetDevice("Absente,CUPS,Absente");
    Printer printer(0, "Bobinex 1.10");
    EXPECT_EQ(printer.error, 4);
    EXPECT_NE(printer.Raison().find("n'existe pas"), std::string::npos) << printer.Raison();
}

TEST_F(CupsTest, AQueueStoppedWhileTheJobIsOnItsWayIsReportedNotPrinted) {
    Printer printer(0, "Bobinex 1.10");
    ASSERT_EQ(printer.error, 0) << printer.Raison();
    printer << "Réf. K7 K001 - LA GRANDE ILLUSION";
    // The Printer was built while the queue still ran, so only Close can find it stopped. A
    // stopped queue may still accept jobs, hence a message about the stop and not about a refusal.
    ASSERT_EQ(server->Admin("cupsdisable BobxTest"), 0);
    EXPECT_EQ(printer.Close(), 4);
    EXPECT_NE(printer.Raison().find("en cours de route"), std::string::npos) << printer.Raison();
    EXPECT_NE(printer.Raison().find("arrêtée"), std::string::npos) << printer.Raison();
}

TEST_F(CupsTest, AQueueThatStartsRefusingWhileTheJobIsOnItsWayIsReportedNotPrinted) {
    Printer printer(0, "Bobinex 1.10");
    ASSERT_EQ(printer.error, 0) << printer.Raison();
    printer << "Réf. K7 K001 - LA GRANDE ILLUSION";
    // Same command as in the test of a refusing queue, but given after construction: the error
    // must now come from Close, with another message.
    ASSERT_EQ(server->Admin("cupsreject BobxTest"), 0);
    EXPECT_EQ(printer.Close(), 4);
    EXPECT_NE(printer.Raison().find("n'a pas accepté le document"), std::string::npos) << printer.Raison();
}

TEST_F(CupsTest, AQueueRemovedWhileTheJobIsOnItsWayIsReportedNotPrinted) {
    // TearDown cannot enable a queue that no longer exists, so this makes it again and sets it as
    // default, which other tests rely on. Declared before the Printer, it is destroyed after it.
    struct Restore {
        ~Restore() {
            server->AddQueue(CupsServer::kQueue);
            server->Admin(std::string("lpadmin -d ") + CupsServer::kQueue);
        }
    } restore;
    Printer printer(0, "Bobinex 1.10");
    ASSERT_EQ(printer.error, 0) << printer.Raison();
    printer << "Réf. K7 K001 - LA GRANDE ILLUSION";
    ASSERT_EQ(server->Admin("lpadmin -x BobxTest"), 0);
    EXPECT_EQ(printer.Close(), 4);
    EXPECT_NE(printer.Raison().find("en cours de route"), std::string::npos) << printer.Raison();
    EXPECT_NE(printer.Raison().find("« BobxTest » n'existe plus"), std::string::npos) << printer.Raison();
}

TEST_F(CupsTest, TheSetupKeepsWhatTheUserChoseForTheNextJobs) {
    // Written before the Printer is built, so that its page is already landscape at construction.
    WriteProfileString("CUPS,BobxTest", "Orientation", "Paysage");
    {
        Printer printer(0, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        POINT page{};
        printer.Escape(GETPHYSPAGESIZE, 0, nullptr, &page);
        EXPECT_GT(page.x, page.y) << "landscape, as kept";
        bool shown = false;
        // Setup blocks in the dialog's own event loop, so the timer must be armed first; it fires
        // inside that loop and closes the dialog. If no print dialog is active, the cast gives
        // null and shown stays false.
        QTimer::singleShot(300, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->accept();
            }
        });
        printer.driver->Setup();
        EXPECT_TRUE(shown) << "the driver's dialog is Qt's print dialog";
    }
    char orientation[16] = {}, copies[8] = {};
    GetProfileString("CUPS,BobxTest", "Orientation", "", orientation, sizeof orientation);
    // The test never writes Copies, so "1" can only come from the accepted dialog.
    GetProfileString("CUPS,BobxTest", "Copies", "", copies, sizeof copies);
    EXPECT_STREQ(orientation, "Paysage");
    EXPECT_STREQ(copies, "1");
    // A null key removes the whole section, as in the Windows call, so later jobs do not inherit
    // landscape.
    WriteProfileString("CUPS,BobxTest", nullptr, nullptr);
}

// The set-up dialog of a printer a window asked for takes input: the window waits behind
// it, disabled, and is enabled again once the dialog is closed.
TEST_F(CupsTest, TheSetupDialogOfAWindowTakesInput) {
    // A window class can be registered once under a name; the static keeps a repeated run of the
    // test from trying again.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = PROGRAM_INSTANCE;
        wc.lpszClassName = "CupsSetupOwner";
        return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    const HWND frame = CreateWindow("CupsSetupOwner", "Bobinex 1.10", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                                    300, 0, 0, PROGRAM_INSTANCE, nullptr);
    ASSERT_TRUE(frame);
    {
        Printer printer(frame, "Bobinex 1.10");
        ASSERT_EQ(printer.error, 0) << printer.Raison();
        bool shown = false, usable = false, waiting = false;
        // The owner's state is read while the dialog is open, the only time it should be disabled.
        // reject closes the dialog without confirming any choice.
        QTimer::singleShot(300, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                usable = dialog->isEnabled();
                waiting = !IsWindowEnabled(frame);
                dialog->reject();
            }
        });
        printer.driver->Setup();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(usable) << "the dialog itself is not disabled with its owner";
        EXPECT_TRUE(waiting);
        // Setup has returned, so the window must be enabled again.
        EXPECT_TRUE(IsWindowEnabled(frame));
    }
    // Comes after the block so that the Printer is gone before the window it was given.
    DestroyWindow(frame);
}

}  // namespace
