// Summon banners: their remote tuning, their drop categories, their priced
// actions and their linked counters.
#include "game/meta/progression/summon/BannerSO.h"

#include <gtest/gtest.h>

#include "game/data/records/CollectionRecords.h"
#include "game/items/ItemService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/meta/collection/ItemCatalogueSetup.h"
#include "support/EngineTest.h"

namespace {

using engine::LogLevel;

// Builds banners in code from a small item catalogue and generated reward JSON, then applies
// tuning rows to them and reads back prices, weights, targets and cooldowns. The authored numbers
// differ from most of the tuned ones, so a value that was not applied shows up. Reward tables,
// priced actions and counters are found by their position in the banner's lists, which the helpers
// below therefore keep in a fixed order. The later tests cover drop categories, the choice of the
// action on offer, and counters working on a save of their own.
constexpr const char* kCatalogue = R"({
  "Rarities": [{"Id": "common_rarity"}, {"Id": "uncommon_rarity"}, {"Id": "rare_rarity"}, {"Id": "epic_rarity"},
               {"Id": "legendary_rarity"}],
  "Items": [
    {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "SpriteIndex": 2},
    {"$type": "CurrencySO", "Id": "MysterySummonToken", "SubType": "consumable", "SpriteIndex": 3},
    {"$type": "CurrencySO", "Id": "Gxp", "SubType": "soft_currency", "SpriteIndex": 4},
    {"$type": "ScriptableGear", "Id": "GearArrow", "Multiplayable": false, "Rarity": "common_rarity"},
    {"$type": "ScriptableGear", "Id": "GearBone", "Multiplayable": false, "Rarity": "common_rarity"},
    {"$type": "ScriptableGear", "Id": "GearFire", "Multiplayable": false, "Rarity": "uncommon_rarity"},
    {"$type": "ScriptableGear", "Id": "GearCannon", "Multiplayable": false, "Rarity": "rare_rarity"},
    {"$type": "ScriptableGear", "Id": "GearAnubis", "Multiplayable": false, "Rarity": "epic_rarity"},
    {"$type": "ScriptableGear", "Id": "GearAcorn", "Multiplayable": false, "Rarity": "legendary_rarity"}
  ]})";

// One gear table per rarity, then the GXP card tables; the common table gives GearArrow one time in ten.
std::string BannerTable(bool withGxpCards) {
  // The rarity is written on the nested table, and the drops inside it are gears of that same
  // rarity.
  auto gears = [](const char* rarity, const char* drops) {
    return std::string(R"({"$type": "SimpleDrop", "Amount": 1, "Weight": 1, "Table": {"$type": "RewardSO",
      "Id": "GearDummy", "ToggleRandom": true, "Rarity": ")") +
           rarity + R"(", "Drops": [)" + drops + "]}}";
  };
  // Weight and percentage state the same share twice: 1 and 9 for the common gears are 10 and 90
  // percent.
  auto gear = [](const char* id, int weight, int percentage) {
    return std::string(R"({"$type": "SimpleDrop", "Amount": 1, "Item": ")") + id +
           R"(", "Weight": )" + std::to_string(weight) + R"(, "Percentage": )" + std::to_string(percentage) + "}";
  };
  auto card = [](const char* id) {
    return std::string(R"({"$type": "SimpleDrop", "Amount": 1, "Weight": 5, "Table": {"$type": "RewardSO",
      "Id": ")") + id + R"(", "Drops": [{"$type": "SimpleDrop", "Item": "Gxp", "Weight": -1, "Amount": 20}]}})";
  };
  // The five gear tables come first, from common to legendary, as drops 0 to 4; the cards follow
  // as drops 5 to 9. Tests read them by these indices, so the order must stay.
  std::string text = R"({"$type": "RewardSO", "Id": "GearDummy", "ToggleRandom": true, "Drops": [)" +
                     gears("common_rarity", (gear("GearArrow", 1, 10) + "," + gear("GearBone", 9, 90)).c_str()) +
                     "," + gears("uncommon_rarity", gear("GearFire", 1, 100).c_str()) + "," +
                     gears("rare_rarity", gear("GearCannon", 1, 100).c_str()) + "," +
                     gears("epic_rarity", gear("GearAnubis", 1, 100).c_str()) + "," +
                     gears("legendary_rarity", gear("GearAcorn", 1, 100).c_str());
  if (withGxpCards)
    for (const char* id : {"GxpCardCommon", "GxpCardUncommon", "GxpCardRare", "GxpCardEpic", "GxpCardLegendary"})
      text += "," + card(id);
  return text + "]}";
}

