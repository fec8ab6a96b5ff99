// Unlocking, levelling and evolving a troop definition on the saved record.
#include <gtest/gtest.h>

#include <memory>

#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/core/CoreTestContext.h"
#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemService.h"
#include "game/items/balancing/StaticDataTables.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

using engine::LogLevel;

// A session manager with every record, the shipped item catalogue (for the
// producing gear) and static tables of eight levels.
class TroopProgressTest : public data_testing::DataTest {
 protected:
  // The saved records finish loading before the context starts, and the gears the tests look up
  // come from the catalogue registered during that startup. A fatal assertion in SetUp makes
  // GoogleTest skip the test body, so no test runs on a half-built session.
  void SetUp() override {
    DataTest::SetUp();
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    auto init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    context->registerServices = [](Services::ServiceLocator& registry) {
      ItemCatalogueSetup::Register();
      registry.Add(std::make_unique<ItemService>(ItemServiceSO::LoadAsset()));
    };
    // Startup() may not hold an operation yet on the first frames, so Valid() is asked before
    // IsCompleted().
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    auto tables = std::make_shared<StaticTroopDataProvider>();
    // The costs all differ, so a sum shows which levels it counted. Whole and half numbers add
    // exactly in double, which lets the tests compare sums with EXPECT_EQ.
    tables->costValues = {5, 7, 9, 13, 17, 22.5, 27.5, 40};
    tables->healthValues = std::vector<int32_t>(8, 10);
    tables->damageValues = std::vector<int32_t>(8, 1);
    StaticTroopDataProvider::CreateSingleton(tables);
    viking.ID = "Viking";
    viking.scriptableGear = ItemNames::GearViking;
  }
  void TearDown() override {
    // The singleton outlives the fixture; left in place, it would feed these figures to the next
    // test.
    StaticTroopDataProvider::ResetSingleton();
    DataTest::TearDown();
  }
  // Hands out the live record, creating it when there is none, so a test can write a level here
  // and the troop reads it on its next call. Needs cairn to be alive.
  UnlockableUpgradables::UnlockableUpgradableData& Saved(const std::string& id = "Viking") {
    return cairn->GetData<UnlockableUpgradables>()->GetOrCreateUnlockableUpgradableData(id);
  }
  GearData& Gears() { return *cairn->GetData<GearData>(); }

  CairnManager* cairn = nullptr;
  ScriptableTroop viking;
};

TEST_F(TroopProgressTest, UnlockSavesTheFlagAndAnnouncesIt) {
  int unlocked = 0;
  auto subscription = viking.OnUnlocked.Subscribe([&](const ScriptableUnlockableUpgradable* d) {
    EXPECT_EQ(d, &viking);
    ++unlocked;
  });
  EXPECT_FALSE(viking.IsUnlocked());
  viking.Unlock();
  EXPECT_TRUE(viking.IsUnlocked());
  EXPECT_TRUE(Saved().IsUnlocked);
  EXPECT_EQ(unlocked, 1);

  ScriptableTroop starter;
  // The default answers from the definition alone: the record that Saved("Starter") creates below
  // still has its flag off.
  starter.ID = "Starter";
  starter.UnlockedByDefault = true;
  EXPECT_TRUE(starter.IsUnlocked());
  EXPECT_FALSE(Saved("Starter").IsUnlocked);  // nothing saved for it
}

// Two limits apply and the first one reached counts: Level alone against EvolveLevel, and Level +
// StartingLevel against the eight entries of the health table.
TEST_F(TroopProgressTest, MaxLevelIsTheEvolveLevelOrTheEndOfTheHealthTable) {
  struct Case {
    int32_t level, startingLevel, evolveLevel;
    bool max;
  };
  // 2 + 5 = 7 is not the maximum although 7 exceeds the evolve level, because only the 2 is held
  // against 5. 3 + 5 and 1 + 7 both reach 8, the end of the table, with Level still below 5. An
  // evolve level of 0 is met at level 0.
  for (Case c : {Case{4, 0, 5, false}, Case{5, 0, 5, true}, Case{2, 5, 5, false}, Case{3, 5, 5, true},
                 Case{1, 7, 5, true}, Case{0, 0, 0, true}}) {
    Saved().Level = c.level;
    Saved().StartingLevel = c.startingLevel;
    viking.EvolveLevel = c.evolveLevel;
    EXPECT_EQ(viking.IsMaxLevel(), c.max) << c.level << " + " << c.startingLevel << " of " << c.evolveLevel;
  }
}

