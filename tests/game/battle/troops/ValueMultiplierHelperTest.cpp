/*
 * Exercises a helper that merges factors from several sources into one multiplier, by product,
 * minimum or maximum. A source is identified by a pointer, and the rule passed with each new
 * factor decides whether it replaces the one that source already has. Factors may carry a time
 * limit that runs on the frame clock, and changes are announced through OnMultiplierChanged.
 */
#include "game/battle/troops/ValueMultiplierHelper.h"

#include <vector>

#include "support/EngineTest.h"

namespace {

using Rule = ValueMultiplierHelper::OverwriteInstructions;
using Kind = ValueMultiplierHelper::EvaluationType;

class ValueMultiplierTest : public testing_support::EngineTest {};

TEST_F(ValueMultiplierTest, CombinesByKind) {
  // Only the addresses matter, as source keys; the values are never read.
  int a, b;
  ValueMultiplierHelper product(Kind::Multiplicative);
  product.AddMultiplier(&a, 0.5f, Rule::AlwaysOverwrite);
  product.AddMultiplier(&b, 0.8f, Rule::AlwaysOverwrite);
  EXPECT_FLOAT_EQ(product.Multiplier(), 0.4f);
  product.RemoveMultiplier(&a);
  EXPECT_FLOAT_EQ(product.Multiplier(), 0.8f);
  product.RemoveMultiplier(&b);
  // With no factors left the result is exactly 1, the neutral value.
  EXPECT_EQ(product.Multiplier(), 1);

  ValueMultiplierHelper min(Kind::Min), max(Kind::Max);
  min.AddMultiplier(&a, 0, Rule::AlwaysOverwrite);
  min.AddMultiplier(&b, 0.7f, Rule::AlwaysOverwrite);
  max.AddMultiplier(&a, 0.2f, Rule::AlwaysOverwrite);
  max.AddMultiplier(&b, 0.5f, Rule::AlwaysOverwrite);
  EXPECT_EQ(min.Multiplier(), 0);
  // Both factors are below 1, so a result of 0.5 shows that the neutral 1 does not take part in
  // the maximum.
  EXPECT_EQ(max.Multiplier(), 0.5f);
}

TEST_F(ValueMultiplierTest, LongerTimerRuleKeepsTheLongerFreeze) {
  ValueMultiplierHelper speed(Kind::Multiplicative);
  std::vector<float> reports;
  auto sub = speed.OnMultiplierChanged.Subscribe([&](float v) { reports.push_back(v); });
  const void* freeze = speed.GetOrCreateTag("Freeze");
  EXPECT_EQ(freeze, speed.GetOrCreateTag("Freeze"));
  engine::Tween first = speed.AddMultiplier(freeze, 0, Rule::OverwriteIfLongerTimer, 3);
  Frames(60);
  // After 60 frames the first freeze has 2 s left, so 1 s loses: the running tween is returned and
  // nothing is reported.
  EXPECT_TRUE(speed.AddMultiplier(freeze, 0, Rule::OverwriteIfLongerTimer, 1) == first);
  EXPECT_EQ(reports.size(), 1u);
  speed.AddMultiplier(freeze, 0, Rule::OverwriteIfLongerTimer, 2.5f);
  // The 2.5 s freeze beats the 2 s remaining. Replacing removes the old factor first, so listeners
  // hear 1 and then 0 again.
  EXPECT_EQ(reports, (std::vector<float>{0, 1, 0}));
  EXPECT_TRUE(speed.HasTagNamed("Freeze"));
  // 2.4 s is past the end of the first freeze and short of the second, so a 0 here comes from the
  // new timer. Twelve more frames reach 2.6 s.
  Frames(2.4 * 60);
  EXPECT_EQ(speed.Multiplier(), 0);
  Frames(12);
  EXPECT_EQ(speed.Multiplier(), 1);
  EXPECT_FALSE(speed.HasTagNamed("Freeze"));
}

TEST_F(ValueMultiplierTest, DoNotOverwriteReportsNothing) {
  int a;
  ValueMultiplierHelper h(Kind::Max);
  // Added before the subscription, so this first change is not counted.
  h.AddMultiplier(&a, 0.3f, Rule::AlwaysOverwrite);
  int reports = 0;
  auto sub = h.OnMultiplierChanged.Subscribe([&](float) { ++reports; });
  h.AddMultiplier(&a, 0.9f, Rule::DoNotOverwrite);
  h.AddMultiplier(&a, 0.1f, Rule::OverwriteIfHigherMultiplier);
  h.AddMultiplier(&a, 0.3f, Rule::OverwriteIfLongerTimer);  // unlimited: never replaced by time
  EXPECT_EQ(reports, 0);
  h.AddMultiplier(&a, 0.9f, Rule::OverwriteIfHigherMultiplier);
  EXPECT_EQ(h.Multiplier(), 0.9f);
}

// A timed factor outlives its source (a slow outlives the ground effect that
// left it); an object made later in the gone source's memory is another
// source, whose factor stands beside the first.
TEST_F(ValueMultiplierTest, AnObjectMadeInAGoneSourcesMemoryIsAnotherSource) {
  ValueMultiplierHelper speed(Kind::Multiplicative);
  for (size_t effect = 1; effect <= 3; ++effect) {
    engine::GameObject* source = engine::GameObject::Create("Slow");
    speed.AddMultiplier(source, 0.5f, Rule::OverwriteIfLongerTimer, 10);
    engine::Object::Destroy(source);
    Frame();  // gone, its memory free for the next
    // Were sources told apart by address alone, a reused address would let the fresh 10 s replace
    // the slightly shorter remainder, leaving a count of 1 and a multiplier of 0.5.
    EXPECT_EQ(speed.Count(), effect);
  }
  EXPECT_FLOAT_EQ(speed.Multiplier(), 0.125f);
}

}  // namespace
