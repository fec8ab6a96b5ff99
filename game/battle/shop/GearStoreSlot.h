#pragma once
// One offer place of the in-battle shop: holds one offered gear, prices it
// (with a luck discount that halves the price), shows whether the battle
// coins cover it, and can be the rewarded slot whose gear is taken for a
// rewarded video. For the gear base it is a holder like a peg.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Text.h"
#include "game/battle/board/GearStoreSlotBase.h"

class IRewardedVideoButton;

class GearStoreSlot : public GearStoreSlotBase {
 public:
  // Raised whenever a gear enters or leaves the slot.
  engine::Event<GearStoreSlot*> OnGearChanged;

  // Template: the luck skill's value, a discount chance in percent; the
  // game mode may add its own chance.
  float luckSkillValue = 0;
  int32_t extraDiscountChance = 0;
  bool gemStatus = false;  // keeps the purchase root hidden
  float scaleMultiplier = 1.5f;
  // The slot's rewarded-video button (scene); buys the rewarded slot's gear.
  IRewardedVideoButton* rewardedADButtonController = nullptr;
  // Where the price is shown (template; none headless): dimmed while the
  // coins do not cover it.
  engine::Ref<engine::Text> costLabel;

  GearController* GearDisplay = nullptr;
  bool HadGear = false;

  // IGearHolder
  engine::GameObject& HolderObject() const override { return GetGameObject(); }
  float DefaultRotation() const override { return 0; }
  float ScaleMultiplier() const override { return scaleMultiplier; }
  bool CanBeUsedInSwaps() const override { return false; }
  void AddGear(GearController* gear) override;
  void RemoveGear(GearController* gear) override;

  // GearStoreSlotBase
  void SetRVStatus(bool rewarded) override;
  void SetStatusToNull() override;

  void SetPower(double power);
  void SetPowerActive(bool active) { powerShown = active; }
  void RefreshSoldIcon(bool rewarded);
  void CheckPurchaseState();
  // Shows whether `coins` covers the offered gear's price (a diamond price
  // is compared with the diamonds instead).
  void CoinsChanged(float coins);

  // What the slot shows.
  bool CostShown() const { return costShown; }
  bool Affordable() const { return affordable; }
  bool Discounted() const { return discounted; }
  bool PurchaseRootShown() const { return purchaseRootShown; }
  bool FreeRootShown() const { return freeRootShown; }
  bool RVSoldIconShown() const { return rvSoldIconShown; }
  bool IsRVGear() const { return isRVGear; }
  bool PowerShown() const { return powerShown; }
  bool DiamondPriceShown() const { return diamondPriceShown; }
  // The animator's "Gear Held", and how often "Failed Purchase" fired.
  bool GearHeld() const { return gearHeld; }
  int32_t FailedPurchases() const { return failedPurchases; }
  const std::string& CostText() const { return costText; }
  const std::string& PowerText() const { return powerText; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool costShown = false;
  bool affordable = false;
  bool discounted = false;
  bool purchaseRootShown = false;
  bool freeRootShown = false;
  bool rvSoldIconShown = false;
  bool isRVGear = false;
  bool powerShown = false;
  bool diamondPriceShown = false;
  bool gearHeld = false;
  int32_t failedPurchases = 0;
  std::string costText;
  std::string powerText;
  engine::Subscription coinsSubscription;
  engine::Subscription failedSubscription;
  engine::Subscription selectionSubscription;
};
