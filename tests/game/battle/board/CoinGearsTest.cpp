/*
 * Covers the pieces that pay coins: the coin gear, the stone, the coin coffin, the special income
 * gear and the coin burst. Payments land in the headless context's collected list and spawned
 * spells in its spawns list, so each test tells paying from spawning by looking at both. Fill
 * queues enough spin to empty a gear's counter, which the following frames of a fight carry out.
 * The special income tests start with their gear frozen under ice, in the shop phase.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/CoinBurst.h"
#include "game/battle/board/CoinGears.h"
#include "game/battle/board/GearSpecialIncomeControlller.h"
#include "game/battle/board/IceGearController.h"

using testing_support::BoardTest;

namespace {

class CoinGearsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The derived fixture below relies on this grid too, as it places its gear at (1, 1) straight
    // after this SetUp.
    Build(3, 3);
  }
  // Empties the gear's counter `fills` times in the next step of a fight.
  void Fill(GearSpawnerController& gear, int fills) { gear.DelaySpin(static_cast<float>(fills) * gear.requiredNumber); }
  int64_t Paid() const {
    // Adds up the amounts over the whole test, so a later check sees earlier payments as well: 25,
    // then 50 after a second payment of 25.
    int64_t sum = 0;
    for (const auto& payment : context.collected) sum += payment.amount;
    return sum;
  }
};

TEST_F(CoinGearsTest, ACoinGearPaysEachSpawnOfABurstAndMakesNothing) {
  auto* coin = Place<GearCoinController>("Board/Gears/GearCoin", 1, 1);
  ASSERT_NE(coin, nullptr);
  Settle();
  coin->_payout = 3;
  int objectsSpawned = 0;
  auto spawned = coin->OnObjectSpawned.Subscribe([&](GearSpawnerController*, engine::GameObject*) { ++objectsSpawned; });
  SetState(GameState::Combat);
  // Two fills make a burst of two spawns: the first pays on the next frame, the second 0.1 s, or 6
  // frames, after it.
  Fill(*coin, 2);
  Frame();
  ASSERT_EQ(context.collected.size(), 1u);
  Frames(6);  // 0.1 s later
  ASSERT_EQ(context.collected.size(), 2u);
  for (const auto& payment : context.collected) {
    EXPECT_EQ(payment.amount, 3);
    EXPECT_EQ(payment.source, ItemNames::GearCoin);
    EXPECT_FLOAT_EQ(payment.worldPosition.x, coin->RestingPosition.x);
  }
  // Two payments of 3 each.
  EXPECT_EQ(context.coins, 6);
  EXPECT_TRUE(context.spawns.empty());
  EXPECT_EQ(objectsSpawned, 0);
}

TEST_F(CoinGearsTest, AStoneSpawnsItsSpellUntilMinedOutThenPays) {
  auto* stone = Place<GearStoneController>("Board/Gears/GearStone", 1, 1);
  ASSERT_NE(stone, nullptr);
  Settle();
  EXPECT_EQ(stone->_payout, 8);
  SetState(GameState::Combat);
  for (int hit = 1; hit <= 3; ++hit) {
    // Each fill before the stone is mined out casts one spell and pays nothing, so the spawn count
    // equals the hit number.
    Fill(*stone, 1);
    Frames(3);  // the spell waits one step for its enemies
    EXPECT_EQ(context.spawns.size(), static_cast<size_t>(hit)) << hit;
    EXPECT_TRUE(context.collected.empty()) << hit;
    stone->MineThis();
    EXPECT_EQ(stone->ShownBreakStage(), hit);
  }
  EXPECT_TRUE(stone->HasEvolved());
  stone->MineThis();  // nothing left to mine
  EXPECT_EQ(stone->MineTriggers(), 3);
  EXPECT_EQ(stone->NumMineRemaining(), 0);
  // With mining over, the same fill pays the 8 coins instead, and the spawn count stays at 3.
  Fill(*stone, 1);
  Frames(3);
  EXPECT_EQ(context.spawns.size(), 3u);
  EXPECT_EQ(Paid(), 8);
}

TEST_F(CoinGearsTest, ACoinCoffinNeedsLessAsBodiesPileUpAndStopsCountingAtItsLastStage) {
  auto* coffin = Place<GearCoinCofinControlller>("Board/Gears/GearCoinCofin", 1, 1);
  ASSERT_NE(coffin, nullptr);
  Settle();
  EXPECT_FLOAT_EQ(coffin->requiredNumber, 10);
  // Deaths count in any state.
  const std::pair<int, float> requirements[] = {{4, 10}, {5, 5}, {14, 5}, {15, 3}, {40, 3}};
  int deaths = 0;
  for (const auto& [after, required] : requirements) {
    // The death count carries on from row to row, so each row gives a running total: the row for
    // 14 adds 9 deaths to the 5 before it. The requirement drops from 10 to 5 at the 5th body and
    // to 3 at the 15th.
    for (; deaths < after; ++deaths) context.characterKilled.Invoke();
    EXPECT_FLOAT_EQ(coffin->requiredNumber, required) << after;
  }
  // Of the 40 deaths only 15 are counted, since the last stage, index 2, begins there.
  EXPECT_EQ(coffin->currentBodies, 15);
  EXPECT_EQ(coffin->evolutionOn, 2);

  SetState(GameState::Combat);
  Fill(*coffin, 1);
  Frame();
  EXPECT_EQ(Paid(), coffin->_payout);
  EXPECT_TRUE(context.spawns.empty());
}

TEST_F(CoinGearsTest, ACoinCoffinWithoutStagesIsLoggedAndKeepsItsRequirement) {
  engine::Log::SetConsoleEnabled(false);
  // The coffin is made by hand instead of through Place, so that its stages can be cleared before
  // it goes on a peg and starts.
  auto* coffin = engine::Instantiate<GearCoinCofinControlller>(*engine::Templates::Find("Board/Gears/GearCoinCofin"));
  coffin->allEvolutions.clear();
  coffin->SetCurrentGearHolder(PegAt(0, 0));
  Settle();
  context.characterKilled.Invoke();
  EXPECT_FLOAT_EQ(coffin->requiredNumber, 10);
  EXPECT_EQ(coffin->currentBodies, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no evolutions"));
}

class SpecialIncomeTest : public CoinGearsTest {
 protected:
  void SetUp() override {
    CoinGearsTest::SetUp();
    // The state is set before the gear exists, so the gear meets the shop phase only as the
    // current state, not as a change.
    SetState(GameState::Store);
    gear = Place<GearSpecialIncomeControlller>("Board/Gears/GearSpecialIncome", 1, 1);
    ASSERT_NE(gear, nullptr);
    ice = engine::GameObject::Create("Lock")->AddComponent<IceGearController>();
    // The gear is frozen before the Settle that starts it, so it is never free in the shop before
    // a test calls Unlock.
    ice->FreezeGear(*gear);
    Settle();
    gear->_payout = 25;
  }
  void Unlock() {
    // The lock's end is what frees the gear, and Settle runs the frame in which this takes effect.
    engine::Object::Destroy(&ice->GetGameObject());
    Settle();
  }
  GearSpecialIncomeControlller* gear = nullptr;
  IceGearController* ice = nullptr;
};

TEST_F(SpecialIncomeTest, FreedInTheShopItShowsItsDescriptionAndPaysAtOnceThenEveryShopPhase) {
  // A full round back to the shop would pay a free gear; the frozen one gets nothing.
  SetState(GameState::Combat);
  SetState(GameState::Store);
  EXPECT_EQ(Paid(), 0);  // never freed yet
  Unlock();
  EXPECT_TRUE(gear->DescriptionShown());
  EXPECT_EQ(Paid(), 25);
  EXPECT_EQ(context.collected.back().source, ItemNames::GearSpecialIncomeControlller);
  // Entering a fight pays nothing; the next payment waits for the shop.
  SetState(GameState::Combat);
  EXPECT_EQ(Paid(), 25);
  SetState(GameState::Store);
  EXPECT_EQ(Paid(), 50);
  gear->CheckVariableStates();
  EXPECT_EQ(gear->TargetGrayscale(), 0);  // never greyed out, though no spinner drives it
}

TEST_F(SpecialIncomeTest, FreedDuringAFightItPaysFirstAtTheNextShopPhase) {
  SetState(GameState::Combat);
  // Being freed outside the shop shows the description all the same, but no coins come until the
  // state changes to Store.
  Unlock();
  EXPECT_TRUE(gear->DescriptionShown());
  EXPECT_EQ(Paid(), 0);
  SetState(GameState::Store);
  EXPECT_EQ(Paid(), 25);
}

TEST_F(CoinGearsTest, ACoinBurstPaysWhereItAppearsAndGoes) {
  engine::Ref<engine::GameObject> burst =
      engine::Instantiate(*engine::Templates::Find("Board/Pieces/CoinBurst"), engine::Vector3{2, -1, 0});
  Settle();
  // The second frame gives the burst time to go after its payment; the Ref at the end confirms
  // that it has.
  Settle();
  ASSERT_EQ(context.collected.size(), 1u);
  EXPECT_EQ(context.collected[0].amount, 5);
  EXPECT_EQ(context.collected[0].source, ItemNames::UNDEFINED);
  EXPECT_FLOAT_EQ(context.collected[0].worldPosition.x, 2);
  EXPECT_FALSE(burst);
}

}  // namespace
