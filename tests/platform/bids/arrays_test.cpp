// Arrays of strings: lower bound, room and growth, ownership of the strings.
#include "platform/bids/arrays.h"

#include <gtest/gtest.h>

namespace {

TEST(ArrayTest, IndexesFromTheLowerBound) {
    // Both bounds count as places, so 12 - 2 + 1 = 11 strings fit before a zero delta stops
    // growth.
    BI_TCArrayAsVector a(12, 2, 0);
    EXPECT_EQ(a.arraySize(), 11u);
    a.add(new String("un"));
    a.add(new String("deux"));
    EXPECT_STREQ(a[2]->c_str(), "un");
    EXPECT_STREQ(a[3]->c_str(), "deux");
    EXPECT_EQ(a.lowerBound(), 2);
    // The upper bound follows the strings held, not the room: 2 + 2 - 1 = 3, though the array
    // reaches to 12.
    EXPECT_EQ(a.upperBound(), 3);
    EXPECT_EQ(a.getItemsInContainer(), 2u);
}

TEST(ArrayTest, ArrayWithoutGrowthRefusesOnceFull) {
    BI_TCArrayAsVector a(1, 0, 0);
    EXPECT_EQ(a.add(new String("a")), 1);
    EXPECT_EQ(a.add(new String("b")), 1);
    EXPECT_EQ(a.isFull(), 1);
    // Held in a variable because a refused add leaves the string with the caller, who must delete
    // it.
    String* c = new String("c");
    EXPECT_EQ(a.add(c), 0);
    delete c;
    EXPECT_EQ(a.getItemsInContainer(), 2u);
}

TEST(ArrayTest, GrowingArrayTakesMoreThanItsStartingRoom) {
    BI_TCArrayAsVector a(3, 0, 1);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(a.add(new String("x")), 1);
    }
    EXPECT_EQ(a.getItemsInContainer(), 50u);
    EXPECT_EQ(a.isFull(), 0);
}

TEST(ArrayTest, DetachClosesTheGap) {
    BI_TCArrayAsVector a(3, 0, 0);
    a.add(new String("a"));
    a.add(new String("b"));
    a.add(new String("c"));
    // Destroys "b" and moves "c" from index 2 to 1; index 5 then holds nothing, so that detach
    // returns 0.
    EXPECT_EQ(a.detach(1, TShouldDelete::Delete), 1);
    EXPECT_STREQ(a[1]->c_str(), "c");
    EXPECT_EQ(a.detach(5), 0);
    a.flush();
    EXPECT_EQ(a.isEmpty(), 1);
}

TEST(ArrayTest, NullTextMakesAnEmptyString) {
    String s(nullptr);
    EXPECT_STREQ(s.c_str(), "");
    EXPECT_EQ(s.length(), 0u);
}

TEST(ArrayTest, IndexOutsideTheObjectsIsAPreconditionViolation) {
    BI_TCArrayAsVector a(3, 1, 0);
    a.add(new String("a"));
    // With lower bound 1 and one string, only index 1 is valid. Each access exits in a child
    // process, so the test carries on.
    EXPECT_EXIT((void)a[0], ::testing::ExitedWithCode(3), "^Precondition violated");
    EXPECT_EXIT((void)a[2], ::testing::ExitedWithCode(3), "^Precondition violated");
}

}  // namespace
