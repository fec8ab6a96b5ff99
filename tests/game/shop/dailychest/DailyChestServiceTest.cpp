// The daily chest: slots, drops, upgrades, opening and the periodic reset,
// on the trusted clock with scripted draws.
#include <gtest/gtest.h>

#include <deque>

#include "game/battle/flow/BattleFixtures.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Every chest pays a fixed number of blue coins, so an opening is easy to count.
constexpr const char* kDrops =
    "ChestId,ItemId,Rarity,DropRate,MinAmount,MaxAmount,ScalingMethod,StartLevelShowUp\n"
    "ChestWood,BlueCoins,-1,1,100,100,None,0\n"
    "ChestSteel,BlueCoins,-1,1,200,200,None,0\n"
    "ChestBronze,BlueCoins,-1,1,300,300,None,0\n"
    "ChestSilver,BlueCoins,-1,1,400,400,None,0\n"
    "ChestGold,BlueCoins,-1,1,500,500,None,0\n";

// Runs the real service over a saved record, with the clock, the configuration and the random
// draws held as fixture members. Changing a member between two calls is enough to change what the
// service sees next.
class DailyChestServiceTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    ItemCatalogueSetup::Register();
    items = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
    (void)items->InitializeAsync(nullptr);
    currencies = std::make_unique<Items::CurrencyService>(items.get(), [this] { return manager->GetData<CurrencySave>(); });
    (void)currencies->InitializeAsync(nullptr);
    items->Reward().SetRecordSource([this] { return manager->GetData<RewardsSave>(); });
    items->Reward().RegisterClaimProcessor(*currencies);
    // Set before the service starts, because starting it loads the save and creates the slots from
    // this configuration.
    config.Enable = true;
    config.ChestDropCSV = kDrops;
    manager->GetData<GameParams>()->SceneOn = 1;  // chapter 2, level 2: the unlock level
    manager->GetData<GameVariables>()->Level = 1;
    now = DateTime(2026, 5, 4, 9, 30, 0, DateTimeKind::Utc);
    StartService();
  }
  // A start of the service (a new process: the runtime chests are rebuilt).
  void StartService() {
    // The sources are functions, not values: they look at the fixture's members when called. A
    // test can therefore move the clock or edit the configuration without building the service
    // again. Locks and timers are null here, so the tests call Refresh themselves when time has
    // moved.
    DailyChestService::Sources sources;
    sources.data = [this] { return manager.get(); };
    sources.config = [this] { return &config; };
    sources.items = [this] { return items.get(); };
    sources.currencies = [this] { return currencies.get(); };
    sources.locks = []() -> const IFeatureLocks* { return nullptr; };
    sources.timers = []() -> TimerManager* { return nullptr; };
    sources.now = [this] { return now; };
    sources.draw = [this] {
      // With nothing scripted a draw is 0.5, which keeps tests that don't care about chance
      // repeatable. Scripted values are used up front to back, one per draw.
      if (draws.empty()) return 0.5f;
      float v = draws.front();
      draws.pop_front();
      return v;
    };
    chests = std::make_unique<DailyChestService>(std::move(sources));
    // The previous service is gone once the pointer is replaced, so the new one has to be
    // registered for claimed chests to reach it. The save stays with the manager, which is how a
    // test tells stored state from runtime state.
    items->Reward().RegisterClaimProcessor(*chests);
    (void)chests->InitializeAsync(nullptr);
  }
  DailyChestSave& Save() { return *manager->GetData<DailyChestSave>(); }
  std::vector<PendingReward>& Pending() { return manager->GetData<RewardsSave>()->PendingReward; }
  // The level is written first because the claim stores it with the chest: Give(ChestWood, 7)
  // leaves ChestLevel 7 in the slot. The chest goes into the first free slot.
  void Give(ItemNames chest, int32_t level = 0) {
    manager->GetData<GameParams>()->AnalyticsTracking = level;
    items->Reward().Claim(chest, 1, TransactionLocation::LevelWinningRewards);
  }
  double Coins() const { return currencies->GetAmount(ItemNames::BlueCoins); }

  DailyChestConfig config;
  std::unique_ptr<ItemService> items;
  std::unique_ptr<Items::CurrencyService> currencies;
  std::unique_ptr<DailyChestService> chests;
  DateTime now;
  std::deque<float> draws;
};

