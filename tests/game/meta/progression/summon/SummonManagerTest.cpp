// The summon: rolls or forced results, the banner's counters, first copies,
// the summon record, the "GearSummoned" post and the one commit after a paid summon.
#include "game/meta/progression/summon/SummonManager.h"

#include <gtest/gtest.h>

#include "game/core/events/NotificationEvents.h"
#include "game/items/ItemsTestSupport.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/meta/progression/summon/BannerFeatures.h"

namespace {

// The claim hook is empty, so claiming this feature shows the counter arithmetic of its base class
// alone, with no reward mixed in.
class CountingFeature final : public BannerLinkedFeature {
 protected:
  void OnClaimReward() override {}
};

// Builds banners from JSON text, runs them through the static SummonManager::Summon and reads the
// outcome in three places: the returned rewards, the SummonSave record and the recorded analytics
// events. The static calls work with the component made in SetUp, which is why overrides, banners
// and the blacklist set on `manager` take effect in them.
class SummonManagerTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    // Has to be assigned before Boot(), which is when the extra services are added.
    moreServices = [this](Services::ServiceLocator& services) {
      auto recorder = std::make_unique<items_test::RecordingAnalytics>();
      // The raw pointer is taken before the move, which leaves `recorder` null. The locator owns
      // the object, and `analytics` only looks at it.
      analytics = recorder.get();
      services.Add(std::move(recorder));
    };
    Boot();
    manager = engine::GameObject::Create("SummonManager")->AddComponent<SummonManager>();
    // Hands out the address of the fixture's vector, so a test can fill `blacklist` after SetUp
    // and the next summon sees it.
    manager->_blacklistSource = [this] { return &blacklist; };
  }
  // A banner whose table gives one of `gears` per summon, equally likely, with one pity counter of 50.
  std::shared_ptr<BannerSO> Banner(const char* id, std::vector<const char*> gears) {
    std::string drops;
    // The comma goes before each entry except the first, so two gears give two objects with one
    // comma between them, and one gear gives none.
    for (const char* gear : gears)
      drops += std::string(drops.empty() ? "" : ",") + R"({"$type": "SimpleDrop", "Amount": 1, "Weight": 1, "Item": ")" +
               gear + "\"}";
    auto banner = std::make_shared<BannerSO>();
    banner->ID = id;
    // The gears sit one level down: the outer reward has a single drop, whose nested table carries
    // the rarity and the gear list. Code that looks for a gear's entry has to go through
    // Drops[0]->Table.
    banner->BannerReward = std::shared_ptr<RewardSO>(RewardSO::FromText(
        R"({"$type": "RewardSO", "Id": "GearDummy", "Drops": [{"$type": "SimpleDrop", "Amount": 1, "Weight": 1,
            "Table": {"$type": "RewardSO", "Id": "GearDummy", "Rarity": "common_rarity", "Drops": [)" + drops + "]}}]}",
        *items));
    auto pity = std::make_shared<CountingFeature>();
    // The id is also the counter's key in the summon record. Deriving it from the banner keeps
    // counters apart: "basic_summon" counts under "basic_summon_pity", "epic_summon" under
    // "epic_summon_pity".
    pity->_id = std::string(id) + "_pity";
    pity->_targetAmount = 50;
    banner->_bannerLinkedFeatures = {pity};
    // Registration makes the banner reachable by id and by the tuning in Initialize; Summon itself
    // takes the banner as an argument and also runs on an unregistered one.
    manager->_allBanners.push_back(banner);
    return banner;
  }
  // Keeps order and repeats, so a test can compare the exact sequence of a summon.
  static std::vector<ItemNames> Ids(const std::vector<RewardData>& rewards) {
    std::vector<ItemNames> ids;
    for (const RewardData& reward : rewards) ids.push_back(reward.Item->Id());
    return ids;
  }
  SummonSave& Summons() { return *cairn->GetData<SummonSave>(); }

  std::vector<ItemNames> blacklist;
  items_test::RecordingAnalytics* analytics = nullptr;
  SummonManager* manager = nullptr;
  // Output of Summon. Tests pass the same vector again, and each call leaves only its own first
  // copies in it.
  std::vector<std::shared_ptr<Gear>> newItems;
};

