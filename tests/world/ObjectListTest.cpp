#include <gtest/gtest.h>

#include <vector>

#include <quillfen/world/ObjectList.h>

namespace {

// Distinct addresses to stand for objects; a list never touches what they point to.
qf::Object *fake(int n) {
  static char storage[16];
  return reinterpret_cast<qf::Object *>(&storage[n]);
}

std::vector<qf::Object *> itemsOf(const qf::ObjectList &list) {
  std::vector<qf::Object *> items;
  qf::ObjectListIterator li(&list);
  for (li.first(); !li.isDone(); li.next())
    items.push_back(li.currentObject());
  return items;
}

} // namespace

TEST(ObjectList, GrowsByDoubling) {
  qf::ObjectList list;
  EXPECT_EQ(0, list.getCount());
  EXPECT_EQ(1, list.getCapacity());
  const int capacity_after[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 9; i++) {
    ASSERT_EQ(0, list.insert(fake(i)));
    EXPECT_EQ(capacity_after[i], list.getCapacity()) << "after " << i + 1 << " inserts";
  }
  EXPECT_EQ(9, list.getCount());
  EXPECT_EQ((std::vector<qf::Object *>{fake(0), fake(1), fake(2), fake(3), fake(4), fake(5),
                                       fake(6), fake(7), fake(8)}),
            itemsOf(list));
}

TEST(ObjectList, NullIsRefused) {
  qf::ObjectList list;
  EXPECT_EQ(-1, list.insert(nullptr));
  EXPECT_EQ(0, list.getCount());
  EXPECT_TRUE(list.isEmpty());
}

TEST(ObjectList, RemoveTakesTheFirstOccurrenceAndKeepsOrder) {
  qf::ObjectList list;
  for (int n : {1, 2, 3, 2, 4})
    list.insert(fake(n));
  EXPECT_EQ(0, list.remove(fake(2)));
  EXPECT_EQ((std::vector<qf::Object *>{fake(1), fake(3), fake(2), fake(4)}), itemsOf(list));
  EXPECT_EQ(-1, list.remove(fake(9)));
  EXPECT_EQ(4, list.getCount());
  qf::ObjectList empty;
  EXPECT_EQ(-1, empty.remove(fake(1)));
}

TEST(ObjectList, ClearKeepsTheArray) {
  qf::ObjectList list;
  for (int n = 0; n < 4; n++)
    list.insert(fake(n));
  EXPECT_TRUE(list.isFull());
  list.clear();
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(4, list.getCapacity());
  for (int n = 0; n < 4; n++)
    list.insert(fake(n));
  EXPECT_EQ(4, list.getCapacity());
}

TEST(ObjectList, SumAppendsTheSecondListSkippingNulls) {
  qf::ObjectList a;
  for (int n : {1, 2, 3})
    a.insert(fake(n));
  qf::ObjectList b;
  b.insert(fake(4));
  b.insert(fake(5));
  const qf::ObjectList sum = a + b;
  EXPECT_EQ((std::vector<qf::Object *>{fake(1), fake(2), fake(3), fake(4), fake(5)}),
            itemsOf(sum));
  EXPECT_EQ(3, a.getCount());
  EXPECT_EQ(2, b.getCount());
}

TEST(ObjectList, CopiesAreIndependent) {
  qf::ObjectList source;
  source.insert(fake(1));
  qf::ObjectList copy = source;
  copy.insert(fake(2));
  copy.remove(fake(1));
  EXPECT_EQ(std::vector<qf::Object *>{fake(1)}, itemsOf(source));
  EXPECT_EQ(std::vector<qf::Object *>{fake(2)}, itemsOf(copy));

  qf::ObjectList assigned;
  assigned.insert(fake(7));
  assigned = source;
  EXPECT_EQ(std::vector<qf::Object *>{fake(1)}, itemsOf(assigned));
  qf::ObjectList &same = assigned;
  assigned = same;
  EXPECT_EQ(std::vector<qf::Object *>{fake(1)}, itemsOf(assigned));
}

TEST(ObjectListIterator, EmptyListIsDoneAtOnceAndStaysAtTheEnd) {
  qf::ObjectList list;
  qf::ObjectListIterator li(&list);
  EXPECT_TRUE(li.isDone());
  EXPECT_EQ(nullptr, li.currentObject());
  list.insert(fake(1));
  li.first();
  EXPECT_EQ(fake(1), li.currentObject());
  li.next();
  li.next();
  EXPECT_TRUE(li.isDone());
  EXPECT_EQ(nullptr, li.currentObject());
  list.insert(fake(2));
  // next() never went past the end, so the new item is the current one.
  EXPECT_EQ(fake(2), li.currentObject());
}
