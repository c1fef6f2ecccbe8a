// The per-user instance lock behind the installer's second start: one holder per name, a
// later copy's request reaches the holder through its message loop, and the lock frees
// with its holder.
#include "platform/win/user/instance_lock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <string>
#include <vector>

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
