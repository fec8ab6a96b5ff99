/*
 * Tests two small models: a value that is computed on first read and kept until invalidated, and a
 * list with a selection that reports changes through events. For the first, a counter in the
 * getter shows when it really runs. For the second, the fixture subscribes to the events and
 * records them, so tests compare the list's contents with what listeners were told.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/utilities/CachedValue.h"
#include "game/core/utilities/Explorer.h"

namespace {

TEST(CachedValue, ComputesOnceBetweenInvalidations) {
  int calls = 0;
  Utility::CachedValue<std::shared_ptr<int>> cached([&] {
    ++calls;
    return std::shared_ptr<int>();  // the default still counts as cached
  });
  EXPECT_FALSE(cached.IsValid());
  cached.Value();
  cached.Value();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(cached.IsValid());
  cached.Invalidate();
  EXPECT_FALSE(cached.IsValid());
  cached.Value();
  EXPECT_EQ(calls, 2);
}

TEST(CachedValue, FailingGetterStaysUncachedAndMissingGetterFailsAtOnce) {
  int calls = 0;
  // The first call throws and the second returns 5. A throw must leave the value uncached, so that
  // the next read tries again.
  Utility::CachedValue<int> flaky([&]() -> int {
    if (++calls == 1) throw std::runtime_error("first");
    return 5;
  });
  EXPECT_THROW(flaky.Value(), std::runtime_error);
  EXPECT_FALSE(flaky.IsValid());
  EXPECT_EQ(flaky.Value(), 5);
  // An empty function is refused by the constructor, not at the first read. An object built
  // without arguments is allowed: it yields the type's default and never becomes valid.
  EXPECT_THROW(Utility::CachedValue<int>(std::function<int()>()), engine::ArgumentNullException);
  Utility::CachedValue<int> none;
  EXPECT_EQ(none.Value(), 0);
  EXPECT_FALSE(none.IsValid());
}

struct ExplorerFixture : ::testing::Test {
  using Item = std::shared_ptr<std::string>;
  static Item Make(const char* s) { return std::make_shared<std::string>(s); }
  Orvane::Utils::Explorer<Item> explorer;
  // -1 cannot be a removed index, so it marks that no removal has been reported.
  int added = 0, filled = 0, removed = -1;
  std::vector<std::vector<int32_t>> selections;
  // The subscriptions are declared after the explorer and the counters they capture. They are
  // therefore set up last and destroyed first.
  engine::Subscription s1 = explorer.itemAdded.Subscribe([this](const Item&) { ++added; });
  engine::Subscription s2 = explorer.collectionChanged.Subscribe([this] { ++filled; });
  engine::Subscription s3 = explorer.itemRemoved.Subscribe([this](int32_t i) { removed = i; });
  engine::Subscription s4 =
      explorer.selectionChanged.Subscribe([this](const std::vector<int32_t>& s) { selections.push_back(s); });
};

TEST_F(ExplorerFixture, InsertOutsideTheListAppends) {
  std::vector<Item> two{Make("a"), Make("b")};
  explorer.Fill(&two);
  // Both -1 and 3 put the item at the end: the list grows from a, b to a, b, x and then a, b, x,
  // y. The null item is ignored and raises no event, so the count stays at 2, which also shows
  // that Fill does not report single items.
  explorer.Insert(-1, Make("x"));
  explorer.Insert(3, Make("y"));
  explorer.Insert(0, nullptr);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(*explorer.Items()->back(), "y");
  EXPECT_EQ(*(*explorer.Items())[2], "x");
}

TEST_F(ExplorerFixture, FillRaisesOnlyWhenItAdded) {
  std::vector<Item> two{Make("a"), Make("b")}, none;
  explorer.Fill(&two);
  EXPECT_EQ(filled, 1);
  // Filling replaces the old contents, so an empty list clears the explorer, but collectionChanged
  // is not raised for it.
  explorer.Fill(&none);
  EXPECT_TRUE(explorer.Items()->empty());
  EXPECT_EQ(filled, 1);
}

TEST_F(ExplorerFixture, SelectionAndRemoval) {
  // Selecting null is allowed and reaches listeners as an empty list. An empty selection is
  // reported as well, hence two events.
  explorer.Select(nullptr);
  std::vector<int32_t> empty, oneThree{1, 3};
  explorer.Select(&empty);
  ASSERT_EQ(selections.size(), 2u);
  EXPECT_TRUE(selections[0].empty());
  std::vector<Item> four{Make("a"), Make("b"), Make("c"), Make("d")};
  explorer.Fill(&four);
  explorer.Select(&oneThree);
  // Removing an item also drops its index from the selection, which goes from 1, 3 to just 3.
  explorer.RemoveAt(1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(*explorer.Selection(), std::vector<int32_t>{3});  // not shifted
}

TEST_F(ExplorerFixture, DisposeOnce) {
  explorer.Dispose();
  EXPECT_EQ(explorer.Items(), nullptr);
  EXPECT_TRUE(explorer.itemAdded.Empty());
  // A second call has to be harmless, and both lists read as null afterwards.
  explorer.Dispose();
  EXPECT_EQ(explorer.Selection(), nullptr);
}

}  // namespace