TEST_F(DailyChestServiceTest, TheFirstLoadMakesFourFreeSlotsAndAResetADayAhead) {
  ASSERT_EQ(Save().Slots.size(), 4u);
  for (const SlotSave& slot : Save().Slots) {
    EXPECT_EQ(slot.Status, SlotStatus::Unlocked);
    // An empty slot is marked by item id 0 and level -1. Level 0 is a real level, so it can't
    // serve as the mark for a new slot.
    EXPECT_EQ(slot.ChestItemId, 0);
    EXPECT_EQ(slot.ChestLevel, -1);
    EXPECT_EQ(slot.UpgradeStatuses, std::vector<ChestUpgradeStatus>(4, ChestUpgradeStatus::None));
  }
  EXPECT_EQ(DateTime::FromBinary(Save().NextReset), now + TimeSpan::FromHours(24));
}

TEST_F(DailyChestServiceTest, TheSlotCountFollowsTheConfiguration) {
  Give(ItemNames::ChestWood);
  Give(ItemNames::ChestWood);
  Give(ItemNames::ChestWood);
  Give(ItemNames::ChestGold);
  // Four chests fill the four slots, gold last. Shrinking to three cuts from the end, so the gold
  // chest is lost and the third slot keeps its wood.
  config.SlotsMax = 3;
  chests->LoadSave();
  ASSERT_EQ(Save().Slots.size(), 3u) << "the fourth slot goes with its chest";
  EXPECT_EQ(Save().Slots[2].ChestItemId, static_cast<int32_t>(ItemNames::ChestWood));
  // Growing again creates slots rather than restoring them: the fourth comes back empty. Index 3
  // is still within the default four and is unlocked, while index 4 is new ground and starts
  // locked.
  config.SlotsMax = 5;
  chests->LoadSave();
  ASSERT_EQ(Save().Slots.size(), 5u);
  EXPECT_EQ(Save().Slots[3].Status, SlotStatus::Unlocked) << "within the four default slots";
  EXPECT_EQ(Save().Slots[3].ChestItemId, 0);
  EXPECT_EQ(Save().Slots[4].Status, SlotStatus::Locked) << "beyond them";
}

TEST_F(DailyChestServiceTest, AResetMissedForDaysRunsOnceAndStaysOnItsGrid) {
  Give(ItemNames::ChestSilver);
  const DateTime firstReset = DateTime::FromBinary(Save().NextReset);
  // The first reset is due on 5 May at 09:30 and the clock now reads 7 May 11:30. The next one
  // becomes 8 May 09:30, three whole days on, rather than 24 hours from the moment of the refresh.
  now = now + TimeSpan::FromDays(3) + TimeSpan::FromHours(2);
  chests->Refresh();
  const DateTime next = DateTime::FromBinary(Save().NextReset);
  EXPECT_EQ(next, firstReset + TimeSpan::FromDays(3)) << "the same time of day, less than a period ahead";
  EXPECT_EQ(Save().Slots[0].ChestItemId, 0) << "the unopened chest went with the reset";
  // After a reset the level reads 0, not the -1 of a freshly made or an opened slot, so the item
  // id is what tells that the slot is empty.
  EXPECT_EQ(Save().Slots[0].ChestLevel, 0);
  EXPECT_EQ(chests->GetFirstChest(), -1);

  // A period under an hour never loops: the day is used.
  config.SlotsRefreshTimerHours = 0;
  now = next + TimeSpan::FromMinutes(1);
  chests->Refresh();
  EXPECT_EQ(DateTime::FromBinary(Save().NextReset), next + TimeSpan::FromHours(24));
}

