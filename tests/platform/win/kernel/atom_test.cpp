// Global atoms: shared texts counted by use, without regard to case; integer atoms.
#include "platform/win/kernel/atom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks global atoms as a cycle: adding a text yields a number, finding and naming translate
// between the two, and each delete of a text atom takes back one add. NameOf builds its string
// from the returned length, so an atom that names nothing gives an empty string; its 300 bytes
// exceed the longest accepted text, 255 characters.
std::string NameOf(ATOM atom) {
    char buffer[300];
    const UINT length = GlobalGetAtomName(atom, buffer, sizeof buffer);
    return std::string(buffer, length);
}

TEST(AtomTest, SameTextWithoutRegardToCaseIsOneAtomCountedByUse) {
    const ATOM service = GlobalAddAtom("PROGMAN");
    ASSERT_GE(service, MAXINTATOM);
    EXPECT_EQ(GlobalAddAtom("progman"), service);
    EXPECT_EQ(GlobalFindAtom("ProgMan"), service);
    // The spelling of the first add is kept; adding "progman" afterwards only raised the count.
    EXPECT_EQ(NameOf(service), "PROGMAN");
    EXPECT_EQ(GlobalDeleteAtom(service), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), service);  // one use left
    EXPECT_EQ(GlobalDeleteAtom(service), 0);
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
    EXPECT_EQ(GlobalDeleteAtom(service), service);  // names nothing any more
    EXPECT_EQ(NameOf(service), "");
}

TEST(AtomTest, IntegerAtomsAndRefusedNames) {
    EXPECT_EQ(GlobalAddAtom("#123"), 123);
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(7)), 7);
    EXPECT_EQ(NameOf(123), "#123");
    EXPECT_EQ(GlobalDeleteAtom(123), 0);
    EXPECT_EQ(GlobalAddAtom("#49152"), 0);  // beyond the integer range
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(std::string(256, 'x').c_str()), 0);
    EXPECT_NE(GlobalAddAtom(std::string(255, 'x').c_str()), 0);
}

TEST(AtomTest, NameIsCutToTheBuffer) {
    const ATOM topic = GlobalAddAtom("Topic");
    char small[4];
    // Four bytes hold three characters and the terminator, and the returned length leaves the
    // terminator out.
    EXPECT_EQ(GlobalGetAtomName(topic, small, sizeof small), 3u);
    EXPECT_STREQ(small, "Top");
    GlobalDeleteAtom(topic);
}

}  // namespace