TEST_F(SummonManagerTest, AnX10FillsTheCountersListsAFirstCopyOnceAndPostsTheSummon) {
  std::shared_ptr<BannerSO> banner = Banner("basic_summon", {"GearArrow"});
  // Starting at 45, the ten summons carry the counter past its target of 50 to 55. It is neither
  // capped nor reset on the way; only a claim lowers it.
  Summons().AddSummonsToSave("basic_summon_pity", 45);
  // Read after the seeding above, so that only what the summon itself adds is compared.
  const int32_t total = Summons().TotalSummons;
  auto& posts = Record(NotificationMeta::GearSummoned);

  std::vector<RewardData> rewards = SummonManager::Summon(*banner, 10, newItems);
  ASSERT_EQ(rewards.size(), 10u);
  EXPECT_EQ(Summons().GetSummonsFromSave("basic_summon_pity"), 55);
  EXPECT_EQ(Summons().TotalSummons, total + 10);
  ASSERT_EQ(newItems.size(), 1u) << "the first copy alone is new";
  EXPECT_EQ(newItems[0]->Id(), ItemNames::GearArrow);
  int32_t tagged = 0;
  // The cast cannot yield null here because the banner's only drop is a gear. Each flag adds 0 or
  // 1, so the sum is the number of copies tagged as new.
  for (const RewardData& reward : rewards)
    tagged += HasFlag(std::dynamic_pointer_cast<Gear>(reward.Item)->NotifTag, GearNotifTag::New);
  EXPECT_EQ(tagged, 1);
  EXPECT_FALSE(Summons().IsFirstClaim(static_cast<int32_t>(ItemNames::GearArrow)));
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].GetValue<int32_t>("amount"), 10);
  EXPECT_EQ(posts[0].GetValue<std::string>("id"), "basic_summon");
  EXPECT_EQ(posts[0].GetValue<std::vector<RewardData>>("rewards").size(), 10u);

  // A claim subtracts the target instead of clearing the counter: 55 - 50 leaves 5 towards the
  // next one.
  banner->Features()[0]->ClaimReward(Summons());
  EXPECT_EQ(Summons().GetSummonsFromSave("basic_summon_pity"), 5);
  SummonManager::Summon(*banner, 1, newItems);
  EXPECT_TRUE(newItems.empty()) << "owned since the last summon";
}

TEST_F(SummonManagerTest, EachRewardReportsOnceAtItsPlace) {
  // The shipped cards: a rare card reports at its own rarity's place, a gear at the summon's.
  auto banner = std::make_shared<BannerSO>();
  banner->ID = "basic_summon";
  // Both drops come out of one x1 in the order of the table, so rewards and events can be matched
  // by index.
  banner->BannerReward = std::shared_ptr<RewardSO>(RewardSO::FromText(
      R"({"$type": "RewardSO", "Id": "GearDummy", "Drops": [
          {"$type": "SimpleDrop", "Amount": 1, "Weight": -1, "Item": "GxpCardRare"},
          {"$type": "SimpleDrop", "Amount": 1, "Weight": -1, "Item": "GearArrow"}]})",
      *items));
  std::vector<RewardData> rewards = SummonManager::Summon(*banner, 1, newItems);
  ASSERT_EQ(rewards.size(), 2u);
  ASSERT_EQ(analytics->events.size(), 2u);
  // The card is reported as the currency it turned into, not as the card item, and with the amount
  // that was rolled for the reward.
  EXPECT_EQ(analytics->events[0].id, ItemNames::Gxp);
  EXPECT_EQ(analytics->events[0].amount, rewards[0].Amount);
  EXPECT_EQ(analytics->events[0].location, TransactionLocation::GXPRare);
  EXPECT_EQ(analytics->events[1].id, ItemNames::GearArrow);
  EXPECT_EQ(analytics->events[1].location, TransactionLocation::Summon);
}

