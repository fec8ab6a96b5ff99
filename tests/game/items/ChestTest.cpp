/*
 * Follows chest content from table text to granted items: rows are parsed into drops per chest,
 * coin ranges are scaled by level, and a chest's content is claimed through the reward system. Bad
 * input is expected to cost as little as possible, so many tests also count or search the captured
 * log. The last two tests load the summon drop tables, which are tied to the catalogue by rarity.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/chests/CSVChestProvider.h"
#include "game/items/chests/Chest.h"
#include "game/items/rewards/RewardDropService.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// The table tests put this line before their rows, whose fields follow the same order.
constexpr const char* kHeader = "ChestId,ItemId,Rarity,DropRate,MinAmount,MaxAmount,ScalingMethod,StartLevelShowUp";

TEST(ChestTable, RowsKeepTheirOrderPerChest) {
  // The ChestGold row stands between the two ChestWood rows to show that grouping by chest does
  // not need neighbouring rows and keeps their order.
  auto chests = CSVChestProvider::ParseCSV(std::string(kHeader) +
                                           "\nChestWood,BlueCoins,-1,1,1.5,2.5,ByLevel,0"
                                           "\nChestGold,Diamonds,-1,0.25,5,11,None,3"
                                           "\nChestWood,GearDummy,2,0.5,1,2,None,7\n");
  ASSERT_EQ(chests.size(), 2u);
  const auto& wood = chests.at(ItemNames::ChestWood).Rewards;
  ASSERT_EQ(wood.size(), 2u);
  EXPECT_EQ(wood[0].ItemId, ItemNames::BlueCoins);
  EXPECT_EQ(wood[0].MinAmount, 1.5f);
  EXPECT_EQ(wood[0].ScalingMethod, ScalingMethod::ByLevel);
  EXPECT_EQ(wood[1].ItemId, ItemNames::GearDummy);
  EXPECT_EQ(wood[1].Rarity, 2);
  EXPECT_EQ(wood[1].StartLevelShowUp, 7);
  EXPECT_EQ(chests.at(ItemNames::ChestGold).Rewards[0].DropRate, 0.25f);
}

TEST(ChestTable, RemoteTextWithEscapedBreaksQuotesAndExtraFieldsReads) {
  LogCapture log;
  // In the raw string each \n is a backslash and a letter, not a line break, so the parser has to
  // split on the escaped form too. Quotes are stripped, the ninth field is ignored and the empty
  // rows at the end log nothing.
  auto chests =
      CSVChestProvider::ParseCSV(std::string(kHeader) + R"(\n"ChestSteel","GreenCoins",-1,1,2,3,None,0,extra\n\n)");
  ASSERT_EQ(chests.count(ItemNames::ChestSteel), 1u);
  EXPECT_EQ(chests.at(ItemNames::ChestSteel).Rewards[0].ItemId, ItemNames::GreenCoins);
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(ChestTable, ABadRowCostsOnlyItself) {
  LogCapture log;
  // Five of the seven rows are bad in different ways: unknown item, rate that is no number,
  // unknown scaling method, unknown chest, and a number in place of an item name. Each logs one
  // error and is dropped.
  auto chests = CSVChestProvider::ParseCSV(std::string(kHeader) +
                                           "\nChestWood,BlueCoins,-1,1,1,2,None,0"
                                           "\nChestWood,NoSuchItem,-1,1,1,2,None,0"
                                           "\nChestWood,Diamonds,-1,lots,1,2,None,0"
                                           "\nChestWood,Diamonds,-1,1,1,2,Sometimes,0"
                                           "\nChestNope,Diamonds,-1,1,1,2,None,0"
                                           "\nChestWood,157,-1,1,1,2,None,0"
                                           "\nChestWood,GreenCoins,-1,1,1,2,None,0");
  // The row for the unknown chest leaves no empty entry behind.
  ASSERT_EQ(chests.size(), 1u);
  const auto& wood = chests.at(ItemNames::ChestWood).Rewards;
  ASSERT_EQ(wood.size(), 2u);
  // The last row comes after all the bad ones, so finding it second proves that parsing carried
  // on.
  EXPECT_EQ(wood[1].ItemId, ItemNames::GreenCoins);
  EXPECT_EQ(log.Count(LogLevel::Error), 5u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"lots\" is not a number"));
}

TEST(ChestTable, AnEmptyRemoteTableFallsBackToTheBuiltInOne) {
  LogCapture log;
  // The only row names an unknown item and is dropped. That leaves the table empty, which counts
  // as having no table at all.
  auto chests = CSVChestProvider::Load(std::string(kHeader) + "\\nChestWood,Nothing,-1,1,1,2,None,0");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "built-in table"));
  // Indexing inserts an empty entry for a chest that is absent, so a gap in the built-in table
  // shows up as empty rewards.
  for (ItemNames chest : {ItemNames::ChestWood, ItemNames::ChestSteel, ItemNames::ChestBronze, ItemNames::ChestSilver,
                          ItemNames::ChestGold})
    EXPECT_FALSE(chests[chest].Rewards.empty()) << engine::json::EnumToString(chest);
  EXPECT_EQ(CSVChestProvider::Load("").size(), 5u);
}

TEST(ChestScaling, CoinsScaleByTheLevelsFactorRoundingHalfToEven) {
  // The first list holds the factors for blue coins, the second for green ones. The level is the
  // index, and a level past the end uses the last factor.
  ChestCoinScales scales{{1, 2, 10}, {3}};
  struct Case {
    DropRange range;
    ItemNames item;
    ScalingMethod method;
    int level;
    DropRange expected;
  };
  // Halves go to the even neighbour: 1.5 and 2.5 both become 2, and 1.25 * 2 = 2.5 becomes 2 as
  // well. Level 99 takes the last blue factor, 10. With method None the range is not even rounded,
  // and diamonds are left alone because they are not coins.
  for (Case c : {Case{{1.5, 2.5}, ItemNames::BlueCoins, ScalingMethod::ByLevel, 0, {2, 2}},
                 Case{{1.25, 2}, ItemNames::BlueCoins, ScalingMethod::ByLevel, 1, {2, 4}},
                 Case{{1, 2}, ItemNames::BlueCoins, ScalingMethod::ByLevel, 99, {10, 20}},
                 Case{{1, 2}, ItemNames::GreenCoins, ScalingMethod::ByLevel, 5, {3, 6}},
                 Case{{1.5, 2.5}, ItemNames::BlueCoins, ScalingMethod::None, 2, {1.5, 2.5}},
                 Case{{1, 2}, ItemNames::Diamonds, ScalingMethod::ByLevel, 2, {1, 2}}}) {
    EXPECT_EQ(ChestDropScaling::ScaleDrop(c.range, c.item, c.method, c.level, scales), c.expected) << c.level;
  }
  LogCapture log;
  // With no factors at all the range comes back unchanged and a warning is logged.
  EXPECT_EQ(ChestDropScaling::ScaleByLevel({1, 2}, ItemNames::BlueCoins, 3, {}), DropRange(1, 2));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No daily chest coin table"));
}

TEST(Chest, ClaimsItsContentThroughTheRewardSystem) {
  using namespace items_test;
  auto catalogue = MakeCatalogue();
  ChestSO settings;
  settings.Id = ItemNames::ChestGold;
  settings.DropStrategy = DropStrategy::Percentage;
  settings.Icon = "Icons/Gold";
  RecordingProcessor currencies{Types::Currency};
  catalogue->Reward().RegisterClaimProcessor(currencies);

  // A chest without drops can still be claimed; it grants an empty list.
  Chest empty(settings, {});
  EXPECT_TRUE(catalogue->Reward().Claim(*empty.Content(), 1, TransactionLocation::DailyChestOpen).empty());

  Chest chest(settings, Drops(Advanced(catalogue->Get(ItemNames::Diamonds), 1, {5, 6})));
  EXPECT_EQ(chest.Content()->Id, ItemNames::ChestGold);
  EXPECT_EQ(chest.Content()->DropStrategy, DropStrategy::Percentage);
  EXPECT_EQ(chest.Content()->Icon, "Icons/Gold");
  auto granted = catalogue->Reward().Claim(*chest.Content(), 1, TransactionLocation::DailyChestOpen);
  ASSERT_EQ(granted.size(), 1u);
  // Of the range {5, 6} the lower end is expected.
  EXPECT_EQ(granted[0].Amount, 5);
  // Disposing releases the content, but the chest still knows its id.
  chest.Dispose();
  EXPECT_EQ(chest.Content(), nullptr);
  EXPECT_EQ(chest.Id(), ItemNames::ChestGold);
}

}  // namespace

namespace {

TEST(RewardDropService, LoadsTheFiveSummonTablesOfTheShippedCatalogue) {
  engine::LogCapture log;
  ItemCatalogueSetup::Register();
  // Registration has to come before the catalogue is read from its asset.
  ItemService catalogue(ItemServiceSO::LoadAsset());
  RewardDropService service;
  service.Load(catalogue);
  EXPECT_TRUE(service.IsInitialized());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_EQ(log.Entries().size(), 0u) << log.Entries().front().text;
  // Runs along with the tables, so their order must match the catalogue's rarity list, with common
  // at 0.
  int32_t index = 0;
  for (const RewardSO* table : {service.CommonDrop(), service.UncommonDrop(), service.RareDrop(), service.EpicDrop(),
                                service.LegendaryDrop()}) {
    ASSERT_NE(table, nullptr) << index;
    ASSERT_FALSE(table->Drops.empty()) << index;
    for (const auto& drop : table->Drops) {
      ASSERT_NE(drop->Item, nullptr);
      EXPECT_EQ(drop->Item->Type(), Types::Gear);
      RarityOption rarity;
      ASSERT_TRUE(RewardOptionsExtension::TryGetOption(drop->Options, rarity));
      // Compares pointers: the option must refer to the catalogue's own rarity object, not to an
      // equal copy.
      EXPECT_EQ(rarity.Rarity, catalogue.Settings().Rarities[static_cast<size_t>(index)].get());
    }
    ++index;
  }
}

TEST(RewardDropService, AMissingTableStaysEmpty) {
  engine::LogCapture log;
  ItemService catalogue(ItemServiceSO::FromText("{}"));
  // A table that cannot be read gives null and a logged error, not an exception.
  EXPECT_EQ(RewardDropService::LoadResource("Features/Summon/NoSuchTable", catalogue), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchTable.json could not be read"));
}

}  // namespace
