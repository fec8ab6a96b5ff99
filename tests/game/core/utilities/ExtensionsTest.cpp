#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/core/utilities/CollectionExtension.h"
#include "game/core/utilities/UsefulExtensions.h"
#include "support/EngineTest.h"

namespace {

using engine::TimeSpan;

TEST(UsefulExtensions, TimerStrings) {
  struct Case {
    TimeSpan span;
    bool ignoreSeconds;
    const char* expected;
  } cases[] = {
      {TimeSpan(0, 0, 59), false, "59s"},
      {TimeSpan(0, 1, 1), false, "1min 01s"},
      {TimeSpan(3, 4, 5), false, "3h 04min"},
      {TimeSpan(2, 5, 0, 0), false, "2d 05h"},
      {TimeSpan(1, 3, 5, 0), false, "1d 03h"},
      {TimeSpan(2, 5, 30), false, "2h 05min"},
      {TimeSpan(0, 45, 7), true, "0h 45min"},
      {TimeSpan(0, 45, 7), false, "45min 07s"},
      {TimeSpan(), false, "0s"},
      {TimeSpan(1, 0, 0, 0), false, "24h 00min"},  // the thresholds are strict
      {TimeSpan(1, 0, 0), false, "0min 00s"},  // exactly an hour: the minute component is 0
      {TimeSpan(0, 1, 0), false, "0s"},
  };
  for (const auto& c : cases) EXPECT_EQ(UsefulExtensions::ToTimerString(c.span, c.ignoreSeconds), c.expected);
}

TEST(UsefulExtensions, IntegerRounding) {
  struct Case {
    int value;
    int expected;
  } cases[] = {{7, 7}, {57, 50}, {999, 900}, {1234, 1000}, {98765, 90000}, {123456, 120000}, {-37, -37}};
  for (const auto& c : cases) EXPECT_EQ(UsefulExtensions::Round(c.value), c.expected) << c.value;
  EXPECT_EQ(UsefulExtensions::Round(25, 10), 20);
  EXPECT_EQ(UsefulExtensions::Round(5, 10), 5);
  EXPECT_EQ(UsefulExtensions::Round(5, 0), 0);  // a zero factor gives 0, no crash
}

TEST(UsefulExtensions, ListHelpers) {
  int a = 1, b = 2;
  std::vector<int*> withNulls{&a, nullptr, &b, nullptr};
  EXPECT_EQ(UsefulExtensions::RemoveEmpty(withNulls), (std::vector<int*>{&a, &b}));
  EXPECT_EQ(withNulls.size(), 4u);
  EXPECT_EQ(UsefulExtensions::GetRandom(std::vector<int*>{}), nullptr);
  const std::vector<int> abc{1, 2, 3};
  EXPECT_EQ(UsefulExtensions::GetClamped(abc, -3), 1);
  EXPECT_EQ(UsefulExtensions::GetClamped(abc, 9), 3);
  std::vector<int> all = UsefulExtensions::GetRandomRange(abc, 5);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, abc);
  EXPECT_TRUE(UsefulExtensions::GetRandomRange(abc, 0).empty());
  EXPECT_EQ(UsefulExtensions::GetRandomRange(abc, 2).size(), 2u);
}

TEST(UsefulExtensions, ShuffleReachesEveryPositionItsRuleAllows) {
  // Each element in turn is taken out and put back in [0, count - 1): of three
  // elements exactly these four orders come out, each with some seed.
  std::set<std::vector<int>> orders;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    engine::Random::InitState(seed);
    std::vector<int> list{0, 1, 2};
    orders.insert(UsefulExtensions::Shuffle(list));
  }
  EXPECT_EQ(orders, (std::set<std::vector<int>>{{2, 1, 0}, {0, 2, 1}, {2, 0, 1}, {1, 2, 0}}));

  // Longer lists: every position is taken by several different elements.
  for (int count : {4, 6, 9}) {
    std::vector<std::set<int>> seen(count);
    for (uint32_t seed = 0; seed < 2000; ++seed) {
      engine::Random::InitState(seed);
      std::vector<int> list(count);
      for (int i = 0; i < count; ++i) list[i] = i;
      UsefulExtensions::Shuffle(list);
      for (int at = 0; at < count; ++at) seen[at].insert(list[at]);
    }
    for (int at = 0; at < count; ++at) EXPECT_GE(seen[at].size(), static_cast<size_t>(count - 1)) << count << " at " << at;
  }
}

