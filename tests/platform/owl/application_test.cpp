// The application: Run with a main window closed by a posted message, the show mode, a
// main window that fails, ExecDialog, and the dialog-style keyboard handler.
#include "platform/owl/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/mdi.h"
#include "platform/owl/window.h"
#include "platform/win/kernel/module.h"

namespace {

// A main window that refuses to close a given number of times and reports its deletion.
class TMainWindow : public TWindow {
  public:
    TMainWindow(int refusals, bool* deleted)
        : TWindow(nullptr, "main"), refusals_(refusals), deleted_(deleted) {}
    // The flag lives outside the window, because it is read after the window is gone.
    ~TMainWindow() override { *deleted_ = true; }
    // The count is compared before it is lowered. With 1 the first call refuses and the second
    // agrees; with 0 the first call already agrees.
    BOOL CanClose() override { return refusals_-- <= 0; }

  private:
    int refusals_;
    bool* deleted_;
};

// Posts closing requests as soon as its main window exists.
class TTestApp : public TApplication {
  public:
    TTestApp(int cmdShow, int refusals, int closeRequests)
        : TApplication("essai", PROGRAM_INSTANCE, 0, nullptr, cmdShow),
          refusals_(refusals),
          closeRequests_(closeRequests) {}

    // The window is handed over to the application, which deletes it when Run ends.
    void InitMainWindow() override { MainWindow = new TMainWindow(refusals_, &mainDeleted); }
    void InitInstance() override {
        // The base class creates the main window, so it must come first. When the creation fails,
        // MainWindow is null and nothing can be posted.
        TApplication::InitInstance();
        if (MainWindow) {
            // Noted now, because the window no longer exists when Run returns.
            visible = IsWindowVisible(MainWindow->HWindow);
            for (int i = 0; i < closeRequests_; ++i) {
                // Posted and not sent, so each request waits in the queue until Run's message loop
                // takes it.
                PostMessage(MainWindow->HWindow, WM_CLOSE, 0, 0);
            }
        }
    }
    BOOL CanClose() override {
        ++asked;
        // The base class passes the question on to the main window, whose refusals therefore
        // decide the answer.
        return TApplication::CanClose();
    }
    // Collects the codes for the tests and does not call the base class.
    void Error(int code) override { errors.push_back(code); }

    bool mainDeleted = false;
    bool visible = false;
    int asked = 0;
    std::vector<int> errors;

  private:
    int refusals_;
    int closeRequests_;
};

TEST(ApplicationTest, RunEndsWhenAPostedCloseShutsTheMainWindow) {
    TTestApp app(SW_SHOW, 0, 1);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.visible);
    EXPECT_EQ(app.asked, 1);
    EXPECT_TRUE(app.mainDeleted);
    EXPECT_EQ(app.MainWindow, nullptr);
}

TEST(ApplicationTest, RefusedCloseKeepsTheLoopRunning) {
    // One refusal and two requests: the first WM_CLOSE is turned down and the loop must live on to
    // take the second. Both requests reach the application's CanClose.
    TTestApp app(SW_SHOW, 1, 2);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.asked, 2);
    EXPECT_TRUE(app.mainDeleted);
}

TEST(ApplicationTest, ShowModeComesFromTheEntryPoint) {
    // The show mode given to the constructor reaches the main window. A hidden window still
    // receives the posted close, so Run ends as usual.
    TTestApp app(SW_HIDE, 0, 1);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(app.visible);
}

// An MDI frame as main window, closed with two document windows open.
class TCountedChild : public TWindow {
  public:
    // The counter belongs to the application, as it has to outlive the child windows.
    TCountedChild(TMDIFrame* frame, int* deleted) : TWindow(frame, "doc"), deleted_(deleted) {}
    ~TCountedChild() override { ++*deleted_; }

  private:
    int* deleted_;
};

