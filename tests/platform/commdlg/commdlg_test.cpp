// The open and save dialogs driven through the test hook: cancel and confirm, the flags'
// checks with their message boxes, the default extension, filters, Help, and the errors.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstring>
#include <functional>
#include <string>

#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/hooks.h"
#include "platform/win/user/dlghooks.h"
#include "platform/win/user/qtbridge.h"

namespace {

using platform::commdlg::FileDialogAnswerer;
using platform::commdlg::SetFileDialogHook;
using platform::user::MessageBoxAnswerer;

// Each description and its pattern end with a NUL; the literal's own terminator supplies the extra
// one that ends the list.
constexpr char kFilter[] = "Text Files (*.txt)\0*.txt\0";

// Zero until SetUp registers the message, which is why OwnerProc also tests for a non-zero number:
// message 0 would otherwise match an unset value.
UINT gHelpMessage = 0;
int gHelpCalls = 0;
LRESULT OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == gHelpMessage && m != 0) {
        ++gHelpCalls;
        return 0;
    }
    return DefWindowProc(h, m, w, l);
}

class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first because the dialogs are Qt widgets and need an application object.
        platform::user::EnsureApplication();
        ASSERT_TRUE(dir.isValid());
        gHelpMessage = RegisterWindowMessage(HELPMSGSTRING);
        gHelpCalls = 0;
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "DialogOwner";
        // Runs again for each test with the same class name, so the result is not checked;
        // CreateWindow needs only that the name is registered.
        RegisterClass(&wc);
        owner = CreateWindow("DialogOwner", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0,
                             0, nullptr);
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = 1;
        // The record holds bare pointers into the fixture's buffers and strings. A test that
        // changes one of those strings must set the pointer again.
        ofn.lpstrFile = name;
        ofn.nMaxFile = sizeof name;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = initialDir.c_str();
    }
    void TearDown() override {
        // Hooks set by the tests may capture the fixture or locals of a test, so none may stay
        // installed once the test is over.
        SetFileDialogHook(nullptr);
        DestroyWindow(owner);
    }

    // The result is UTF-8, as Qt gives it, while names returned by the dialogs are CP1252. The two
    // compare equal only for plain ASCII paths.
    std::string Path(const char* file) const { return dir.filePath(file).toStdString(); }
    void Touch(const char* file) const {
        QFile f(dir.filePath(file));
        // A failed assertion here leaves only this helper; the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A hook that types `file` and presses OK, notes whether the dialog stayed open, then
    // cancels it if it did.
    void TypeThenCancelIfStillOpen(const std::string& file) {
        SetFileDialogHook([this, file](QFileDialog& dialog) {
            // Copied now because the dialog is gone by the time the test looks at them.
            filters = dialog.nameFilters();
            dialog.selectFile(QString::fromStdString(file));
            // QFileDialog makes accept protected; through the base class it is public and, being
            // virtual, still runs the file dialog's own checks.
            static_cast<QDialog&>(dialog).accept();
            stayedOpen = dialog.isVisible();
            if (stayedOpen) {
                // Without this, a dialog that refused the name would keep the modal call from
                // returning.
                dialog.reject();
            }
        });
    }

    QTemporaryDir dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::string initialDir = dir.path().toStdString();
    HWND owner = 0;
    OPENFILENAME ofn{};
    char name[256] = {};
    char title[64] = {};
    // Written by the hook on each run, so it speaks of the last dialog opened.
    bool stayedOpen = false;
    QStringList filters;
};

