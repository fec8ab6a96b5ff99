/*
 * Puts gears into a shop slot and takes them out again, checking the price, the affordability and
 * the parts the slot shows. A gear enters through SetCurrentGearHolder and leaves when its holder
 * becomes null, and the fixture counts each OnGearChanged on the way.
 */
#include <gtest/gtest.h>

#include "game/battle/board/BoardTest.h"
#include "game/battle/shop/GearStoreSlot.h"

namespace {

class GearStoreSlotTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    slot = engine::GameObject::Create("Slot")->AddComponent<GearStoreSlot>();
    subscription = slot->OnGearChanged.Subscribe([this](GearStoreSlot*) { ++changes; });
  }
  // The cost has to be set before the gear enters the slot, because the tests read the price
  // straight after this call.
  GearController* Offer(int32_t cost) {
    auto* gear = engine::Instantiate<GearController>(*engine::Templates::Find("Board/Gears/GearProductionOne"));
    gear->GearData.Cost = cost;
    gear->SetCurrentGearHolder(slot);
    return gear;
  }
  GearStoreSlot* slot = nullptr;
  int32_t changes = 0;
  engine::Subscription subscription;
};

TEST_F(GearStoreSlotTest, LuckHalvesThePriceWithTheRemainderDropped) {
  struct Case {
    float luck;
    int32_t cost, price;
    bool discounted;
  };
  // Luck 100 always discounts and luck 0 never does, so no case depends on chance; 9 halves to 4
  // and 1 to 0.
  for (const Case& c : {Case{100, 9, 4, true}, Case{100, 1, 0, true}, Case{0, 9, 9, false}}) {
    slot->luckSkillValue = c.luck;
    GearController* gear = Offer(c.cost);
    EXPECT_EQ(gear->CurrentCost, c.price);
    EXPECT_EQ(slot->Discounted(), c.discounted);
    EXPECT_EQ(slot->CostText(), std::to_string(c.price));
    gear->SetCurrentGearHolder(nullptr);
  }
}

TEST_F(GearStoreSlotTest, HoldsOneGearAndReportsEveryChange) {
  GearController* gear = Offer(5);
  EXPECT_EQ(slot->GearDisplay, gear);
  EXPECT_TRUE(slot->CostShown());
  EXPECT_FALSE(slot->CanBeUsedInSwaps());
  slot->CoinsChanged(4);
  EXPECT_FALSE(slot->Affordable());
  slot->CoinsChanged(5);
  EXPECT_TRUE(slot->Affordable());
  slot->SetRVStatus(false);
  EXPECT_TRUE(slot->PurchaseRootShown());
  slot->SetRVStatus(true);
  EXPECT_TRUE(slot->IsRVGear());
  EXPECT_TRUE(slot->FreeRootShown());
  EXPECT_TRUE(slot->RVSoldIconShown());
  EXPECT_FALSE(slot->PurchaseRootShown());
  gear->SetCurrentGearHolder(nullptr);
  EXPECT_EQ(slot->GearDisplay, nullptr);
  EXPECT_FALSE(slot->CostShown());
  EXPECT_FALSE(slot->IsRVGear());
  // One change for the gear coming in and one for it leaving; the coin and RV updates in between
  // do not count.
  EXPECT_EQ(changes, 2);
}

}  // namespace
