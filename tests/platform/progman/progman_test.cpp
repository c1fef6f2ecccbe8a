// The program manager's window inside the window layer: an installer-like client window
// broadcasts its initiate, posts its commands and waits for each acknowledgement in a loop
// that takes only its own messages, as the installer does.
#include "platform/progman/progman.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QElapsedTimer>
#include <cstring>
#include <vector>

#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/globalmem.h"
#include "tests/platform/progman/temp_home.h"

namespace {

constexpr HWND kBroadcast = 0xFFFF;  // every top-level window
constexpr char kClientClass[] = "ProgmanTestClient";

std::vector<MSG> gReceived;  // DDE answers that reached the client window

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The client's own broadcast initiate reaches it too, as every top-level window.
    if (message > WM_DDE_INITIATE && message <= WM_DDE_LAST) {
        gReceived.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}, 0});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ProgmanWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::unsetenv(kNoProgmanVariable);
        WNDCLASS info;
        if (!GetClassInfo(0, kClientClass, &info)) {
            WNDCLASS wc{};
            wc.lpfnWndProc = ClientProc;
            wc.lpszClassName = kClientClass;
            ASSERT_NE(RegisterClass(&wc), 0);
        }
        client_ =
            CreateWindow(kClientClass, "Setup - [Bobinex]", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
        ASSERT_NE(client_, 0);
        gReceived.clear();
    }

    void TearDown() override {
        StopProgramManager();
        DestroyWindow(client_);
        ::unsetenv(kNoProgmanVariable);
    }

    // The window that acknowledged the broadcast initiate, 0 when none did.
    HWND Initiate() {
        const ATOM service = GlobalAddAtom("PROGMAN");
        const ATOM topic = GlobalAddAtom("PROGMAN");
        gReceived.clear();
        SendMessage(kBroadcast, WM_DDE_INITIATE, client_, MAKELPARAM(service, topic));
        GlobalDeleteAtom(service);
        GlobalDeleteAtom(topic);
        if (gReceived.empty() || gReceived[0].message != WM_DDE_ACK) {
            return 0;
        }
        GlobalDeleteAtom(LOWORD(gReceived[0].lParam));
        GlobalDeleteAtom(HIWORD(gReceived[0].lParam));
        return static_cast<HWND>(gReceived[0].wParam);
    }

    // Waits for a message for the client only, with a deadline instead of for ever.
    bool WaitFor(UINT message) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            MSG msg;
            if (PeekMessage(&msg, client_, 0, 0, PM_REMOVE)) {
                DispatchMessage(&msg);
            }
            if (!gReceived.empty() && gReceived.back().message == message) {
                return true;
            }
        }
        return false;
    }

    // The status word of the server's acknowledgement; frees the block as the client must.
    WORD Execute(HWND server, const std::string& text) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 10);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        gReceived.clear();
        EXPECT_TRUE(PostMessage(server, WM_DDE_EXECUTE, client_, MAKELPARAM(0, block)));
        const bool acknowledged = WaitFor(WM_DDE_ACK);
        EXPECT_TRUE(acknowledged) << text;
        WORD status = 0xFFFF;
        if (acknowledged) {
            EXPECT_EQ(gReceived.back().wParam, server);
            EXPECT_EQ(HIWORD(gReceived.back().lParam), block);
            status = LOWORD(gReceived.back().lParam);
        }
        GlobalFree(block);
        return status;
    }

    progman_test::TempHome home_;
    HWND client_ = 0;
};

TEST_F(ProgmanWindowTest, ServesTheInstallersConversation) {
    const HWND server = StartProgramManager(0);
    ASSERT_NE(server, 0);
    EXPECT_EQ(StartProgramManager(0), server);
    EXPECT_FALSE(IsWindowVisible(server));
    EXPECT_EQ(FindWindow(kProgmanClass, nullptr), server);

    EXPECT_EQ(Initiate(), server);
    const std::string program = (home_.install / "bobx").string();
    EXPECT_EQ(Execute(server, "[CreateGroup(Bobinex)]"), DDE_FACK);
    EXPECT_EQ(Execute(server, "[ShowGroup(Bobinex,1)]"), DDE_FACK);
    EXPECT_EQ(Execute(server, "[AddItem(" + program + ",Bobinex)]"), DDE_FACK);
    EXPECT_EQ(Execute(server, "[ShowGroup(Autre,1)]"), 0);
    EXPECT_EQ(home_.WrittenFiles().size(), 3u);

    gReceived.clear();
    PostMessage(server, WM_DDE_TERMINATE, client_, 0);
    EXPECT_TRUE(WaitFor(WM_DDE_TERMINATE));
    EXPECT_EQ(gReceived.back().wParam, server);
}

TEST_F(ProgmanWindowTest, LeftOutNoWindowAnswers) {
    ::setenv(kNoProgmanVariable, "1", 1);
    EXPECT_EQ(StartProgramManager(0), 0);
    EXPECT_EQ(FindWindow(kProgmanClass, nullptr), 0);
    EXPECT_EQ(Initiate(), 0);
}

TEST_F(ProgmanWindowTest, StoppedServiceNoLongerAnswers) {
    const HWND server = StartProgramManager(0);
    ASSERT_NE(server, 0);
    ASSERT_EQ(Initiate(), server);
    gReceived.clear();
    StopProgramManager();
    EXPECT_FALSE(IsWindow(server));
    EXPECT_TRUE(WaitFor(WM_DDE_TERMINATE));  // the open conversation is ended
    EXPECT_EQ(Initiate(), 0);
    ::setenv(kNoProgmanVariable, "0", 1);  // "0" does not leave it out
    EXPECT_NE(StartProgramManager(0), 0);
}

}  // namespace
