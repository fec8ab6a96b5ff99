#include <gtest/gtest.h>

#include <memory>

#include "game/battle/board/BoardTest.h"
#include "engine/random/Random.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/items/ItemNames.h"

namespace {

ScriptableGear Definition(ItemNames id, int32_t rarity = 0) {
  ScriptableGear definition;
  definition.Id = id;
  definition.ID = std::string(engine::json::EnumToString(id));
  definition.RarityId = std::to_string(rarity);
  return definition;
}

// A deck of three troop gears; every other definition is a free level-1 gear
// of its rarity (the id's rarity order is kept in `RarityId`).
struct DeckOfThree : ILoadoutGearSource {
  ScriptableGear troop = Definition(ItemNames::GearCaveman);
  ScriptableGear productionOne = Definition(ItemNames::GearProductionOne);
  ScriptableGear multiplier = Definition(ItemNames::GearMultiplierOne);
  ScriptableGear rvCore = Definition(ItemNames::GearCoin);
  ScriptableGear epic = Definition(ItemNames::GearSamurai, 3);
  std::vector<Gear> DeckGears() const override {
    return {Gear{.Definition = &troop, .Cost = 4, .UniqueId = "a"},
            Gear{.Definition = &troop, .Cost = 6, .UniqueId = "b"},
            Gear{.Definition = &troop, .Cost = 8, .UniqueId = "c"}};
  }
  std::vector<Gear> CoreGears() const override { return {}; }
  std::optional<Gear> GearOfItem(int32_t id) const override {
    for (const ScriptableGear* definition : {&productionOne, &multiplier, &rvCore, &epic})
      if (static_cast<int32_t>(definition->Id) == id)
        return Gear{.Definition = definition, .Cost = 0, .RarityOrder = std::stoi(definition->RarityId),
                    .UniqueId = definition->ID};
    return std::nullopt;
  }
};

class PurchaseShopControllerTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 3);
    stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
    stats->SetCoins(25);
    loadout.SetGearSource(&deck);
    loadout.SetCoreQuantityRates({{100, 1}});
    loadout.SetProducerRates([] { return 80.0f; });
    int32_t seed = 0;
    loadout.SetGeneratorFactory([seed]() mutable { return PlayerLoadoutService::Generator(++seed); });
    shop = engine::GameObject::Create("Shop")->AddComponent<PurchaseShopController>();
    shop->loadout = &loadout;
    shop->freeRerollSkillValue = 1;
    shop->freeText = "Free";
    shop->instantiateGear = [](const Gear& gear) {
      auto* made = engine::Instantiate<GearController>(*engine::Templates::Find("Board/Gears/GearProductionOne"));
      made->GearData.Cost = gear.Cost;
      return made;
    };
    for (int i = 0; i < 3; ++i)
      shop->allSlots.push_back(engine::GameObject::Create("Slot")->AddComponent<GearStoreSlot>());
    progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
    lists.RvCoreGear = {&deck.rvCore};
    lists.CollectAllNormalProductionGear = {&deck.productionOne};
    lists.CollectAllMultiplierProductionGear = {&deck.multiplier};
    lists.CollectAllCoreGear = {&deck.rvCore};
    lists.GearSettings = {&deck.productionOne, &deck.multiplier, &deck.rvCore, &deck.epic, &deck.troop};
    shop->gearSystem = &lists;
    engine::Random::InitState(7);
    Settle();
  }
  void TearDown() override {
    bestGear = {};
    collectAll = {};
    BoardTest::TearDown();
  }
  // Lets the rewarded offers show from the first fight at every level, always.
  static void AlwaysDue(RewardedShopOfferPacing& pacing) {
    pacing.minTurnToShow = pacing.minLevelToShow = 0;
    pacing.minFightsBetweenShowing = 0;
    pacing.baselinePercentChance = 100;
  }
  bool AllFree() const {
    for (GearController* gear : shop->GetCurrentGearsInSlots())
      if (gear && gear->CurrentCost != 0) return false;
    return true;
  }
  int32_t Offered() const {
    int32_t count = 0;
    for (GearController* gear : shop->GetCurrentGearsInSlots()) count += gear != nullptr;
    return count;
  }

  DeckOfThree deck;
  GearSystemSO lists;
  GameProgressManager* progress = nullptr;
  ABTestingGetBestGearRVConfig& bestGear = RemoteConfigOrDefaults<ABTestingGetBestGearRVConfig>();
  ABTestingGetAllGearsRVConfig& collectAll = RemoteConfigOrDefaults<ABTestingGetAllGearsRVConfig>();
  PlayerLoadoutService loadout;
  GameWorldStatsManager* stats = nullptr;
  PurchaseShopController* shop = nullptr;
};

