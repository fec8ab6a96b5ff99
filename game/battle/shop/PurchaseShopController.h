#pragma once
// The in-battle shop: before every fight the wave loop opens it; it offers
// gears in its slots (from the player's loadout), may mark one slot as the
// rewarded best-gear slot, rerolls for coins (free while free rerolls last)
// and ends the shopping phase when the player presses Fight.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/flow/Waves.h"
#include "game/battle/shop/ShopOfferRules.h"
#include "game/meta/collection/Gear.h"

class GearController;
class GearStoreSlot;
class PlayerLoadoutService;

class PurchaseShopController : public engine::Behaviour, public IBattleShop {
 public:
  // The shop that is open now, or null.
  static PurchaseShopController* OpenShop;
  // Set by tutorials: the slot that becomes rewarded in the next offer; -1 for none.
  static int32_t ForcedPremiumIndex;
  static void OnLoad() { ForcedPremiumIndex = -1; }

  // Template.
  bool isPremiumShop = false;
  int32_t rerollCost = 10;
  int32_t freeRerollSkillValue = 0;  // the free-reroll skill's value: free rerolls per battle
  std::string freeText = "l_free";   // the translated free label
  std::vector<GearStoreSlot*> allSlots;
  std::vector<const ScriptableGear*> coreDefinitions;
  PlayerLoadoutService* loadout = nullptr;  // the context's when null
  // Makes the board object of an offered gear, or null when it has no template.
  std::function<GearController*(const Gear&)> instantiateGear;

  // Set by a tutorial: the next reroll advances the offer by one fight.
  bool MergeIncrement = false;
  // Raised when Fight is pressed with no production on the board; the
  // warning's Continue calls `StartFight`, Back leaves the shop open.
  engine::Event<> OnNoProductionWarning;

  // IBattleShop
  void Open(std::function<void()> startFight) override;
  void Close(bool skipWarning) override;

  void StartFight();
  void TryReroll();
  void ForceReroll();
  void CollectNextLevelGears();

  int32_t CurrentRerollCost() const { return rerollPrice.cost; }
  const std::string& RerollLabel() const { return rerollPrice.label; }
  int32_t FreeRerolls() const { return freeRerolls; }
  const std::vector<std::optional<Gear>>& Offers() const { return deckList; }
  std::vector<GearController*> GetCurrentGearsInSlots() const;

 private:
  void Initialize();
  void GetGears();
  void GenerateGears();
  int32_t GetIndexForGetBestGear();
  void SpawnGears(int32_t rewardedIndex);
  void TryDiscardSlot(GearStoreSlot& slot);
  ShopOfferRules::BattleSnapshot Snapshot() const;

  std::vector<std::optional<Gear>> deckList;
  std::function<void()> startFightCallback;
  ShopOfferRules::RerollPrice rerollPrice;
  int32_t freeRerolls = 0;
  int32_t levelOffset = 0;
  bool hasInitialized = false;
};