// A priced action whose availability the test sets.
class TestAction final : public ITransaction {
 public:
  // The leading colons are needed because the action has a method of the same name as the
  // checker's type. Set opens the base's setter to the tests.
  class Checker final : public ::PurchasableChecker {
   public:
    void Set(bool purchasable) { SetPurchasable(purchasable); }
    void Dispose() override {}
  };
  explicit TestAction(bool purchasable) { checker.Set(purchasable); }
  ::PurchasableChecker& PurchasableChecker() override { return checker; }
  std::string GetPriceText(engine::Color, engine::Color) override { return {}; }
  // Reports success at once, whatever the checker says.
  void ExecuteTransaction(std::function<void(bool)> onComplete, TransactionLocation) override { onComplete(true); }
  void TransactionShown(TransactionLocation) override {}
  void DisposeChecker() override {}
  Checker checker;
};

// Counts how often the base class decides to pay, so a refused claim shows as an unchanged number.
class CountingFeature final : public BannerLinkedFeature {
 public:
  int32_t paid = 0;

 protected:
  void OnClaimReward() override { ++paid; }
};

class BannerSOTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Reward and item types are registered before any text that names them by $type is parsed.
    RewardSO::RegisterTypes();
    ItemCatalogueSetup::Register();
    // The tests look items up right after this, without running a frame in between.
    catalogue = std::make_unique<ItemService>(ItemServiceSO::FromText(kCatalogue));
    (void)catalogue->InitializeAsync(nullptr);
  }
  const CurrencySO& Currency(ItemNames id) const { return catalogue->Get<CurrencySO>(id); }

  // A banner as authored: x1 = free every 8 h from 07:00, a video every 12 h, one token, 100 gems;
  // x10 = ten tokens, 900 gems; one pity counter of 30.
  BannerSO Banner(const char* id, bool withGxpCards = true) {
    // Each call also replaces the fixture's free and video, so after a second banner is made they
    // belong to that one and the first banner's cooldowns can no longer be read through them.
    BannerSO banner;
    banner.ID = id;
    // A plain pointer into the catalogue, which must therefore outlive the banner.
    banner._token = &Currency(ItemNames::MysterySummonToken);
    banner.BannerReward = std::shared_ptr<RewardSO>(RewardSO::FromText(BannerTable(withGxpCards), *catalogue));
    // The free cooldown's key contains the banner's id, while the video's key is the same for
    // every banner built here.
    free = std::make_shared<AnchoredCooldownTransactionDecorator>(std::make_shared<FreeTransaction>(),
                                                                  std::string(id) + ":free", 7, 8);
    video = std::make_shared<AnchoredCooldownTransactionDecorator>(std::make_shared<AdTransaction>(), "rv", 7, 12);
    // The order matters twice: the banner offers the first purchasable action, and Price finds the
    // token at index 2 and the gems at index 3.
    banner._summonX1Transactions = {free, video,
                                    std::make_shared<CurrencyTransaction>(*banner._token, 1),
                                    std::make_shared<CurrencyTransaction>(Currency(ItemNames::Diamonds), 100)};
    // Here the token is at index 0 and the gems are at index 1.
    banner._summonX10Transactions = {std::make_shared<CurrencyTransaction>(*banner._token, 10),
                                     std::make_shared<CurrencyTransaction>(Currency(ItemNames::Diamonds), 900)};
    auto pity = std::make_shared<CountingFeature>();
    pity->_id = std::string(id) + "_pity";
    pity->_targetAmount = 30;
    banner._bannerLinkedFeatures = {pity};
    return banner;
  }
  // Works for currency actions alone: the reference cast throws for the free and video entries at
  // x1 indices 0 and 1, and at() throws past the end.
  static double Price(const BannerSO& banner, SummonType type, size_t index) {
    const auto& actions = type == SummonType::X1 ? banner._summonX1Transactions : banner._summonX10Transactions;
    return dynamic_cast<const CurrencyTransaction&>(*actions.at(index)).Amount();
  }
  // Reads drops 0 to 4, so the reward must have at least the five gear tables.
  static std::vector<float> GearWeights(const BannerSO& banner) {
    std::vector<float> weights;
    for (size_t i = 0; i < 5; ++i) weights.push_back(banner.BannerReward->Drops[i]->Weight);
    return weights;
  }

  std::unique_ptr<ItemService> catalogue;
  std::shared_ptr<AnchoredCooldownTransactionDecorator> free, video;
};

