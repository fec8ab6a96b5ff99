/*
 * Checks how a producer turns spinner pushes into spawns. The chain value per second comes from
 * the spinner's share and the scores of linked gears; each push takes its part of a turn's value
 * from a counter that starts at the requirement, and a counter used up is refilled and spawns.
 * Tests either let the spinner run or call DelaySpin to spend an exact amount. After changing a
 * field they request an update and step a frame before reading the rate. Spawns land in the shared
 * context as requests with their step number.
 */
#include "game/battle/board/GearSpawnerController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearTroopSpawnerController.h"

using testing_support::BoardTest;

namespace {

// A gear that multiplies the score after every addition.
class MultiplierGear final : public GearController {
 public:
  float multiplier = 2;
  GearType GetGearType() const override { return GearType::Producer; }
  bool CanBeFrozen() const override { return true; }
  // The low priority puts this gear after the additions. The order matters: (1 + 0.5) x 2 = 3,
  // while doubling first would give 1 x 2 + 0.5 = 2.5.
  int32_t CalculationPrioirtyHigherFirst() const override { return -99; }
  // A frozen gear hands the running score on unchanged, since returning zero would wipe out what
  // the other gears added.
  float GetScoreValue(float current) const override { return IsFrozen() ? current : current * multiplier; }
};

class ProductionTest : public BoardTest {
 protected:
  // A 5 x 3 board with a spinner at (1, 1) and a troop spawner right of it.
  void SetUp() override {
    BoardTest::SetUp();
    Build(5, 3);
    spinner = Spinner(1, 1);
    producer = Place<GearSpawnerController>("Board/Gears/GearCaveman", 2, 1);
    // The template's own numbers are overwritten, so the expected values depend on the spinner and
    // on what a test sets. A LimitLock of -1 leaves the number of bursts unlimited.
    producer->GearData.ProductionAddition = 0;
    producer->scoreValue = 0;
    producer->requiredNumber = 5;
    producer->cooldown = 0;
    producer->SpawnerData = {};
    producer->SpawnerData.LimitLock = -1;
    Settle();
    Frame();
  }
  // The fight snaps the spinner to its cell's rotation; turn it so that its
  // right tooth is most of a turn away and only the test's own steps count.
  void StartFight() {
    SetState(GameState::Combat);
    // The right tooth pushes at 90 degrees. From 91 it has 359 degrees to go, about 3.99 seconds
    // at 90 degrees per second, so a test has almost four seconds to itself and a wait of exactly
    // four sees one push.
    spinner->SetRotation(91);
  }
  std::vector<HeadlessSpawn>& Spawns() { return context.spawns; }

  GearSpinnerController* spinner = nullptr;
  GearSpawnerController* producer = nullptr;
};

}  // namespace

TEST_F(ProductionTest, LoneProducerBesideADefaultSpinnerShowsAQuarterPerSecond) {
  // The spinner makes 90 / 360 = 0.25 turns a second and the chain's score is 1. The text divides
  // by the requirement: 0.25 / 5 = 0.05 spawns a second.
  EXPECT_FLOAT_EQ(producer->LastDisplayValue(), 0.25f);
  EXPECT_EQ(producer->ValueDisplayText(), "0.05<size=80%>/s");
  EXPECT_TRUE(board->HasProduction());
  EXPECT_FLOAT_EQ(board->GetTroopSpawnerProduction(), 0.25f);
}

TEST_F(ProductionTest, OnePushTakesTheShownRatesWorthOfOneTurn) {
  StartFight();
  Seconds(4);  // one turn: the right tooth passes the producer once
  // 0.25 per second over a turn of four seconds is 1 per push, so the counter goes from 5 to 4.
  EXPECT_FLOAT_EQ(producer->ValuePerPush(), 1);
  EXPECT_FLOAT_EQ(producer->CurrentNumber(), 5 - producer->LastDisplayValue() * 4);
}

TEST_F(ProductionTest, AFightSpawnsAtTheRateTheShopShows) {
  producer->requiredNumber = 1;  // "0.25/s"
  // Writing the requirement does not refresh the text by itself; the update is requested here and
  // carried out in the next frame.
  producer->TriggerPendingValueUpdate();
  Frame();
  ASSERT_EQ(producer->ValueDisplayText(), "0.25<size=80%>/s");
  StartFight();
  Seconds(60);
  // Each push brakes the spinner a little, so a minute's turns fall a fraction short of 15.
  EXPECT_GE(Spawns().size(), 14u);
  EXPECT_LE(Spawns().size(), 15u);
}

