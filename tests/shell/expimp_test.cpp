// Export and import from the frame's menu on a collection of its own: the file dialogs
// answered by hooks, the message boxes recorded instead of shown.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/bobxdat.h"
#include "platform/commdlg/hooks.h"
#include "platform/win/user/dlghooks.h"
#include "shell/expimp.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_collection.h"

namespace {

namespace fs = std::filesystem;
using platform::commdlg::FileDialogAnswerer;
using platform::user::MessageBoxAnswerer;

// Runs CM_EXPORT and CM_IMPORT through the frame's window and judges them by three traces: the
// bytes of the file, the records in the collection and the recorded message boxes. A
// FileDialogAnswerer must exist before the command is sent, since the dialog opens and closes
// inside SendMessage. The collection is declared before the frame, so it is there when the frame
// starts and is removed only after the frame has gone. Actors pass through the global record
// UnActeur, which the helpers overwrite at each call.
class ExchangeMenuTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(f.frame(), nullptr); }

    // Counts the direct entries of the collection's folder, without descending into subfolders; a
    // stray export file would raise the number by one.
    int FilesInCollection() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(collection.path()), fs::directory_iterator{}));
    }
    void AddActor(const char* name) {
        // Add() takes no argument: the record travels in UnActeur. Clearing it first and copying
        // at most size - 1 characters keeps the name terminated.
        UnActeur = {};
        std::strncpy(UnActeur.Nom, name, sizeof UnActeur.Nom - 1);
        // Zero means success. A failed assertion here leaves only this helper, and the calling
        // test goes on.
        ASSERT_EQ(RcdActeur.Add(), 0);
    }
    static bool ActorExists(const char* name) {
        // Exists() looks up the name placed in UnActeur and returns 0 when it is found, so the
        // previous content of UnActeur is lost.
        UnActeur = {};
        std::strncpy(UnActeur.Nom, name, sizeof UnActeur.Nom - 1);
        return RcdActeur.Exists() == 0;
    }
    static std::string Read(const std::string& path) {
        // Binary mode keeps each "\r\n" as written. A file that cannot be opened gives an empty
        // string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    TempCollection collection;
    FrameFixture f;
    MessageBoxAnswerer boxes;
};

TEST_F(ExchangeMenuTest, CancelledExportWritesNothingAndShowsNothing) {
    const int before = FilesInCollection();
    // An empty answer stands for the user cancelling the dialog.
    FileDialogAnswerer cancel("");
    SendMessage(f.hwnd(), WM_COMMAND, CM_EXPORT, 0);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(FilesInCollection(), before);
    // Proves that the dialog was opened; without this, a command that did nothing at all would
    // pass the checks above.
    ASSERT_EQ(cancel.Titles().size(), 1u);
    EXPECT_EQ(cancel.Titles()[0], "Exporter les données de Bobinex sous");
}

TEST_F(ExchangeMenuTest, ExportWritesTheCollectionWhereTheUserChose) {
    AddActor("Gabin Jean");
    const std::string path = collection.path() + "/copie.txt";
    FileDialogAnswerer choose(path);
    SendMessage(f.hwnd(), WM_COMMAND, CM_EXPORT, 0);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(Read(path), "\"01\",\"Gabin Jean\"\r\n");
    EXPECT_EQ(std::string(szName), path);
}

// The dialog gives CP1252 names; the file is made, and read back, under its UTF-8 name.
TEST_F(ExchangeMenuTest, AccentedPathIsTheFilesRealName) {
    AddActor("Gabin Jean");
    // The same folder name is spelled in two encodings: é is the two bytes C3 A9 here and the
    // single byte E9 in the chosen path below, and the euro sign is E2 82 AC against 80.
    const std::string folder =
        collection.path() + "/Vid\xC3\xA9os \xC5\x93uvre \xE2\x82\xAC \xC3\xA7\xC3\xA8";
    fs::create_directories(folder);
    const std::string chosen = collection.path() + "/Vid\xE9os \x9Cuvre \x80 \xE7\xE8/collection.txt";
    {
        FileDialogAnswerer choose(chosen);
        SendMessage(f.hwnd(), WM_COMMAND, CM_EXPORT, 0);
    }
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(Read(folder + "/collection.txt"), "\"01\",\"Gabin Jean\"\r\n");
    // The global name keeps the CP1252 form the dialog gave; the UTF-8 form is used for the file
    // itself.
    EXPECT_EQ(std::string(szName), chosen);
    EXPECT_FALSE(fs::exists(collection.path() + "/Vid\xE9os \x9Cuvre \x80 \xE7\xE8"));  // raw CP1252
    {
        FileDialogAnswerer choose(chosen);
        SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    }
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Import");  // opened and read: not "Ouverture ... a échoué"
}

