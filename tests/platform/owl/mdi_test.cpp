// MDI frame and client: activation messages in order, the window list in the frame's
// child menu, CloseChildren, CascadeChildren, and a client of the program's own class.
#include "platform/owl/mdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/kernel/resource.h"

namespace {

using Log = std::vector<std::string>;

// Menu template: "&Fichier" { "&Quitter" 101 }, "&Données" { "&K7" 110 }.
std::vector<BYTE> MenuTemplate() {
    // Four zero bytes, the menu template's version and header size, come before the first item.
    std::vector<BYTE> bytes{0, 0, 0, 0};
    // Words go in low byte first, so 101 becomes 0x65, 0x00.
    auto word = [&bytes](WORD w) {
        bytes.push_back(LOBYTE(w));
        bytes.push_back(HIBYTE(w));
    };
    // The loop stops at the terminator without copying it, so the zero byte that ends the text is
    // added after it.
    auto text = [&bytes](const char* s) {
        for (; *s; ++s) {
            bytes.push_back(static_cast<BYTE>(*s));
        }
        bytes.push_back(0);
    };
    // A pop-up entry is flags and text with no command number; its own items follow directly, up
    // to the one marked MF_END.
    word(MF_POPUP);
    text("&Fichier");
    word(MF_END);
    word(101);
    text("&Quitter");
    // MF_END here closes the menu bar itself. The first pop-up goes without it because this one
    // follows.
    word(MF_POPUP | MF_END);
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the "e"
    // of "es" would be read as part of the escape.
    text(
        "&Donn\xE9"
        "es");
    word(MF_END);
    word(110);
    text("&K7");
    return bytes;
}

// Runs before each test but registers once, since the initialiser of a static local runs a single
// time. The bytes are static too, because the record points into them.
void RegisterTestMenu() {
    static const std::vector<BYTE> bytes = MenuTemplate();
    static const platform::ResourceRecord record{RT_MENU, "OWLTESTMENU", bytes.data(),
                                                 static_cast<DWORD>(bytes.size())};
    static const bool done = platform::RegisterResources(&record, 1);
    (void)done;
}

// Gives "0" when the handle has no object or the object no title, which is how the log shows that
// there was no previously active child.
std::string NameOf(HWND hwnd) {
    TWindowsObject* object = TWindowsObject::FromHandle(hwnd);
    return object && object->Title ? object->Title : "0";
}

// An MDI child that writes down its activation messages and may refuse to close.
class TLoggedChild : public TWindow {
  public:
    // The log and the counter belong to the fixture. They outlive the child, as TearDown deletes
    // the frame before the fixture's members go.
    TLoggedChild(TMDIFrame* frame, const char* title, Log* log, int* deleted)
        : TWindow(frame, title), log_(log), deleted_(deleted) {}
    ~TLoggedChild() override { ++*deleted_; }

    // Logs before handing on to the base class, so the line stands ahead of whatever that call
    // sets off. WParam is nonzero for the child being activated; LP.Lo is the activated window and
    // LP.Hi the deactivated one, the same pair in both messages.
    void WMMDIActivate(TMessage& msg) override {
        log_->push_back(std::string(Title) + (msg.WParam ? "+" : "-") + " act=" + NameOf(msg.LP.Lo) +
                        " deact=" + NameOf(msg.LP.Hi));
        TWindow::WMMDIActivate(msg);
    }
    // Reached through the response table, not by overriding; DefWndProc keeps the default handling
    // going.
    void ChildActivate(TMessage& msg) {
        log_->push_back(std::string(Title) + " child");
        DefWndProc(msg);
    }
    // Tests switch allow to make this one child refuse.
    BOOL CanClose() override { return allow; }
    bool allow = true;

    DECLARE_RESPONSE_TABLE(TLoggedChild);

