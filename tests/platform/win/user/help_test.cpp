// WinHelp: the help file's name leads to the HTML document beside it, opened in the help
// viewer at its index; HELP_QUIT closes the viewer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "platform/win/user/qtbridge.h"
#include "platform/win/user/qtdialogs.h"
#include "platform/win/user/windlg.h"

namespace {

// Each test gets its own temporary directory with a fresh aide/index.html. BobX.HLP itself is not
// created here, so only its path can lead WinHelp to the document.
class WinHelpTest : public ::testing::Test {
  protected:
    // The application comes first because the viewer is a Qt widget, and widgets need one. An
    // ASSERT that fails here ends the setup and the test body is skipped.
    void SetUp() override {
        platform::user::EnsureApplication();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("aide"));
        // The index anchor far below the top, so that opening "at the index" shows.
        QString html = "<html><head><title>Aide de Bobinex</title></head><body><h1>Début</h1>";
        // Two hundred paragraphs push the heading below the first screen, so a scroll value above
        // 0 can only come from a jump to the anchor.
        for (int i = 0; i < 200; ++i) {
            html += QString("<p>Ligne %1</p>").arg(i);
        }
        html += "<h2 id=\"index\">Table des matières</h2><p>Fin</p></body></html>";
        QFile file(dir.filePath("aide/index.html"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text is encoded as UTF-8 for its accents. The file is closed, and so flushed, when
        // it goes out of scope, before a test opens it.
        file.write(html.toUtf8());
    }
    // The viewer outlives a single WinHelp call, so it is closed here to let the next test start
    // without one. This runs before dir is destroyed and its files are removed.
    void TearDown() override { WinHelp(0, nullptr, HELP_QUIT, 0); }

    // With backslashes the same path is spelled the Windows way, and it must lead to the same
    // document.
    std::string HelpFile(bool backslashes = false) const {
        QString path = dir.filePath("BobX.HLP");
        if (backslashes) {
            path.replace('/', '\\');
        }
        return path.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(WinHelpTest, IndexOpensTheDocumentBesideTheHelpFileAtItsIndex) {
    ASSERT_TRUE(WinHelp(0, HelpFile().c_str(), HELP_INDEX, 0));
    QTextBrowser* viewer = platform::user::HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->source().toLocalFile(), dir.filePath("aide/index.html"));
    EXPECT_EQ(viewer->source().fragment(), "index");
    EXPECT_EQ(viewer->windowTitle(), "Aide de Bobinex");
    EXPECT_GT(viewer->verticalScrollBar()->value(), 0);

    // Asked again after the user scrolled away: the same viewer, back at the index.
    const int atIndex = viewer->verticalScrollBar()->value();
    // Back to the top first, otherwise the comparison with atIndex would pass even if the second
    // call did nothing.
    viewer->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(WinHelp(0, HelpFile(true).c_str(), HELP_INDEX, 0));
    EXPECT_EQ(platform::user::HelpViewer(), viewer);
    EXPECT_EQ(viewer->verticalScrollBar()->value(), atIndex);
}

// Whether the shown document has an anchor of that name (a name= or an id=).
bool HasAnchor(const QTextDocument& document, const QString& name) {
    // Anchor names sit in the character format of text fragments, so every fragment of every block
    // is looked at until one matches. An empty document gives false.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(WinHelpTest, ShippedHelpDocumentHasItsIndex) {
    const QString shipped = QDir(qEnvironmentVariable("BOBX_SOURCE_ROOT")).filePath("dist/aide/index.html");
    ASSERT_TRUE(QFile::exists(shipped));
    // QFile::copy refuses to overwrite, so the generated page has to go before the shipped one
    // takes its place.
    QFile::remove(dir.filePath("aide/index.html"));
    ASSERT_TRUE(QFile::copy(shipped, dir.filePath("aide/index.html")));
    ASSERT_TRUE(WinHelp(0, HelpFile().c_str(), HELP_INDEX, 0));
    ASSERT_NE(platform::user::HelpViewer(), nullptr);
    EXPECT_TRUE(HasAnchor(*platform::user::HelpViewer()->document(), "index"));
    // The counter-check: a HasAnchor that answered true for everything would fail here.
    EXPECT_FALSE(HasAnchor(*platform::user::HelpViewer()->document(), "no-such-anchor"));
}

TEST_F(WinHelpTest, QuitClosesTheViewer) {
    ASSERT_TRUE(WinHelp(0, HelpFile().c_str(), HELP_INDEX, 0));
    EXPECT_TRUE(WinHelp(0, HelpFile().c_str(), HELP_QUIT, 0));
    EXPECT_EQ(platform::user::HelpViewer(), nullptr);
}

TEST_F(WinHelpTest, MissingDocumentOrUnknownCommandFails) {
    ASSERT_TRUE(QFile::remove(dir.filePath("aide/index.html")));
    EXPECT_FALSE(WinHelp(0, HelpFile().c_str(), HELP_INDEX, 0));
    // A failed call must not leave an empty viewer behind.
    EXPECT_EQ(platform::user::HelpViewer(), nullptr);
    EXPECT_FALSE(WinHelp(0, HelpFile().c_str(), HELP_HELPONHELP, 0));
}

}  // namespace
