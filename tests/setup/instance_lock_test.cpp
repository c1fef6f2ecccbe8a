// The per-user instance lock behind the installer's second start: one holder per name, a
// later copy's request reaches the holder through its message loop, and the lock frees
// with its holder; the holder brings its window forward.
#include "platform/win/user/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <string>
#include <vector>

#include "platform/win/user/qtbridge.h"
#include "setup/setup.h"

namespace {

using platform::user::InstanceLock;

class InstanceLockTest : public ::testing::Test {
  protected:
    // Runs the event loop until a request came or a second passed.
    void WaitForRequest() {
        QElapsedTimer clock;
        clock.start();
        while (requests_.empty() && clock.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    auto Recorder() {
        return [this](const std::string& request) { requests_.push_back(request); };
    }

    std::string name_ = "instance-lock-test-" + std::to_string(::getpid());
    std::vector<std::string> requests_;
};

// A lock file no running copy holds once stopped every later start, which exited at once.
TEST_F(InstanceLockTest, ALockWithoutALiveHolderIsTakenOver) {
    const std::string lockFile = [&] {
        InstanceLock probe(name_);
        std::string path = probe.SocketPath();
        return path.substr(0, path.size() - 5) + ".lock";
    }();
    const pid_t gone = [] {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(0);
        }
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    for (const std::string& contents :
         {std::string(), std::to_string(gone) + "\nsetup\nhost\n", std::string("\xFF\xFE")}) {
        std::FILE* file = std::fopen(lockFile.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(contents.data(), 1, contents.size(), file);
        std::fclose(file);
        ::chmod(lockFile.c_str(), contents.empty() ? 0000 : 0600);  // unreadable, too
        InstanceLock taker(name_);
        EXPECT_EQ(taker.Acquire(Recorder()), InstanceLock::Result::kFirst) << contents;
        InstanceLock later(name_);
        EXPECT_EQ(later.Acquire(Recorder()), InstanceLock::Result::kRunning);
    }
}

// Where another user can write, a socket or lock could be planted: a private one is used.
TEST_F(InstanceLockTest, ARuntimeDirectoryOthersCanWriteIsRefused) {
    char shared[] = "/tmp/lock-runtime-XXXXXX";
    ASSERT_NE(::mkdtemp(shared), nullptr);
    ASSERT_EQ(::chmod(shared, 0777), 0);
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", shared, 1);
    InstanceLock lock(name_);
    EXPECT_EQ(lock.SocketPath().rfind(shared, 0), std::string::npos) << lock.SocketPath();
    EXPECT_EQ(lock.Acquire(Recorder()), InstanceLock::Result::kFirst);
    ASSERT_EQ(::chmod(shared, 0700), 0);
    EXPECT_EQ(InstanceLock(name_).SocketPath().rfind(shared, 0), 0u);
    saved ? ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
    ::rmdir(shared);
}

TEST_F(InstanceLockTest, LaterCopyReachesTheHolder) {
    InstanceLock first(name_);
    ASSERT_EQ(first.Acquire(Recorder()), InstanceLock::Result::kFirst);
    InstanceLock second(name_);
    EXPECT_EQ(second.Acquire([](const std::string&) { ADD_FAILURE() << "the second copy got a request"; }),
              InstanceLock::Result::kRunning);
    EXPECT_TRUE(second.Notify("Setup - [Bobinex]"));
    WaitForRequest();
    EXPECT_EQ(requests_, std::vector<std::string>{"Setup - [Bobinex]"});
}

TEST_F(InstanceLockTest, NamesAreIndependentAndTheLockFreesWithItsHolder) {
    {
        InstanceLock first(name_);
        ASSERT_EQ(first.Acquire(Recorder()), InstanceLock::Result::kFirst);
        InstanceLock other(name_ + "-autre");
        EXPECT_EQ(other.Acquire(Recorder()), InstanceLock::Result::kFirst);
    }
    InstanceLock again(name_);
    EXPECT_FALSE(again.Notify("personne"));  // nobody listens any more
    EXPECT_EQ(again.Acquire(Recorder()), InstanceLock::Result::kFirst);
}

}  // namespace

namespace {

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// What the running setup does with a later start's request: its minimised window by that
// title comes back; other windows are left alone.
TEST(BringSetupForwardTest, RestoresTheWindowOfThatTitle) {
    platform::user::EnsureApplication();
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "BringForwardTest";
    RegisterClass(&wc);
    const HWND setup = CreateWindow("BringForwardTest", "Setup - [Bobinex]", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    0, 0, 200, 100, 0, 0, 0, nullptr);
    const HWND other = CreateWindow("BringForwardTest", "Autre", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                    100, 0, 0, 0, nullptr);
    ShowWindow(setup, SW_MINIMIZE);
    ShowWindow(other, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(setup));
    BringSetupForward("Setup - [Bobinex]");
    EXPECT_FALSE(IsIconic(setup));
    EXPECT_TRUE(IsIconic(other));
    BringSetupForward("Setup - [Absent]");  // nothing to find: nothing happens
    DestroyWindow(setup);
    DestroyWindow(other);
}

}  // namespace
