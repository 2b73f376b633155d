#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// Random inserts, removals from anywhere (the front most often, as when a
// whole world is deleted in order), clears and copies keep the items, their
// order and the capacity exactly as a plain array that shifts its tail down
// would: room left at the front is taken back before the list grows.
TEST(ObjectList, RemovalsFromAnywhereKeepOrderAndCapacityAsAnArrayWould) {
  std::mt19937 rng(2026);
  auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  qf::ObjectList list;
  std::vector<qf::Object *> model;
  int model_capacity = 1;
  for (int step = 0; step < 20000; step++) {
    const int kind = pick(20);
    if (kind < 9 || model.empty()) {
      qf::Object *p_o = fake(pick(16));
      if (static_cast<int>(model.size()) == model_capacity)
        model_capacity *= 2;
      model.push_back(p_o);
      ASSERT_EQ(0, list.insert(p_o));
    } else if (kind < 18) {
      // The first item, or any other.
      const std::size_t at = kind < 13 ? 0 : static_cast<std::size_t>(pick(static_cast<int>(model.size())));
      qf::Object *p_o = model[at];
      model.erase(std::find(model.begin(), model.end(), p_o));
      ASSERT_EQ(0, list.remove(p_o));
    } else if (kind == 18) {
      const qf::ObjectList copy = list;
      ASSERT_EQ(model, itemsOf(copy)) << "step " << step;
    } else if (pick(50) == 0) {
      model.clear();
      list.clear();
    }
    ASSERT_EQ(model, itemsOf(list)) << "step " << step;
    ASSERT_EQ(model_capacity, list.getCapacity()) << "step " << step;
    ASSERT_EQ(static_cast<int>(model.size()) == model_capacity, list.isFull()) << "step " << step;
  }
}

// An iterator part way along sees a removal before it as it always has: the
// later items move down one place under it.
TEST(ObjectList, AnIteratorSeesTheLaterItemsMoveDownWhenAnEarlierOneGoes) {
  qf::ObjectList list;
  for (int n = 0; n < 8; n++)
    list.insert(fake(n));
  qf::ObjectListIterator li(&list);
  li.first();
  li.next();
  li.next();
  ASSERT_EQ(fake(2), li.currentObject());
  list.remove(fake(0));
  EXPECT_EQ(fake(3), li.currentObject());
  list.remove(fake(6));
  EXPECT_EQ(fake(3), li.currentObject());
  list.remove(fake(1));
  EXPECT_EQ(fake(4), li.currentObject());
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
