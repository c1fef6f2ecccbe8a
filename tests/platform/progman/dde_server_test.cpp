// The program manager's side of the DDE conversation, driven message by message: which
// initiates it answers, what its acknowledgements carry, and that a refused command is
// acknowledged negatively with the command block handed back.
#include "platform/progman/dde_server.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/progman/dde.h"
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/globalmem.h"
#include "tests/platform/progman/temp_home.h"

namespace {

using progman::DdeServer;

// Hands DDE messages straight to a DdeServer, with no window or message loop, and checks what it
// answers. The server is built with two callbacks, one for sending and one for posting, which
// append to one shared list that the tests read and clear. A client has to open a conversation
// with WM_DDE_INITIATE before its commands can succeed. The client's atoms and memory blocks are
// recorded as they are made and released in TearDown, and a temporary home receives the menu
// files.
struct Delivered {
    bool sent;  // true: sent, false: posted
    HANDLE to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Plain numbers stand for the windows. They must differ from each other and from kClient + 1,
// which serves as a second client.
constexpr HANDLE kServer = 40;
constexpr HANDLE kClient = 41;

class DdeServerTest : public ::testing::Test {
  protected:
    DdeServerTest()
        : server_(
              [this](HANDLE to, UINT m, WPARAM w, LPARAM l) {
                  delivered_.push_back({true, to, m, w, l});
              },
              [this](HANDLE to, UINT m, WPARAM w, LPARAM l) {
                  delivered_.push_back({false, to, m, w, l});
              }) {}

    void TearDown() override {
        for (HGLOBAL block : blocks_) {
            GlobalFree(block);
        }
        // Global atoms are counted, so a name added twice is listed twice and deleted twice.
        for (ATOM atom : atoms_) {
            GlobalDeleteAtom(atom);
        }
    }

    ATOM Atom(const char* name) {
        const ATOM atom = GlobalAddAtom(name);
        atoms_.push_back(atom);
        return atom;
    }

    void Initiate(HANDLE client, ATOM service, ATOM topic) {
        server_.Handle(kServer, WM_DDE_INITIATE, client, MAKELPARAM(service, topic));
    }
    void Initiate() { Initiate(kClient, Atom("PROGMAN"), Atom("PROGMAN")); }

    // The memory is zeroed and longer than the text, so by default ten zero bytes follow it. With
    // extra = 0 the block ends at the last character.
    HGLOBAL Block(const std::string& text, DWORD extra = 10) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, text.size() + extra);
        std::memcpy(GlobalLock(block), text.data(), text.size());
        GlobalUnlock(block);
        blocks_.push_back(block);
        return block;
    }

    // The status word of the acknowledgement of `text`, checking that it hands the block back.
    WORD Execute(const std::string& text, HANDLE client = kClient) {
        const HGLOBAL block = Block(text);
        // Clearing first makes the count below mean exactly one answer to this command.
        delivered_.clear();
        server_.Handle(kServer, WM_DDE_EXECUTE, client, MAKELPARAM(0, block));
        EXPECT_EQ(delivered_.size(), 1u);
        if (delivered_.empty()) {
            // Neither 0 nor DDE_FACK, so a missing answer cannot pass for either status the tests
            // expect.
            return 0xFFFF;
        }
        const Delivered ack = delivered_.back();
        EXPECT_FALSE(ack.sent);
        EXPECT_EQ(ack.to, client);
        EXPECT_EQ(ack.message, WM_DDE_ACK);
        EXPECT_EQ(ack.wParam, kServer);
        EXPECT_EQ(HIWORD(ack.lParam), block);
        EXPECT_EQ(GlobalSize(block), text.size() + 10);  // still the client's to free
        return LOWORD(ack.lParam);
    }

    std::string AtomName(ATOM atom) {
        char text[64] = {};
        GlobalGetAtomName(atom, text, sizeof text);
        return text;
    }

    std::string Program() const { return (home_.install / "bobx").string(); }

    progman_test::TempHome home_;
    std::vector<Delivered> delivered_;
    // Declared after delivered_, so it is destroyed first, and the list its callbacks write to
    // outlives it. home_ stands before both, so the temporary home exists when the server is
    // built.
    DdeServer server_;
    std::vector<HGLOBAL> blocks_;
    std::vector<ATOM> atoms_;
};

TEST_F(DdeServerTest, AnswersTheInstallersWholeConversation) {
    // The lower-case service name must match too, and the acknowledgement still names PROGMAN in
    // capitals.
    Initiate(kClient, Atom("progman"), Atom("PROGMAN"));
    ASSERT_EQ(delivered_.size(), 1u);
    const Delivered ack = delivered_[0];
    // The answer to an initiate is sent, because in DDE the client collects it while its own
    // SendMessage broadcast is still running. Later answers are posted.
    EXPECT_TRUE(ack.sent);
    EXPECT_EQ(ack.to, kClient);
    EXPECT_EQ(ack.message, WM_DDE_ACK);
    EXPECT_EQ(ack.wParam, kServer);
    EXPECT_EQ(AtomName(LOWORD(ack.lParam)), "PROGMAN");
    EXPECT_EQ(AtomName(HIWORD(ack.lParam)), "PROGMAN");
    EXPECT_EQ(GlobalDeleteAtom(LOWORD(ack.lParam)), 0);  // the client deletes what the ack carries
    EXPECT_EQ(GlobalDeleteAtom(HIWORD(ack.lParam)), 0);
    EXPECT_EQ(server_.Conversations(), 1u);

    EXPECT_EQ(Execute("[CreateGroup(Bobinex)]"), DDE_FACK);
    EXPECT_EQ(Execute("[ShowGroup(Bobinex,1)]"), DDE_FACK);
    EXPECT_EQ(Execute("[AddItem(" + Program() + ",Bobinex)]"), DDE_FACK);
    // CreateGroup writes a .menu and a .directory file and AddItem a .desktop file; ShowGroup
    // writes nothing.
    EXPECT_EQ(home_.WrittenFiles().size(), 3u);

    delivered_.clear();
    // A terminate is answered with a posted terminate, and the conversation is then forgotten.
    server_.Handle(kServer, WM_DDE_TERMINATE, kClient, 0);
    ASSERT_EQ(delivered_.size(), 1u);
    EXPECT_FALSE(delivered_[0].sent);
    EXPECT_EQ(delivered_[0].to, kClient);
    EXPECT_EQ(delivered_[0].message, WM_DDE_TERMINATE);
    EXPECT_EQ(delivered_[0].wParam, kServer);
    EXPECT_EQ(server_.Conversations(), 0u);
}