// The limit of five is the definition's own EvolveLevel, which neither SetUp nor this test sets.
// The sixth call is refused and must raise no event, so the count of changes stays at 5.
TEST_F(TroopProgressTest, LevelsRiseOneAtATimeUpToTheEvolveLevel) {
  int changes = 0;
  auto subscription = viking.OnLevelChanged.Subscribe([&](const ScriptableUnlockableUpgradable*) { ++changes; });
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(viking.TryIncrementLevelFree()) << i;
  EXPECT_FALSE(viking.TryIncrementLevelFree());
  EXPECT_EQ(viking.GetNumberOfUpgrades(), 5);
  EXPECT_EQ(Saved().Level, 5);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(viking.GetEvolutionProgress().level, 5);
  EXPECT_EQ(viking.GetEvolutionProgress().evolveLevel, 5);
}

TEST_F(TroopProgressTest, EvolvingOnceAtTheMaximumHalvesTheGearsPurchaseCounter) {
  int evolved = 0;
  auto subscription = viking.OnEvolved.Subscribe([&](const ScriptableUnlockableUpgradable*) { ++evolved; });
  // Halving drops the remainder, so 7 becomes 3. The refused calls, at level 4 and after the
  // evolution, must leave the counter alone: a second halving would give 1.
  Gears().SetGearInt("GearViking_Purchased", 7);
  Saved().Level = 4;
  EXPECT_FALSE(viking.TryEvolveFree());  // not at the maximum yet
  Saved().Level = 5;
  EXPECT_TRUE(viking.TryEvolveFree());
  EXPECT_FALSE(viking.TryEvolveFree());  // already evolved
  EXPECT_TRUE(viking.HasEvolved());
  EXPECT_EQ(Gears().GetGearInt("GearViking_Purchased"), 3);
  EXPECT_EQ(evolved, 1);
}

// A missing gear does not hold the evolution back: it is still saved and reported as a success,
// with an error in the log.
TEST_F(TroopProgressTest, EvolvingWithoutAGearSavesTheEvolutionAndLogs) {
  viking.scriptableGear = ItemNames::UNDEFINED;
  Saved().Level = 5;
  EXPECT_TRUE(viking.TryEvolveFree());
  EXPECT_TRUE(Saved().Evolved);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MISSING GEAR PREFAB REFERENCE ON Viking!"));
}

// The flag makes a locked troop read as level 0; without it the level is 2 + 3 = 5 despite the
// lock. GetAdjustedLevel takes no flag and ignores the lock as well.
TEST_F(TroopProgressTest, LevelsOfALockedDefinition) {
  Saved().Level = 2;
  Saved().StartingLevel = 3;
  EXPECT_EQ(viking.GetLevel(true), 0);
  EXPECT_EQ(viking.GetLevel(false), 5);
  EXPECT_EQ(viking.GetAdjustedLevel(), 5);
  viking.Unlock();
  EXPECT_EQ(viking.GetLevel(true), 5);
}

TEST_F(TroopProgressTest, UnlockCost) {
  Saved().StartingLevel = 1;  // cost 7, shown as 8
  EXPECT_EQ(viking.GetUnlockCost(), 8);
  viking.overrideUnlockCost = true;
  EXPECT_EQ(viking.GetUnlockCost(), 15);
  // The default wins over the override, which is still set here.
  viking.UnlockedByDefault = true;
  EXPECT_EQ(viking.GetUnlockCost(), 0);
}