TEST_F(DailyChestServiceTest, UpgradesClimbOneTierAtATimeUpToGold) {
  Give(ItemNames::ChestBronze);
  Give(ItemNames::ChestGold);
  // The tiers run wood, steel, bronze, silver, gold, so bronze has two steps left and gold none.
  EXPECT_EQ(chests->UpgradeLeft(Save().Slots[0]), 2);
  EXPECT_EQ(chests->UpgradeLeft(Save().Slots[1]), 0);
  // A copy, not a reference: the whole slot is compared after the attempt, including its upgrade
  // statuses, which must not record a failure.
  const SlotSave gold = Save().Slots[1];
  EXPECT_EQ(chests->UpgradeChestAtSlot(1), ChestUpgradeStatus::Fail);
  EXPECT_EQ(Save().Slots[1], gold) << "an attempt that cannot be made changes nothing";

  currencies->Add(ItemNames::BossGem, 1, TransactionLocation::None);
  // Whether the chest can rise is settled before payment, so a refused upgrade leaves the balance
  // at 1.
  EXPECT_FALSE(chests->PayAndUpgradeChestAtSlot(1, TransactionLocation::ChestUpgrade));
  EXPECT_EQ(currencies->GetAmount(ItemNames::BossGem), 1) << "no gem taken for the gold chest";
}

TEST_F(DailyChestServiceTest, AnAttemptFollowsTheRateOfTheChestsTier) {
  Give(ItemNames::ChestWood, 7);
  // An attempt succeeds when the draw is strictly below the rate of the chest's current tier. 0.69
  // is below 0.7 and wood becomes steel; the next draw of 0.5 equals steel's rate and fails.
  draws = {0.69f};  // below wood's 0.7
  EXPECT_EQ(chests->UpgradeChestAtSlot(0), ChestUpgradeStatus::Succeed);
  EXPECT_EQ(Save().Slots[0].ChestItemId, static_cast<int32_t>(ItemNames::ChestSteel));
  EXPECT_EQ(Save().Slots[0].ChestLevel, 7);
  // The runtime chest has to change along with the saved id, or the views would go on showing the
  // old tier.
  EXPECT_EQ(chests->GetSlotData(0).second->ChestSO().Id, ItemNames::ChestSteel);
  draws = {0.5f};  // steel's rate is 0.5: not below it
  EXPECT_EQ(chests->UpgradeChestAtSlot(0), ChestUpgradeStatus::Fail);
  // Results are written in order of attempt, failures included, so a failed attempt uses up a
  // position just as a success does.
  EXPECT_EQ(Save().Slots[0].UpgradeStatuses,
            (std::vector{ChestUpgradeStatus::Succeed, ChestUpgradeStatus::Fail, ChestUpgradeStatus::None,
                         ChestUpgradeStatus::None}));

  struct Case {
    float forced, draw;
    // A forced rate replaces the configured one. At 1 even a draw of 0.999 succeeds; at 0 a draw
    // of 0 still fails, since 0 is not below 0.
    ChestUpgradeStatus result;
  } cases[] = {{1, 0.999f, ChestUpgradeStatus::Succeed}, {0, 0, ChestUpgradeStatus::Fail}};
  // Slot 0 still holds the steel chest, so the two chests given in the loop land in slots 1 and 2.
  int32_t slot = 1;
  for (const Case& c : cases) {
    Give(ItemNames::ChestWood);  // into the next free slot
    chests->_forcedUpgradeRate = c.forced;
    draws = {c.draw};
    EXPECT_EQ(chests->UpgradeChestAtSlot(slot++), c.result) << "forced " << c.forced;
  }
  config.ChestsUpgradeRate = {0.7f};  // a remote table shorter than the tiers
  // A negative value means nothing is forced. Without this line the 0 left by the last case would
  // decide the result, not the short table. The chest in slot 0 is steel, the second tier, and the
  // table has just one entry.
  chests->_forcedUpgradeRate = -1;
  draws = {0};
  EXPECT_EQ(chests->UpgradeChestAtSlot(0), ChestUpgradeStatus::Fail) << "a missing rate is no chance";
}

TEST_F(DailyChestServiceTest, AChestOpenedTwicePaysOnce) {
  Give(ItemNames::ChestSteel, 3);
  // Opening returns the rewards it paid, and an empty list means nothing was opened. Steel pays a
  // fixed 200, so a second payment would show up as 400.
  EXPECT_FALSE(chests->OpenChest(0, TransactionLocation::DailyChestOpen).empty());
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(Save().Slots[0].Status, SlotStatus::Consumed);
  EXPECT_EQ(Save().Slots[0].ChestLevel, -1);
  EXPECT_EQ(chests->GetFirstChest(), 0) << "the opened chest stays for its picture";
  EXPECT_TRUE(chests->OpenChest(0, TransactionLocation::DailyChestOpen).empty());
  // The new service knows just what was saved. Its refusal shows that the consumed status is
  // stored and does not rest on the old service's memory.
  StartService();
  EXPECT_TRUE(chests->OpenChest(0, TransactionLocation::DailyChestOpen).empty()) << "nor after a restart";
  EXPECT_TRUE(chests->OpenChest(1, TransactionLocation::DailyChestOpen).empty()) << "an empty slot";
  EXPECT_EQ(Coins(), 200);
}

