#pragma once
// The in-battle shop: before every fight the wave loop opens it; it offers
// gears in its slots (from the level's store collections or the player's
// loadout), may turn one slot into the rewarded best-gear slot or offer every
// gear at once for one rewarded video (collect-all), may drop a premium
// income gem gear onto the board, rerolls for coins (free while free rerolls
// last) and ends the shopping phase when the player presses Fight.
//
// Its draws use the engine's shared generator, as the shop's presentation
// side; a seeded run seeds that generator.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "game/battle/flow/Waves.h"
#include "game/meta/collection/GearSystemSO.h"
#include "game/battle/shop/ShopOfferRules.h"
#include "game/meta/collection/Gear.h"

class GearController;
class GearStoreSlot;
class ILoadoutGearSource;
class PlayerLoadoutService;

class PurchaseShopController : public engine::Behaviour, public IBattleShop {
 public:
  // The shop that is open now, or null.
  static PurchaseShopController* OpenShop;
  // Set by tutorials: the slot that becomes rewarded in the next offer; -1 for none.
  static int32_t ForcedPremiumIndex;
  static void OnLoad() { ForcedPremiumIndex = -1; }
  // Set by tutorials: the gear definitions offered free in the rewarded slots.
  static std::vector<const ScriptableGear*> ForcedRVGears;

  // Template.
  bool isPremiumShop = false;
  int32_t rerollCost = 10;
  int32_t freeRerollSkillValue = 0;  // the free-reroll skill's value: free rerolls per battle
  float uninteractableDuration = 0.5f;  // s before the shop takes input after its first activation
  std::string freeText = "l_free";   // the translated free label
  std::string premiumIncomeGear;     // definition id of the premium income gem gear
  bool hasRerollButton = true;
  std::vector<GearStoreSlot*> allSlots;
  const GearSystemSO* gearSystem = nullptr;
  PlayerLoadoutService* loadout = nullptr;  // the context's when null
  // Makes the board object of an offered gear, or null when it has no template.
  std::function<GearController*(const Gear&)> instantiateGear = InstantiateOffer;
  // From the board template its definition names; null (logged) without one.
  static GearController* InstantiateOffer(const Gear& gear);

  // The shop's controls, which a tutorial hides while it guides the board:
  // the fight button (Close), the reroll button (TryReroll) with the object
  // that shows it, and the scene's sell bin. Any may be absent.
  engine::Ref<engine::Button> Fight;
  engine::Ref<engine::Button> Reroll;
  engine::Ref<engine::GameObject> rerollButton;
  engine::Ref<engine::GameObject> SellCan;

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
  void EnableShop() { interactable = true; }
  // The collect-all buttons' completion (video watched or diamonds paid).
  void OnCollectAllFinished(bool success);

  int32_t CurrentRerollCost() const { return rerollPrice.cost; }
  const std::string& RerollLabel() const { return rerollPrice.label; }
  int32_t FreeRerolls() const { return freeRerolls; }
  const std::vector<std::optional<Gear>>& Offers() const { return deckList; }
  std::vector<GearController*> GetCurrentGearsInSlots() const;
  // What the shop shows.
  bool Interactable() const { return interactable; }
  bool CollectAllRewardedShown() const { return collectAllRewardedShown; }
  bool CollectAllDiamondsShown() const { return collectAllDiamondsShown; }
  bool RerollButtonShown() const { return rerollShown; }
  bool RerollAffordable() const { return rerollAffordable; }
  // The reroll and fight buttons' root; a tutorial hides it while it guides.
  void SetButtonRootStatus(bool shown) { buttonRootShown = shown; }
  bool ButtonRootShown() const { return buttonRootShown; }

 protected:
  // A shop that goes while open (a scene reload) leaves no open shop behind.
  void OnDestroy() override;

 private:
  void Wire();
  void Initialize();
  void GetGears();
  // The level's own offer for shop level `s`, when it has one that applies.
  std::optional<std::vector<Gear>> GetStoreCollection(int32_t s) const;
  void GenerateGears(bool allowCollectAll);
  int32_t GetIndexForGetBestGear();
  std::optional<Gear> ABRVGetGearForRv() const;
  bool GetIsCollectAllGears();
  void SetupGearToSpawnWithCollectAll();
  void SpawnGears(int32_t rewardedIndex);
  void CheckForSpecialCoinGear();
  void GearChanged();
  void CoinsChanged(float coins);
  void TryDiscardSlot(GearStoreSlot& slot);
  void HideCollectAll();
  ShopOfferRules::BattleSnapshot Snapshot() const;
  int32_t AffordableOffers() const;
  const ILoadoutGearSource* Source() const;
  std::optional<Gear> AsGear(const ScriptableGear* definition) const;
  std::optional<Gear> RandomGearOf(const std::vector<const ScriptableGear*>& definitions) const;

  std::vector<std::optional<Gear>> deckList;
  std::function<void()> startFightCallback;
  ShopOfferRules::RerollPrice rerollPrice;
  int32_t freeRerolls = 0;
  int32_t levelOffset = 0;
  bool hasInitialized = false;
  bool wired = false;
  bool interactable = true;
  bool buttonRootShown = true;
  bool collectAllRewardedShown = false;
  bool collectAllDiamondsShown = false;
  bool rerollShown = true;
  bool rerollAffordable = false;
  std::vector<engine::Subscription> slotSubscriptions;
  engine::Subscription coinsSubscription;
  engine::Subscription fightClicked, rerollClicked;
};