TEST_F(FileDialogTest, CancelReturnsFalseWithNoError) {
    // An empty answer stands for Cancel.
    FileDialogAnswerer answerer("");
    ofn.lpstrTitle = "Importer dans Bobinex";
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(answerer.Titles(), std::vector<std::string>{"Importer dans Bobinex"});
    // The owner is disabled while a modal dialog is up; after a cancel it must accept input again.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// The dialog once read the start of every file it listed to name its type; in /proc, a
// read of kmsg never returns (for root) and the dialog froze.
TEST_F(FileDialogTest, BrowsingFilesThatNeverAnswerAReadDoesNotFreeze) {
    initialDir = "/proc";
    // Assigning the string may move its text, so the pointer stored by SetUp is replaced.
    ofn.lpstrInitialDir = initialDir.c_str();
    SetFileDialogHook([](QFileDialog& dialog) {
        QElapsedTimer listed;
        listed.start();
        while (listed.elapsed() < 500) {  // let the dialog list and describe the files
            // Each pass handles events for at most 50 ms, so the clock is read often; a blocking
            // read within an event would hold the loop here.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        dialog.reject();
    });
    // Returning at all is the main check; the result is that of a plain cancel.
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, ConfirmedOpenGivesTheFullPathAndItsParts) {
    Touch("films.txt");
    FileDialogAnswerer answerer(Path("films.txt"));
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    ofn.lpstrDefExt = "*";
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    const std::string path = Path("films.txt");
    EXPECT_EQ(std::string(name), path);
    EXPECT_STREQ(title, "films.txt");
    // Both offsets count from the start of the buffer. For /tmp/x/films.txt they would be 7, after
    // the last slash, and 13, after the dot.
    EXPECT_EQ(std::string(name + ofn.nFileOffset), "films.txt");
    EXPECT_EQ(std::string(name + ofn.nFileExtension), "txt");
    EXPECT_EQ(ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, FiltersComeFromTheDescriptionPatternPairs) {
    // The typed name does not matter here; the hook is used for the filter list it records before
    // accepting.
    TypeThenCancelIfStillOpen("");
    constexpr char two[] = "Text Files (*.txt)\0*.txt\0Tous\0*.txt;*.csv\0";
    ofn.lpstrFilter = two;
    ofn.nFilterIndex = 2;
    GetOpenFileName(&ofn);
    // The pattern is added in brackets after the description, with semicolons turned into spaces.
    // A description that already shows its pattern therefore shows it twice.
    EXPECT_EQ(filters, (QStringList{"Text Files (*.txt) (*.txt)", "Tous (*.txt *.csv)"}));
}

TEST_F(FileDialogTest, MissingFileIsRefusedWithAMessageAndTheDialogStaysOpen) {
    // Replies OK to each message box and records it, so that no box waits for a person.
    MessageBoxAnswerer boxes(IDOK);
    TypeThenCancelIfStillOpen(Path("absent.txt"));
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_TRUE(stayedOpen);
    // A refusal inside the dialog is not an error of the call: the user could still choose another
    // name, and here cancels.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("absent.txt\nFichier introuvable."), std::string::npos);
}

TEST_F(FileDialogTest, MissingDirectoryIsRefusedWhenThePathMustExist) {
    MessageBoxAnswerer boxes(IDOK);
    TypeThenCancelIfStillOpen(Path("nowhere/x.txt"));
    // Only the folder has to exist: the flag for an existing file is left out, so the message can
    // only be about the path.
    ofn.Flags = OFN_PATHMUSTEXIST;
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // Message texts are CP1252, where the byte E8 is an e with a grave accent.
    EXPECT_NE(boxes.Calls()[0].text.find("Chemin d'acc\xE8s introuvable"), std::string::npos);
}

// Names come back in CP1252; one CP1252 cannot spell is refused in the dialog instead of
// being handed on as another name.
TEST_F(FileDialogTest, AccentedNamesComeBackInCp1252AndOthersAreRefused) {
    const std::string folder = "Vid\xC3\xA9os \xC5\x93uvre \xE2\x82\xAC \xC3\xA7\xC3\xA8";  // UTF-8
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(folder.c_str())));
    TypeThenCancelIfStillOpen(Path(folder.c_str()) + "/collection.txt");
    ASSERT_TRUE(GetSaveFileName(&ofn));
    // Each accented letter comes back as one byte, such as C3 A9 turned into E9; the euro sign
    // shrinks from three bytes to the single byte 80.
    EXPECT_EQ(std::string(name),
              dir.path().toStdString() + "/Vid\xE9os \x9Cuvre \x80 \xE7\xE8/collection.txt");

    MessageBoxAnswerer boxes(IDOK);
    // The letter d is written as 64 in hexadecimal because a plain d after an escape would be read
    // as one more of its digits.
    TypeThenCancelIfStillOpen(Path("\xC5\x81\xC3\xB3\x64\xC5\xBA.txt"));  // Łódź: no Ł in CP1252
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // The two letters CP1252 lacks show as question marks, while F3 survives. The literal is split
    // before the d for the same reason as above.
    EXPECT_EQ(boxes.Calls()[0].text,
              "?\xF3"
              "d?.txt\nNom de fichier incorrect.");

    // A folder on the way that CP1252 lacks: the message shows the path.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA")));
    TypeThenCancelIfStillOpen(Path("\xC5\x81\xC3\xB3\x64\xC5\xBA") + "/films.txt");
    EXPECT_FALSE(GetSaveFileName(&ofn));
    // The same answerer serves both refusals, so its list has grown to two and the new box is at
    // index 1.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text, dir.path().toStdString() +
                                         "/?\xF3"
                                         "d?/films.txt\nNom de fichier incorrect.");
}