TEST_F(BannerSOTest, TheDefaultTuningSetsPricesWeightsPityAndTimersOfBothBanners) {
  CSVGachaDataProvider defaults(ABGachaBanner{}.CSV, ABGachaTimers{}.CSV);
  const ABGachaTimers timers;
  BannerSO basic = Banner("basic_summon");
  // Row 0 of the default table is applied to the basic banner and row 1 to the epic one.
  basic.ApplyModifier(defaults.GetGachaBannerModifiers()[0], timers);
  EXPECT_EQ(Price(basic, SummonType::X1, 3), 120);
  EXPECT_EQ(Price(basic, SummonType::X1, 2), 1) << "the banner's own token keeps its price";
  EXPECT_EQ(Price(basic, SummonType::X10, 1), 1100);
  // The weights add up to 94, not 100; they are relative, and the drop rate test below works out
  // the shares.
  EXPECT_EQ(GearWeights(basic), (std::vector<float>{62, 29, 3, 0, 0}));
  EXPECT_EQ(basic.BannerReward->Drops[5]->Weight, 0) << "a row without GXP rates zeroes the GXP cards";
  EXPECT_EQ(basic.Features()[0]->GetTargetAmount(), 50);
  // The free action's anchor moves from 7 to 6 while its interval is 8 before and after; the video
  // changes in both, from 7 and 12 to 6 and 24.
  EXPECT_EQ(free->AnchorHour(), 6);
  EXPECT_EQ(free->IntervalHours(), 8);
  EXPECT_EQ(video->AnchorHour(), 6);
  EXPECT_EQ(video->IntervalHours(), 24);
  EXPECT_TRUE(basic.HasLimitedRV());
  EXPECT_EQ(basic.LimitedRVIntervalHours(), 24);

  // The basic banner's cooldowns had to be checked before this line, since building the epic
  // banner replaces free and video.
  BannerSO epic = Banner("epic_summon");
  epic.ApplyModifier(defaults.GetGachaBannerModifiers()[1], timers);
  EXPECT_EQ(Price(epic, SummonType::X1, 3), 250);
  EXPECT_EQ(Price(epic, SummonType::X10, 1), 2400);
  // These add up to 100, and the common table gets weight 0, so the epic banner gives no common
  // gear.
  EXPECT_EQ(GearWeights(epic), (std::vector<float>{0, 56.5f, 31, 10, 2.5f}));
  EXPECT_EQ(epic.Features()[0]->GetTargetAmount(), 100);
  EXPECT_EQ(free->AnchorHour(), 7) << "no free interval: the authored cooldown stays";
  EXPECT_EQ(free->IntervalHours(), 8);
  EXPECT_EQ(video->IntervalHours(), 48);
  EXPECT_EQ(epic.LimitedRVIntervalHours(), 48);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(BannerSOTest, WhatARowLeavesUnsetKeepsTheAuthoredValue) {
  BannerSO banner = Banner("basic_summon");
  // A row with nothing but its id; every check below expects the number written in Banner.
  GachaBannerModifier modifier;
  modifier.BannerID = "basic_summon";  // prices and target 0, rates refused, no intervals
  banner.ApplyModifier(modifier, ABGachaTimers{});
  EXPECT_EQ(Price(banner, SummonType::X1, 3), 100);
  EXPECT_EQ(Price(banner, SummonType::X10, 1), 900);
  EXPECT_EQ(GearWeights(banner), (std::vector<float>{1, 1, 1, 1, 1}));
  EXPECT_EQ(banner.Features()[0]->GetTargetAmount(), 30);
  EXPECT_EQ(video->IntervalHours(), 12);
  // The video action still has its authored 12 hours, so this answer follows the row's interval
  // and not the action's.
  EXPECT_FALSE(banner.HasLimitedRV());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(BannerSOTest, WhatTheBannerLacksIsLoggedAndTheRestOfTheRowApplies) {
  BannerSO banner = Banner("basic_summon", false);
  // Takes away three things a row would change: the x10 gem action, the GXP cards and the pity
  // counter.
  banner._summonX10Transactions = {std::make_shared<CurrencyTransaction>(*banner._token, 10)};
  banner._bannerLinkedFeatures.clear();
  GachaBannerModifier modifier = CSVGachaDataProvider(ABGachaBanner{}.CSV, "").GetGachaBannerModifiers()[0];
  // The default row has no GXP rates, so one is set here; without it the missing card would not be
  // looked for.
  modifier.GxpCardProbabilityModifiers = {0.1f, 0, 0, 0, 0};
  banner.ApplyModifier(modifier, ABGachaTimers{});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "BannerSO: ApplyModifier - No transaction found in banner basic_summon"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ApplyModifier - No drop found for rarity: common_rarity"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "BannerSO: ApplyModifier - No Linked Feature found to apply pity system"));
  // The x1 gem price and the gear weights are still applied, so a missing part does not stop the
  // rest.
  EXPECT_EQ(Price(banner, SummonType::X1, 3), 120);
  EXPECT_EQ(GearWeights(banner), (std::vector<float>{62, 29, 3, 0, 0}));
}

TEST_F(BannerSOTest, TheBasicBannersDropRatesFollowItsTunedWeights) {
  BannerSO basic = Banner("basic_summon");
  basic.ApplyModifier(CSVGachaDataProvider(ABGachaBanner{}.CSV, "").GetGachaBannerModifiers()[0], ABGachaTimers{});
  std::vector<SummonCategory> categories = basic.GetDropCategories();
  ASSERT_EQ(categories.size(), 10u);
  // Each share is the weight over the sum of 94: 62 / 94 is 65.96 percent, 29 / 94 is 30.85 and 3
  // / 94 is 3.19.
  EXPECT_NEAR(categories[0].Percentage, 65.96, 0.005);
  EXPECT_NEAR(categories[1].Percentage, 30.85, 0.005);
  EXPECT_NEAR(categories[2].Percentage, 3.19, 0.005);
  // Epic and legendary gears and all five card tables have weight 0, yet they stay in the list
  // with a share of 0.
  for (size_t i = 3; i < categories.size(); ++i) EXPECT_EQ(categories[i].Percentage, 0) << i;
  EXPECT_EQ(categories[0].Rarity->Id, "common_rarity");
  EXPECT_FALSE(categories[0].IsGXP);
  EXPECT_TRUE(categories[5].IsGXP);
  ASSERT_EQ(categories[0].Drops.size(), 2u);
  // The arrow's share in its table times the table's share in the banner: 0.1 * 65.957 = 6.5957
  // percent.
  EXPECT_NEAR(categories[0].GetPercentageForDrop(*categories[0].Drops[0]), 6.59574, 0.0001)
      << "a gear of one in ten in the common table";
}

TEST_F(BannerSOTest, TablesWithoutNestedTablesGiveTheFallbackCategoryOrNone) {
  BannerSO banner = Banner("basic_summon");
  banner.BannerReward = std::shared_ptr<RewardSO>(RewardSO::FromText(
      R"({"$type": "RewardSO", "Id": "GearDummy", "Drops": [
           {"$type": "SimpleDrop", "Item": "GearArrow", "Weight": 1, "Amount": 1},
           {"$type": "SimpleDrop", "Item": "GearFire", "Weight": 1, "Amount": 1}]})",
      *catalogue));
  // Both drops are items, not nested tables, so they are gathered in one category of 100 percent
  // that has no reward table of its own.
  std::vector<SummonCategory> categories = banner.GetDropCategories();
  ASSERT_EQ(categories.size(), 1u);
  EXPECT_EQ(categories[0].Percentage, 100);
  EXPECT_EQ(categories[0].Drops.size(), 2u);
  EXPECT_EQ(categories[0].Reward, nullptr);

  // The amount is a range from 1 to 2, so the drop does not qualify even for the fallback
  // category.
  banner.BannerReward = std::shared_ptr<RewardSO>(RewardSO::FromText(
      R"({"$type": "RewardSO", "Id": "GearDummy", "Drops": [
           {"$type": "AdvancedDrop", "Item": "GearArrow", "Weight": 1, "Amount": {"Min": 1, "Max": 2}}]})",
      *catalogue));
  EXPECT_TRUE(banner.GetDropCategories().empty()) << "no fixed-amount drop";
}

