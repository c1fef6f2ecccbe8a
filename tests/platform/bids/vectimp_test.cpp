// The indirect counted vector: order, growth, identity and the delete policy.
#include "platform/bids/vectimp.h"

#include <gtest/gtest.h>

namespace {

// An element that counts its own destructions, so ownership mistakes show up.
struct Tracked {
    // The parameter hides the member: the initialiser copies the parameter's pointer into the
    // field. The counter must outlive the object.
    explicit Tracked(int* deaths) : deaths(deaths) {}
    ~Tracked() { ++*deaths; }
    int* deaths;
};

class VectorTest : public ::testing::Test {
  protected:
    // The raw pointer belongs to the test until a vector takes it; whatever a vector refuses or
    // gives back needs a delete.
    Tracked* Make() { return new Tracked(&deaths_); }
    int Deaths() const { return deaths_; }

    // Lives in the fixture, so it outlasts the vectors, which are locals of the test bodies and
    // still count deaths as they go.
    int deaths_ = 0;
};

TEST_F(VectorTest, AppendsInOrderAndGrowsByAtLeastTheDelta) {
    BI_ICVectorImp<Tracked> v(2, 3);
    Tracked* a = Make();
    Tracked* b = Make();
    Tracked* c = Make();
    ASSERT_EQ(v.add(a), 1);
    ASSERT_EQ(v.add(b), 1);
    EXPECT_EQ(v.limit(), 2u);
    ASSERT_EQ(v.add(c), 1);
    // Room for 2 plus a delta of 3 gives at least 5; the exact growth is left open.
    EXPECT_GE(v.limit(), 5u);
    EXPECT_EQ(v.count(), 3u);
    EXPECT_EQ(v[0], a);
    EXPECT_EQ(v[2], c);
}

TEST_F(VectorTest, FixedVectorRefusesWhenFullAndLeavesTheObjectToTheCaller) {
    Tracked* extra = Make();
    {
        // The inner scope runs the vector's destructor before the count is read: one death for the
        // held object, none for the refused one.
        BI_ICVectorImp<Tracked> v(1, 0);
        ASSERT_EQ(v.add(Make()), 1);
        EXPECT_EQ(v.add(extra), 0);
        EXPECT_EQ(v.count(), 1u);
    }
    EXPECT_EQ(Deaths(), 1);
    delete extra;
}

TEST_F(VectorTest, DetachByIdentityClosesTheGapAndFollowsThePolicy) {
    BI_ICVectorImp<Tracked> v(4, 0);
    Tracked* a = Make();
    Tracked* b = Make();
    Tracked* c = Make();
    v.add(a);
    v.add(b);
    v.add(c);
    EXPECT_EQ(v.detach(b, TShouldDelete::NoDelete), 1);
    EXPECT_EQ(Deaths(), 0);
    EXPECT_EQ(v.count(), 2u);
    EXPECT_EQ(v[1], c);
    EXPECT_EQ(v.detach(b), 0) << "b is no longer held";
    EXPECT_EQ(v.detach(a, TShouldDelete::DefDelete), 1);
    EXPECT_EQ(Deaths(), 1) << "an owning vector destroys under the default policy";
    // Identity search gives the position after the gap closed: c started at 2 and is now at 0.
    EXPECT_EQ(v.find(c), 0u);
    EXPECT_EQ(v.find(b), (BI_ICVectorImp<Tracked>::npos));
    // Detached with NoDelete, so the test owns it again.
    delete b;
}

TEST_F(VectorTest, NonOwningVectorKeepsObjectsUnlessToldToDelete) {
    Tracked* a = Make();
    Tracked* b = Make();
    {
        BI_ICVectorImp<Tracked> v(4, 0);
        v.ownsElements(0);
        v.add(a);
        v.add(b);
        // An explicit Delete wins over ownership, whereas DefDelete follows it and spares b below.
        v.detach(a, TShouldDelete::Delete);
        EXPECT_EQ(Deaths(), 1);
        v.detach(b, TShouldDelete::DefDelete);
        EXPECT_EQ(Deaths(), 1);
        // Put back so that the destructor meets an object it does not own.
        v.add(b);
    }
    EXPECT_EQ(Deaths(), 1) << "a non-owning vector leaves its objects alive";
    delete b;
}

TEST_F(VectorTest, DestructorAndFlushDestroyOwnedObjects) {
    {
        BI_ICVectorImp<Tracked> v(1, 1);
        v.add(Make());
        v.add(Make());
        v.flush();
        EXPECT_EQ(Deaths(), 2);
        EXPECT_EQ(v.isEmpty(), 1);
        // A flushed vector can be filled again; this third object is the one the destructor takes.
        v.add(Make());
    }
    EXPECT_EQ(Deaths(), 3);
}

TEST_F(VectorTest, AddAtInsertsBeforeThePosition) {
    BI_ICVectorImp<Tracked> v(3, 0);
    Tracked* a = Make();
    Tracked* b = Make();
    v.add(a);
    v.addAt(b, 0);
    EXPECT_EQ(v[0], b);
    EXPECT_EQ(v[1], a);
}

TEST_F(VectorTest, IndexPastTheEndIsAPreconditionViolation) {
    BI_ICVectorImp<Tracked> v(3, 0);
    v.add(Make());
    // The expected text is a regular expression, hence the escaped brackets. Index 1 equals the
    // count, the first position refused.
    EXPECT_EXIT((void)v[1], ::testing::ExitedWithCode(3), "^Precondition violated: loc < count\\(\\)");
}

}  // namespace