TEST_F(FileDialogTest, ReplacingAFileIsAskedFirst) {
    Touch("base.txt");
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_SHOWHELP;
    {
        // The scope removes this answerer before the one that says Yes is set up.
        MessageBoxAnswerer boxes(IDNO);
        TypeThenCancelIfStillOpen(Path("base.txt"));
        EXPECT_FALSE(GetSaveFileName(&ofn));
        // Answering No returns to the dialog instead of ending it, so another name can be typed.
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].type, MB_YESNO | MB_ICONEXCLAMATION);
    }
    MessageBoxAnswerer boxes(IDYES);
    FileDialogAnswerer answerer(Path("base.txt"));
    EXPECT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(name), Path("base.txt"));
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST_F(FileDialogTest, NewFileIsNotAskedAbout) {
    // Set to No so that an unwanted question would also keep the save from succeeding.
    MessageBoxAnswerer boxes(IDNO);
    FileDialogAnswerer answerer(Path("nouveau.txt"));
    ofn.Flags = OFN_OVERWRITEPROMPT;
    EXPECT_TRUE(GetSaveFileName(&ofn));
    EXPECT_TRUE(boxes.Calls().empty());
}

struct ExtensionCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* typed;
    const char* defExt;
    const char* chosen;
    // Whether OFN_EXTENSIONDIFFERENT must be set in the flags on return.
    bool different;
};

class DefaultExtensionTest : public FileDialogTest, public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(DefaultExtensionTest, IsAddedOnlyToANameWithoutExtension) {
    const ExtensionCase& c = GetParam();
    FileDialogAnswerer answerer(Path(c.typed));
    ofn.lpstrDefExt = c.defExt;
    // No flags are set, so the name need not belong to an existing file and nothing is asked.
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(name), Path(c.chosen));
    EXPECT_EQ((ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0, c.different);
}

// With "txt" as default, "export" becomes "export.txt" and the flag stays clear, while
// "export.csv" is kept and sets it. The default "*" is a wildcard: "donnees" gains nothing, yet
// the flag is set.
INSTANTIATE_TEST_SUITE_P(Names, DefaultExtensionTest,
                         ::testing::Values(ExtensionCase{"Added", "export", "txt", "export.txt", false},
                                           ExtensionCase{"Kept", "export.csv", "txt", "export.csv", true},
                                           ExtensionCase{"WildcardNotAdded", "donnees", "*", "donnees",
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogTest, HelpButtonSendsTheHelpMessageToTheOwner) {
    SetFileDialogHook([](QFileDialog& dialog) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            // Found by its label, ampersand included, since that marks the shortcut key and is
            // part of the button's text.
            if (b->text() == "&Aide") {
                b->click();
            }
        }
        // Help leaves the dialog open, so the hook has to close it itself.
        dialog.reject();
    });
    ofn.Flags = OFN_SHOWHELP;
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(gHelpCalls, 1);
    ofn.Flags = 0;
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(gHelpCalls, 1);  // no button without the flag
}

TEST_F(FileDialogTest, TooSmallBufferFailsWithTheSizeNeeded) {
    Touch("films.txt");
    FileDialogAnswerer answerer(Path("films.txt"));
    // Eight bytes cannot hold the full path of a file in the temporary folder.
    ofn.nMaxFile = 8;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    WORD needed = 0;
    // On this error the buffer starts with a binary WORD, not text; memcpy reads it without
    // assuming that the char array is aligned for one.
    std::memcpy(&needed, name, sizeof needed);
    // The extra 1 is for the terminating NUL.
    EXPECT_EQ(needed, Path("films.txt").size() + 1);
}

TEST_F(FileDialogTest, BadRecordFailsWithoutADialog) {
    FileDialogAnswerer answerer("");
    // Any size other than that of the record is refused before the rest is looked at; 12 is simply
    // a wrong one.
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = nullptr;
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    // The answerer notes the title of each dialog shown, so an empty list proves that both calls
    // failed before opening one.
    EXPECT_TRUE(answerer.Titles().empty());
    ofn.lpstrFile = name;
    EXPECT_FALSE(GetOpenFileName(&ofn));  // a cancel after a failure clears the error
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

}  // namespace