TEST_F(ExchangeMenuTest, FileThatCannotBeCreatedIsReportedWithItsPath) {
    // Below a file, as if it were a directory: the file cannot be created.
    const std::string path = collection.path() + "/bobinot.dbd/export.txt";
    FileDialogAnswerer choose(path);
    SendMessage(f.hwnd(), WM_COMMAND, CM_EXPORT, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Ouverture de " + path + " a échoué");
    EXPECT_EQ(boxes.Calls()[0].caption, "Erreur sur un fichier");
    // The type packs the icon and the buttons into one number, so each is masked out before it is
    // compared.
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, MB_OK);
}

TEST_F(ExchangeMenuTest, ExportThatCannotBeWrittenToItsEndSaysTheFileIsIncomplete) {
    AddActor("Gabin Jean");
    boxes.Answer(IDYES);  // replace the existing file
    // This device can be opened, but every write to it fails as if the disk were full. As it
    // already exists, the question about replacing it comes first, hence the queued answer.
    FileDialogAnswerer choose("/dev/full");
    SendMessage(f.hwnd(), WM_COMMAND, CM_EXPORT, 0);
    ASSERT_FALSE(boxes.Calls().empty());
    // The failure is the last box; the replace question was recorded before it.
    const auto& last = boxes.Calls().back();
    EXPECT_EQ(last.text, "Écriture de /dev/full interrompue : le fichier est incomplet");
    EXPECT_EQ(last.caption, "Erreur sur un fichier");
}

// Over a file of its own, a failed export leaves the previous file as it was and says so.
TEST_F(ExchangeMenuTest, ExportThatFailsOverAFileSaysTheFileIsLeftAsItWas) {
    // A line such as "01","Acteur numéro 0" takes about 24 bytes with its line end, so 200 actors
    // need some 4800 bytes, well over the limit of 1024 set below.
    for (int i = 0; i < 200; ++i) {
        AddActor(("Acteur numéro " + std::to_string(i)).c_str());
    }
    const std::string path = collection.path() + "/copie.txt";
    // The unnamed stream is destroyed at the end of the statement, so the old content is on disk
    // before the export begins.
    std::ofstream(path, std::ios::binary) << "\"01\",\"Gabin Jean\"\r\n";
    boxes.Answer(IDYES);  // replace the existing file
    {
        // The limit lives only in this block, so it covers the export and nothing after it.
        test_support::FileSizeLimit limit(1024);
        FileDialogAnswerer choose(path);
        SendMessage(f.hwnd(), WM_COMMAND, CM_EXPORT, 0);
    }
    ASSERT_FALSE(boxes.Calls().empty());
    EXPECT_EQ(boxes.Calls().back().text, "Écriture de " + path + " interrompue : le fichier est resté tel qu'il était");
    EXPECT_EQ(Read(path), "\"01\",\"Gabin Jean\"\r\n");
}

TEST_F(ExchangeMenuTest, ImportClosesEveryChildFirstEvenWhenThenCancelled) {
    TWindowsObject* child = GetApplicationObject()->MakeWindow(new TWindow(f.frame(), "Liste des K7"));
    ASSERT_NE(child, nullptr);
    // The handle is copied while the child still exists, because the import closes the child and
    // its object must not be used afterwards.
    const HWND childWindow = child->HWindow;
    FileDialogAnswerer cancel("");
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    EXPECT_FALSE(IsWindow(childWindow));
    EXPECT_TRUE(boxes.Calls().empty());
    ASSERT_EQ(cancel.Titles().size(), 1u);
    EXPECT_EQ(cancel.Titles()[0], "Importer dans Bobinex");
}

