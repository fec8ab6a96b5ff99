// The saved records: their keys and order, the stored form (members equal to
// the constructor's value left out, everything else surviving a reload, the
// unknown kept), and the records' own operations.
#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"

namespace data_testing {
namespace {

// Stores the record as text and reads that text into a newly constructed T. A member left out of
// the text therefore shows the constructor's value in the copy. The checks inside are EXPECTs, so
// the copy is returned even after a failed read.
template <class T>
T RoundTrip(const T& record) {
  T back;
  std::string error;
  EXPECT_TRUE(back.PopulateFromText(record.ToJsonText(), &error)) << error;
  EXPECT_EQ(error, "");
  return back;
}

TEST_F(DataTest, EveryRecordIsInstalledUnderItsKeyInTableOrder) {
  Start();
  std::vector<std::string> keys;
  for (ServerBaseData* record : manager->InstalledRecords()) keys.push_back(record->Key());
  // The vectors are compared element by element, so a record moved in the table fails this test
  // just as a missing or renamed one does.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "RollbackSave", "GameParams", "GameVariables", "CurrencySave", "GearData", "PacksSave",
                      "UnlockableUpgradables", "BlessingsData", "ChapterSave", "MetaSave", "UIUnlockSave",
                      "MiniBossSave", "TimerSave", "TutorialData", "BulkOfferingsSave", "MigrationData",
                      "RewardsSave", "SummonSave", "SkillTreeSave", "IapOfferSave", "BossSave", "PatchSave",
                      "LiveOpsSave", "FirstTopOpOfferSave", "IapReceiptsSave", "DailyChestSave", "LastConnectionSave",
                      "RvPlacementsSaveData", "FullScreenInterstitialSaveData", "DailyDealsSaveData",
                      "PlayerProfileSave", "SharedData"}));
  // Start() has already run the load pass, so this late call is dropped and the count stays at the
  // 32 keys listed above.
  manager->AddDataToSystem<GameParams>();
  EXPECT_EQ(manager->InstalledRecords().size(), 32u) << "installing after the load pass is ignored";
  // A second manager on the same server that has not loaded yet. Here a repeated key is an error
  // that throws, while the late call above is quietly ignored.
  DataManager fresh(*server);
  fresh.AddDataToSystem<GameParams>();
  EXPECT_THROW(fresh.AddDataToSystem<GameParams>(), engine::InvalidOperation) << "a key is installed once";
}

TEST(Records, ANewRecordIsStoredAsAnEmptyObject) {
  EXPECT_EQ(GameParams().ToJsonText(), "{}");
  // SummonSave starts with a list that is not empty and is still stored as {}. What decides is
  // equality with the constructor's value, not emptiness.
  EXPECT_EQ(SummonSave().ToJsonText(), "{}") << "the constructor's two claimed gears are the default";
  EXPECT_EQ(SaveData::BlessingsData().ToJsonText(), "{}");
}

// Leaving out only what equals the constructor's value: a zero or false that
// differs from it survives a reload instead of turning back into -1.
TEST(Records, ZerosThatDifferFromTheConstructorSurviveAReload) {
  GameParams params;
  params.AnalyticsTracking = 7;
  params.RunningLevelClock = 0;
  params.StructureChestSeed = 0;
  GameParams back = RoundTrip(params);
  EXPECT_EQ(back.AnalyticsTracking, 7);
  EXPECT_EQ(back.RunningLevelClock, 0.0f);
  EXPECT_EQ(back.StructureChestSeed, 0);
  // This member was never set, so it was left out of the text. The -1 comes from the constructor
  // of the copy.
  EXPECT_EQ(back.LastClaimedChestLevel, -1);

  GameVariables vars;
  vars.LastCombatState = 0;
  EXPECT_EQ(RoundTrip(vars).LastCombatState, 0);
  GearData gears;
  gears.GemGearSeed = 0;
  EXPECT_EQ(RoundTrip(gears).GemGearSeed, 0);
  SummonSave summons;
  // An empty list differs from the two default gears, so it has to be written. If it were left
  // out, the reload would bring both gears back.
  summons.AlreadyClaimedItems.clear();
  EXPECT_TRUE(RoundTrip(summons).AlreadyClaimedItems.empty()) << "an emptied list stays empty";
}