  private:
    Log* log_;
    int* deleted_;
};

// clang-format off
DEFINE_RESPONSE_TABLE(TLoggedChild, TWindow)
    EV_MESSAGE(WM_CHILDACTIVATE, ChildActivate)
END_RESPONSE_TABLE
// clang-format on

class MdiTest : public ::testing::Test {
  protected:
    // The menu has to be registered before Create looks it up by name. ChildMenuPos counts from
    // zero, so 1 is the second pop-up, the one holding "&K7".
    void SetUp() override {
        RegisterTestMenu();
        frame = new TMDIFrame("Cadre", "OWLTESTMENU");
        frame->ChildMenuPos = 1;
        frame->Attr.W = 640;
        frame->Attr.H = 480;
        ASSERT_TRUE(frame->Create());
        frame->Show(SW_SHOW);
    }
    // A test that deletes the frame itself must set the pointer to null, which makes this delete
    // do nothing.
    void TearDown() override { delete frame; }

    // The new child belongs to the frame, so callers don't delete it. EXPECT is used because a
    // fatal ASSERT can't stand in a function that returns a value.
    TLoggedChild* Open(const char* title) {
        auto* child = new TLoggedChild(frame, title, &log, &deleted);
        EXPECT_TRUE(child->Create());
        return child;
    }
    HWND Active() const { return frame->GetClient()->GetActiveChild(); }
    // The items of the frame's pop-up at pos; "-" for a separator.
    std::vector<std::string> Items(int pos) const {
        const HMENU popup = GetSubMenu(GetMenu(frame->HWindow), pos);
        std::vector<std::string> items;
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            char text[64] = "";
            // Separators are told by their state, as they have no text to read.
            if (GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR) {
                items.push_back("-");
            } else {
                GetMenuString(popup, i, text, sizeof text, MF_BYPOSITION);
                items.push_back(text);
            }
        }
        return items;
    }

    TMDIFrame* frame = nullptr;
    Log log;
    int deleted = 0;
};

// The client is the first entry among the frame's child objects, and later tests count it when
// they expect a size of 1.
TEST_F(MdiTest, FrameMakesItsClientAsAChildObject) {
    TMDIClient* client = frame->GetClient();
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(IsChild(frame->HWindow, client->HWindow));
    EXPECT_EQ(frame->Children().front(), client);
}

TEST_F(MdiTest, ActivationTellsTheDeactivatedChildThenTheActivatedOne) {
    TLoggedChild* a = Open("A");
    // With no child active before, the deactivated side is the null handle, logged as "0", and no
    // "-" line is written.
    EXPECT_EQ(log, (Log{"A+ act=A deact=0", "A child"}));
    log.clear();
    TLoggedChild* b = Open("B");
    EXPECT_EQ(log, (Log{"A- act=B deact=A", "B+ act=B deact=A", "B child"}));
    EXPECT_EQ(Active(), b->HWindow);
    log.clear();
    // The message goes to the client window, with the child to activate in wParam.
    SendMessage(frame->GetClient()->HWindow, WM_MDIACTIVATE, a->HWindow, 0);
    EXPECT_EQ(log, (Log{"B- act=A deact=B", "A+ act=A deact=B", "A child"}));
    EXPECT_EQ(Active(), a->HWindow);
}

TEST_F(MdiTest, WindowListFollowsTheChildrenInTheChildMenu) {
    TLoggedChild* a = Open("Films");
    Open("Acteurs");
    // The window list adds a separator after the menu's own item, then numbers the children in the
    // order they were opened.
    EXPECT_EQ(Items(1), (std::vector<std::string>{"&K7", "-", "&1 Films", "&2 Acteurs"}));
    EXPECT_EQ(Items(0), std::vector<std::string>{"&Quitter"});
    a->ShutDownWindow();
    // Closing the first child renumbers the rest: "Acteurs" moves from 2 to 1.
    EXPECT_EQ(Items(1), (std::vector<std::string>{"&K7", "-", "&1 Acteurs"}));
}

TEST_F(MdiTest, WindowListCommandReachesTheFramesDefaultProcedure) {
    TLoggedChild* a = Open("A");
    Open("B");
    // IDM_FIRSTCHILD stands for list entry 1, here A, while B is active. It is sent to the frame,
    // which has no handler of its own for it.
    SendMessage(frame->HWindow, WM_COMMAND, IDM_FIRSTCHILD, 0);
    EXPECT_EQ(Active(), a->HWindow);
}

