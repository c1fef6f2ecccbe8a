// Message boxes: the hook that answers them in tests, and the real box driven through Qt
// (its buttons, its default and Escape answers, and the windows it disables meanwhile).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "platform/win/user/dlghooks.h"
#include "platform/win/user/qtbridge.h"

namespace {

using platform::user::MessageBoxAnswerer;

// Leaves everything to the default processing; these windows exist to own a box or to be disabled
// by one.
LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

// Two top-level windows, so that a test can tell a box that disables its owner from one that
// disables them all. MessageBox does not return while the box is up, so a test calls WhenShown
// first and reads the noted values afterwards.
class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first because the windows are made of Qt widgets, which need an application
        // object.
        platform::user::EnsureApplication();
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "BoxOwner";
        RegisterClass(&wc);
        owner = CreateWindow("BoxOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0,
                             nullptr);
        other = CreateWindow("BoxOwner", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200, 0, 0, 0,
                             nullptr);
    }
    void TearDown() override {
        DestroyWindow(owner);
        DestroyWindow(other);
    }

    // Looks for a visible box among the top-level widgets. One that is hidden but not yet deleted
    // does not count, so nullptr means that nothing is on screen.
    static QMessageBox* ShownBox() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }

    // Runs `act` on the box once it shows, after noting its buttons and what is disabled.
    void WhenShown(std::function<void(QMessageBox&)> act) {
        // A timer of 0 ms fires once an event loop runs, here the box's own. `act` is captured by
        // value because WhenShown has returned by then.
        QTimer::singleShot(0, [this, act] {
            QMessageBox* box = ShownBox();
            ASSERT_NE(box, nullptr);
            labels.clear();
            for (QAbstractButton* b : box->buttons()) {
                labels.push_back(b->text().toStdString());
            }
            // The order of the buttons depends on the platform's style, so the labels are compared
            // sorted.
            std::sort(labels.begin(), labels.end());
            // Read before `act`, which usually ends the box and so enables the windows again.
            ownerEnabled = IsWindowEnabled(owner);
            otherEnabled = IsWindowEnabled(other);
            act(*box);
        });
    }
    // The label must match in full, with its "&", and is read as UTF-8 for the accented ones.
    static void Click(QMessageBox& box, const char* label) {
        for (QAbstractButton* b : box.buttons()) {
            if (b->text() == QString::fromUtf8(label)) {
                b->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << label;
    }

    HWND owner = 0, other = 0;
    std::vector<std::string> labels;
    // Both start as TRUE, so a callback that did not run cannot pass for a disabled window.
    BOOL ownerEnabled = TRUE, otherEnabled = TRUE;
};

TEST_F(MessageBoxTest, HookAnswersWithoutShowingAndSeesTheBox) {
    MessageBoxAnswerer answerer(IDNO);
    EXPECT_EQ(MessageBox(owner, "Supprimer ?", "Confirmation", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL),
              IDNO);
    // The hook's answer is returned as it is, even IDNO for a box that has just an OK button.
    EXPECT_EQ(MessageBox(0, "Erreur inattendue #3", nullptr, MB_OK | MB_ICONSTOP), IDNO);
    EXPECT_EQ(MessageBox(0, "Date invalide", "", MB_OK), IDNO);
    ASSERT_EQ(answerer.Calls().size(), 3u);
    EXPECT_EQ(answerer.Calls()[0].owner, owner);
    EXPECT_EQ(answerer.Calls()[0].text, "Supprimer ?");
    EXPECT_EQ(answerer.Calls()[0].caption, "Confirmation");
    EXPECT_EQ(answerer.Calls()[0].type, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    EXPECT_EQ(answerer.Calls()[1].caption, "Erreur");  // no caption: the platform's
    EXPECT_EQ(answerer.Calls()[2].caption, "");        // an empty one stays empty
    EXPECT_EQ(ShownBox(), nullptr);
}

// The inner hook takes over for its scope, and its destructor puts the outer one back. The outer
// one therefore counts a single call, the one made after the block.
TEST_F(MessageBoxTest, HooksNestAndTheOuterOneComesBack) {
    MessageBoxAnswerer outer(IDYES);
    {
        MessageBoxAnswerer inner(IDCANCEL);
        EXPECT_EQ(MessageBox(0, "a", "b", MB_YESNOCANCEL), IDCANCEL);
    }
    EXPECT_EQ(MessageBox(0, "a", "b", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(outer.Calls().size(), 1u);
}

// One box style, the labels it must show, how it is ended and what MessageBox must return.
struct BoxCase {
    const char* name;
    UINT type;
    std::vector<std::string> labels;  // sorted
    const char* press;                // a label, or nullptr for Escape
    int result;
};

class MessageBoxButtonsTest : public MessageBoxTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxButtonsTest, ShowsTheSetAndReturnsThePressedButton) {
    const BoxCase& c = GetParam();
    WhenShown([&c](QMessageBox& box) {
        if (c.press) {
            Click(box, c.press);
        } else {
            // Escape goes to the box itself and not to a button, so the box has to work out the
            // answer.
            QTest::keyClick(&box, Qt::Key_Escape);
        }
    });
    EXPECT_EQ(MessageBox(owner, "Texte", "Titre", c.type), c.result);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(ShownBox(), nullptr);
}

// Escape gives IDCANCEL where there is a Cancel button and IDOK where OK stands alone. In the
// sorted labels "&" comes before the letters, so "&Oui" precedes "Annuler". The lambda names each
// case after its first field, which must be letters and digits for gtest.
INSTANTIATE_TEST_SUITE_P(
    Sets, MessageBoxButtonsTest,
    ::testing::Values(BoxCase{"Ok", MB_OK | MB_ICONEXCLAMATION, {"OK"}, "OK", IDOK},
                      BoxCase{"OkByEscape", MB_OK, {"OK"}, nullptr, IDOK},
                      BoxCase{"OkCancelByEscape", MB_OKCANCEL, {"Annuler", "OK"}, nullptr, IDCANCEL},
                      BoxCase{"YesNo", MB_YESNO | MB_ICONQUESTION, {"&Non", "&Oui"}, "&Non", IDNO},
                      BoxCase{"YesNoCancel", MB_YESNOCANCEL, {"&Non", "&Oui", "Annuler"}, "&Oui", IDYES},
                      BoxCase{"AbortRetryIgnore",
                              MB_ABORTRETRYIGNORE | MB_ICONHAND,
                              {"&Abandonner", "&Ignorer", "&Réessayer"},
                              "&Ignorer",
                              IDIGNORE},
                      BoxCase{
                          "RetryCancel", MB_RETRYCANCEL, {"&Réessayer", "Annuler"}, "&Réessayer", IDRETRY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, DefaultButtonFollowsTheStyle) {
    QString defaultLabel;
    WhenShown([&](QMessageBox& box) {
        // The label is read first, since Return then ends the box. MB_DEFBUTTON2 selects the
        // second of Yes, No and Cancel, hence "&Non".
        defaultLabel = box.defaultButton() ? box.defaultButton()->text() : QString();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(MessageBox(owner, "Texte", "Titre", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(defaultLabel, QStringLiteral("&Non"));
}

TEST_F(MessageBoxTest, ApplicationModalDisablesTheOwnerOnly) {
    WhenShown([](QMessageBox& box) { Click(box, "OK"); });
    EXPECT_EQ(MessageBox(owner, "Texte", "Titre", MB_OK | MB_APPLMODAL), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(otherEnabled);
    // The noted values date from while the box was up; this one asks again after it has ended.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, TaskModalOrOwnerlessDisablesEveryTopLevelWindow) {
    // Two ways to the same effect: a task-modal box with an owner, and an application-modal box
    // that has none.
    for (const auto& [who, type] : {std::pair{owner, MB_TASKMODAL}, std::pair{HWND{0}, MB_APPLMODAL}}) {
        WhenShown([](QMessageBox& box) { Click(box, "OK"); });
        EXPECT_EQ(MessageBox(who, "Texte", "Titre", MB_OK | type), IDOK);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_FALSE(otherEnabled);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_TRUE(IsWindowEnabled(other));
    }
}

TEST_F(MessageBoxTest, PostedMessagesGoOnWhileTheBoxWaits) {
    // Static because a lambda passed as a timer procedure cannot capture anything. It is set to
    // zero again in case the test runs more than once in a process.
    static int timerTicks = 0;
    timerTicks = 0;
    SetTimer(owner, 1, 1, [](HWND, UINT, UINT, DWORD) { ++timerTicks; });
    // Holds the box open for 50 ms so that the 1 ms timer has time to tick. The reference to the
    // box stays valid because it is this click that ends it.
    WhenShown([](QMessageBox& box) { QTimer::singleShot(50, [&box] { Click(box, "OK"); }); });
    EXPECT_EQ(MessageBox(owner, "Texte", "Titre", MB_OK), IDOK);
    KillTimer(owner, 1);
    EXPECT_GT(timerTicks, 0);
}

}  // namespace

namespace {

// When the box ends, the owner is the active window again and the keyboard is back on the
// control that had it (disabling the owner had taken the focus away from it).
TEST_F(MessageBoxTest, TheFocusComesBackToTheOwnersControlWhenTheBoxEnds) {
    const HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner, 0, 0, nullptr);
    SetFocus(edit);
    // Starts as the edit control, so the zero expected below has to come from the callback.
    HWND focusMeanwhile = edit;
    WhenShown([&](QMessageBox& box) {
        focusMeanwhile = GetFocus();
        Click(box, "OK");
    });
    EXPECT_EQ(MessageBox(owner, "Texte", "Titre", MB_OK), IDOK);
    EXPECT_EQ(focusMeanwhile, HWND{0});
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), edit);
}

// Whether Qt holds a window's input back for a modal window (its WindowBlocked and
// WindowUnblocked events).
class BlockWatcher : public QObject {
  public:
    // Watches through an event filter and does not own the widget.
    explicit BlockWatcher(QWidget& widget) { widget.installEventFilter(this); }
    bool blocked = false;

  protected:
    // Keeps the latest of the two events as the current state. Returning false lets the event go
    // on to the widget, whose behaviour is unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) {
            blocked = event->type() == QEvent::WindowBlocked;
        }
        return false;
    }
};

// A window that is not the program's own (the help viewer) stays usable beside the box:
// the box is modal to its owner's window alone, and stands above it.
TEST_F(MessageBoxTest, ABoxBlocksItsOwnersWindowButNotAWindowOfItsOwn) {
    // A plain Qt window, made without CreateWindow, so disabling the program's windows does not
    // touch it and just Qt's own modality could block it.
    QWidget help;
    help.show();
    BlockWatcher helpWatch(help);
    BlockWatcher ownerWatch(*platform::user::OuterWidget(owner));
    // Both flags start at the opposite of what is expected, so the checks fail if the callback did
    // not set them.
    bool helpBlocked = true;
    bool ownerBlocked = false;
    QWindow* above = nullptr;
    WhenShown([&](QMessageBox& box) {
        helpBlocked = helpWatch.blocked;
        ownerBlocked = ownerWatch.blocked;
        // The transient parent is the window above which the system keeps the box. It is read now
        // because the box has to exist for it.
        above = box.windowHandle()->transientParent();
        Click(box, "OK");
    });
    EXPECT_EQ(MessageBox(owner, "Texte", "Titre", MB_OK), IDOK);
    EXPECT_FALSE(helpBlocked);
    EXPECT_TRUE(ownerBlocked);
    EXPECT_EQ(above, platform::user::OuterWidget(owner)->windowHandle());
}

}  // namespace
