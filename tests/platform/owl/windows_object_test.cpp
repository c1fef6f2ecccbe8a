// Window objects: dispatch by message, command, child id and notification code; children
// in creation order, CanClose asking them; TransferData; binding to existing controls.
#include "platform/owl/windows_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/owl/window.h"
#include "platform/win/kernel/module.h"

namespace {

using Log = std::vector<std::string>;

// This number has entries in the response tables; the next one deliberately has none, so it must
// fall through to DefWndProc.
constexpr UINT WM_ANSWERED = WM_USER + 1;
constexpr UINT WM_UNLISTED = WM_USER + 2;
constexpr int kCommand = 200;
constexpr int kChildId = 300;

// A top-level window whose handlers and default procedures write what reached them.
class TRecorder : public TWindow {
  public:
    explicit TRecorder(Log* log) : TWindow(nullptr, "recorder"), log_(log) {}

    // The result set here is what SendMessage returns to the sender.
    void Answered(TMessage& msg) {
        Write("Answered");
        msg.Result = 11;
    }
    void Command(TMessage&) { Write("Command"); }
    // For a notification, LP.Hi carries the code and LP.Lo the control's window.
    void Child(TMessage& msg) { Write("Child code " + std::to_string(msg.LP.Hi)); }

    void DefWndProc(TMessage& msg) override {
        // Creating and destroying a window sends many system messages through here; noting only
        // those from WM_USER up keeps them out of the log.
        if (msg.Message >= WM_USER) {
            Write("default message");
        }
        TWindow::DefWndProc(msg);
    }
    // Reached for a command number without an entry. The line is written before the base class
    // gets the message.
    void DefCommandProc(TMessage& msg) override {
        Write("default command " + std::to_string(msg.WParam));
        TWindow::DefCommandProc(msg);
    }
    // Reached when neither the control's object nor the EV_CHILD entries take the notification.
    void DefChildProc(TMessage& msg) override {
        Write("default child " + std::to_string(msg.WParam));
        TWindow::DefChildProc(msg);
    }

    DECLARE_RESPONSE_TABLE(TRecorder);

  protected:
    void Write(const std::string& line) { log_->push_back(line); }

  private:
    Log* log_;
};

// clang-format off
DEFINE_RESPONSE_TABLE(TRecorder, TWindow)
    EV_MESSAGE(WM_ANSWERED, Answered)
    EV_COMMAND(kCommand, Command)
    EV_CHILD(kChildId, Child)
END_RESPONSE_TABLE
// clang-format on

// Takes over one message and passes it on to its base class's handler.
class TDerivedRecorder : public TRecorder {
  public:
    using TRecorder::TRecorder;
    // The response table decides only which handler comes first; the base handler runs because of
    // the qualified call, and it is the one that sets the result to 11.
    void DerivedAnswered(TMessage& msg) {
        Write("DerivedAnswered");
        TRecorder::Answered(msg);
    }
    DECLARE_RESPONSE_TABLE(TDerivedRecorder);
};

// clang-format off
DEFINE_RESPONSE_TABLE(TDerivedRecorder, TRecorder)
    EV_MESSAGE(WM_ANSWERED, DerivedAnswered)
END_RESPONSE_TABLE
// clang-format on

// A control object that answers notification code 7 itself.
class TNotifiedChild : public TWindow {
  public:
    // Carries the id that TRecorder lists under EV_CHILD, so codes the child leaves alone end in
    // the parent's Child handler.
    TNotifiedChild(TWindowsObject* parent, Log* log) : TWindow(parent, ""), log_(log) { Attr.Id = kChildId; }
    void Seven(TMessage&) { log_->push_back("child's own 7"); }
    DECLARE_RESPONSE_TABLE(TNotifiedChild);

  private:
    Log* log_;
};

// clang-format off
DEFINE_RESPONSE_TABLE(TNotifiedChild, TWindow)
    EV_NOTIFY(7, Seven)
END_RESPONSE_TABLE
// clang-format on

class DispatchTest : public ::testing::Test {
  protected:
    void TearDown() override { delete window; }

    template <class T>
    T* Make() {
        auto* w = new T(&log);
        // Noted before Create, so that TearDown deletes the object even if creation fails.
        window = w;
        EXPECT_TRUE(w->Create());
        return w;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(window->HWindow, message, wParam, lParam);
    }
    // Builds the message a control sends: its id in wParam, its window in the low word of lParam
    // and the code in the high word. A zero lParam would make it a menu command.
    LRESULT Notify(int id, HWND control, WORD code) {
        return Send(WM_COMMAND, id, MAKELPARAM(control, code));
    }

