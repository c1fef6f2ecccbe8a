// The conversation with the program manager: the command texts of a group and its items in
// their order, refusals, no server at all, and the desktop menu the real service writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QThread>
#include <chrono>

#include "platform/progman/desktop_menu.h"
#include "platform/progman/progman.h"
#include "setup/setup.h"
#include "setup/steps.h"
#include "tests/platform/progman/desktop_reader.h"
#include "tests/setup/setup_fixture.h"

namespace setup_test {
namespace {

using ::testing::ElementsAre;

constexpr char kIni[] =
    "[Application]\nName=Bobinex\nSizeNeeded=1000\nGroupName=Vidéothèque\n"
    "[FILES]\nbobx=Programme,n,y\nbobx.png=Icône,n,y\nLISEZMOI.TXT=Notes,n,y\n"
    "[ITEMS]\nbobx=Bobinex,bobx.png\nbobx-exchange=Echange,,2\nLISEZMOI.TXT=Lisez-moi\n";

class ConversationTest : public SetupTest {
  protected:
    ConversationTest() {
        WriteIni(kIni);
        ChooseDirectory(target);
    }
    // The installation directory as the commands name it.
    std::string In(const std::string& name) const { return target.string() + "/" + name; }
    bool Converse() {
        return dialog.InitiateDDE() && dialog.CreateGroup() && dialog.CreateItems() && dialog.TerminateDDE();
    }
};

TEST_F(ConversationTest, SendsTheGroupAndItsItemsInOrder) {
    FakeServer server;
    ASSERT_TRUE(Converse());
    EXPECT_EQ(dialog.hServer, server.window);
    EXPECT_THAT(server.commands,
                ElementsAre("[CreateGroup(Vidéothèque)]", "[ShowGroup(Vidéothèque,1)]",
                            "[AddItem(" + In("bobx") + ",Bobinex," + In("bobx.png") + ",0)]",
                            "[AddItem(" + In("bobx-exchange") + ",Echange," + In("bobx-exchange") + ",2)]",
                            "[AddItem(" + In("LISEZMOI.TXT") + ",Lisez-moi)]"));
    EXPECT_EQ(dialog.PendingDDE, 0);
    EXPECT_EQ(dialog.hCommands, 0);
    EXPECT_TRUE(Errors().empty());
    MSG msg;
    for (int i = 0; i < 50 && server.terminations == 0; ++i) {
        PeekMessage(&msg, server.window, 0, 0, PM_REMOVE) ? DispatchMessage(&msg) : WaitMessage();
    }
    EXPECT_EQ(server.terminations, 1);
}

TEST_F(ConversationTest, NegativeAcknowledgementFailsTheStep) {
    FakeServer server;
    server.ackStatus = 0;
    ASSERT_TRUE(dialog.InitiateDDE());
    EXPECT_FALSE(dialog.CreateGroup());
    EXPECT_THAT(server.commands, ElementsAre("[CreateGroup(Vidéothèque)]"));
    EXPECT_THAT(Errors(), ElementsAre("Le gestionnaire de programmes a refusé la commande :\r\n"
                                      "[CreateGroup(Vidéothèque)]"));
    EXPECT_EQ(dialog.hCommands, 0);  // the acknowledgement gave the block back
}

TEST_F(ConversationTest, NoServerFailsWithinTheTimeLimit) {
    ::setenv(kNoProgmanVariable, "1", 1);
    EXPECT_EQ(StartProgramManager(0), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(dialog.InitiateDDE());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(dialog.PendingDDE, 0);
    EXPECT_THAT(Errors(), ElementsAre("Le gestionnaire de programmes ne répond pas - le groupe de programmes "
                                      "n'a pu être créé."));
}

TEST_F(ConversationTest, RefusedItemNamesSendNothing) {
    FakeServer server;
    ASSERT_TRUE(dialog.InitiateDDE());
    for (const char* line : {"[ITEMS]\nbobx=Bobinex,../../.icons/x.png\n", "[ITEMS]\n../bobx=Bobinex\n"}) {
        WriteIni(std::string("[Application]\nGroupName=G\n") + line);
        Errors().clear();
        EXPECT_FALSE(dialog.CreateItems()) << line;
        EXPECT_EQ(Errors().size(), 1u);
    }
    EXPECT_TRUE(server.commands.empty());
}

TEST_F(ConversationTest, EmptyGroupNameIsRefused) {
    FakeServer server;
    WriteIni("[Application]\nGroupName=\n");
    ASSERT_TRUE(dialog.InitiateDDE());
    EXPECT_FALSE(dialog.CreateGroup());
    EXPECT_THAT(Errors(), ElementsAre("Aucun nom de groupe dans SETUP.INI"));
    EXPECT_TRUE(server.commands.empty());
}

// The whole installation against the platform's own program manager: the files land and
// the desktop menu gets the group with one entry per item.
TEST_F(ConversationTest, InstallationMakesTheDesktopMenu) {
    WriteSource("bobx", "#!/bin/sh\n");
    fs::permissions(source / "bobx", fs::perms::owner_all);
    WriteSource("bobx.png", "\x89PNG\r\n\x1A\n");
    WriteSource("LISEZMOI.TXT", "texte\n");
    WriteIni(
        "[Application]\nName=Bobinex\nSizeNeeded=1000\nGroupName=Vidéothèque\n"
        "[FILES]\nbobx=Programme,n,y\nbobx.png=Icône,n,y\nLISEZMOI.TXT=Notes,n,y\n"
        "[ITEMS]\nbobx=Bobinex,bobx.png\nLISEZMOI.TXT=Lisez-moi\n");
    ASSERT_NE(StartProgramManager(0), 0);
    EXPECT_TRUE(dialog.RunSteps());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    StopProgramManager();

    progman::MenuLocations locations;
    ASSERT_TRUE(progman::MenuLocations::FromEnvironment(locations).ok);
    const progman::DesktopMenu menu(locations);  // names in UTF-8
    EXPECT_TRUE(menu.HasGroup("Vid\xC3\xA9oth\xC3\xA8que"));
    const auto entry =
        progman_test::ReadEntryFile(menu.EntryFile("Vid\xC3\xA9oth\xC3\xA8que", "Bobinex").string());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->at("Path"), target.string());
    EXPECT_EQ(entry->at("Icon"), In("bobx.png"));
    const auto exec = progman_test::SplitExec(progman_test::UnescapeString(entry->at("Exec")));
    ASSERT_TRUE(exec.has_value());
    EXPECT_THAT(*exec, ElementsAre(In("bobx")));
    EXPECT_TRUE(fs::exists(menu.EntryFile("Vid\xC3\xA9oth\xC3\xA8que", "Lisez-moi")));
}

}  // namespace
}  // namespace setup_test