TEST_F(DdeServerTest, AnswersOnlyItsOwnServiceAndTopic) {
    // Each of these two initiates has one half right, so a server that checked only the service or
    // only the topic would answer one of them.
    Initiate(kClient, Atom("WINWORD"), Atom("PROGMAN"));
    Initiate(kClient, Atom("PROGMAN"), Atom("System"));
    EXPECT_TRUE(delivered_.empty());
    EXPECT_EQ(server_.Conversations(), 0u);
    Initiate(kClient, 0, 0);  // any service, any topic
    EXPECT_EQ(delivered_.size(), 1u);
    EXPECT_EQ(server_.Conversations(), 1u);
}

TEST_F(DdeServerTest, RefusedCommandIsAcknowledgedNegatively) {
    Initiate();
    EXPECT_EQ(Execute("[ShowGroup(Inconnu,1)]"), 0);
    EXPECT_NE(server_.LastRefusal().find("Inconnu"), std::string::npos);
    // The closing bracket is missing, so this one fails in the parser, while the command before it
    // parses and fails on the unknown group.
    EXPECT_EQ(Execute("[CreateGroup(Bobinex)"), 0);
    EXPECT_EQ(Execute("[AddItem(" + Program() + ",Bobinex)]"), 0);  // no group yet
    EXPECT_TRUE(home_.WrittenFiles().empty());
}

TEST_F(DdeServerTest, ExecuteOutsideAConversationIsRefused) {
    // Tried before the initiate, from a client with no conversation while another has one, and
    // after the terminate. Each time Execute still expects one acknowledgement, so a stranger gets
    // a refusal and not silence.
    EXPECT_EQ(Execute("[CreateGroup(Bobinex)]"), 0);
    Initiate();
    EXPECT_EQ(Execute("[CreateGroup(Bobinex)]", kClient + 1), 0);
    server_.Handle(kServer, WM_DDE_TERMINATE, kClient, 0);
    EXPECT_EQ(Execute("[CreateGroup(Bobinex)]"), 0);
    EXPECT_TRUE(home_.WrittenFiles().empty());
}

TEST_F(DdeServerTest, ReadsABlockWithoutATerminatingZero) {
    Initiate();
    const std::string text = "[CreateGroup(Bobinex)]";
    // The server has to take the length from the block's size, as no zero byte marks the end. The
    // message is handled directly because Execute always makes a block with ten spare bytes.
    const HGLOBAL block = Block(text, 0);
    server_.Handle(kServer, WM_DDE_EXECUTE, kClient, MAKELPARAM(0, block));
    EXPECT_EQ(LOWORD(delivered_.back().lParam), DDE_FACK);
    server_.Handle(kServer, WM_DDE_EXECUTE, kClient, MAKELPARAM(0, 0));  // no block at all
    // The previous answer was DDE_FACK, so reading 0 from the last entry also proves that a new
    // acknowledgement came.
    EXPECT_EQ(LOWORD(delivered_.back().lParam), 0);
}

TEST_F(DdeServerTest, GoingAwayTerminatesEveryConversation) {
    Initiate();
    Initiate(kClient + 1, Atom("PROGMAN"), Atom("PROGMAN"));
    delivered_.clear();
    // The conversations are dropped at once, without waiting for the clients to answer.
    server_.TerminateAll(kServer);
    ASSERT_EQ(delivered_.size(), 2u);
    for (const Delivered& message : delivered_) {
        EXPECT_FALSE(message.sent);
        EXPECT_EQ(message.message, WM_DDE_TERMINATE);
        EXPECT_EQ(message.wParam, kServer);
    }
    // The order of the two messages is left open; only that each client gets its own is checked.
    EXPECT_NE(delivered_[0].to, delivered_[1].to);
    EXPECT_EQ(server_.Conversations(), 0u);
}

TEST_F(DdeServerTest, EachConversationHasItsOwnCurrentGroup) {
    Initiate();
    Initiate(kClient + 1, Atom("PROGMAN"), Atom("PROGMAN"));
    EXPECT_EQ(Execute("[CreateGroup(A)]"), DDE_FACK);
    // The second client sends an item that would be accepted from the first, and is refused
    // because the group A was created in the other conversation. The same command from the first
    // client then succeeds.
    EXPECT_EQ(Execute("[AddItem(" + Program() + ",B)]", kClient + 1), 0);
    EXPECT_EQ(Execute("[AddItem(" + Program() + ",B)]"), DDE_FACK);
}

}  // namespace