namespace {

// The file list's columns and the dialog's width, read once the folder is listed.
struct ListLook {
    // First on purpose: LookAtList initialises only this field in braces, and the two flags keep
    // their default of true.
    QSize dialog;
    bool columnsWhole = true;  // each column at least as wide as its texts
    bool allShown = true;      // the columns fit in the list's width
};

ListLook LookAtList(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    // Qt reads the folder in the background, so rows appear later; the wait ends with the first
    // row or after five seconds.
    QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }, 5000);
    QTest::qWait(100);  // the columns are fitted after the folder is read
    ListLook look{dialog.size()};
    QHeaderView* header = view->header();
    for (int c = 0; c < header->count(); ++c) {
        // One column that is too narrow turns the flag false for good. The cast is needed because
        // QTreeView makes sizeHintForColumn protected, while its base class leaves it public.
        look.columnsWhole &= header->sectionSize(c) >= static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c);
    }
    // The header's length is the sum of all column widths, so a larger value than the viewport
    // means sideways scrolling.
    look.allShown = header->length() <= view->viewport()->width();
    return look;
}

class FileDialogSizeTest : public FileDialogTest {
  protected:
    // Opens the save dialog once; `act` looks at it (and may resize it) before it is cancelled.
    void Open(const std::function<void(QFileDialog&)>& act) {
        // The hook keeps its own copy of `act`, but what `act` captured by reference must outlive
        // the call below, which runs the hook before returning.
        SetFileDialogHook([act](QFileDialog& dialog) {
            act(dialog);
            dialog.reject();
        });
        GetSaveFileName(&ofn);
    }
};

TEST_F(FileDialogSizeTest, FirstOpenShowsEveryColumnWholeThenTheUsersSizeComesBack) {
    // Qt stores the file dialog's state in these user settings. Removing it makes the next opening
    // a first one, whatever earlier tests or runs left there.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    // A long name makes the first column need more room than its heading.
    Touch("un titre de film assez long pour sa colonne.txt");
    QFile sized(dir.filePath("export.txt"));
    ASSERT_TRUE(sized.open(QIODevice::WriteOnly));
    sized.write(QByteArray(1722, 'x'));
    sized.close();
    Touch("programme.desktop");

    ListLook first;
    Open([&](QFileDialog& dialog) {
        first = LookAtList(dialog);
        dialog.resize(first.dialog + QSize(-40, 60));  // the user makes it narrower and taller
    });
    EXPECT_TRUE(first.columnsWhole);
    EXPECT_TRUE(first.allShown);

    ListLook again;
    Open([&](QFileDialog& dialog) { again = LookAtList(dialog); });
    // The size stored is the one the user left: a first dialog of 900 by 500 must come back as 860
    // by 560. Whether all columns fit is not checked, since the narrower list may have to scroll.
    EXPECT_EQ(again.dialog, first.dialog + QSize(-40, 60));
    EXPECT_TRUE(again.columnsWhole);

    ListLook third;  // an unchanged dialog keeps the size the user gave before
    Open([&](QFileDialog& dialog) { third = LookAtList(dialog); });
    EXPECT_EQ(third.dialog, again.dialog);
}

}  // namespace

namespace {

// Qt's file list speaks French whatever the locale the tests run in: its headings (Qt's
// translations), the file's type, size and date.
TEST_F(FileDialogTest, TheFileListSpeaksFrench) {
    QFile sized(dir.filePath("export.txt"));
    ASSERT_TRUE(sized.open(QIODevice::WriteOnly));
    sized.write(QByteArray(1722, 'x'));
    sized.close();
    // Filled inside the hook, because the model goes away with the dialog.
    QStringList headings, texts;
    SetFileDialogHook([&](QFileDialog& dialog) {
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        QAbstractItemModel* model = view->model();
        QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) > 0; }, 5000);
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
            headings << model->headerData(c, Qt::Horizontal).toString();
            // Row 0 is enough: the folder holds just this one file.
            texts << model->index(0, c, view->rootIndex()).data().toString();
        }
        dialog.reject();
    });
    GetOpenFileName(&ofn);
    EXPECT_EQ(headings.join(" | ").toStdString(), "Nom | Taille | Type | Dernière modification");
    // Stops the test if a column is missing, as the lines below index all four.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].toStdString(), "export.txt");
    // 1722 / 1024 = 1.68, written with a decimal comma and the French name of the binary unit.
    EXPECT_EQ(texts[1].toStdString(), "1,68 Kio");
    EXPECT_EQ(texts[2].toStdString(), "document texte brut");
    // The date is that of the run, so only its shape is checked: two-digit day and month,
    // four-digit year, then hours and minutes.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(texts[3]).hasMatch())
        << texts[3].toStdString();
}

}  // namespace
