/*
 * Checks that InlineFunction holds, moves, calls and releases callables, with emptiness visible
 * through its conversion to bool. Shared pointers captured by the callables, watched through weak
 * ones, show when a capture really ends.
 */
#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

using engine::InlineFunction;

namespace {

// A null function pointer and an empty std::function have callable types but nothing to call, so
// the wrapper must look at the value and come out empty.
TEST(InlineFunction, EmptyFromNothingFromNullAndFromAnEmptyStdFunction) {
  InlineFunction<void()> none;
  InlineFunction<void()> null = nullptr;
  InlineFunction<void()> fromEmpty = std::function<void()>();
  void (*noPointer)() = nullptr;
  InlineFunction<void()> fromNullPointer = noPointer;
  EXPECT_FALSE(none);
  EXPECT_FALSE(null);
  EXPECT_FALSE(fromEmpty);
  EXPECT_FALSE(fromNullPointer);
  EXPECT_TRUE(InlineFunction<void()>([] {}));
}

TEST(InlineFunction, SmallAndLargeCallablesKeepTheirCapturesThroughMovesAndEndThemOnce) {
  // One capture that fits in place, one too large for it: both must call,
  // move and release exactly like std::function would.
  auto small = std::make_shared<int>(7);
  auto large = std::make_shared<int>(9);
  // The closures below take over the only strong references, so these expire exactly when the
  // stored callable is destroyed.
  std::weak_ptr<int> smallWatch = small, largeWatch = large;
  std::array<char, 200> ballast{};
  ballast[0] = 2;
  InlineFunction<int(int)> a = [small = std::move(small)](int x) { return *small + x; };
  // The 200-byte array makes this closure the large one. ballast[0] is 2, so b(1) is 9 * 2 + 1 =
  // 19, which also shows that the array's contents came along.
  InlineFunction<int(int)> b = [large = std::move(large), ballast](int x) { return *large * ballast[0] + x; };
  EXPECT_EQ(a(1), 8);
  EXPECT_EQ(b(1), 19);
  InlineFunction<int(int)> movedA = std::move(a);
  InlineFunction<int(int)> movedB;
  movedB = std::move(b);
  EXPECT_FALSE(a);  // NOLINT: a moved-from function is empty
  EXPECT_FALSE(b);  // NOLINT
  EXPECT_EQ(movedA(2), 9);
  EXPECT_EQ(movedB(2), 20);
  EXPECT_FALSE(smallWatch.expired());
  EXPECT_FALSE(largeWatch.expired());
  movedA = nullptr;
  movedB.Reset();
  EXPECT_TRUE(smallWatch.expired());
  EXPECT_TRUE(largeWatch.expired());
}

TEST(InlineFunction, AMutableCallableKeepsItsStateBetweenCalls) {
  InlineFunction<int()> counter = [n = 0]() mutable { return ++n; };
  // The first call makes n 1; the next must see that and return 2.
  counter();
  EXPECT_EQ(counter(), 2);
}

}  // namespace