TEST_F(BannerSOTest, TheActionOnOfferIsTheFirstPurchasableOrElseTheLast) {
  BannerSO banner;
  auto gems = std::make_shared<TestAction>(false), token = std::make_shared<TestAction>(false);
  // Plain pointers of the interface type, for comparing identity with what the banner returns.
  ITransaction* const gemsAction = gems.get();
  ITransaction* const tokenAction = token.get();
  banner._summonX1Transactions = {token, gems};
  EXPECT_EQ(banner.GetFirstPurchasableTransaction(SummonType::X1).get(), gemsAction) << "none purchasable: the last";
  EXPECT_FALSE(banner.HasSummonPurchasable());
  // The change is made on the checker alone, and the banner's next answer follows it.
  token->checker.Set(true);
  EXPECT_EQ(banner.GetFirstPurchasableTransaction(SummonType::X1).get(), tokenAction);
  EXPECT_EQ(banner.GetFirstPurchasableTransaction(SummonType::X10), nullptr) << "no x10 action";

  auto freeAction = std::make_shared<FreeTransaction>();
  // The token in front is purchasable too, but it is not free, and the search does not go on to
  // the second action.
  banner._summonX1Transactions = {token, freeAction};
  EXPECT_FALSE(banner.HasFreeSummonPurchasable()) << "a free action counts only first";
  banner._summonX1Transactions = {freeAction, token};
  EXPECT_TRUE(banner.HasFreeSummonPurchasable());
}