class TMdiApp : public TApplication {
  public:
    TMdiApp() : TApplication("essai", PROGRAM_INSTANCE, 0, nullptr, SW_SHOW) {}
    void InitMainWindow() override { MainWindow = new TMDIFrame("Cadre", nullptr); }
    void InitInstance() override {
        // The frame must exist before the documents can be made inside it.
        TApplication::InitInstance();
        auto* frame = static_cast<TMDIFrame*>(MainWindow);
        for (int i = 0; i < 2; ++i) {
            // Successful creations are counted apart, so that a document that was never made is
            // not mistaken for one that was never deleted.
            if (MakeWindow(new TCountedChild(frame, &deleted))) {
                ++made;
            }
        }
        // This is the message that the Close entry of the system menu produces, so the test starts
        // one step earlier than a plain WM_CLOSE.
        PostMessage(frame->HWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    int made = 0;
    int deleted = 0;
};

TEST(ApplicationTest, ClosingTheFrameEndsRunAndDeletesItsDocuments) {
    TMdiApp app;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.made, 2);
    EXPECT_EQ(app.deleted, 2);
    EXPECT_EQ(app.MainWindow, nullptr);
}

TEST(ApplicationTest, EndOfSessionAsksTheApplication) {
    TTestApp app(SW_SHOW, 1, 0);
    // InitInstance is called without Run, so no loop is running and SendMessage returns the
    // window's answer directly. With one refusal the first answer is no and the second yes.
    app.InitInstance();
    ASSERT_NE(app.MainWindow, nullptr);
    const HWND main = app.MainWindow->HWindow;
    EXPECT_FALSE(SendMessage(main, WM_QUERYENDSESSION, 0, 0));
    EXPECT_TRUE(SendMessage(main, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(app.asked, 2);
}

// A main window whose set-up fails, so that its creation fails.
class TBrokenMain : public TWindow {
  public:
    explicit TBrokenMain(bool* deleted) : TWindow(nullptr, "broken"), deleted_(deleted) {}
    ~TBrokenMain() override { *deleted_ = true; }
    // A non-zero Status after set-up makes the creation of the window fail.
    void SetupWindow() override { Status = EM_INVALIDCHILD; }

  private:
    bool* deleted_;
};

class TBrokenApp : public TTestApp {
  public:
    TBrokenApp() : TTestApp(SW_SHOW, 0, 0) {}
    void InitMainWindow() override { MainWindow = new TBrokenMain(&mainDeleted); }
};

TEST(ApplicationTest, MainWindowThatCannotBeMadeEndsRunWithoutALoop) {
    TBrokenApp app;
    // Two codes are involved: Run returns the application's own EM_INVALIDMAINWINDOW, while Error
    // is given the window's EM_INVALIDCHILD.
    EXPECT_EQ(app.Run(), EM_INVALIDMAINWINDOW);
    EXPECT_TRUE(app.mainDeleted);
    EXPECT_EQ(app.errors, std::vector<int>{EM_INVALIDCHILD});
    // Nothing was left in the queue for the next loop (no stray quit message).
    MSG msg;
    // The filter lets only WM_QUIT through. A quit message left behind would end the loop of
    // whichever test runs next on this thread.
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

// A modal object whose Execute returns a fixed value.
class TFakeDialog : public TWindowsObject {
  public:
    TFakeDialog(int result, bool* deleted) : TWindowsObject(nullptr), result_(result), deleted_(deleted) {}
    ~TFakeDialog() override { *deleted_ = true; }
    int Execute() override { return result_; }

  private:
    int result_;
    bool* deleted_;
};

TEST(ApplicationTest, ExecDialogReturnsTheResultAndDeletesTheDialog) {
    TTestApp app(SW_SHOW, 0, 0);
    bool deleted = false;
    // ExecDialog takes over the object and deletes it, so the result has to be fetched from
    // Execute before that.
    EXPECT_EQ(app.ExecDialog(new TFakeDialog(1, &deleted)), 1);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(app.errors.empty());
    deleted = false;
    // An error code is returned unchanged and also handed to Error, once; the plain result above
    // was not reported.
    EXPECT_EQ(app.ExecDialog(new TFakeDialog(EM_INVALIDWINDOW, &deleted)), EM_INVALIDWINDOW);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(app.errors, std::vector<int>{EM_INVALIDWINDOW});
}

// ---------------------------------------------------------------------------------------

constexpr LRESULT kWantAllKeys = 0x0004;

// A focusable child; it may ask for every key, as a multi-line edit does.
class TField : public TWindow {
  public:
    TField(TWindowsObject* parent, int id, DWORD extraStyle) : TWindow(parent, "") {
        Attr.Id = id;
        // The extra bits are added to the style that TWindow has already set, not put in its
        // place.
        Attr.Style |= extraStyle;
        Attr.W = Attr.H = 10;
    }
    // The answer is looked up at each message, so a test can change wantsAll after the window has
    // been created.
    void GetDlgCode(TMessage& msg) { msg.Result = wantsAll ? kWantAllKeys : 0; }
    bool wantsAll = false;
    DECLARE_RESPONSE_TABLE(TField);
};

// clang-format off
DEFINE_RESPONSE_TABLE(TField, TWindow)
    EV_MESSAGE(WM_GETDLGCODE, GetDlgCode)
END_RESPONSE_TABLE
// clang-format on

class TKeyedWindow : public TWindow {
  public:
    // Without this call the application would leave Tab, Enter and Escape to the focused window.
    TKeyedWindow() : TWindow(nullptr, "keyed") { EnableKBHandler(); }
    // Enter arrives as command 1 and Escape as command 2, the usual numbers for OK and Cancel in a
    // dialog.
    void Ok(TMessage&) { commands.push_back("ok"); }
    void Cancel(TMessage&) { commands.push_back("cancel"); }
    std::vector<std::string> commands;
    DECLARE_RESPONSE_TABLE(TKeyedWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE(TKeyedWindow, TWindow)
    EV_COMMAND(1, Ok)
    EV_COMMAND(2, Cancel)
END_RESPONSE_TABLE
// clang-format on

class KeyboardHandlerTest : public ::testing::Test {
  protected:
    // The fields are built in tab order and get their window handles when the parent is created,
    // so the focus can be set only after that. The middle field has no WS_TABSTOP.
    void SetUp() override {
        window = new TKeyedWindow;
        first = new TField(window, 10, WS_TABSTOP);
        skipped = new TField(window, 11, 0);
        last = new TField(window, 12, WS_TABSTOP);
        ASSERT_TRUE(window->Create());
        window->Show(SW_SHOW);
        SetFocus(first->HWindow);
    }
    // The fields are not deleted here, because the parent window deletes its children.
    void TearDown() override { delete window; }

    // The key as the loop would hand it to the application, to the focused window.
    BOOL Press(int vk) {
        // The message is built by hand and never queued. TRUE means that the application used the
        // key up, FALSE that the loop would dispatch it as usual.
        MSG msg{GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {0, 0}, 0};
        return app.ProcessAppMsg(&msg);
    }

    // This application is never run and the keyed window is not its main window, so the handler
    // cannot rely on MainWindow to find it.
    TTestApp app{SW_SHOW, 0, 0};
    TKeyedWindow* window = nullptr;
    TField* first = nullptr;
    TField* skipped = nullptr;
    TField* last = nullptr;
};

TEST_F(KeyboardHandlerTest, TabGoesToTheNextTabStopAndWrapsAround) {
    ASSERT_EQ(GetFocus(), first->HWindow);
    // The first Tab passes over the field without WS_TABSTOP, and the second wraps round from the
    // last field to the first.
    EXPECT_TRUE(Press(VK_TAB));
    EXPECT_EQ(GetFocus(), last->HWindow);
    EXPECT_TRUE(Press(VK_TAB));
    EXPECT_EQ(GetFocus(), first->HWindow);
}

TEST_F(KeyboardHandlerTest, EnterAndEscapeBecomeOkAndCancel) {
    EXPECT_TRUE(Press(VK_RETURN));
    EXPECT_TRUE(Press(VK_ESCAPE));
    EXPECT_EQ(window->commands, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(KeyboardHandlerTest, ControlThatWantsAllKeysKeepsThem) {
    // The focused control is asked by WM_GETDLGCODE before a key is translated; its claim covers
    // Enter as well as Tab, so no command is sent.
    first->wantsAll = true;
    EXPECT_FALSE(Press(VK_TAB));
    EXPECT_FALSE(Press(VK_RETURN));
    EXPECT_EQ(GetFocus(), first->HWindow);
    EXPECT_TRUE(window->commands.empty());
}

TEST_F(KeyboardHandlerTest, OtherKeysAndWindowsWithoutTheHandlerAreLeftAlone) {
    EXPECT_FALSE(Press('A'));
    // Clears the flag that the constructor set; the same Tab that would move the focus is then
    // left alone.
    window->SetFlags(WB_KBHANDLER, FALSE);
    EXPECT_FALSE(Press(VK_TAB));
    EXPECT_EQ(GetFocus(), first->HWindow);
}

TEST_F(KeyboardHandlerTest, FocusComesBackToTheLastFocusedChild) {
    SetFocus(last->HWindow);
    // On deactivation the window remembers which child has the focus. The last field is used, so
    // that going back to the first tab stop would not pass for remembering.
    SendMessage(window->HWindow, WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(window->HWindow);
    EXPECT_EQ(GetFocus(), last->HWindow);
}

}  // namespace