// A would agree and B refuses, yet both windows must survive: no child may be closed until all
// have been asked.
TEST_F(MdiTest, CloseChildrenClosesNothingWhenOneRefuses) {
    TLoggedChild* a = Open("A");
    TLoggedChild* b = Open("B");
    b->allow = false;
    EXPECT_FALSE(frame->CloseChildren());
    EXPECT_TRUE(IsWindow(a->HWindow));
    EXPECT_TRUE(IsWindow(b->HWindow));
    EXPECT_EQ(deleted, 0);
    b->allow = true;
    // The handles are copied first, because a and b point to deleted objects once CloseChildren
    // succeeds.
    const HWND windows[] = {a->HWindow, b->HWindow};
    EXPECT_TRUE(frame->CloseChildren());
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(IsWindow(windows[0]));
    EXPECT_FALSE(IsWindow(windows[1]));
    // The separator goes together with the last list entry.
    EXPECT_EQ(Items(1), std::vector<std::string>{"&K7"});
    EXPECT_EQ(frame->Children().size(), 1u);  // the client stays
}

TEST_F(MdiTest, CloseBoxAsksTheChildAndDeletesItsObject) {
    TLoggedChild* a = Open("A");
    // Kept apart from the object, which no longer exists after the second SC_CLOSE.
    const HWND window = a->HWindow;
    a->allow = false;
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(window));
    a->allow = true;
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(frame->Children().size(), 1u);
}

TEST_F(MdiTest, CascadeStaggersChildrenThatLayOnTopOfEachOther) {
    TLoggedChild* a = Open("A");
    TLoggedChild* b = Open("B");
    // Both windows get the same rectangle, so the corners can differ afterwards only if the
    // cascade moved at least one of them.
    MoveWindow(a->HWindow, 20, 20, 200, 150, TRUE);
    MoveWindow(b->HWindow, 20, 20, 200, 150, TRUE);
    frame->CascadeChildren();
    RECT ra{}, rb{};
    GetWindowRect(a->HWindow, &ra);
    GetWindowRect(b->HWindow, &rb);
    EXPECT_NE(ra.left, rb.left);
    EXPECT_NE(ra.top, rb.top);
}

TEST_F(MdiTest, DeletingTheFrameDeletesItsChildren) {
    const HWND a = Open("A")->HWindow;
    delete frame;
    // Keeps TearDown from deleting the frame a second time.
    frame = nullptr;
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(MdiTest, FrameWithoutItsMenuResourceStillHoldsChildren) {
    // A second frame beside the fixture's; this test deletes it itself, since TearDown knows only
    // the other one.
    auto* bare = new TMDIFrame("Cadre", "NOSUCHMENU");
    ASSERT_TRUE(bare->Create());
    EXPECT_EQ(GetMenu(bare->HWindow), 0);
    auto* child = new TLoggedChild(bare, "A", &log, &deleted);
    EXPECT_TRUE(child->Create());
    EXPECT_EQ(bare->GetClient()->GetActiveChild(), child->HWindow);
    delete bare;
    EXPECT_EQ(deleted, 1);
}

// A frame that adds a hidden tool bar, a plain child beside the client, after its set-up.
class TBarFrame : public TMDIFrame {
  public:
    TBarFrame() : TMDIFrame("Cadre", "OWLTESTMENU") { ChildMenuPos = 1; }
    void SetupWindow() override {
        // The base set-up comes first, so the bar is added to a frame that already has its client.
        // The bar then needs its own Create call.
        TMDIFrame::SetupWindow();
        bar = new TWindow(this, "");
        // Without this flag the window is made as a direct child of the frame, which the GetParent
        // check relies on, and CloseChildren passes over it.
        bar->SetFlags(WB_MDICHILD, FALSE);
        // Assigned, not or-ed: the style ends up without WS_VISIBLE, so the bar stays hidden.
        bar->Attr.Style = WS_CHILD;
        if (!bar->Create()) {
            // A failed bar is removed and the pointer cleared, so a test can tell by null.
            delete bar;
            bar = nullptr;
        }
    }
    TWindow* bar = nullptr;
};

TEST_F(MdiTest, PlainChildOfTheFrameIsNoDocumentWindow) {
    auto* own = new TBarFrame;
    ASSERT_TRUE(own->Create());
    ASSERT_NE(own->bar, nullptr);
    EXPECT_EQ(GetParent(own->bar->HWindow), own->HWindow);
    EXPECT_FALSE(IsWindowVisible(own->bar->HWindow));
    auto* doc = new TLoggedChild(own, "A", &log, &deleted);
    ASSERT_TRUE(doc->Create());
    EXPECT_EQ(own->GetClient()->GetActiveChild(), doc->HWindow);
    EXPECT_TRUE(own->CloseChildren());
    EXPECT_TRUE(IsWindow(own->bar->HWindow));  // only the document went
    EXPECT_EQ(deleted, 1);
    delete own;
}

// A document window that makes its child in its own creation handler, before the
// framework's: the set-up that follows does not make it a second time.
class TEagerChild : public TWindow {
  public:
    explicit TEagerChild(TMDIFrame* frame) : TWindow(frame, "eager") {}
    // The child's window already exists when TWindow::WMCreate runs, so the set-up must recognise
    // it by its handle and leave it alone.
    void WMCreate(TMessage& msg) override {
        inner = new TWindow(this, "");
        inner->Create();
        TWindow::WMCreate(msg);
    }
    TWindow* inner = nullptr;
};

TEST_F(MdiTest, ChildMadeDuringCreationIsMadeOnce) {
    auto* eager = new TEagerChild(frame);
    ASSERT_TRUE(eager->Create());
    ASSERT_NE(eager->inner, nullptr);
    const HWND first = GetWindow(eager->HWindow, GW_CHILD);
    EXPECT_EQ(first, eager->inner->HWindow);
    // No sibling after the first child window means that inner was made just once.
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), 0);
}