TEST_F(SummonManagerTest, ForcedResultsComeFirstAndTheBannerCompletesTheCount) {
  std::shared_ptr<BannerSO> banner = Banner("basic_summon", {"GearArrow"});
  const ItemSO* bone = &Definition(ItemNames::GearBone);
  // Three forced results exceed the count of 1. The count is a minimum to fill up to, not a limit
  // on what was forced.
  manager->SetNextSummonOverride({{bone, 1}, {bone, 1}, {bone, 1}});
  EXPECT_EQ(Ids(SummonManager::Summon(*banner, 1, newItems)),
            (std::vector<ItemNames>(3, ItemNames::GearBone)))
      << "three forced on an x1: exactly those, nothing rolled";
  // An override serves one summon and is then gone; otherwise the next summon would repeat it.
  EXPECT_TRUE(manager->PendingOverride().empty());

  manager->SetNextSummonOverride({{bone, 1}});
  std::vector<ItemNames> expected(10, ItemNames::GearArrow);
  expected[0] = ItemNames::GearBone;
  EXPECT_EQ(Ids(SummonManager::Summon(*banner, 10, newItems)), expected) << "one forced, then nine rolls";
  EXPECT_TRUE(manager->PendingOverride().empty());
}

TEST_F(SummonManagerTest, ABlacklistedGearIsOnlyDrawnInTheRollsThatCompleteForcedResults) {
  std::shared_ptr<BannerSO> banner = Banner("basic_summon", {"GearArrow"});
  // With its single gear excluded the banner has nothing left to draw, and ten summons give an
  // empty list rather than a substitute.
  blacklist = {ItemNames::GearArrow};
  EXPECT_TRUE(SummonManager::Summon(*banner, 10, newItems).empty()) << "its only gear is blacklisted";
  // The filter must not write into the banner's own table, or the gear would stay excluded after
  // the blacklist changed.
  EXPECT_EQ(banner->BannerReward->Drops[0]->Table->Drops[0]->Weight, 1) << "the authored table is untouched";

  // One forced result on an x2 leaves 2 - 1 = 1 roll to complete the count, and that roll ignores
  // the blacklist.
  manager->SetNextSummonOverride({{&Definition(ItemNames::GearBone), 1}});
  EXPECT_EQ(Ids(SummonManager::Summon(*banner, 2, newItems)),
            (std::vector<ItemNames>{ItemNames::GearBone, ItemNames::GearArrow}));
}

TEST_F(SummonManagerTest, TuningReachesTheBannersOfItsIdsAndTheSummonCommitsAsOne) {
  std::shared_ptr<BannerSO> basic = Banner("basic_summon", {"GearArrow"});
  // The tuning has rows for banners that are not registered here; they are passed over, and the
  // basic banner's counter keeps its target of 50.
  manager->Initialize(CSVGachaDataProvider(ABGachaBanner{}.CSV, ABGachaTimers{}.CSV), ABGachaTimers{});
  EXPECT_EQ(basic->Features()[0]->GetTargetAmount(), 50);
  EXPECT_EQ(manager->GetBannerByID("epic_summon"), nullptr) << "its row is skipped";
  EXPECT_EQ(manager->GetBannerByID("basic_summon"), basic.get());
  EXPECT_FALSE(manager->HasFreeSummonUp()) << "no banner on offer";

  // A paid x1: the price and the summon land together.
  currencies->Add(ItemNames::Diamonds, 500);
  ASSERT_TRUE(currencies->Consume(ItemNames::Diamonds, 120));
  SummonManager::Summon(*basic, 1, newItems);
  // The price and the rewards are still queued at this point, and CommitSummon writes them out
  // together. A commit between Consume and Summon would store the charge without its gears.
  EXPECT_TRUE(cairn->Data()->HasQueuedRecords());
  EXPECT_TRUE(SummonManager::CommitSummon());
  EXPECT_FALSE(cairn->Data()->HasQueuedRecords());
}