    Log log;
    TWindow* window = nullptr;
};

TEST_F(DispatchTest, MessageReachesItsHandlerAndTheSenderGetsTheResult) {
    Make<TRecorder>();
    EXPECT_EQ(Send(WM_ANSWERED), 11);
    EXPECT_EQ(log, Log{"Answered"});
}

TEST_F(DispatchTest, UnlistedMessageGoesToTheDefaultProcedure) {
    Make<TRecorder>();
    Send(WM_UNLISTED);
    EXPECT_EQ(log, Log{"default message"});
}

TEST_F(DispatchTest, DerivedClassHandlerComesFirstAndCanCallTheBase) {
    Make<TDerivedRecorder>();
    EXPECT_EQ(Send(WM_ANSWERED), 11);
    EXPECT_EQ(log, (Log{"DerivedAnswered", "Answered"}));
    log.clear();
    // TDerivedRecorder's own table has no command entry, so the search must go on in TRecorder's
    // table.
    Send(WM_COMMAND, kCommand, 0);  // inherited entries still answer
    EXPECT_EQ(log, Log{"Command"});
}

TEST_F(DispatchTest, MenuCommandsGoByCommandNumber) {
    Make<TRecorder>();
    Send(WM_COMMAND, kCommand, 0);
    Send(WM_COMMAND, kCommand + 1, 0);
    EXPECT_EQ(log, (Log{"Command", "default command 201"}));
}

TEST_F(DispatchTest, NotificationsGoByChildIdWithTheirCode) {
    TRecorder* parent = Make<TRecorder>();
    // A plain TWindow has no entry for code 5, so the notification passes on to the parent's entry
    // for id 300.
    auto* plain = new TWindow(parent, "");
    plain->Attr.Id = kChildId;
    ASSERT_TRUE(plain->Create());
    Notify(kChildId, plain->HWindow, 5);
    // A control without an object behind it is routed by its id alone.
    const HWND stranger =
        CreateWindow("OWLWindow", "", WS_CHILD, 0, 0, 5, 5, parent->HWindow, 301, 0, nullptr);
    ASSERT_TRUE(stranger);
    // Id 301 has no entry either, which leaves DefChildProc.
    Notify(301, stranger, 1);
    EXPECT_EQ(log, (Log{"Child code 5", "default child 301"}));
}

TEST_F(DispatchTest, ControlObjectAnswersItsOwnCodesAndPassesTheOthersToItsParent) {
    TRecorder* parent = Make<TRecorder>();
    auto* child = new TNotifiedChild(parent, &log);
    ASSERT_TRUE(child->Create());
    Notify(kChildId, child->HWindow, 7);
    // The child lists only code 7, so 8 goes on to the parent, while 7 never gets there.
    Notify(kChildId, child->HWindow, 8);
    EXPECT_EQ(log, (Log{"child's own 7", "Child code 8"}));
}

// ---------------------------------------------------------------------------------------

// A child window that can refuse to close and counts its deletion.
class TClosable : public TWindow {
  public:
    // The counter belongs to the fixture, so it can still be read after the object is gone.
    TClosable(TWindowsObject* parent, int id, int* deleted) : TWindow(parent, ""), deleted_(deleted) {
        Attr.Id = id;
    }
    ~TClosable() override { ++*deleted_; }
    BOOL CanClose() override {
        // Counted before answering, so a refusal counts as well.
        ++asked;
        return allow;
    }
    bool allow = true;
    int asked = 0;

  private:
    int* deleted_;
};

class ChildrenTest : public ::testing::Test {
  protected:
    // Only objects are made here; a test can still change them before parent->Create() gives them
    // windows.
    void SetUp() override {
        parent = new TWindow(nullptr, "parent");
        for (int id = 1; id <= 3; ++id) {
            kids.push_back(new TClosable(parent, id, &deleted));
        }
    }
    // Also deletes the remaining kids; the vector holds plain pointers and owns nothing.
    void TearDown() override { delete parent; }