TEST(Records, MembersANewerVersionWroteAreKeptAndWrittenBack) {
  // Holds a balance the test never touches and a member at the end that the record has no field
  // for. The text expected below differs only in the Diamonds amount, 5.0 to 6.0, and since whole
  // strings are compared, the order of members counts too.
  const std::string stored =
      R"({"Currencies":{"Diamonds":{"Amount":5.0},"Moonstones":{"Amount":2.0,"RanOut":true}},"FutureMember":[1,2]})";
  CurrencySave currencies;
  ASSERT_TRUE(currencies.PopulateFromText(stored));
  EXPECT_EQ(currencies.Currencies.at("Diamonds").Amount, 5.0);
  currencies.GetOrCreateData("Diamonds").Amount = 6;
  EXPECT_EQ(currencies.ToJsonText(),
            R"({"Currencies":{"Diamonds":{"Amount":6.0},"Moonstones":{"Amount":2.0,"RanOut":true}},"FutureMember":[1,2]})");

  RvPlacementsSaveData placements;
  ASSERT_TRUE(placements.PopulateFromText(R"({"Tickets":3,"Progress":{"Stage":2}})"));
  EXPECT_EQ(placements.ToJsonText(), R"({"Tickets":3,"Progress":{"Stage":2}})")
      << "members this version does not know are kept as stored";
}