TEST(UsefulExtensions, ShufflesKeepTheElements) {
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  UsefulExtensions::Shuffle(list);
  EXPECT_EQ(std::set<int>(list.begin(), list.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
  Tallowmere::Utility::CollectionExtension::Randomize(list);
  EXPECT_EQ(std::set<int>(list.begin(), list.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
  int array[] = {1, 2, 3, 4};
  Tallowmere::Utility::CollectionExtension::Randomize(std::span<int>(array));
  EXPECT_EQ(std::set<int>(std::begin(array), std::end(array)), (std::set<int>{1, 2, 3, 4}));
}

TEST(UsefulExtensions, RandomisingOneElementDrawsNothing) {
  engine::Random::InitState(4);
  std::vector<int> one{1};
  Tallowmere::Utility::CollectionExtension::Randomize(one);
  int single[] = {1};
  Tallowmere::Utility::CollectionExtension::Randomize(std::span<int>(single));
  int after = engine::Random::Range(0, 1000);
  engine::Random::InitState(4);
  EXPECT_EQ(after, engine::Random::Range(0, 1000));
}

TEST(UsefulExtensions, ChancesAndRanges) {
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(UsefulExtensions::Choose(0));
    EXPECT_TRUE(UsefulExtensions::Choose(100.5f));
    float r = UsefulExtensions::Range(-2.0f);
    EXPECT_TRUE(r >= -2 && r <= 0);
    float s = UsefulExtensions::Range(5.0f, 3.0f);
    EXPECT_TRUE(s >= 3 && s <= 5);
  }
}

class UsefulExtensionsFrames : public testing_support::EngineTest {};

TEST_F(UsefulExtensionsFrames, HierarchyValuesGoToDescendantsFirst) {
  auto* root = engine::GameObject::Create("root");
  auto* child = engine::GameObject::Create("child", &root->GetTransform());
  auto* grandchild = engine::GameObject::Create("grandchild", &child->GetTransform());
  UsefulExtensions::SetTagsRecursive(*root, "Enemy");
  UsefulExtensions::SetLayersRecursive(*root, 8);
  for (auto* o : {root, child, grandchild}) {
    EXPECT_EQ(o->Tag(), "Enemy");
    EXPECT_EQ(o->Layer(), 8);
  }
}

TEST_F(UsefulExtensionsFrames, DelayedActivationWaitsAndSkipsDestroyedObjects) {
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  auto* gone = engine::GameObject::Create("gone");
  engine::Object::Destroy(gone);
  UsefulExtensions::SetActive({a, b, gone}, false, 0.5f);
  UsefulExtensions::SetActive(engine::Ref<engine::GameObject>(gone), true, 0.1f);  // nothing
  Frame(0.25);
  EXPECT_TRUE(a->ActiveSelf());
  Frames(3, 0.2);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(UsefulExtensionsFrames, DisableAfterSecondsSurvivesADestroyDuringTheWait) {
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  UsefulExtensions::DisableAfterSeconds(a, 0.1f);
  UsefulExtensions::DisableAfterSeconds(b, 0.1f);
  engine::Object::Destroy(b);
  Frames(10, 0.05);
  EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(UsefulExtensionsFrames, WaitSecondsOfZeroCompletesAtOnce) {
  engine::Task<> zero = UsefulExtensions::WaitSeconds(0);
  EXPECT_TRUE(zero.IsCompleted());
  engine::Task<> later = UsefulExtensions::WaitSeconds(0.3f);
  EXPECT_FALSE(later.IsCompleted());
  EXPECT_TRUE(RunUntil([&] { return later.IsCompleted(); }, 60));
}

}  // namespace

namespace {

struct Settings {
  int32_t volume = 5;
  std::string name = "default";
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("volume", &Settings::volume), engine::json::Field("name", &Settings::name)};
  }
};

class PreferenceRecords : public testing_support::EngineTest {};

TEST_F(PreferenceRecords, SaveClassThenGetClassRoundTrips) {
  Settings fallback{1, "fallback"};
  EXPECT_EQ(UsefulExtensions::GetClass("settings", fallback).name, "fallback");
  UsefulExtensions::SaveClass("settings", Settings{9, "mine"});
  Settings read = UsefulExtensions::GetClass("settings", fallback);
  EXPECT_EQ(read.volume, 9);
  EXPECT_EQ(read.name, "mine");
  engine::Preferences::SetString("settings", "{\"volume\": \"loud\"}");
  EXPECT_EQ(UsefulExtensions::GetClass("settings", fallback).name, "fallback");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "volume"));
}

}  // namespace