TEST_F(PurchaseShopControllerTest, FirstOfferFillsEverySlotWithoutARewardedSlot) {
  bool started = false;
  shop->Open([&] { started = true; });
  EXPECT_EQ(PurchaseShopController::OpenShop, shop);
  EXPECT_EQ(Offered(), 3);
  for (GearStoreSlot* slot : shop->allSlots) {
    EXPECT_TRUE(slot->HadGear);
    EXPECT_FALSE(slot->IsRVGear());
  }
  shop->Close(true);
  EXPECT_TRUE(started);
  EXPECT_EQ(PurchaseShopController::OpenShop, nullptr);
  EXPECT_EQ(Offered(), 0);
  EXPECT_EQ(board->GetFreeSpaceCount(), 8);  // the free GearProductionOne went onto the board
}

TEST_F(PurchaseShopControllerTest, RerollsAreFreeFirstThenCostCoins) {
  shop->Open({});
  EXPECT_EQ(shop->CurrentRerollCost(), 0);
  EXPECT_EQ(shop->RerollLabel(), "Free");
  shop->TryReroll();
  EXPECT_EQ(stats->Coins(), 25);
  EXPECT_EQ(shop->CurrentRerollCost(), 10);
  EXPECT_EQ(shop->RerollLabel(), "10<sprite=0>");
  EXPECT_EQ(Offered(), 3);
  shop->TryReroll();
  EXPECT_EQ(stats->Coins(), 15);
  stats->SetCoins(9);
  const auto before = shop->GetCurrentGearsInSlots();
  shop->TryReroll();  // not enough coins: the offer stays
  EXPECT_EQ(shop->GetCurrentGearsInSlots(), before);
}

TEST_F(PurchaseShopControllerTest, ForcedRewardedSlotIsUsedOnceAndFightWaitsForProduction) {
  PurchaseShopController::ForcedPremiumIndex = 0;
  shop->Open({});
  EXPECT_TRUE(shop->allSlots[0]->IsRVGear());
  EXPECT_EQ(PurchaseShopController::ForcedPremiumIndex, -1);
  int32_t warnings = 0;
  auto subscription = shop->OnNoProductionWarning.Subscribe([&] { ++warnings; });
  shop->Close(false);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(PurchaseShopController::OpenShop, shop);
  shop->StartFight();
}

TEST_F(PurchaseShopControllerTest, TheShopTakesInputOnlyAfterItsFirstDelay) {
  shop->Open({});
  EXPECT_FALSE(shop->Interactable());
  Seconds(0.5);
  EXPECT_TRUE(shop->Interactable());
}

TEST_F(PurchaseShopControllerTest, ABestGearSlotOffersARewardedCoreGearAtTheProgressPower) {
  AlwaysDue(bestGear);
  shop->Open({});
  int32_t rewarded = 0;
  for (size_t i = 0; i < shop->allSlots.size(); ++i) {
    if (!shop->allSlots[i]->IsRVGear()) continue;
    ++rewarded;
    EXPECT_EQ(shop->Offers()[i]->Definition, &deck.rvCore);
    EXPECT_EQ(shop->Offers()[i]->Power, progress->MaximumGearPower());
  }
  EXPECT_EQ(rewarded, 1);
  EXPECT_FALSE(shop->CollectAllRewardedShown());  // never with a best-gear slot
  EXPECT_EQ(bestGear.lastFight, 0);
  // Due again only after the spacing: the next fight shows none.
  bestGear.minFightsBetweenShowing = 3;
  progress->FightIndex = 1;
  shop->StartFight();
  shop->Open({});
  for (GearStoreSlot* slot : shop->allSlots) EXPECT_FALSE(slot->IsRVGear());
}

TEST_F(PurchaseShopControllerTest, TheRarityDrawOffersAGearOfTheDrawnRarityNotInTheDeck) {
  AlwaysDue(bestGear);
  bestGear.EnableNewSystem = true;
  bestGear.CoreGearRate = -1;  // never the core gear
  bestGear.RatesByGearRarity = {0, 0, 0, 1, 0};
  shop->Open({});
  bool offered = false;
  for (const auto& offer : shop->Offers()) offered |= offer && offer->Definition == &deck.epic;
  EXPECT_TRUE(offered);
}