namespace setup_test {
namespace {

// An item crafted to end its command and add another, and a directory holding "=", were
// refused only after every file was copied, or not at all: now before anything is made.
TEST_F(ConversationTest, InjectedItemAndEqualsPathAreRefusedBeforeAnyCopy) {
    FakeServer server;
    WriteSource("bobx", "#!/bin/sh\n");
    const std::string head =
        "[Application]\nName=Bobinex\nSizeNeeded=1000\nGroupName=Bobinex\n"
        "[FILES]\nbobx=Programme,n,y\n[ITEMS]\n";
    WriteIni(head + "bobx=Bobinex)][AddItem(/bin/sh,Y\n");
    dialog.directory = target.string();
    EXPECT_FALSE(dialog.RunSteps());
    WriteIni(head + "bobx=Bobinex\n");
    dialog.directory = target.string() + "=x";
    EXPECT_FALSE(dialog.RunSteps());
    WriteIni(head + "bobx=Bobinex,bobx,douze\n");
    dialog.directory = target.string();
    EXPECT_FALSE(dialog.RunSteps());
    EXPECT_THAT(Errors(),
                ElementsAre("Texte invalide pour le gestionnaire de programmes dans SETUP.INI : "
                            "Bobinex)][AddItem(/bin/sh",
                            "Répertoire invalide.", "Numéro d'icône invalide dans SETUP.INI : douze"));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(server.commands.empty());
}

// An item whose program no entry of "FILES" installs (here a compressed file's stored name
// missed by one letter) was refused by the program manager only after every file was
// copied. A program the directory holds already, or a compressed file's expanded name, is
// fine.
TEST_F(ConversationTest, ItemOfAProgramNothingInstallsIsRefusedBeforeAnyCopy) {
    FakeServer server;
    WriteSource("bobx", "#!/bin/sh\n");
    WriteSource("AIDE.EX_", Compressed("#!/bin/sh\n", 'E'));
    const std::string head =
        "[Application]\nName=Bobinex\nSizeNeeded=1000\nGroupName=Bobinex\n"
        "[FILES]\nbobx=Programme,n,y\nAIDE.EX_=Aide,y,y\n[ITEMS]\nbobx=Bobinex\nAIDE.EXE=Aide\n";
    WriteIni(head + "AIDE.EX=Absent\n");
    dialog.directory = target.string();
    EXPECT_FALSE(dialog.RunSteps());
    EXPECT_THAT(Errors(), ElementsAre("Programme non installé dans SETUP.INI : AIDE.EX"));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(server.commands.empty());

    fs::create_directories(target / "outils");
    WriteFile(target / "outils" / "AIDE.EX", "#!/bin/sh\n");
    WriteIni(head + "outils\\AIDE.EX=Ancien\n");
    Errors().clear();
    server.commands.clear();
    EXPECT_TRUE(dialog.RunSteps());
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
    EXPECT_EQ(server.commands.size(), 5u);
}

// Parentheses and commas are part of ordinary titles: they go quoted, and the program
// manager gives them back whole.
TEST_F(ConversationTest, ParenthesesAndCommasAreQuoted) {
    WriteSource("bobx", "#!/bin/sh\n");
    WriteIni(
        "[Application]\nName=Bobinex\nSizeNeeded=1000\nGroupName=Films (K7), etc\n"
        "[FILES]\nbobx=Programme,n,y\n[ITEMS]\nbobx=Bobinex (K7)\n");
    const fs::path parent = root / "home" / "Mes films (1)";
    dialog.directory = parent.string();
    {
        FakeServer server;
        EXPECT_TRUE(dialog.RunSteps());
        EXPECT_THAT(server.commands,
                    ElementsAre("[CreateGroup(\"Films (K7), etc\")]", "[ShowGroup(\"Films (K7), etc\",1)]",
                                "[AddItem(\"" + (parent / "bobx").string() + "\",\"Bobinex (K7)\")]"));
    }
    ASSERT_NE(StartProgramManager(0), 0);
    EXPECT_TRUE(dialog.RunSteps());
    StopProgramManager();
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
    progman::MenuLocations locations;
    ASSERT_TRUE(progman::MenuLocations::FromEnvironment(locations).ok);
    const auto entry = progman_test::ReadEntryFile(
        progman::DesktopMenu(locations).EntryFile("Films (K7), etc", "Bobinex (K7)").string());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->at("Name"), "Bobinex (K7)");
    EXPECT_EQ(entry->at("Path"), parent.string());
}

// A second server that answers the broadcast is declined; the conversation stays with
// the first.
TEST_F(ConversationTest, OnlyTheFirstServerIsKept) {
    FakeServer fake;
    const HWND progman = StartProgramManager(0);
    ASSERT_NE(progman, 0);
    ASSERT_TRUE(dialog.InitiateDDE());
    EXPECT_EQ(dialog.hServer, fake.window);
    ASSERT_TRUE(dialog.CreateGroup());
    EXPECT_EQ(fake.commands.size(), 2u);
    // The declined server answers the termination it was sent.
    MSG msg;
    for (int i = 0; i < 100 && dialog.terminatedBy.empty(); ++i) {
        PeekMessage(&msg, 0, 0, 0, PM_REMOVE) ? static_cast<void>(DispatchMessage(&msg)) : QThread::msleep(5);
    }
    EXPECT_THAT(dialog.terminatedBy, ElementsAre(progman));
    StopProgramManager();
}

}  // namespace
}  // namespace setup_test
