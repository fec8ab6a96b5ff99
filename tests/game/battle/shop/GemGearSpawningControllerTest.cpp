/*
 * Checks which levels carry a gem gear and how the seed behind that choice is kept. The pattern is
 * a table of 50 entries whose entry 0 is level 8, so level 10 is entry 2 and level 15 is entry 7,
 * and it repeats every 50 levels. The first fixture passes config and seed by hand, while the
 * second takes the seed through a CairnManager, a save and another load.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/battle/shop/GemGearSpawningController.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/CairnStorage.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/CollectionRecords.h"

namespace {

namespace Gem = GemGearSpawningController;

class GemGearSpawningControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Gem::OnLoad(); }
  void TearDown() override { Gem::OnLoad(); }
  ABTestingGemGears config;
};

TEST_F(GemGearSpawningControllerTest, ForcedLevelsHoldAndClearTheirNeighboursForEverySeed) {
  for (int32_t seed : {0, 1, 42, 1234567}) {
    // Called before each seed, so that nothing kept from the previous one can answer for this one.
    Gem::OnLoad();
    for (int32_t level : {10, 15}) EXPECT_TRUE(Gem::IsGemGearLevel(level, config, seed)) << level;
    for (int32_t level : {9, 11, 14, 16}) EXPECT_FALSE(Gem::IsGemGearLevel(level, config, seed)) << level;
    for (int32_t level = 0; level < 8; ++level) EXPECT_FALSE(Gem::IsGemGearLevel(level, config, seed)) << level;
    for (int32_t k = 1; k < 4; ++k)
      EXPECT_EQ(Gem::IsGemGearLevel(8 + 50 * k, config, seed), Gem::IsGemGearLevel(8, config, seed));
  }
}

TEST_F(GemGearSpawningControllerTest, AdjacentForcedLevelsBothHold) {
  // Levels 10 and 11 are entries 2 and 3. A forced level clears its neighbours, but not one that
  // is forced itself, so only entries 1 and 4 end up empty.
  config.forcedGemGearLevels = {10, 11};
  Gem::Pattern pattern = Gem::BuildPattern(config, 5);
  EXPECT_TRUE(pattern[2]);
  EXPECT_TRUE(pattern[3]);
  EXPECT_FALSE(pattern[1]);
  EXPECT_FALSE(pattern[4]);
}

TEST_F(GemGearSpawningControllerTest, PatternKeepsItsCountAndDependsOnlyOnTheSeed) {
  config.forcedGemGearLevels = {};
  Gem::Pattern pattern = Gem::BuildPattern(config, 77);
  EXPECT_EQ(pattern, Gem::BuildPattern(config, 77));
  int32_t count = 0;
  for (bool level : pattern) count += level;
  EXPECT_GE(count, 15);  // spreading may lose levels that no free gap takes back
  EXPECT_LE(count, 20);
  // With no random levels asked for, only the forced ones remain: 10 - 8 = 2 and 15 - 8 = 7.
  config.numberOfGemGearsPerFiftyLevels = 0;
  config.forcedGemGearLevels = {10, 15};
  pattern = Gem::BuildPattern(config, 77);
  for (int32_t d = 0; d < 50; ++d) EXPECT_EQ(pattern[d], d == 2 || d == 7) << d;
}

TEST_F(GemGearSpawningControllerTest, TheGearOfALevelIsFixedBySeedAndLevel) {
  config.potentialGearGUIDS = {"a", "b", "c"};
  EXPECT_EQ(Gem::GearForLevel(12, config, 3), Gem::GearForLevel(12, config, 3));
  config.potentialGearGUIDS.clear();
  EXPECT_EQ(Gem::GearForLevel(12, config, 3), "");
  config.useGemGears = false;
  // Level 10 is forced by the default config, yet the switch overrules it.
  EXPECT_FALSE(Gem::IsGemGearLevel(10, config, 3));
}

// The seed over the player's records, across two runs of the game.
class GemGearSeedTest : public data_testing::DataTest {
 protected:
  void TearDown() override {
    Gem::OnLoad();
    DataTest::TearDown();
  }
  CairnManager& StartRun() {
    Gem::OnLoad();
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    EXPECT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    return *cairn;
  }
  // Ends a run in a fixed order: the pending data is flushed and its writes awaited before the
  // manager is destroyed, so the next StartRun loads finished records.
  void EndRun() {
    cairn->SavePendingData();
    CairnStorage::WaitForLocalWrites();
    engine::Object::Destroy(&cairn->GetGameObject());
    Frame();
    cairn = nullptr;
  }
  CairnManager* cairn = nullptr;
};

TEST_F(GemGearSeedTest, TheSeedIsChosenOnceSavedAndTheSameOnTheNextRun) {
  // -1 marks a seed that has not been chosen yet.
  ASSERT_EQ(StartRun().GetData<GearData>()->GemGearSeed, -1);
  cairn->SavePendingData();  // what the first load queued
  CairnStorage::WaitForLocalWrites();
  ASSERT_FALSE(cairn->Data()->HasQueuedRecords());
  const int32_t seed = Gem::GetGemGearSeed();
  EXPECT_EQ(seed, engine::Time::frameCount());
  EXPECT_TRUE(cairn->Data()->HasQueuedRecords());  // saved with the next flush, not left in memory
  // The frame count has moved on, so an equal seed must come from the record and not from a new
  // choice.
  Frames(3);
  EXPECT_EQ(Gem::GetGemGearSeed(), seed);
  EndRun();
  Frames(5);  // a later frame count would give another seed
  ASSERT_EQ(StartRun().GetData<GearData>()->GemGearSeed, seed);
  EXPECT_EQ(Gem::GetGemGearSeed(), seed);
}

}  // namespace
