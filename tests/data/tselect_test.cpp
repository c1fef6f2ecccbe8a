// Selection lists and counting pointers, over a small entity of the tests' own whose order
// is a key letter and whose identity is a serial number, so a sort's stability shows.
#include "data/tselect.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// These tests wrap heap-made Items in TGalSelEntry objects, hand them to a list or a counting
// pointer, and read the result back by key, serial or position. One shared counter, raised by
// Item's destructor, shows when a deletion reached the entity itself; the fixture zeroes it before
// each test. Calls that must end the program run under EXPECT_EXIT, in a child process, so the
// test itself goes on.
int g_destroyed = 0;

class Item : public TSelEntry {
  public:
    Item(char key, int serial) : key(key), serial(serial) {}
    ~Item() override { ++g_destroyed; }

    using TSelEntry::Afficher;
    // The trailing zero character lets the written text be read as a C string. The using line
    // above keeps the base's overload without arguments visible, which this one would otherwise
    // hide.
    void Afficher(std::ostream& out) const override { out << text << std::ends; }
    // Two entries with one key are equal whatever their serials, so a test can still tell equal
    // entries apart after a sort or a find.
    int operator==(const TSelEntry& other) const override { return key == As(other).key; }
    int operator<(const TSelEntry& other) const override { return key < As(other).key; }
    void Touch() { modified = 1; }

    char key;
    int serial;
    std::string text;

  private:
    static const Item& As(const TSelEntry& e) { return static_cast<const Item&>(e); }
};

using List = TSelList<TGalSelEntry>;

class SelListTest : public ::testing::Test {
  protected:
    void SetUp() override { g_destroyed = 0; }

    static TGalSelEntry* Entry(char key, int serial = 0) { return new TGalSelEntry(new Item(key, serial)); }
    static const Item& At(const List& list, int i) { return static_cast<const Item&>(*list[i]->transform()); }
    static std::string Keys(const List& list) {
        std::string keys;
        for (int i = 0; i < list.count(); ++i) {
            keys += At(list, i).key;
        }
        return keys;
    }
};

class RefCntPtrTest : public SelListTest {};
class TSelEntryTest : public SelListTest {};

// The insertion sort the lists have always used; the fast sort must give its order.
std::vector<std::pair<char, int>> InsertionSorted(std::vector<std::pair<char, int>> v) {
    for (size_t i = 1; i < v.size(); ++i) {
        auto taken = v[i];
        size_t j = i;
        // The strict comparison stops at an equal key, so equal entries keep their input order: b0
        // a1 b2 a3 becomes a1 b0 b2 a3, then a1 a3 b0 b2.
        while (j > 0 && taken.first < v[j - 1].first) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = taken;
    }
    return v;
}

TEST_F(SelListTest, SortGivesTheInsertionSortOrderWithManyEqualKeys) {
    std::mt19937 random(7);
    std::vector<std::pair<char, int>> input;
    List list;
    for (int serial = 0; serial < 500; ++serial) {
        char key = static_cast<char>('a' + random() % 6);
        input.emplace_back(key, serial);
        list.add(Entry(key, serial));
    }
    list.data.sort();
    auto expected = InsertionSorted(input);
    for (int i = 0; i < list.count(); ++i) {
        // Six keys over 500 entries guarantee repeats, and the serials match only if equal keys
        // also kept their order of arrival.
        ASSERT_EQ(At(list, i).serial, expected[static_cast<size_t>(i)].second) << "at " << i;
    }
}

TEST_F(SelListTest, FindAnswersTheFirstEqualEntryOr32767) {
    List list;
    list.add(Entry('b', 1));
    list.add(Entry('c', 2));
    list.add(Entry('c', 3));
    // The probe equals both c entries by key although its serial is 9, so the answer 1 shows that
    // the first match wins.
    TGalSelEntry probe(new Item('c', 9));
    TGalSelEntry absent(new Item('z', 9));
    EXPECT_EQ(list.find(&probe), 1);
    EXPECT_EQ(list.find(&absent), 32767);
}