TEST_F(DailyChestServiceTest, PendingChestsWaitForAFreeSlot) {
  Give(ItemNames::ChestWood);
  Give(ItemNames::ChestWood);
  Give(ItemNames::ChestWood);
  EXPECT_TRUE(chests->HasAvailableSlot());
  // A pending chest counts against the free slots: three are filled and one is promised, so none
  // is left and the second registration does nothing.
  chests->RegisterChestInPendingReward(TransactionLocation::LevelWinningRewards);
  EXPECT_FALSE(chests->HasAvailableSlot()) << "the one free slot is promised";
  chests->RegisterChestInPendingReward(TransactionLocation::LevelWinningRewards);
  EXPECT_EQ(Pending().size(), 1u) << "no chest is registered without room for it";

  // Added through the reward system directly, which skips the check for room. Two chests now wait
  // for one slot: the earlier one takes it, and the silver stays pending with its location
  // unchanged.
  items->Reward().AddPending(ItemNames::ChestSilver, 1, TransactionLocation::LevelWinningRewards);
  items->Reward().ClaimPendingRewards(true);
  EXPECT_TRUE(ItemNamesHelper::IsDailyChest(static_cast<ItemNames>(Save().Slots[3].ChestItemId)));
  ASSERT_EQ(Pending().size(), 1u) << "the chest without a slot stays pending";
  EXPECT_EQ(Pending()[0].Id, static_cast<int32_t>(ItemNames::ChestSilver));
  EXPECT_EQ(Pending()[0].Location, static_cast<int32_t>(TransactionLocation::LevelWinningRewards));
}

TEST_F(DailyChestServiceTest, TheTierDrawNeverFallsOffTheTable) {
  // Chances add up in tier order, and the first tier with a chance whose running total reaches the
  // draw is taken. With 0.5 and 0.5, a draw of 0.5 gives wood and 0.50001 gives steel. Unlike an
  // upgrade attempt, a draw equal to the limit counts as a hit.
  struct Case {
    std::vector<float> rates;
    float draw;
    ItemNames chest;
  } cases[] = {
      {{0.7f, 0.3f, 0, 0, 0}, 0.69f, ItemNames::ChestWood},
      {{0.7f, 0.3f, 0, 0, 0}, 0.7f, ItemNames::ChestWood},  // a draw on a chance takes it
      {{0.5f, 0.5f, 0, 0, 0}, 0.5f, ItemNames::ChestWood},
      {{0.5f, 0.5f, 0, 0, 0}, 0.50001f, ItemNames::ChestSteel},
      {{0.7f, 0.3f, 0, 0, 0}, 1.0f, ItemNames::ChestSteel},
      {{0, 1, 0, 0, 0}, 0, ItemNames::ChestSteel},         // a rate of 0 never takes a draw of 0
      {{0.2f, 0.2f, 0, 0, 0}, 0.9f, ItemNames::ChestSteel},  // below 1 in all: the last with a chance
  };
  for (const Case& c : cases) {
    // Cleared for each case, since a chest left pending would take up a slot and spoil the count
    // of one.
    Pending().clear();
    config.ChestsDropRateByRarity = c.rates;
    draws = {c.draw};
    chests->RegisterChestInPendingReward(TransactionLocation::LevelWinningRewards);
    ASSERT_EQ(Pending().size(), 1u) << c.draw;
    EXPECT_EQ(Pending()[0].Id, static_cast<int32_t>(c.chest)) << c.draw;
  }
  Pending().clear();
  // The fallback to the last tier with a chance finds none here, so nothing is registered at all.
  config.ChestsDropRateByRarity = {0, 0, 0, 0, 0};
  chests->RegisterChestInPendingReward(TransactionLocation::LevelWinningRewards);
  EXPECT_TRUE(Pending().empty()) << "no tier has a chance";
}

