#include "game/battle/shop/GearStoreSlot.h"

#include "engine/random/Random.h"
#include "game/battle/board/GearController.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/items/NumberExtension.h"

void GearStoreSlot::Start() {
  if (auto* stats = GameWorldStatsManager::Instance()) {
    coinsSubscription = stats->OnCoinsChanged.Subscribe([this](float coins) { CoinsChanged(coins); });
    CoinsChanged(static_cast<float>(stats->Coins()));
  }
}

void GearStoreSlot::AddGear(GearController* gear) {
  isRVGear = false;
  costShown = true;
  GearDisplay = gear;
  discounted = false;
  int32_t price = gear->GearData.Cost;
  const int32_t chance = static_cast<int32_t>(luckSkillValue) + extraDiscountChance;
  if (engine::Random::Range(0, 100) < chance) {
    price /= 2;  // the remainder is dropped: a discounted gear of cost 1 is free
    discounted = true;
  }
  gear->CurrentCost = price;
  costText = std::to_string(price);
  if (auto* stats = GameWorldStatsManager::Instance()) CoinsChanged(static_cast<float>(stats->Coins()));
  OnGearChanged.Invoke(this);
  RefreshSoldIcon(false);
}

void GearStoreSlot::RemoveGear(GearController* gear) {
  if (gear != GearDisplay) return;
  GearDisplay = nullptr;
  costShown = false;
  powerShown = false;
  purchaseRootShown = false;
  freeRootShown = false;
  rvSoldIconShown = false;
  OnGearChanged.Invoke(this);
  isRVGear = false;
}

void GearStoreSlot::CoinsChanged(float coins) {
  if (GearDisplay) affordable = coins >= static_cast<float>(GearDisplay->CurrentCost);
}

void GearStoreSlot::RefreshSoldIcon(bool rewarded) { rvSoldIconShown = rewarded; }

void GearStoreSlot::SetRVStatus(bool rewarded) {
  RefreshSoldIcon(rewarded);
  freeRootShown = rewarded && GearDisplay;
  isRVGear = rewarded;
  CheckPurchaseState();
}

void GearStoreSlot::CheckPurchaseState() { purchaseRootShown = !isRVGear && !gemStatus && GearDisplay; }

void GearStoreSlot::SetStatusToNull() {
  purchaseRootShown = false;
  freeRootShown = false;
}

void GearStoreSlot::SetPower(double power) { powerText = NumberExtension::Format(power, 2); }
