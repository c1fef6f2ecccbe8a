// Failed assertions and preconditions end the program with their message.
#include "platform/win/kernel/fatal.h"

#include <gtest/gtest.h>

namespace {

// Runs each failing check as a death test, because the macros end the process: the statement
// executes in a child, whose exit code must be 3 and whose standard error must match the pattern.
TEST(FatalTest, AssertionPrintsConditionBaseNameAndLineThenExits) {
    EXPECT_EXIT(BX_ASSERT(1 + 1 == 3), ::testing::ExitedWithCode(3),
                "^Assertion failed: 1 \\+ 1 == 3, file fatal_test\\.cpp, line [0-9]+\n$");
}

TEST(FatalTest, PreconditionHasItsOwnWording) {
    EXPECT_EXIT(BX_PRECONDITION(2 < 1), ::testing::ExitedWithCode(3),
                "^Precondition violated: 2 < 1, file fatal_test\\.cpp, line [0-9]+\n$");
}

TEST(FatalTest, HookSeesTheMessageBeforeExit) {
    EXPECT_EXIT(
        {
            ::platform::SetFatalMessageHook(
                [](const char* message) { std::fprintf(stderr, "[hook] %s", message); });
            BX_ASSERT(false);
        },
        ::testing::ExitedWithCode(3), "\\[hook\\] Assertion failed: false");
}

}  // namespace