    TWindow* parent = nullptr;
    std::vector<TClosable*> kids;
    int deleted = 0;
};

TEST_F(ChildrenTest, ChildrenAreCreatedWithTheParentInConstructionOrder) {
    ASSERT_TRUE(parent->Create());
    std::vector<HWND> expected;
    for (TClosable* kid : kids) {
        ASSERT_TRUE(kid->HWindow);
        expected.push_back(kid->HWindow);
    }
    std::vector<HWND> windows;
    // GW_CHILD gives the first child window and GW_HWNDNEXT walks on from there, so the handles
    // come out in sibling order.
    for (HWND h = GetWindow(parent->HWindow, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        windows.push_back(h);
    }
    EXPECT_EQ(windows, expected);
    // Ids run from 1 and the vector from 0: id 2 is kids[1].
    EXPECT_EQ(parent->ChildWithId(2), kids[1]);
    EXPECT_EQ(parent->ChildWithHWindow(kids[2]->HWindow), kids[2]);
    EXPECT_EQ(parent->ChildWithId(9), nullptr);
}

TEST_F(ChildrenTest, CanCloseAsksTheChildrenAndStopsAtTheFirstRefusal) {
    ASSERT_TRUE(parent->Create());
    EXPECT_TRUE(parent->CanClose());
    kids[1]->allow = false;
    EXPECT_FALSE(parent->CanClose());
    EXPECT_EQ(kids[2]->asked, 1);  // the first round only
}

TEST_F(ChildrenTest, ChildWithoutWindowIsNotAsked) {
    // Must come before Create, which would otherwise make this child's window with the others.
    kids[1]->DisableAutoCreate();
    // The child would refuse if asked, so the TRUE below shows that it was passed over.
    kids[1]->allow = false;
    ASSERT_TRUE(parent->Create());
    EXPECT_FALSE(kids[1]->HWindow);
    EXPECT_TRUE(parent->CanClose());
    EXPECT_EQ(kids[1]->asked, 0);
}

TEST_F(ChildrenTest, DeletingTheParentDeletesItsChildrenAndWindows) {
    ASSERT_TRUE(parent->Create());
    // Read while the object still exists; afterwards only the handle may be used.
    const HWND child = kids[0]->HWindow;
    delete parent;
    // TearDown deletes parent too, and deleting null does nothing.
    parent = nullptr;
    EXPECT_EQ(deleted, 3);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(ChildrenTest, DeletedChildLeavesItsParent) {
    // The child takes itself off the parent's list, so TearDown doesn't delete it again.
    delete kids[1];
    EXPECT_EQ(parent->Children(), (std::vector<TWindowsObject*>{kids[0], kids[2]}));
}

// ---------------------------------------------------------------------------------------

#pragma pack(push, 1)
struct Record {
    // Packed, the record is 12 bytes: the number at offset 0 and the text at 4, matching fields
    // that are copied one after another.
    int32_t number;
    char text[8];
};
#pragma pack(pop)

// A field holding a value of T that copies it to and from the transfer buffer.
template <class T>
class TFakeField : public TWindow {
  public:
    explicit TFakeField(TWindowsObject* parent) : TWindow(parent, "") { EnableTransfer(); }
    // The size is returned for each direction, including TF_SIZEDATA, which copies nothing. It
    // tells the caller where the next field begins.
    WORD Transfer(void* buffer, WORD direction) override {
        if (direction == TF_GETDATA) {
            std::memcpy(buffer, &value, sizeof value);
        } else if (direction == TF_SETDATA) {
            std::memcpy(&value, buffer, sizeof value);
        }
        return sizeof value;
    }
    T value{};
};

struct Text8 {
    // Wrapping the array in a struct gives TFakeField a type it can copy and size as one value, 8
    // bytes long.
    char c[8];
};

class TransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = new TWindow(nullptr, "form");
        number = new TFakeField<int32_t>(parent);
        // Stands between the two others on purpose: if it took part, the text would be read from
        // offset 8 instead of 4.
        skipped = new TFakeField<int32_t>(parent);
        skipped->DisableTransfer();
        text = new TFakeField<Text8>(parent);
        // Set before any test calls Create, because the set-up copies from this buffer into the
        // fields.
        parent->TransferBuffer = &record;
    }
    void TearDown() override { delete parent; }

    Record record{42, "abc"};
    TWindow* parent = nullptr;
    TFakeField<int32_t>* number = nullptr;
    TFakeField<int32_t>* skipped = nullptr;
    TFakeField<Text8>* text = nullptr;
};

TEST_F(TransferTest, SetupFillsTheChildrenFromTheBuffer) {
    ASSERT_TRUE(parent->Create());
    EXPECT_EQ(number->value, 42);
    EXPECT_STREQ(text->value.c, "abc");  // right after the number: the skipped field takes no room
    EXPECT_EQ(skipped->value, 0);
}

TEST_F(TransferTest, GetDataCopiesTheChildrenIntoTheBuffer) {
    ASSERT_TRUE(parent->Create());
    number->value = -7;
    std::strcpy(text->value.c, "xyz");
    // Had this field taken part, its 4 bytes would have landed on the start of the text.
    skipped->value = 99;
    parent->TransferData(TF_GETDATA);
    EXPECT_EQ(record.number, -7);
    EXPECT_STREQ(record.text, "xyz");
}

TEST_F(TransferTest, SizeDataLeavesBufferAndChildrenAlone) {
    ASSERT_TRUE(parent->Create());
    // Field and buffer now differ, 5 against 42, so a copy either way would show.
    number->value = 5;
    parent->TransferData(TF_SIZEDATA);
    EXPECT_EQ(record.number, 42);
    EXPECT_EQ(number->value, 5);
}

// ---------------------------------------------------------------------------------------

constexpr UINT WM_CONTROL_OWN = WM_USER + 5;
// Known only to TBoundControl's table, as WM_CONTROL_OWN is known only to ControlProc; the answers
// 66 and 55 show which side replied.
constexpr UINT WM_OBJECT_OWN = WM_USER + 6;
constexpr int kTemplateId = 42;

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_CONTROL_OWN ? 55 : DefWindowProc(hwnd, message, wParam, lParam);
}