TEST_F(SummonManagerTest, AFullCounterPaysItsSummonOrItsTokenAndQueuesTheLoweredCounterWithIt) {
  std::shared_ptr<BannerSO> basic = Banner("basic_summon", {"GearArrow"});
  std::shared_ptr<BannerSO> epic = Banner("epic_summon", {"GearBone"});
  auto pity = std::make_shared<AdditionalSummon>();
  pity->_id = "basic_pity";
  pity->_targetAmount = 50;
  pity->_banner = epic;
  auto bonus = std::make_shared<BonusSummonToken>();
  bonus->_id = "basic_bonus";
  bonus->_targetAmount = 10;
  bonus->_rewardToken = &items->Get<CurrencySO>(ItemNames::MysterySummonToken);
  // Replaces the counter that Banner() installed on the basic banner. The epic banner keeps its
  // own, which is checked further down.
  basic->_bannerLinkedFeatures = {pity, bonus};
  std::vector<ItemNames> pityRewards;
  // The subscription is kept in a variable so that it lives until the claim below; it fills
  // `pityRewards`.
  engine::Subscription claimed = pity->OnRewardsClaimed().Subscribe(
      [&](const std::vector<RewardData>& rewards, const std::vector<std::shared_ptr<Gear>>&,
          const std::vector<BrokenDuplicate>&) {
        pityRewards = Ids(rewards);
      });
  Summons().AddSummonsToSave("basic_pity", 45);
  // One x10 feeds both counters: the pity goes from 45 to 55 and the bonus from 0 to 10, exactly
  // its target.
  SummonManager::Summon(*basic, 10, newItems);
  // Empties the queue first, so the queued records seen after the bonus claim can only come from
  // that claim.
  ASSERT_TRUE(SummonManager::CommitSummon());

  bonus->ClaimReward(Summons());
  EXPECT_EQ(currencies->GetAmount(ItemNames::MysterySummonToken), 1);
  EXPECT_EQ(Summons().GetSummonsFromSave("basic_bonus"), 0);
  EXPECT_TRUE(cairn->Data()->HasQueuedRecords()) << "the lowered counter goes with the token";
  ASSERT_TRUE(SummonManager::CommitSummon());

  // The claim lowers the basic counter from 55 to 5 and runs one summon on the epic banner, which
  // gives its only gear and moves that banner's counter from 0 to 1.
  pity->ClaimReward(Summons());
  EXPECT_EQ(pityRewards, std::vector<ItemNames>{ItemNames::GearBone});
  EXPECT_EQ(Summons().GetSummonsFromSave("basic_pity"), 5);
  EXPECT_EQ(Summons().GetSummonsFromSave("epic_summon_pity"), 1) << "the pity summon counts on its own banner";

  pity->_banner = nullptr;
  // Brings the counter from 5 back to 55, so the logged error comes from the missing banner and
  // not from a counter below its target.
  Summons().AddSummonsToSave("basic_pity", 50);
  pity->ClaimReward(Summons());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AdditionalSummon is not initialized."));
}

TEST_F(SummonManagerTest, ARarityWithoutATableGivesNoGear) {
  const RaritySO* common = Definition(ItemNames::GearArrow).Rarity;
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(manager->GetDropsForRarity(common), nullptr);
  EXPECT_FALSE(manager->GetRandomGearOfRarity(common, TransactionLocation::Summon).has_value());
  // The table is matched by its rarity, which has to be that of GearArrow. It is found on the next
  // call without another Initialize, and its single drop makes the random pick certain.
  manager->_allDrops.push_back(std::shared_ptr<RewardSO>(RewardSO::FromText(
      R"({"$type": "RewardSO", "Id": "GearDummy", "Rarity": "common_rarity", "Drops": [
           {"$type": "SimpleDrop", "Item": "GearArrow", "Weight": 1, "Amount": 1}]})",
      *items)));
  std::optional<RewardData> gear = manager->GetRandomGearOfRarity(common, TransactionLocation::Summon);
  ASSERT_TRUE(gear.has_value());
  EXPECT_EQ(gear->Item->Id(), ItemNames::GearArrow);
}

}  // namespace