TEST_F(ProductionTest, MultipliersApplyAfterAllAdditionsWhateverTheirPlace) {
  auto* multiplier = engine::GameObject::Create("Multiplier")->AddComponent<MultiplierGear>();
  multiplier->SetCurrentGearHolder(PegAt(3, 1));
  // This gear adds its 0.5 from beyond the multiplier, so a sum taken in order of distance would
  // come out wrong.
  GearController* plain = Place("Board/Gears/GearProductionOne", 4, 1);
  plain->scoreValue = 0.5f;
  Frame();
  EXPECT_FLOAT_EQ(producer->LastDisplayValue(), 0.25f * 3);  // (1 + 0.5) x 2
  // A frozen gear neither adds nor multiplies.
  multiplier->AddFreezeEnforcer(this);
  producer->TriggerPendingValueUpdate();
  Frame();
  EXPECT_FLOAT_EQ(producer->LastDisplayValue(), 0.25f * 1.5f);
}

TEST_F(ProductionTest, ASpinnerTouchedByThreeGearsGivesEachOfItsPairsAThird) {
  Place("Board/Gears/GearProductionOne", 1, 0)->scoreValue = 0;
  Place("Board/Gears/GearProductionOne", 1, 2)->scoreValue = 0;
  // The gear at (1, 2) stays outside the chain, because nothing links it to the producer.
  Place("Board/Gears/GearProductionOne", 2, 0)->scoreValue = 0;  // links (1, 0) into the producer's chain
  Frame();
  // Two of the three pairs lie in the producer's chain, each adding 1/3 x 0.25.
  EXPECT_NEAR(producer->LastDisplayValue(), 2 * 0.25f / 3, 1e-5f);
  // Each of its two pushes a turn takes a third.
  EXPECT_NEAR(producer->ValuePerPush(), 1.0f / 3, 1e-5f);
}

TEST_F(ProductionTest, ShortRemoteSlowdownTablesUseTheirLastEntry) {
  context.productionDisplay.Enable = true;
  // The table has one entry although two gears touch the spinner, so the last entry, 0.5, stands
  // in for the absent one: 0.5 x 0.25 = 0.125.
  context.productionDisplay.TimeInSlowdowns = {0.5f};
  Place("Board/Gears/GearProductionOne", 1, 0);
  Frame();
  EXPECT_FLOAT_EQ(producer->LastDisplayValue(), 0.5f * 0.25f);
}

TEST_F(ProductionTest, TroopSpawnersAreCappedAndTheirTroopsGetTheMissingShareAsHealth) {
  producer->requiredNumber = 0.25f / 1.5f;  // a rate of 1.5 per second
  producer->TriggerPendingValueUpdate();
  Frame();
  EXPECT_NEAR(producer->ProductionMultiplier(), 0.5f, 1e-5f);
  // The output is the chain value after the cap: 0.25 x 0.5 = 0.125.
  EXPECT_NEAR(producer->ActualProductionOutput(), 0.125f, 1e-5f);
  StartFight();
  producer->DelaySpin(1);
  Frames(2);
  ASSERT_FALSE(Spawns().empty());
  const BoardSpawnRequest& troop = Spawns().front().request;
  EXPECT_EQ(troop.kind, BoardSpawnRequest::Kind::FallingTroop);
  EXPECT_EQ(troop.what, "Caveman");
  // The share is added to the troop's own health, so 1 + 2 = 3.
  EXPECT_NEAR(troop.landedMaxHealthShare, 2.0, 1e-5);  // 3 times the health
  // The landed troop is announced while the spawner lives, not after.
  int announced = 0;
  auto watch = dynamic_cast<GearTroopSpawnerController*>(producer)->CharacterSpawned.Subscribe(
      [&](engine::GameObject*) { ++announced; });
  engine::GameObject* landed = engine::GameObject::Create("Troop");
  // The headless board records the request without landing anything, so the test runs the landing
  // callback by hand.
  troop.onLanded(*landed);
  EXPECT_EQ(announced, 1);
  // With delayed health turned off, the request carries neither a health share nor a landing
  // callback.
  context.balancing.SendDelayedHealthOnSpawn = false;
  producer->SetCurrentGearHolder(nullptr);
  producer->SetCurrentGearHolder(PegAt(2, 1));
  Frame();
  Spawns().clear();
  producer->DelaySpin(1);
  Frames(2);
  ASSERT_FALSE(Spawns().empty());
  EXPECT_EQ(Spawns().front().request.landedMaxHealthShare, 0);
  EXPECT_FALSE(Spawns().front().request.onLanded);
}