TEST_F(SelListTest, DetachClosesTheGapAndDestroysOnlyWhenAsked) {
    List list;
    TGalSelEntry* a = Entry('a');
    TGalSelEntry* b = Entry('b');
    list.add(a);
    list.add(b);
    list.add(Entry('c'));
    // After NoDelete the test holds the entry again and must delete it, as the last line does; b
    // is destroyed through the list.
    list.detach(a, TShouldDelete::NoDelete);
    EXPECT_EQ(g_destroyed, 0);
    list.detach(b, TShouldDelete::Delete);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(Keys(list), "c");
    delete a;
}

TEST_F(SelListTest, ModifiedByAddOrByAnyEntity) {
    List list;
    EXPECT_EQ(list.IsModified(), 0);
    list.add(Entry('a'));
    EXPECT_EQ(list.IsModified(), 1);
    list.modified = 0;
    EXPECT_EQ(list.IsModified(), 0);
    static_cast<Item*>(list[0]->transform())->Touch();
    EXPECT_EQ(list.IsModified(), 1);
}

TEST_F(SelListTest, IndexOutsideTheListStopsWithThePreconditionMessage) {
    List list;
    list.add(Entry('a'));
    EXPECT_EXIT((void)list[1], ::testing::ExitedWithCode(3),
                "^Precondition violated: loc >= lowerbound && loc < data.count\\(\\), file tselect\\.h, line "
                "[0-9]+\n$");
    EXPECT_EXIT((void)list[-1], ::testing::ExitedWithCode(3), "^Precondition violated");
}

TEST_F(RefCntPtrTest, ListHeldByTwoPointersLivesUntilTheSecondLetsGo) {
    auto* list = new List;
    list->add(Entry('a'));
    list->add(Entry('b'));
    RefCntPtr<List> first(list);
    {
        // The raw pointer stays usable for reading refcnt while one holder remains. The end of
        // this block drops the last one, so list must not be used after it.
        RefCntPtr<List> second = first;
        EXPECT_EQ(list->refcnt, 2);
        first = nullptr;
        EXPECT_EQ(g_destroyed, 0);
        EXPECT_EQ(second->count(), 2);
    }
    EXPECT_EQ(g_destroyed, 2) << "the list and both entities are gone with the last holder";
}

TEST_F(RefCntPtrTest, ReassigningAPointerToItsOwnListKeepsTheList) {
    RefCntPtr<List> holder(new List);
    List* same = holder.get();
    // Releasing the old list before taking the new hold would bring the count from 1 to 0 and
    // delete the very list being assigned.
    holder = same;
    EXPECT_EQ(holder->refcnt, 1);
}

TEST_F(RefCntPtrTest, AccessThroughAnEmptyPointerIsFatal) {
    RefCntPtr<List> holder;
    EXPECT_FALSE(holder);
    EXPECT_EXIT((void)holder->count(), ::testing::ExitedWithCode(3),
                "^Assertion failed: p_ptr != 0, file refptr\\.h, line [0-9]+\n$");
}

TEST_F(TSelEntryTest, OneLineTextGoesIntoTheBlockAndNamesTheEntity) {
    Item item('a', 0);
    item.text = "Titre\tDrame";
    item.Afficher();
    EXPECT_STREQ(item.GetFakeStruct()->text, "Titre\tDrame");
    EXPECT_EQ(item.GetFakeStruct()->entry, &item);
}

TEST_F(TSelEntryTest, OneLineTextIsCutAndStillEndsWithAZero) {
    Item item('a', 0);
    item.text = std::string(150, 'x');
    item.Afficher();
    // The zero std::ends writes comes after 150 characters, so the one closing these 99 has to be
    // put there by the cut.
    EXPECT_EQ(std::string(item.GetFakeStruct()->text), std::string(99, 'x'));
}

}  // namespace
