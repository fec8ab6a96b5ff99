/*
 * Keeps the state of one shop offer and the price label that shows it. AddGear sets the price,
 * places the gear and subscribes to its events; RemoveGear undoes this. Coin changes and price
 * changes both end in CoinsChanged, which decides whether the offer is affordable, and LateUpdate
 * copies the result to the label. SetRVStatus then turns the offer into a rewarded one, either
 * free for a video or, under the diamond-sink setting, priced in diamonds.
 */
#include "game/battle/shop/GearStoreSlot.h"

#include "engine/random/Random.h"
#include "game/battle/board/BoardDiamonds.h"
#include "game/battle/board/GearController.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/items/NumberExtension.h"

namespace {
float BattleCoins() {
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  return stats ? static_cast<float>(stats->Coins()) : 0;
}
bool DiamondSinks() { return RemoteConfigOrDefaults<ABTesting_DiamondSinksAlternative>().Enable; }
}  // namespace

// The event reports only later changes, so the current balance is applied once by hand.
void GearStoreSlot::Start() {
  if (auto* stats = GameWorldStatsManager::Instance())
    coinsSubscription = stats->OnCoinsChanged.Subscribe([this](float coins) { CoinsChanged(coins); });
  CoinsChanged(BattleCoins());
}

void GearStoreSlot::LateUpdate() {
  engine::Text* label = costLabel.Get();
  if (!label) return;
  // The rewarded slot's gear is taken for a video, not paid.
  static const std::string kFree = "Free";
  // A hidden cost or an empty slot shows nothing, and a free offer wins over the price text.
  const std::string& shown = !costShown || !GearDisplay ? std::string() : freeRootShown ? kFree : costText;
  if (label->GetText() != shown) label->SetText(shown);
  label->color = affordable || freeRootShown ? engine::Color{1, 0.85f, 0.3f, 1} : engine::Color{0.75f, 0.4f, 0.4f, 1};
}

void GearStoreSlot::AddGear(GearController* gear) {
  isRVGear = false;
  costShown = true;
  gear->DisableAutoMotion = true;
  GearDisplay = gear;
  diamondPriceShown = false;
  discounted = false;
  // Starts from the definition's cost, not the gear's current one, so an earlier discount is not
  // halved again.
  int32_t price = gear->GearData.Cost;
  // The skill value loses its fraction before the sum: 12.7 with an extra chance of 5 gives 17.
  const int32_t chance = static_cast<int32_t>(luckSkillValue) + extraDiscountChance;
  if (engine::Random::Range(0, 100) < chance) {
    // A cost of 7 becomes 3.
    price /= 2;  // the remainder is dropped: a discounted gear of cost 1 is free
    discounted = true;
  }
  gear->SetCost(price);
  const engine::Vector3 at = GetTransform().Position();
  gear->RestingPosition = {at.x, at.y};
  gear->SetTrackingTransform(&GetTransform());
  gear->JumpToPosition();
  costText = std::to_string(price);
  CoinsChanged(BattleCoins());
  // Both handlers compare the gear with GearDisplay, so events from a gear the slot no longer
  // shows change nothing.
  failedSubscription = gear->OnFailedPurchased.Subscribe([this](GearController* failed) {
    if (failed == GearDisplay) ++failedPurchases;
  });
  selectionSubscription = gear->OnSelectionStatusChanged.Subscribe([this](GearController* held, bool isHeld) {
    if (held == GearDisplay) gearHeld = isHeld;
  });
  OnGearChanged.Invoke(this);
  RefreshSoldIcon(false);
}

void GearStoreSlot::RemoveGear(GearController* gear) {
  // A gear that is not the one on offer is ignored, so a late call cannot empty a slot that has
  // been refilled.
  if (gear != GearDisplay) return;
  gear->DisableAutoMotion = false;
  // A destroyed gear's transform is left alone; a live one is detached from its parent.
  if (!gear->Destroyed) gear->GetTransform().SetParent(nullptr, true);
  gear->SetTrackingTransform(nullptr);
  // Cleared before OnGearChanged is raised, so listeners already find the slot empty.
  GearDisplay = nullptr;
  costShown = false;
  powerShown = false;
  failedSubscription.Reset();
  selectionSubscription.Reset();
  purchaseRootShown = false;
  freeRootShown = false;
  rvSoldIconShown = false;
  OnGearChanged.Invoke(this);
  diamondPriceShown = false;
  isRVGear = false;
}

// With no gear on offer `affordable` keeps its last value. Funds equal to the price are enough.
void GearStoreSlot::CoinsChanged(float coins) {
  if (!GearDisplay) return;
  // Under the diamond-sink test a rewarded gear is priced in diamonds.
  const double funds = diamondPriceShown ? BoardDiamonds::Balance() : coins;
  affordable = funds >= GearDisplay->CurrentCost;
}

// Outside the diamond-sink setting this only switches the icon. Under it, a rewarded offer gets
// the configured diamond price on both the label and the gear, and a call with false changes
// nothing.
void GearStoreSlot::RefreshSoldIcon(bool rewarded) {
  if (!DiamondSinks()) {
    rvSoldIconShown = rewarded;
    return;
  }
  if (!rewarded) return;
  const int32_t price = RemoteConfigOrDefaults<ABTesting_DiamondSinksAlternative>().PurchaseShopPrice;
  diamondPriceShown = true;
  costText = std::to_string(price);
  if (GearDisplay) {
    GearDisplay->CurrentCost = price;
    GearDisplay->IsRVGear = true;
  }
  CoinsChanged(BattleCoins());
}

void GearStoreSlot::SetRVStatus(bool rewarded) {
  RefreshSoldIcon(rewarded);
  // The diamond price set just above takes the place of the video offer, so the free root, the
  // video button and isRVGear are not touched.
  if (DiamondSinks()) return;
  freeRootShown = rewarded && GearDisplay;
  gearHeld = false;
  if (GearDisplay) GearDisplay->RewardedADButtonForPurchase = rewarded ? rewardedADButtonController : nullptr;
  isRVGear = rewarded;
  CheckPurchaseState();
}

// The purchase root needs a gear on offer that is not a rewarded one, and no gem status.
// SetRVStatus must set isRVGear before calling this.
void GearStoreSlot::CheckPurchaseState() { purchaseRootShown = !isRVGear && !gemStatus && GearDisplay; }

// Hides both roots but keeps the gear, its price and isRVGear, so CheckPurchaseState can show the
// purchase root again.
void GearStoreSlot::SetStatusToNull() {
  purchaseRootShown = false;
  freeRootShown = false;
  gearHeld = false;
}

void GearStoreSlot::SetPower(double power) { powerText = NumberExtension::Format(power, 2); }