// The bought levels cost the entries from StartingLevel to StartingLevel + Level - 1, here 1 to 3.
// Passing true adds the unlock cost, 8 for this starting level, so 29 becomes 37.
TEST_F(TroopProgressTest, InvestmentSumsTheLevelsBoughtFromTheStartingLevel) {
  Saved().StartingLevel = 1;
  Saved().Level = 3;
  EXPECT_EQ(viking.GetInvestment(true), 0);  // locked
  viking.Unlock();
  EXPECT_EQ(viking.GetInvestment(false), 7 + 9 + 13);
  EXPECT_EQ(viking.GetInvestment(true), 7 + 9 + 13 + 8);
  // Past the table every level costs its last entry.
  Saved().StartingLevel = 6;
  // The entries asked for are 6, 7 and 8. The table ends at 7, so the third level costs 40 again,
  // 107.5 in all.
  EXPECT_EQ(viking.GetInvestment(false), 27.5 + 40 + 40);
}

// Adding two INT32_MAX values as int32_t would overflow, which is undefined for signed integers.
// The sum is expected to stop at INT32_MAX instead, and a further increment is refused.
TEST_F(TroopProgressTest, AHugeOrNegativeSavedLevelReadsSafely) {
  viking.Unlock();
  Saved().Level = INT32_MAX;
  Saved().StartingLevel = INT32_MAX;
  EXPECT_TRUE(viking.IsMaxLevel());
  EXPECT_EQ(viking.GetAdjustedLevel(), INT32_MAX);
  EXPECT_FALSE(viking.TryIncrementLevelFree());
  Saved().StartingLevel = 0;
  // The first seven entries sum to 101 and the other INT32_MAX - 7 levels cost 40 each. The total,
  // 85899345701, is far below 2^53, so the comparison of doubles is exact.
  EXPECT_EQ(viking.GetInvestment(false), 5 + 7 + 9 + 13 + 17 + 22.5 + 27.5 + 40.0 * (INT32_MAX - 7.0));

  // A negative level reads as 0 and is logged. The next increment therefore saves 1, not -2.
  Saved().Level = -3;
  EXPECT_EQ(viking.GetNumberOfUpgrades(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Saved level -3 of Viking is below 0"));
  EXPECT_TRUE(viking.TryIncrementLevelFree());
  EXPECT_EQ(Saved().Level, 1);
}

TEST_F(TroopProgressTest, WithoutTheRecordEverythingReadsNewAndNothingChanges) {
  // The frame lets the destruction take effect. From here on cairn points at a destroyed object,
  // so this test must not call Saved() or Gears().
  engine::Object::Destroy(cairn);
  Frames(1);
  // One counter serves both events, since a call that cannot save must announce nothing.
  int events = 0;
  auto unlocked = viking.OnUnlocked.Subscribe([&](const ScriptableUnlockableUpgradable*) { ++events; });
  auto levelled = viking.OnLevelChanged.Subscribe([&](const ScriptableUnlockableUpgradable*) { ++events; });
  viking.Unlock();
  EXPECT_FALSE(viking.IsUnlocked());
  EXPECT_FALSE(viking.TryIncrementLevelFree());
  EXPECT_FALSE(viking.TryEvolveFree());
  EXPECT_EQ(viking.GetLevel(false), 0);
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No saved unlockable record for Viking"));
}

// Reads the authored definitions, not the fixture's viking. Each gear is looked up in the
// catalogue that SetUp registered; the null checks end the test before a missing troop or gear is
// dereferenced.
TEST_F(TroopProgressTest, TheShippedAlliesNameTheGearsThatProduceThem) {
  struct Case {
    const char* name;
    const char* gear;
    bool unlockedByDefault;
  };
  for (Case c : {Case{"Caveman", "GearCaveman", true}, Case{"Viking", "GearViking", false},
                 Case{"Spartan", "GearSpartan", false}, Case{"BoneArcher", "GearBoneArcher", false},
                 Case{"Mummy", "GearMummy", false}, Case{"Ninja", "GearNinja", false},
                 Case{"Samurai", "GearSamurai", false}}) {
    const ScriptableTroop* troop = TroopLibrary::Get(std::string("Troops/Definitions/") + c.name);
    ASSERT_NE(troop, nullptr) << c.name;
    const ScriptableGear* gear = troop->ScriptableGear();
    ASSERT_NE(gear, nullptr) << c.name;
    EXPECT_EQ(gear->ID, c.gear);
    EXPECT_EQ(troop->UnlockedByDefault, c.unlockedByDefault) << c.name;
    EXPECT_EQ(troop->EvolveLevel, 5) << c.name;
  }
}

}  // namespace