TEST_F(ExchangeMenuTest, ImportTellsWhatWasAddedAndWhatWasSkipped) {
    FileDialogAnswerer choose(TempCollection::Fixture("shell/petite_collection.txt"));
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    EXPECT_TRUE(ActorExists("Gabin Jean"));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const std::string& text = boxes.Calls()[0].text;
    EXPECT_NE(text.find("Ajouts : 3 fiche(s) et 1 lien(s)."), std::string::npos) << text;
    EXPECT_NE(text.find("Lignes ignorées : 1"), std::string::npos) << text;
    EXPECT_NE(text.find("1 : au code inconnu"), std::string::npos) << text;
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
}

TEST_F(ExchangeMenuTest, ImportingTheSameFileAgainAddsNothing) {
    FileDialogAnswerer choose(TempCollection::Fixture("shell/petite_collection.txt"));
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    // One answerer serves both dialogs; box 0 belongs to the first import and box 1 to the repeat.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    const std::string& text = boxes.Calls()[1].text;
    EXPECT_NE(text.find("Ajouts : 0 fiche(s) et 0 lien(s)."), std::string::npos) << text;
    // The three records added by the first import now count as duplicates.
    EXPECT_NE(text.find("3 : déjà dans la collection"), std::string::npos) << text;
}

// A refused write, or a file that is no exchange file, leaves the collection unchanged and
// the box says why.
TEST_F(ExchangeMenuTest, AnImportThatCannotBeKeptSaysWhyInItsBox) {
    // Created under a relative name, yet the box is expected to show it below the collection's
    // path: the collection's folder is the working directory, and the program reports full paths.
    std::ofstream("notes.txt") << "Mes films\r\n";
    FileDialogAnswerer notes("notes.txt");
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              collection.path() + "/notes.txt n'est pas un fichier d'échange de Bobinex : rien n'a été importé, la collection est "
              "inchangée");
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);

    sqlite3* db = nullptr;  // another program's rule that refuses every genre
    ASSERT_EQ(sqlite3_open("bobinot.db", &db), SQLITE_OK);
    // A trigger is stored in the database file, so it still acts on the program's own connection
    // after this one is closed. RAISE(ABORT) makes each insert of a genre fail.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON rec_Genre BEGIN SELECT RAISE(ABORT, 'non'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::ofstream("two.txt") << "\"01\",\"Gabin Jean\"\r\n\"03\",\"Drame\"\r\n";
    // The newer answerer takes over, although the one for notes.txt is still alive.
    FileDialogAnswerer two("two.txt");
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text,
              "La base a refusé la ligne 2 de " + collection.path() + "/two.txt (erreur d'entrée-sortie sur le fichier de données) : rien "
              "n'a été importé, la collection est inchangée");
    EXPECT_FALSE(ActorExists("Gabin Jean"));
}

TEST_F(ExchangeMenuTest, TheSummarySaysAFileWasReadAsUtf8AndCountsCutFields) {
    // The literal is split after \xA9 because the d of "die" is a hexadecimal digit and would be
    // read as part of the escape. The 40 letters on the second line are more than its field holds,
    // which gives the one cut field.
    std::ofstream("utf8.txt") << "\"03\",\"Com\xC3\xA9" "die\"\r\n\"02\",\"" << std::string(40, 'T') << "\"\r\n";
    FileDialogAnswerer choose("utf8.txt");
    SendMessage(f.hwnd(), WM_COMMAND, CM_IMPORT, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const std::string& text = boxes.Calls()[0].text;
    EXPECT_NE(text.find("Fichier lu en UTF-8, converti au jeu Windows (CP1252)."), std::string::npos) << text;
    EXPECT_NE(text.find("Champs tronqués : 1"), std::string::npos) << text;
}

}  // namespace