TEST_F(ProductionTest, AStepWorthSeveralRequirementsRefillsAndSpawnsABurstATenthApart) {
  StartFight();
  producer->DelaySpin(3);  // the counter goes from 5 to 2
  Frame();
  EXPECT_TRUE(Spawns().empty());
  // The first refill brings -5 to exactly 0, which still counts as used up, so a second follows
  // and leaves 5. Each refill is one spawn.
  producer->DelaySpin(7);  // 2 - 7 = -5: refills twice, to 5
  Frame();
  Frames(10);
  ASSERT_EQ(Spawns().size(), 2u);
  EXPECT_EQ(Spawns()[1].step - Spawns()[0].step, 6);  // 0.1 s of 1/60 s steps
  EXPECT_FLOAT_EQ(producer->CurrentNumber(), 5);
}

TEST_F(ProductionTest, ACooldownTurnsABurstIntoOneSpawnAndHoldsProductionBack) {
  producer->cooldown = 1;
  StartFight();
  producer->DelaySpin(2 + 7 - 5 + 5);  // 5 - 9 = -4: two refills, one spawn
  // Twenty frames are a third of a second, so the one-second cooldown is still running below.
  Frames(20);
  EXPECT_EQ(Spawns().size(), 1u);
  EXPECT_GT(producer->CurrentCooldown(), 0);
  const float counter = producer->CurrentNumber();
  // Production that arrives during the cooldown is dropped: even 100 leaves the counter as it was.
  producer->DelaySpin(100);
  EXPECT_EQ(producer->CurrentNumber(), counter);
}

TEST_F(ProductionTest, LimitLockEndsTheBurstsOfAStateAndOnlyAStateChangeLiftsIt) {
  producer->SpawnerData.LimitLock = 2;
  StartFight();
  // 5 - 5 = 0 refills the counter and makes the first burst, a single spawn.
  producer->DelaySpin(5);
  Frames(2);
  producer->DelaySpin(10);  // the second burst of two: it locks and spawns its first only
  Frames(20);
  EXPECT_EQ(Spawns().size(), 2u);
  EXPECT_TRUE(producer->IsLocked());
  EXPECT_TRUE(producer->LockObjectShown());
  // A board change updates every chain value; it must not lift the lock or refill anything.
  Place("Board/Gears/GearProductionOne", 0, 0);
  Frames(2);
  EXPECT_TRUE(producer->IsLocked());
  // While locked, a step worth two requirements spawns nothing.
  producer->DelaySpin(10);
  Frames(20);
  EXPECT_EQ(Spawns().size(), 2u);
  SetState(GameState::Store);
  EXPECT_FALSE(producer->IsLocked());
}

TEST_F(ProductionTest, ABoardChangeInTheFightKeepsCooldownsAndCounters) {
  producer->cooldown = 3;
  StartFight();
  // 5 - 6 = -1 refills to 4, with one spawn and a cooldown of three seconds. The board change must
  // leave both running on: the cooldown loses just the one frame that passes.
  producer->DelaySpin(6);
  Frames(2);
  ASSERT_EQ(Spawns().size(), 1u);
  const float cooldown = producer->CurrentCooldown();
  const float counter = producer->CurrentNumber();
  Place("Board/Gears/GearProductionOne", 0, 2);
  Frame();
  EXPECT_NEAR(producer->CurrentCooldown(), cooldown - 1.0f / 60, 1e-4f);
  EXPECT_EQ(producer->CurrentNumber(), counter);
}

TEST_F(ProductionTest, NoRequirementSpawnsTheCapWithoutDividingByNothing) {
  // Rates and fill are fractions of the requirement, so zero would give infinity, or NaN for zero
  // over zero, and NaN would spread through later sums.
  producer->requiredNumber = 0;
  producer->TriggerPendingValueUpdate();
  Frame();
  EXPECT_FALSE(std::isnan(producer->ProductionMultiplier()));
  EXPECT_FALSE(std::isnan(producer->TargetFillValue()));
  StartFight();
  producer->DelaySpin(producer->LastDisplayValue());
  Frames(60);
  EXPECT_EQ(Spawns().size(), 5u) << "five spawns a step at most";
  EXPECT_FALSE(std::isnan(producer->TargetFillValue()));
}