// A parent whose set-up first makes a control the way a dialog template does.
class THost : public TWindow {
  public:
    explicit THost(int controlId) : TWindow(nullptr, "host"), controlId_(controlId) {}
    void SetupWindow() override {
        // Has to come before the base set-up, which looks for the control by its id when it binds
        // the child objects.
        CreateWindow("OwlTestControl", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, HWindow, controlId_, 0,
                     nullptr);
        TWindow::SetupWindow();
    }

  private:
    int controlId_;
};

class TBoundControl : public TWindow {
  public:
    // The TResId form gives the object an id to bind to, where the title form makes a new window.
    explicit TBoundControl(TWindowsObject* parent) : TWindow(parent, TResId{kTemplateId}) {}
    void Own(TMessage& msg) { msg.Result = 66; }
    DECLARE_RESPONSE_TABLE(TBoundControl);
};

// clang-format off
DEFINE_RESPONSE_TABLE(TBoundControl, TWindow)
    EV_MESSAGE(WM_OBJECT_OWN, Own)
END_RESPONSE_TABLE
// clang-format on

class TFailingModule : public TModule {
  public:
    TFailingModule() : TModule("test", PROGRAM_INSTANCE) {}
    // Collects the codes, so that a test can check which errors were reported and how many.
    void Error(int code) override { errors.push_back(code); }
    std::vector<int> errors;
};

class BindingTest : public ::testing::Test {
  protected:
    // Once for the whole suite, since a window class name can't be registered again while it is in
    // use.
    static void SetUpTestSuite() {
        WNDCLASS wc{};
        wc.lpfnWndProc = ControlProc;
        wc.lpszClassName = "OwlTestControl";
        RegisterClass(&wc);
    }
};

TEST_F(BindingTest, ObjectBindsToTheControlOfItsIdAndKeepsTheControlsBehaviour) {
    auto* host = new THost(kTemplateId);
    auto* control = new TBoundControl(host);
    ASSERT_TRUE(host->Create());
    ASSERT_TRUE(control->HWindow);
    EXPECT_EQ(control->HWindow, GetDlgItem(host->HWindow, kTemplateId));
    // The link works both ways: the object holds the handle, and the handle leads back to the
    // object.
    EXPECT_EQ(TWindowsObject::FromHandle(control->HWindow), control);
    EXPECT_EQ(SendMessage(control->HWindow, WM_OBJECT_OWN, 0, 0), 66);
    // The object has no entry for this message, so it must travel on to the procedure the control
    // had before binding.
    EXPECT_EQ(SendMessage(control->HWindow, WM_CONTROL_OWN, 0, 0), 55);
    delete host;
}

TEST_F(BindingTest, MissingControlFailsTheParentsCreation) {
    TFailingModule module;
    // The control gets id 43 while the object looks for 42, so the binding finds nothing.
    auto* host = new THost(kTemplateId + 1);
    new TBoundControl(host);
    // No delete follows, because MakeWindow has already disposed of the host and, with it, its
    // child object.
    EXPECT_EQ(module.MakeWindow(host), nullptr);  // reported and deleted
    EXPECT_EQ(module.errors, std::vector<int>{EM_INVALIDCHILD});
}

}  // namespace
