// A gem lock bought free with a tap, paid in diamonds.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/battle/board/BoardDiamonds.h"
#include "game/battle/board/BoardTapping.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/PurchaseableGemGearController.h"
#include "game/items/CurrencyTest.h"

namespace {

using namespace items_test;

// The gear under test is frozen by a lock instance from its template, and the fixture counts gem
// shop requests. The lock is held as a Ref because it is destroyed during a test: the Ref then
// tests false, where a raw pointer would dangle.
class GemLockTest : public CurrencyTest {
 protected:
  void SetUp() override {
    CurrencyTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before its objects are used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(BoardTemplates::RegisterAll());
    input = engine::GameObject::Create("Input")->AddComponent<GearInputController>();
    gear = engine::Instantiate<GearController>(*engine::Templates::Find("Board/Gears/GearProductionOne"));
    lock = engine::Instantiate<PurchaseableGemGearController>(
        *engine::Templates::Find("Board/Gears/PurchaseableGemGear"));
    lock->FreezeGear(*gear);
    gemShop = BoardDiamonds::OnGemShopRequested().Subscribe([this] { ++gemShopRequests; });
    Frame(0);
  }
  double Diamonds() const { return currencies->GetAmount(ItemNames::Diamonds); }
  void Tap(engine::Vector2 at, double seconds) {
    testing_support::TapBoard(*input, at, seconds, [this](double dt) { Frame(dt); });
  }

  GearInputController* input = nullptr;
  GearController* gear = nullptr;
  engine::Ref<PurchaseableGemGearController> lock;
  int32_t gemShopRequests = 0;
  engine::Subscription gemShop;
};

TEST_F(GemLockTest, OnlyAShortTapOnTheLockBuysItAndTheGearIsFreeWhenTheLockGoes) {
  currencies->Add(ItemNames::Diamonds, 25);
  EXPECT_TRUE(gear->IsFrozen());
  Tap({0, 0}, 0.3);  // a hold
  Tap({2, 0}, 0.1);  // beyond the tap range of 1.5
  EXPECT_FALSE(lock->HasPurchased());
  EXPECT_EQ(Diamonds(), 25);
  // (1, 1) is about 1.41 from the origin, just inside the range of 1.5. The price is 10, so 25
  // diamonds become 15.
  Tap({1, 1}, 0.1);
  EXPECT_TRUE(lock->HasPurchased());
  EXPECT_EQ(Diamonds(), 15);
  Tap({0, 0}, 0.1);  // bought once only
  EXPECT_EQ(Diamonds(), 15);
  EXPECT_TRUE(gear->IsFrozen());  // until the unlock has played
  // The delay is turned into frames at 60 a second and checked ten frames early. The 20 frames
  // that follow end ten frames past it, so small rounding cannot decide the result.
  Frames(static_cast<int>(PurchaseableGemGearController::DestroyDelay * 60) - 10);
  EXPECT_TRUE(lock);
  Frames(20);
  EXPECT_FALSE(lock);
  EXPECT_FALSE(gear->IsFrozen());
  EXPECT_EQ(gemShopRequests, 0);
}

TEST_F(GemLockTest, ShortOfDiamondsTheLockStaysAndTheGemShopIsRequested) {
  // One diamond short of the price of 10, so a refusal must leave the amount untouched.
  currencies->Add(ItemNames::Diamonds, 9);
  Tap({0, 0}, 0.1);
  EXPECT_EQ(gemShopRequests, 1);
  EXPECT_EQ(Diamonds(), 9);
  Frame(10);
  EXPECT_TRUE(lock);
  EXPECT_TRUE(gear->IsFrozen());
}

}  // namespace
