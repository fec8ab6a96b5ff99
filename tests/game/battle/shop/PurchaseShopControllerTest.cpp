#include <gtest/gtest.h>

#include <memory>

#include "game/battle/board/BoardTest.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/items/ItemNames.h"

namespace {

struct DeckOfThree : ILoadoutGearSource {
  ScriptableGear troop, productionOne;
  std::vector<Gear> DeckGears() const override {
    return {Gear{.Definition = &troop, .Cost = 4, .UniqueId = "a"},
            Gear{.Definition = &troop, .Cost = 6, .UniqueId = "b"},
            Gear{.Definition = &troop, .Cost = 8, .UniqueId = "c"}};
  }
  std::vector<Gear> CoreGears() const override { return {}; }
  std::optional<Gear> GearOfItem(int32_t) const override {
    return Gear{.Definition = &productionOne, .Cost = 0, .UniqueId = "one"};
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
    Settle();
  }
  int32_t Offered() const {
    int32_t count = 0;
    for (GearController* gear : shop->GetCurrentGearsInSlots()) count += gear != nullptr;
    return count;
  }

  DeckOfThree deck;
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

}  // namespace