TEST_F(DailyChestServiceTest, EliteGemsFollowTheirTableOrTheOverride) {
  for (auto [draw, gems] : {std::pair{0.5f, 1}, {0.8f, 2}, {1.0f, 2}}) {
    draws = {draw};
    EXPECT_EQ(chests->GetUpgradeCurrencyReward().Amount, gems) << draw;
  }
  // UNDEFINED leaves the chest side without a named chest, and 3 sets the gem count whatever the
  // draw. The override is still in place when the feature is switched off below, so being off
  // outranks it.
  chests->SetOverrideChestAndGemDrops(ItemNames::UNDEFINED, 3);
  EXPECT_EQ(chests->GetUpgradeCurrencyReward().Amount, 3);
  config.Enable = false;
  EXPECT_EQ(chests->GetUpgradeCurrencyReward().Amount, 0) << "the feature is off";
}

TEST_F(DailyChestServiceTest, ALostLevelForfeitsItsChestAndGems) {
  chests->RegisterChestInPendingReward(TransactionLocation::LevelWinningRewards);
  items->Reward().AddPending(ItemNames::BossGem, 2, TransactionLocation::EliteEnemiesRewards);
  // The coins carry the same location as the forfeited chest and still survive, so what is removed
  // can't be decided by location alone.
  items->Reward().AddPending(ItemNames::BlueCoins, 50, TransactionLocation::LevelWinningRewards);
  EXPECT_TRUE(chests->HasPendingRewards());
  chests->OnLevelLost();
  ASSERT_EQ(Pending().size(), 1u);
  EXPECT_EQ(Pending()[0].Id, static_cast<int32_t>(ItemNames::BlueCoins));
}

TEST_F(DailyChestServiceTest, TheResetCatchUpIsArithmetic) {
  const DateTime next(2016, 1, 1, 6, 0, 0, DateTimeKind::Utc);
  const DateTime later(2026, 1, 1, 5, 0, 0, DateTimeKind::Utc);
  // From 1 January 2016 06:00 to the later time is 3652 days and 23 hours, so the next point on
  // the grid is 3653 days on, at 06:00 of the same morning. With both times equal the result still
  // has to lie ahead, hence one whole day.
  EXPECT_EQ(DailyChestService::NextResetAfter(next, TimeSpan::FromHours(24), later),
            DateTime(2026, 1, 1, 6, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(DailyChestService::NextResetAfter(next, TimeSpan::FromHours(24), next),
            DateTime(2016, 1, 2, 6, 0, 0, DateTimeKind::Utc))
      << "a reset due now moves a whole period on";
}

// The preview of the level about to be played: the lowest chest while a slot
// is free, then a gem when the level holds an elite fight.
TEST_F(DailyChestServiceTest, TheLevelPreviewListsTheChestAndAnEliteFightsGem) {
  battle_test::TroopBook book;
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  for (int i = 0; i < 3; ++i) progress->AllFights.push_back(std::make_shared<FightDetail>(20));
  // Asks the service again on each call, so changes made to the fights or the slots in between
  // show up in the next list.
  auto preview = [&] {
    std::vector<ItemNames> ids;
    for (const auto& drop : chests->GetLevelDrops(0)) ids.push_back(drop->ItemId);
    return ids;
  };
  EXPECT_EQ(preview(), (std::vector<ItemNames>{ItemNames::ChestWood}));
  // One boss among the three fights is enough for the gem, and it need not be the last fight.
  progress->AllFights[1]->Structure = book.Add("Boss", ScriptableTroop::TroopCategory::Boss);
  EXPECT_EQ(preview(), (std::vector<ItemNames>{ItemNames::ChestWood, ItemNames::BossGem}));
  // Four chests fill the four slots. The chest leaves the preview, but the gem stays because it
  // takes no slot.
  for (int i = 0; i < 4; ++i) Give(ItemNames::ChestWood);
  EXPECT_EQ(preview(), (std::vector<ItemNames>{ItemNames::BossGem})) << "no free slot";
}

}  // namespace