TEST_F(BannerSOTest, CountersFillWithEverySummonAndAClaimKeepsTheSurplus) {
  // A save local to the test, passed to each call, so no counter from elsewhere plays a part.
  SummonSave save;
  BannerSO banner = Banner("basic_summon");
  // The cast is valid because Banner puts a CountingFeature in that place.
  auto* pity = static_cast<CountingFeature*>(banner._bannerLinkedFeatures[0].get());
  pity->_targetAmount = 50;
  save.AddSummonsToSave(pity->_id, 45);
  int32_t claimed = 0;
  engine::Subscription counted = pity->OnClaimed().Subscribe([&] { ++claimed; });
  // 45 + 10 = 55 against a target of 50 gives a progress of 1.1, so progress is not capped at 1.
  banner.OnSummoned(save, 10);
  EXPECT_EQ(pity->GetSummonsAmount(save), 55);
  EXPECT_FLOAT_EQ(pity->Progress(save), 1.1f);
  // One claim takes the target off the count, 55 - 50 = 5, and pays and announces once.
  pity->ClaimReward(save);
  EXPECT_EQ(pity->GetSummonsAmount(save), 5);
  EXPECT_EQ(pity->paid, 1);
  EXPECT_EQ(claimed, 1);
  // With 5 of 50 left the claim is refused, so calling it again is harmless.
  pity->ClaimReward(save);
  EXPECT_EQ(pity->paid, 1) << "below the target nothing is paid";

  auto second = std::make_shared<CountingFeature>();
  second->_id = "basic_bonus";
  second->_targetAmount = 5;
  banner._bannerLinkedFeatures.push_back(second);
  // Taken after the earlier summons and the claim, so the difference comes from the next call
  // alone: 10 for the pity counter and 10 for the second feature.
  const int32_t before = save.TotalSummons;
  banner.OnSummoned(save, 10);
  EXPECT_EQ(save.TotalSummons, before + 20) << "each feature's counter adds to the total";
  EXPECT_EQ(second->GetSummonsAmount(save), 10);
}

}  // namespace
