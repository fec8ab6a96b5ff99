/*
 * Checks gears whose rules go beyond a fixed score, on a 5 x 3 headless board. The tests place
 * gears next to a spinner, let the board settle, then change the game state or step frames and
 * read the chain value that results. A changed field reaches the chain only after an update
 * request and some frames, so the tests keep to that order. Spawns are not carried out but
 * recorded in the shared context, where they are counted and inspected.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearBreakableController.h"
#include "game/battle/board/GearHeavyController.h"
#include "game/battle/board/GearRaiseUndeadController.h"
#include "game/battle/board/SunGearController.h"

using testing_support::BoardTest;

namespace {

class GearRuleKindsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(5, 3);
  }
  // One shop phase after a fight.
  void ShopPhase() {
    // Passing through Combat makes the entry into Store a real change of state, even when the
    // board is already in Store.
    SetState(GameState::Combat);
    SetState(GameState::Store);
  }
};

TEST_F(GearRuleKindsTest, SunGrowsEveryShopPhaseAfterItWasMadeUpToItsWholeScore) {
  // The shop phase starts before the sun is placed, so the sun is created inside it.
  SetState(GameState::Store);
  auto* sun = Place<SunGearController>("Board/Gears/GearSunOne", 1, 1);
  Settle();
  // Made in a shop phase: that phase does not count.
  EXPECT_EQ(sun->DisplayText(), "0.8");  // 2 x 0.1 x 4
  ShopPhase();
  EXPECT_EQ(sun->DisplayText(), "2");  // 2 x 0.25 x 4
  // The shown fraction grows by 0.15 a phase: 0.25, 0.4, 0.55, 0.7, 0.85, then 1, where it stops.
  // With a score of 2 and a factor of 4, 0.4 gives 3.2 and 1 gives 8.
  const char* expected[] = {"3.2", "4.4", "5.6", "6.8", "8", "8", "8"};
  for (const char* shown : expected) {
    ShopPhase();
    EXPECT_EQ(sun->DisplayText(), shown);
  }
  // Growth is kept apart from the score, which stays at 2 while the text changes.
  EXPECT_FLOAT_EQ(sun->scoreValue, 2);
}

TEST_F(GearRuleKindsTest, SunRaisesTheChainValueOfItsProducer) {
  Spinner(0, 1);
  auto* producer = Place<GearSpawnerController>("Board/Gears/GearArrow", 1, 1);
  Place<SunGearController>("Board/Gears/GearSunOne", 2, 1);
  Settle();
  Frame();
  // The sun adds its score times its fraction to the chain: 1 + 2 x 0.1 = 1.2 here, and 1 + 2 x
  // 0.25 = 1.5 after one shop phase.
  EXPECT_FLOAT_EQ(producer->LastDisplayValue(), 0.25f * 1.2f);
  ShopPhase();
  Frame();
  EXPECT_FLOAT_EQ(producer->LastDisplayValue(), 0.25f * 1.5f);
}

TEST_F(GearRuleKindsTest, AMergedSunKeepsTheLargerGrowthOfItsParents) {
  auto* grown = Place<SunGearController>("Board/Gears/GearSunOne", 1, 1);
  auto* fresh = Place<SunGearController>("Board/Gears/GearSunOne", 3, 1);
  auto* merged = Place<SunGearController>("Board/Gears/GearSunTwo", 2, 2);
  Settle();
  // percentAdded counts on top of the starting 0.1, so 0.3 here means a fraction of 0.4.
  grown->percentAdded = 0.3f;
  // The grown parent is passed last and the fresh one makes the call, so taking the growth of the
  // caller or of the first parent would fail the test.
  fresh->OnMerge(merged, fresh, grown);
  EXPECT_FLOAT_EQ(merged->percentAdded, 0.3f);
  EXPECT_EQ(merged->DisplayText(), "6.4");  // 4 x 0.4 x 4
}

// The arrow stands between spinner and heavy gear, so its display value tells whether the heavy
// gear's score reaches the chain.
class HeavyGearTest : public GearRuleKindsTest {
 protected:
  // A spinner, a gear that scores nothing, and the heavy gear.
  void SetUp() override {
    GearRuleKindsTest::SetUp();
    Spinner(0, 1);
    arrow = Place<GearSpawnerController>("Board/Gears/GearArrow", 1, 1);
    heavy = Place<GearHeavyController>("Board/Gears/GearHeavy", 2, 1);
    Settle();
    Frames(3);
  }
  GearSpawnerController* arrow = nullptr;
  GearHeavyController* heavy = nullptr;
};

TEST_F(HeavyGearTest, StaysBlockedBelowItsWeightAndCutsTheChainBehindIt) {
  // Weight 1 x 90 / 360 = 0.25 of 5.
  EXPECT_FLOAT_EQ(heavy->TargetProgress01(), 0.05f);
  EXPECT_FALSE(heavy->CanRotate());
  EXPECT_FALSE(heavy->ActiveObjectShown());
  EXPECT_EQ(heavy->scoreValue, 0);
  Seconds(2);
  EXPECT_EQ(heavy->FillPercentText(), "5%");
  // A gear behind it adds to its weight but not to the chain it cuts off.
  Place("Board/Gears/GearProductionOne", 3, 1);
  Frames(3);
  // Two gears now weigh 2 x 0.25 = 0.5, and 0.5 / 5 = 0.1. The arrow's chain stays at its base of
  // 1.
  EXPECT_FLOAT_EQ(heavy->TargetProgress01(), 0.1f);
  EXPECT_FLOAT_EQ(arrow->LastDisplayValue(), 0.25f);
}

TEST_F(HeavyGearTest, TurnsOnceTheWeightIsReachedAndItsChainRecomputes) {
  // The requirement now equals the weight of 0.25, so reaching it exactly is enough to free the
  // gear.
  heavy->requiredWeight = 0.25f;
  heavy->TriggerPendingValueUpdate();
  Frames(3);
  EXPECT_FLOAT_EQ(heavy->TargetProgress01(), 1);
  EXPECT_TRUE(heavy->CanRotate());
  EXPECT_TRUE(heavy->ActiveObjectShown());
  EXPECT_FLOAT_EQ(heavy->scoreValue, 4);
  // Freeing the gear recomputes the chain it joins: 1 + 0 + 4.
  EXPECT_FLOAT_EQ(arrow->LastDisplayValue(), 0.25f * 5);
  // Freedom is not permanent: raising the requirement again blocks the gear and takes its 4 back
  // out of the chain.
  heavy->requiredWeight = 5;
  heavy->TriggerPendingValueUpdate();
  Frames(3);
  EXPECT_FALSE(heavy->CanRotate());
  EXPECT_FLOAT_EQ(arrow->LastDisplayValue(), 0.25f);
}

TEST_F(HeavyGearTest, AFrozenHeavyGearWeighsNothing) {
  // This requirement would free the gear if it were not frozen, as the test before shows, so the
  // zero progress comes from the freeze alone.
  heavy->requiredWeight = 0.25f;
  heavy->AddFreezeEnforcer(this);
  heavy->TriggerPendingValueUpdate();
  Frames(3);
  EXPECT_EQ(heavy->TargetProgress01(), 0);
  EXPECT_FALSE(heavy->CanRotate());
}

TEST_F(GearRuleKindsTest, AMergeResultKeepsOthersRotationBlockersButNotTheOneItsParentHeldOnItself) {
  GearController* gear = Place("Board/Gears/GearProductionOne", 1, 1);
  Settle();
  // Blockers are keyed by their owner. One is held by the gear itself and one by the test;
  // removing the test's own frees the result, which shows that the parent's was not carried over.
  gear->AddRotationBlocker(gear);
  gear->AddRotationBlocker(this);
  GearController* merged = gear->Evolve();
  ASSERT_NE(merged, nullptr);
  EXPECT_FALSE(merged->CanRotate());
  merged->RemoveRotationBlocker(this);
  EXPECT_TRUE(merged->CanRotate());
}

TEST_F(GearRuleKindsTest, BreakableGearFallsOffOnItsTenthFightStep) {
  Spinner(0, 1);
  auto* breakable = Place<GearBreakableController>("Board/Gears/GearBreakable", 1, 1);
  Settle();
  // The reference turns false once the gear is destroyed, so the end of the test can ask about the
  // gear without touching the raw pointer.
  engine::Ref<GearBreakableController> held = breakable;
  int changes = 0;
  auto watch = board->OnGearChangedOnBoard.Subscribe([&](GearController*) { ++changes; });
  const float step = board->RotationStep();
  SetState(GameState::Store);
  for (int i = 0; i < 5; ++i) breakable->Rotate(step, PegAt(0, 1), PegAt(1, 1));
  EXPECT_EQ(breakable->NumberRotations(), 0) << "shop-phase steps do not count";
  EXPECT_TRUE(breakable->NegativeActive());
  SetState(GameState::Combat);
  EXPECT_FALSE(breakable->NegativeActive());
  // The spinner stands at (0, 1), so the peg at (0, 0) named as the source holds no gear.
  breakable->Rotate(step, PegAt(0, 0), PegAt(1, 1));
  EXPECT_EQ(breakable->NumberRotations(), 0) << "a step from an empty peg does not count";
  // Nine counted steps out of ten give 0.9, and the gear still holds its peg.
  for (int i = 0; i < 9; ++i) breakable->Rotate(step, PegAt(0, 1), PegAt(1, 1));
  EXPECT_FLOAT_EQ(breakable->TargetProgress01(), 0.9f);
  EXPECT_EQ(PegAt(1, 1)->GearDisplay, breakable);
  EXPECT_EQ(changes, 0);
  // The tenth step breaks the gear, clears the link on both the peg and the gear, and reports a
  // single board change.
  breakable->Rotate(step, PegAt(0, 1), PegAt(1, 1));
  EXPECT_TRUE(breakable->IsBroken());
  EXPECT_EQ(PegAt(1, 1)->GearDisplay, nullptr);
  EXPECT_EQ(breakable->CurrentGearHolder(), nullptr);
  EXPECT_EQ(changes, 1);
  // The broken gear leaves the peg at once but lives about five seconds more: it exists after 4.9
  // and is gone after 5.1.
  Seconds(4.9);
  EXPECT_TRUE(held);
  Seconds(0.2);
  EXPECT_FALSE(held);
}

class RaiseUndeadTest : public GearRuleKindsTest {
 protected:
  void SetUp() override {
    GearRuleKindsTest::SetUp();
    // A fixed seed makes the board's random draws the same on each run.
    board->SetSeed(7);
    Spinner(0, 1);
    undead = Place<GearRaiseUndeadController>("Board/Gears/GearRaiseUndead", 1, 1);
    Settle();
    Frame();
  }
  // Returns how many spawns the kills added, so earlier entries in the context do not disturb the
  // count.
  int Raised(int kills, engine::Vector2 at = {3, -1}) {
    const size_t before = context.spawns.size();
    for (int i = 0; i < kills; ++i) context.enemyKilled.Invoke(at);
    return static_cast<int>(context.spawns.size() - before);
  }
  GearRaiseUndeadController* undead = nullptr;
};

TEST_F(RaiseUndeadTest, ShowsItsChainValueOverItsRequirementAsAChance) {
  EXPECT_EQ(undead->ValueDisplayText(), "25<size=80%>%");  // 0.25 over a requirement of 1
  // Asking for the text also stores the value as a fraction of the requirement. A value of 3 over
  // a requirement of 1 is shown as 100, not 300.
  EXPECT_EQ(undead->GetProductionDisplayText(0.2f), "20<size=80%>%");
  EXPECT_FLOAT_EQ(undead->LastCheckedPercent(), 0.2f);
  EXPECT_EQ(undead->GetProductionDisplayText(3), "100<size=80%>%");
}

TEST_F(RaiseUndeadTest, EachKillInAFightWithAChanceSpinsForItAtTheGearsPower) {
  undead->SetPower(140);
  SetState(GameState::Store);
  EXPECT_EQ(Raised(50), 0) << "no kill outside a fight raises anything";
  SetState(GameState::Combat);
  (void)undead->GetProductionDisplayText(0.2f);
  // The display call above is made for its side effect, as it stores the chance the kills look at.
  // All 20 kills spawn a spinner at a chance of 0.2, so no draw decides whether the spinner
  // appears; a stored chance of 0 stops them.
  EXPECT_EQ(Raised(20), 20);
  const BoardSpawnRequest& last = context.spawns.back().request;
  EXPECT_EQ(last.kind, BoardSpawnRequest::Kind::SpellObject);
  EXPECT_EQ(last.what, "Spells/RaiseUndeadSpinner");
  EXPECT_DOUBLE_EQ(last.power, 140);
  EXPECT_FLOAT_EQ(last.position.x, 3);
  EXPECT_FLOAT_EQ(last.position.y, -1);
  (void)undead->GetProductionDisplayText(0);
  EXPECT_EQ(Raised(20), 0);
}

TEST_F(RaiseUndeadTest, AFullCounterSpawnsNothing) {
  SetState(GameState::Combat);
  const size_t before = context.spawns.size();
  // Ten is well over the requirement of 1 and would make an ordinary spawner fire, but this gear
  // answers kills, not its counter.
  undead->DelaySpin(10);
  Frames(3);
  EXPECT_EQ(context.spawns.size(), before);
}

}  // namespace