TEST_F(MdiTest, ReactivatedFormGetsTheFocusBackWhereItWas) {
    TLoggedChild* form = Open("Form");
    form->EnableKBHandler();
    auto* first = new TWindow(form, "");
    auto* second = new TWindow(form, "");
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(second->Create());
    // The second field takes the focus, so that a real return to the old place can be told from a
    // fall back to the first field.
    SetFocus(second->HWindow);
    TLoggedChild* other = Open("Other");
    ASSERT_EQ(Active(), other->HWindow);
    SendMessage(frame->GetClient()->HWindow, WM_MDIACTIVATE, form->HWindow, 0);
    EXPECT_EQ(GetFocus(), second->HWindow);
}

// A client of the program's own class, as a frame's InitClientWindow makes it: commands
// reported to the client window reach its handlers, the rest its MDI behaviour.
class TPictureClient : public TMDIClient {
  public:
    TPictureClient(TMDIFrame* frame, Log* log) : TMDIClient(frame), log_(log) {}
    void Films(TMessage&) { log_->push_back("client 111"); }
    DECLARE_RESPONSE_TABLE(TPictureClient);

  private:
    Log* log_;
};

// clang-format off
DEFINE_RESPONSE_TABLE(TPictureClient, TMDIClient)
    EV_COMMAND(111, Films)
END_RESPONSE_TABLE
// clang-format on

class TPictureFrame : public TMDIFrame {
  public:
    explicit TPictureFrame(Log* log) : TMDIFrame("Cadre", "OWLTESTMENU"), log_(log) {}
    // Has to be called after construction: while the base constructor runs, a virtual call would
    // not reach this override and log_ would not be set yet.
    void InitClientWindow() override { ClientWnd = new TPictureClient(this, log_); }

  private:
    Log* log_;
};

TEST_F(MdiTest, DerivedClientAnswersCommandsAndKeepsItsMdiBehaviour) {
    auto* own = new TPictureFrame(&log);
    ASSERT_TRUE(own->Create());
    ASSERT_NE(dynamic_cast<TPictureClient*>(own->GetClient()), nullptr);
    auto* child = new TLoggedChild(own, "A", &log, &deleted);
    ASSERT_TRUE(child->Create());
    // Drops the activation lines that the child wrote into the same log when it was created.
    log.clear();
    SendMessage(own->GetClient()->HWindow, WM_COMMAND, 111, 0);
    EXPECT_EQ(log, Log{"client 111"});
    // The derived class still keeps track of the active child, which it inherits from TMDIClient.
    EXPECT_EQ(own->GetClient()->GetActiveChild(), child->HWindow);
    delete own;
}

}  // namespace