// Bad input shows in two ways. Text that does not parse, or whose root is not an object, makes the
// call return false. A single member of the wrong type still returns true, and the error text
// names that member.
TEST(Records, BadStoredTextIsReportedNeverThrown) {
  GameParams params;
  std::string error;
  EXPECT_FALSE(params.PopulateFromText("{not json", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(params.PopulateFromText("[1,2]", &error)) << "a record is an object";
  // NumFails is refused and keeps 0, while Loses after it is still read as 4. One bad member does
  // not stop the rest.
  ASSERT_TRUE(params.PopulateFromText(R"({"NumFails":"many","Loses":4})", &error));
  EXPECT_EQ(params.NumFails, 0) << "a member of the wrong type keeps its value";
  EXPECT_EQ(params.Loses, 4);
  EXPECT_NE(error.find("NumFails"), std::string::npos);
}

TEST(Records, FixedSizeArraysComeBackToTheirSize) {
  SaveData::BlessingsData blessings;
  // One stored entry fills index 0 and the list is brought back to three, so code that indexes 0
  // to 2 stays in range after reading a short list.
  ASSERT_TRUE(blessings.PopulateFromText(R"({"Blessings":[{"Level":4}]})"));
  ASSERT_EQ(blessings.Blessings.size(), 3u);
  EXPECT_EQ(blessings.Blessings[0].Level, 4);
  SkillTreeSave tree;
  ASSERT_TRUE(tree.PopulateFromText(R"({"UpgradeBought":[5]})"));
  EXPECT_EQ(tree.UpgradeBought, (std::vector<int32_t>{5, 0, 0}));
  // Column 2 held 0 after the padding, and the call returns the value after the increment, 1.
  EXPECT_EQ(tree.IncrementUpgradeIndex(2), 1);
  EXPECT_EQ(tree.GetUpgradeIndex(9), 0) << "a column outside the tree is logged, not a crash";
  // Four values for three columns: the fourth is dropped, and the 1 just counted in column 2 is
  // replaced by 3.
  tree.MakeMigration({1, 2, 3, 4});
  EXPECT_EQ(tree.UpgradeBought, (std::vector<int32_t>{1, 2, 3}));
}

// Counts how often a record queued itself.
int& CountSaves(ServerBaseData& record) {
  // The handler stored in OnSave shares ownership of the counter, which keeps the returned
  // reference valid after this function ends. It stays valid only while the record holds this
  // handler, so a test must not replace OnSave and then read the count.
  auto count = std::make_shared<int>(0);
  record.OnSave = [count](ServerBaseData&) { ++*count; };
  return *count;
}

TEST(Records, OperationsSaveExactlyWhereTheyShould) {
  CurrencySave currencies;
  int& currenciesSaves = CountSaves(currencies);
  // The first call creates the balance and makes the one save. Writing Amount through the returned
  // reference adds none, so code that changes a balance this way has to save by itself.
  currencies.GetOrCreateData("Diamonds").Amount = 3;
  currencies.GetOrCreateData("Diamonds");
  EXPECT_EQ(currenciesSaves, 1) << "an existing balance is returned without a save";
  EXPECT_EQ(currencies.GetCurrencyRewardEvent("none"), "");

  BulkOfferingsSave bulk;
  int& bulkSaves = CountSaves(bulk);
  // Setting an absent flag to false still saves, unlike SetGearBool in the next test, which adds
  // no entry for a false.
  bulk.SetBulkOfferingBool("absent", false);
  EXPECT_EQ(bulkSaves, 1);

  UIUnlockSave unlocks;
  int& unlocksSaves = CountSaves(unlocks);
  // Each call saves, even the repeated one, but the asset is listed once.
  unlocks.Unlock("Shop");
  unlocks.Unlock("Shop");
  EXPECT_EQ(unlocksSaves, 2);
  EXPECT_EQ(unlocks.UIAsset.size(), 1u);

  SharedData shared;
  int& sharedSaves = CountSaves(shared);
  // Zero does not beat the stored maximum and saves nothing. 12.5 does, which makes the single
  // save.
  shared.TrySetMaxGearPower(0);
  shared.TrySetMaxGearPower(12.5);
  EXPECT_EQ(sharedSaves, 1);
  EXPECT_EQ(shared.MaxDeckPower, 12.5);

  PlayerProfileSave profile;
  int& profileSaves = CountSaves(profile);
  int seen = 0;
  auto sub = profile.OnItemSeen.Subscribe([&] { ++seen; });
  // An item the profile does not hold causes neither a save nor a notification.
  profile.MarkAsSeen("none", PlayerProfileItemType::Avatar);
  EXPECT_EQ(profileSaves, 0);
  profile.UnlockItem("a1", PlayerProfileItemType::Avatar);
  EXPECT_TRUE(profile.IsItemUnseen("a1", PlayerProfileItemType::Avatar));
  // The second save of the two: one for the unlock, one for marking. The subscriber is called
  // once, for the one unseen item.
  profile.MarkAllAsSeen();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(profileSaves, 2);

  ChapterSave chapters;
  int& chaptersSaves = CountSaves(chapters);
  chapters.ChapterRewardsPending = 2;
  chapters.ChapterRewardsClaimed = 1;
  // The pending count is added to the claimed one, 1 + 2 = 3, with a single save.
  chapters.OnRewardsClaimed();
  EXPECT_EQ(chapters.ChapterRewardsClaimed, 3);
  EXPECT_EQ(chaptersSaves, 1);

  SummonSave summons;
  int& summonSaves = CountSaves(summons);
  // Outside the test variant the two default gears stay and nothing is saved. The first
  // PostInit(true) fills the list to six and saves, and the second finds them present, so three
  // calls make one save.
  summons.PostInit(false);
  EXPECT_EQ(summons.AlreadyClaimedItems.size(), 2u);
  summons.PostInit(true);
  summons.PostInit(true);
  using enum ItemNames;
  std::vector<int32_t> six;
  for (ItemNames gear : {GearCaveman, GearRock, GearMissile, GearWaterExplosion, GearZombieBrute, GearMinotaur})
    six.push_back(static_cast<int32_t>(gear));
  EXPECT_EQ(summons.AlreadyClaimedItems, six) << "the test variant's gears, once, in order";
  EXPECT_EQ(summonSaves, 1);
}

TEST(Records, SmallOperations) {
  GameParams params;
  // A loss at the largest int starts again from 0, since adding one to it would overflow a signed
  // integer, which is undefined in C++.
  params.Loses = std::numeric_limits<int32_t>::max();
  params.AddLoss();
  EXPECT_EQ(params.Loses, 0);

  DeckData deck;
  deck.Slots = {3, -1, 7};
  // Growing pads with -1, the mark of an empty slot, and keeps what is there. Shrinking to 2 cuts
  // from the end, so the 7 is lost.
  deck.Initialize(5);
  EXPECT_EQ(deck.Slots, (std::vector<int32_t>{3, -1, 7, -1, -1}));
  deck.Initialize(2);
  EXPECT_EQ(deck.Slots, (std::vector<int32_t>{3, -1}));
  deck.Set(4, 1);
  EXPECT_EQ(deck.Get(4), -1) << "outside the slots: logged and ignored";

  GearData gears;
  // An absent key already reads as false, so no entry is made for it.
  gears.SetGearBool("g_Shown", false);
  EXPECT_TRUE(gears.GearInts.empty());
  int saves = 0;
  gears.OnSave = [&](ServerBaseData&) { ++saves; };
  // The count of one covers both calls: adding a deck does not save, and the deck's own Save
  // reaches the record's handler.
  gears.Add().Save();
  EXPECT_EQ(saves, 1) << "a deck made by the record saves the record";

  SummonSave summons;
  EXPECT_FALSE(summons.IsFirstClaim(SummonSave::kGearRock));
  // Starts from the two default gears. The repeated 5 is added once and the caveman gear is
  // already present, so 2 + 1 = 3. The rock gear is a default too, which is why it is no first
  // claim above.
  summons.ClaimItems({5, 5, SummonSave::kGearCaveman});
  EXPECT_EQ(summons.AlreadyClaimedItems.size(), 3u);

  FirstTopOpOfferSave offers;
  offers.RegisterOffer("p");
  offers.RegisterOffer("p");
  EXPECT_EQ(offers.AlreadyClaimedOffers.size(), 1u);

  RewardsSave rewards;
  // The first value of each entry is its Id. ClearRewards(1) removes both entries with Id 1,
  // though they are not neighbours, and leaves the one with Id 2.
  rewards.PendingReward = {{1, -1, 5, 0}, {2, -1, 1, 0}, {1, 2, 3, 0}};
  rewards.ClearRewards(1);
  ASSERT_EQ(rewards.PendingReward.size(), 1u);
  EXPECT_EQ(rewards.PendingReward[0].Id, 2);
}

}  // namespace
}  // namespace data_testing