TEST_F(PurchaseShopControllerTest, CollectAllNeedsThreeFreePegsNoBestGearAndNoReroll) {
  AlwaysDue(collectAll);
  // Seven of nine pegs taken: two free is too few.
  for (int32_t i = 0; i < 7; ++i) Place("Board/Gears/GearCaveman", i % 3, i / 3);
  shop->Open({});
  EXPECT_FALSE(shop->CollectAllRewardedShown());
  EXPECT_TRUE(shop->RerollButtonShown());
  shop->StartFight();
  for (int32_t i = 0; i < 7; ++i) PegAt(i % 3, i / 3)->GearDisplay->SellThis();
  Settle();

  PurchaseShopController::ForcedPremiumIndex = 1;
  shop->Open({});
  EXPECT_FALSE(shop->CollectAllRewardedShown());
  bestGear.EnableNewSystem = true;
  shop->ForceReroll();  // a reroll may bring a best-gear slot, never the deal
  EXPECT_FALSE(shop->CollectAllRewardedShown());
  shop->StartFight();
}

TEST_F(PurchaseShopControllerTest, CollectAllGivesEveryOfferForOneVideo) {
  AlwaysDue(collectAll);
  stats->SetCoins(0);
  shop->Open({});
  ASSERT_TRUE(shop->CollectAllRewardedShown());
  EXPECT_FALSE(shop->RerollButtonShown());
  const std::vector<const ScriptableGear*> production{&deck.productionOne, &deck.multiplier};
  EXPECT_NE(std::find(production.begin(), production.end(), shop->Offers()[0]->Definition), production.end());
  shop->OnCollectAllFinished(false);
  EXPECT_EQ(Offered(), 3);
  shop->OnCollectAllFinished(true);
  EXPECT_EQ(Offered(), 0);
  EXPECT_EQ(board->GetFreeSpaceCount(), 6);
  EXPECT_FALSE(shop->CollectAllRewardedShown());
  EXPECT_TRUE(shop->RerollButtonShown());
  EXPECT_EQ(stats->Coins(), 0);
}

TEST_F(PurchaseShopControllerTest, ACollectAllGearWithoutAPegStaysFreeAndIsSoldAtTheFight) {
  AlwaysDue(collectAll);
  for (int32_t i = 0; i < 6; ++i) Place("Board/Gears/GearCaveman", i % 3, i / 3);
  shop->Open({});
  ASSERT_TRUE(shop->CollectAllRewardedShown());
  PegAt(2, 2)->AddPegLock(this);  // two pegs left for three gears
  shop->OnCollectAllFinished(true);
  ASSERT_EQ(Offered(), 1);
  EXPECT_TRUE(AllFree());
  GearController* leftover = nullptr;
  for (GearController* gear : shop->GetCurrentGearsInSlots())
    if (gear) leftover = gear;
  leftover->GearData.Cost = 9;
  stats->SetCoins(0);
  shop->StartFight();
  EXPECT_EQ(Offered(), 0);
  EXPECT_TRUE(leftover->Destroyed);
  EXPECT_EQ(stats->Coins(), 4);  // sold, not lost
}

TEST_F(PurchaseShopControllerTest, ALevelsStoreCollectionReplacesTheLoadoutWhileItApplies) {
  using Collection = ScriptableLevel::ItemCollection;
  ScriptableLevel level;
  level.DoUseCustomGears = true;
  level.allGearStoreCollections = {Collection{{ItemNames::GearCoin, ItemNames::GearSamurai}}};
  progress->LevelOn = &level;
  struct Case {
    bool checkDeck;
    ItemNames mustBeInDeck;
    int32_t fight;
    bool collection;
  };
  for (const Case& c : {Case{false, ItemNames::UNDEFINED, 0, true}, Case{true, ItemNames::GearCaveman, 0, true},
                        Case{true, ItemNames::GearSamurai, 0, false}, Case{false, ItemNames::UNDEFINED, 1, false}}) {
    level.addOnlyIfGearsAvailableInDeck = c.checkDeck;
    level.gearsToCheckInDeck = {Collection{{c.mustBeInDeck}}};
    progress->FightIndex = c.fight;
    shop->Open({});
    const bool fromCollection = shop->Offers().size() == 2 &&
                                std::all_of(shop->Offers().begin(), shop->Offers().end(), [&](const auto& offer) {
                                  return offer->Definition == &deck.rvCore || offer->Definition == &deck.epic;
                                });
    EXPECT_EQ(fromCollection, c.collection) << c.fight << " " << c.checkDeck;
    shop->StartFight();
  }
}

}  // namespace