TEST_F(ProductionTest, AHugeStepOverATinyRequirementSpawnsNoMoreThanTheCap) {
  producer->requiredNumber = 0.2f;
  StartFight();
  // Refilling by 0.2 at a time would take about five million rounds. The spawns stop at five and
  // the counter must still end above 0 and at most at 0.2.
  producer->DelaySpin(1e6f);
  // Two seconds are ample for five spawns a tenth apart, yet end before the spinner's own first
  // push near four seconds.
  Frames(120);
  EXPECT_EQ(Spawns().size(), 5u) << "five spawns a step at most";
  EXPECT_GT(producer->CurrentNumber(), 0);
  EXPECT_LE(producer->CurrentNumber(), 0.2f);
}

TEST_F(ProductionTest, SpawnsWaitingForEnemiesFollowOneStepAfterTheyArrive) {
  producer->SpawnerData.OnlySpawnWhenEnemiesExist = true;
  context.enemies = 0;
  StartFight();
  // The spawn is earned while no enemy is there, so it is held as pending instead of being lost.
  producer->DelaySpin(5);
  Frames(30);
  EXPECT_TRUE(Spawns().empty());
  EXPECT_TRUE(producer->PendingLaunch());
  context.enemies = 1;
  // The first frame after the enemy arrives spawns nothing yet; the spawn comes in the second.
  Frame();
  EXPECT_TRUE(Spawns().empty());
  Frame();
  EXPECT_EQ(Spawns().size(), 1u);
  EXPECT_FALSE(producer->PendingLaunch());
}

TEST_F(ProductionTest, ExternalMultipliersAddUpOncePerOwnerAndNeverBelowOne) {
  // The addresses of the two locals serve as owner keys. The second entry for b does not add up: 1
  // + 0.5 + 0.5 = 2.
  int a = 0, b = 0;
  producer->AddExternalProductionModifier(&a, 0.5f);
  producer->AddExternalProductionModifier(&b, 0.5f);
  producer->AddExternalProductionModifier(&b, 0.5f);
  EXPECT_FLOAT_EQ(producer->ExternalProductionMultiplier(), 2);
  producer->RemoveExternalProductionMultiplier(&a);
  EXPECT_FLOAT_EQ(producer->ExternalProductionMultiplier(), 1.5f);
  // The sum would be 1 - 3 + 0.5 = -1.5, which is raised to 1.
  producer->AddExternalProductionModifier(&a, -3);
  EXPECT_FLOAT_EQ(producer->ExternalProductionMultiplier(), 1);
}

TEST_F(ProductionTest, AProductionPegBoostsProducersOnlyWhileTheyStandOnIt) {
  GearController* plain = Place("Board/Gears/GearProductionOne", 0, 0);
  auto* peg = PegAt(2, 2);
  peg->AdditionalProductionMultiplier = 1.5f;
  producer->SetCurrentGearHolder(peg);
  // The peg's bonus is added to the base of 1, giving 2.5, and is taken off again when the
  // producer leaves.
  EXPECT_FLOAT_EQ(producer->ExternalProductionMultiplier(), 2.5f);
  producer->SetCurrentGearHolder(PegAt(2, 1));
  EXPECT_FLOAT_EQ(producer->ExternalProductionMultiplier(), 1);
  plain->SetCurrentGearHolder(peg);  // a plain gear gets nothing and nothing breaks
  EXPECT_EQ(peg->GearDisplay, plain);
}

TEST_F(ProductionTest, FrozenOrOffBoardProducersHaveNoChainValue) {
  producer->AddFreezeEnforcer(this);
  producer->TriggerPendingValueUpdate();
  Frame();
  EXPECT_EQ(producer->LastDisplayValue(), 0);
  // The freeze is lifted first, so the second zero can come only from the missing peg.
  producer->RemoveFreezeEnforcer(this);
  producer->SetCurrentGearHolder(nullptr);
  producer->UpdateChainValue();
  EXPECT_EQ(producer->LastDisplayValue(), 0);
}

TEST_F(ProductionTest, TheShopShowsTheRateAndFullFillTheFightHidesIt) {
  SetState(GameState::Store);
  EXPECT_TRUE(producer->ValueDisplayShown());
  EXPECT_EQ(producer->TargetFillValue(), 1);
  StartFight();
  EXPECT_FALSE(producer->ValueDisplayShown());
  // The counter is still full at 5, so the fill in a fight shows progress toward the next spawn
  // and starts empty.
  EXPECT_EQ(producer->TargetFillValue(), 0);
}
