// The resource registry with records registered by hand: lookup rules, shared loads and
// the private copy callers may write to.
#include "platform/win/kernel/resource.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/kernel/module.h"

namespace {

const BYTE kDialog[] = {1, 2, 3, 4, 5};
const BYTE kBitmap[] = {9, 8};

const platform::ResourceRecord kRecords[] = {
    {RT_DIALOG, "Hand_Dialog", kDialog, sizeof kDialog},
    {RT_BITMAP, MAKEINTRESOURCE(7250), kBitmap, sizeof kBitmap},
    {"SCHEMA", "Hand_Dialog", kBitmap, sizeof kBitmap},   // a named type
    {RT_DIALOG, "HAND_DIALOG", kBitmap, sizeof kBitmap},  // hidden by the first
};
const bool kRegistered = platform::RegisterResources(kRecords, std::size(kRecords));

class ResourceTest : public ::testing::Test {
  protected:
    ResourceTest() { EXPECT_TRUE(kRegistered); }
};

TEST_F(ResourceTest, FindsByNameWithoutCaseByNumberAndByNumberText) {
    const HRSRC dialog = FindResource(PROGRAM_INSTANCE, "hand_dialog", RT_DIALOG);
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(SizeofResource(PROGRAM_INSTANCE, dialog), sizeof kDialog);  // the first registered wins
    EXPECT_EQ(FindResource(PROGRAM_INSTANCE, "#7250", RT_BITMAP),
              FindResource(0, MAKEINTRESOURCE(7250), RT_BITMAP));
    EXPECT_NE(FindResource(PROGRAM_INSTANCE, "HAND_DIALOG", "schema"), 0);
    EXPECT_EQ(FindResource(PROGRAM_INSTANCE, "#7250", RT_ICON), 0);
    EXPECT_EQ(FindResource(PROGRAM_INSTANCE, "7250", RT_BITMAP), 0);  // a number is written "#7250"
    EXPECT_EQ(SizeofResource(PROGRAM_INSTANCE + 1, dialog), 0u);      // not that module's
    EXPECT_EQ(LoadResource(PROGRAM_INSTANCE, 0), 0);
}

TEST_F(ResourceTest, LoadsShareOneCopyUntilTheLastFree) {
    const HRSRC dialog = FindResource(PROGRAM_INSTANCE, "Hand_Dialog", RT_DIALOG);
    const HGLOBAL first = LoadResource(PROGRAM_INSTANCE, dialog);
    const HGLOBAL second = LoadResource(PROGRAM_INSTANCE, dialog);
    ASSERT_NE(first, 0);
    EXPECT_EQ(second, first);
    auto* bytes = static_cast<BYTE*>(LockResource(first));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, kDialog, sizeof kDialog), 0);
    bytes[0] = 99;  // a private copy: the compiled bytes stay as they are
    UnlockResource(first);
    EXPECT_EQ(kDialog[0], 1);
    EXPECT_FALSE(FreeResource(first));
    EXPECT_NE(LockResource(first), nullptr);  // still loaded once
    UnlockResource(first);
    EXPECT_FALSE(FreeResource(second));
    EXPECT_EQ(LockResource(first), nullptr);
    EXPECT_TRUE(FreeResource(first));  // no longer a loaded resource

    const HGLOBAL again = LoadResource(PROGRAM_INSTANCE, dialog);
    EXPECT_EQ(static_cast<BYTE*>(LockResource(again))[0], 1);  // reloaded from the compiled bytes
    UnlockResource(again);
    FreeResource(again);
}

}  // namespace
