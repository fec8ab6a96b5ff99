// Paying for a gear with diamonds: a gem gear, and a rewarded shop gear
// under the diamond-sink test.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/battle/board/BoardDiamonds.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearController.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/items/CurrencyTest.h"

namespace {

using namespace items_test;

// The fixture gives the player 50 coins, enough for the coin costs set in these tests, so a
// refused purchase must come from a lack of diamonds.
class GearPurchaseTest : public CurrencyTest {
 protected:
  void SetUp() override {
    CurrencyTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this check stops the
    // rest from running on a half-built fixture.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(BoardTemplates::RegisterAll());
    stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
    stats->SetCoins(50);
    gear = engine::Instantiate<GearController>(*engine::Templates::Find("Board/Gears/GearCaveman"));
    gemShop = BoardDiamonds::OnGemShopRequested().Subscribe([this] { ++gemShopRequests; });
  }
  void TearDown() override {
    // The config object is shared and outlives the test, so it goes back to its defaults before
    // the base teardown; otherwise Enable would leak into later tests.
    sinks = {};
    CurrencyTest::TearDown();
  }
  double Diamonds() const { return currencies->GetAmount(ItemNames::Diamonds); }

  GameWorldStatsManager* stats = nullptr;
  GearController* gear = nullptr;
  // This is a reference, not a copy, so a test that writes to it changes the settings the purchase
  // code reads.
  ABTesting_DiamondSinksAlternative& sinks = RemoteConfigOrDefaults<ABTesting_DiamondSinksAlternative>();
  int32_t gemShopRequests = 0;
  engine::Subscription gemShop;
};

TEST_F(GearPurchaseTest, AGemGearIsPaidInDiamondsAndOwesNoCoinsAfterwards) {
  gear->SetCost(5);
  gear->GemCost = 10;
  currencies->Add(ItemNames::Diamonds, 9);
  EXPECT_FALSE(gear->TryBuy(false));  // short: nothing changes
  EXPECT_EQ(Diamonds(), 9);
  EXPECT_EQ(gear->GemCost, 10);
  EXPECT_EQ(gear->CurrentCost, 5);
  currencies->Add(ItemNames::Diamonds, 1);
  EXPECT_TRUE(gear->TryBuy(false));
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(gear->GemCost, 0);
  EXPECT_EQ(gear->CurrentCost, 0);
  EXPECT_TRUE(gear->TryBuy(false));  // owned now: no coins are taken
  // Both prices are now zero, so the repeated purchase succeeds and the 50 coins stay whole.
  EXPECT_EQ(stats->Coins(), 50);
  EXPECT_EQ(gemShopRequests, 0);
}

TEST_F(GearPurchaseTest, UnderTheDiamondSinkTestARewardedGearCostsDiamondsOrOpensTheGemShop) {
  sinks.Enable = true;
  // With the default price, 5 diamonds are too few and 5 + 5 are spent to exactly zero.
  gear->SetCost(sinks.PurchaseShopPrice);
  gear->IsRVGear = true;
  currencies->Add(ItemNames::Diamonds, 5);
  int32_t failures = 0;
  auto failed = gear->OnFailedPurchased.Subscribe([&](GearController*) { ++failures; });
  EXPECT_FALSE(gear->TryBuy(false));
  EXPECT_EQ(gemShopRequests, 1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(Diamonds(), 5);
  currencies->Add(ItemNames::Diamonds, 5);
  EXPECT_TRUE(gear->TryBuy(false));
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(gear->CurrentCost, 0);
  // Paying clears the rewarded flag along with the cost.
  EXPECT_FALSE(gear->IsRVGear);
  EXPECT_EQ(stats->Coins(), 50);
}

}  // namespace
