// Global memory blocks: handles, locks, resizing rules and stale handles.
#include "platform/win/kernel/globalmem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Follows blocks through allocation, locking, resizing and freeing. A handle is turned into an
// address by GlobalLock, and each lock needs its own GlobalUnlock before the block may grow.
// Blocks obtained through Alloc are recorded and freed in TearDown, so they are released even when
// an assertion ends a test early.
class GlobalMemoryTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (HGLOBAL block : blocks_) {
            GlobalFree(block);
        }
    }
    HGLOBAL Alloc(UINT flags, DWORD bytes) {
        const HGLOBAL block = GlobalAlloc(flags, bytes);
        blocks_.push_back(block);
        return block;
    }
    std::vector<HGLOBAL> blocks_;
};

TEST_F(GlobalMemoryTest, ZeroFilledBlockKeepsItsBytesAcrossLocks) {
    const HGLOBAL block = Alloc(GHND | GMEM_DDESHARE, 10);
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalSize(block), 10u);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "\0\0\0\0\0\0\0\0\0\0", 10), 0);
    std::strcpy(bytes, "[Cmd()]");
    EXPECT_EQ(GlobalHandle(bytes), block);
    // FALSE means that the count has reached zero, not that the call failed.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "[Cmd()]");
    // The lock of the line above is still held, so this one raises the count to 2 and its unlock
    // returns TRUE with 1 left.
    EXPECT_TRUE(GlobalLock(block) != nullptr && GlobalUnlock(block));  // two locks: still locked
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));  // unlocking an unlocked block changes nothing
}

TEST_F(GlobalMemoryTest, ResizingKeepsTheBytesButNeverMovesALockedBlock) {
    const HGLOBAL block = Alloc(GMEM_MOVEABLE, 4);
    // This lock is deliberately kept, as the next calls depend on the block being locked.
    std::memcpy(GlobalLock(block), "abcd", 4);
    EXPECT_EQ(GlobalReAlloc(block, 5000, GMEM_MOVEABLE), 0);  // locked: cannot grow
    EXPECT_EQ(GlobalSize(block), 4u);
    EXPECT_EQ(GlobalReAlloc(block, 2, 0), block);  // shrinking stays in place
    GlobalUnlock(block);
    // Only "ab" survived the shrink to 2 bytes, so growing to 6 must add four zeros and not bring
    // back "cd".
    ASSERT_EQ(GlobalReAlloc(block, 6, GMEM_ZEROINIT), block);
    EXPECT_EQ(std::memcmp(GlobalLock(block), "ab\0\0\0\0", 6), 0);
    GlobalUnlock(block);
}

TEST_F(GlobalMemoryTest, FreedHandleNamesNothing) {
    // Allocated directly, because the test frees this block itself.
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalFree(block), 0);
    // Failure returns the handle, success returns 0.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalReAlloc(block, 4, 0), 0);
    EXPECT_NE(Alloc(GMEM_FIXED, 8), block);  // not handed out again at once
    EXPECT_EQ(GlobalLock(0), nullptr);
}

}  // namespace
