#include "game/battle/shop/PurchaseShopController.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "game/app/context/BaseGameContext.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/utilities/UsefulExtensions.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

PurchaseShopController* PurchaseShopController::OpenShop = nullptr;
int32_t PurchaseShopController::ForcedPremiumIndex = -1;

namespace {

int32_t Coins() {
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  return stats ? stats->Coins() : 0;
}

}  // namespace

void PurchaseShopController::Initialize() {
  if (hasInitialized) return;
  hasInitialized = true;
  if (!isPremiumShop) freeRerolls = freeRerollSkillValue;
}

ShopOfferRules::BattleSnapshot PurchaseShopController::Snapshot() const {
  ShopOfferRules::BattleSnapshot battle;
  CairnManager* cairn = CairnManager::Instance();
  if (const GameParams* params = cairn ? cairn->GetData<GameParams>() : nullptr)
    battle.level = params->AnalyticsTracking;
  if (GameProgressManager* progress = GameProgressManager::Instance()) battle.fightIndex = progress->FightIndex;
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) {
    battle.damageLastTurn = static_cast<float>(stats->DamageLastTurn());
    battle.health = static_cast<float>(stats->CurrentHealth());
    battle.maxHealth = static_cast<float>(stats->MaxHealth());
  }
  return battle;
}

void PurchaseShopController::Open(std::function<void()> startFight) {
  OpenShop = this;
  startFightCallback = std::move(startFight);
  GetGameObject().SetActive(true);
  GetGears();
  GenerateGears();
}

void PurchaseShopController::GetGears() {
  Initialize();
  if (!isPremiumShop) rerollPrice = ShopOfferRules::PriceOfReroll(freeRerolls, rerollCost, freeText);
  GameProgressManager* progress = GameProgressManager::Instance();
  const int32_t fightIndex = progress ? progress->FightIndex : 0;
  const int32_t s = fightIndex + levelOffset;
  int32_t tier = s / 3;
  if (isPremiumShop) {
    tier = 0;
    if (progress) {
      const auto seen = std::min<size_t>(static_cast<size_t>(std::max(fightIndex, 0)), progress->AllFights.size());
      for (size_t i = 0; i < seen; ++i) tier += progress->AllFights[i] && progress->AllFights[i]->HasStructure();
    }
  }
  deckList.clear();
  PlayerLoadoutService* service = loadout ? loadout : PlayerLoadoutServiceExtensions::GetPlayerLoadoutService();
  if (!service) return;
  std::vector<Gear> boardGears;  // the collection keys board gears by definition; none are known here yet
  for (auto& entry : service->ABGachaGenerateGears(s, tier, isPremiumShop, boardGears))
    if (entry) deckList.push_back(std::move(entry));
  UsefulExtensions::Shuffle(deckList);
}

void PurchaseShopController::GenerateGears() { SpawnGears(GetIndexForGetBestGear()); }

int32_t PurchaseShopController::GetIndexForGetBestGear() {
  if (ForcedPremiumIndex != -1) {
    const int32_t forced = ForcedPremiumIndex;
    ForcedPremiumIndex = -1;
    return forced;
  }
  const ShopOfferRules::BattleSnapshot battle = Snapshot();
  const int32_t coins = Coins();
  const auto affordable = static_cast<int32_t>(
      std::count_if(deckList.begin(), deckList.end(), [&](const auto& gear) { return gear && coins >= gear->Cost; }));
  ABTestingGetBestGearRVConfig& config = RemoteConfigOrDefaults<ABTestingGetBestGearRVConfig>();
  if (!ShopOfferRules::ShouldSpawnPremiumGear(config, battle, engine::Random::Range(0.0f, 100.0f), isPremiumShop,
                                              affordable))
    return -1;
  config.UpdateLastShownPremiumGear(battle.fightIndex);
  return ShopOfferRules::RewardedIndex(deckList, coreDefinitions,
                                       [](int32_t count) { return engine::Random::Range(0, count); });
}

void PurchaseShopController::SpawnGears(int32_t rewardedIndex) {
  for (size_t i = 0; i < allSlots.size(); ++i) {
    GearStoreSlot& slot = *allSlots[i];
    slot.HadGear = false;
    slot.SetPowerActive(false);
    if (i >= deckList.size() || !deckList[i] || slot.GearDisplay || !instantiateGear) continue;
    GearController* gear = instantiateGear(*deckList[i]);
    if (!gear) continue;
    slot.HadGear = true;
    gear->SetPower(deckList[i]->Power);
    slot.SetPower(deckList[i]->Power);
    gear->SetCurrentGearHolder(&slot);
    gear->JumpToPosition();
    slot.SetRVStatus(static_cast<int32_t>(i) == rewardedIndex);
  }
}

void PurchaseShopController::TryReroll() {
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  if (stats ? stats->TrySpendCoins(rerollPrice.cost) : rerollPrice.cost == 0) ForceReroll();
}

void PurchaseShopController::ForceReroll() {
  if (auto* notifications = BaseGameContext::Get<NotificationService>())
    notifications->Notify(NotificationGameplay::ShopReRolled, NotificationEventData{});
  for (GearStoreSlot* slot : allSlots) TryDiscardSlot(*slot);
  if (freeRerolls > 0) --freeRerolls;
  if (MergeIncrement) {
    MergeIncrement = false;
    ++levelOffset;
    GetGears();
    SpawnGears(-1);
    return;
  }
  GetGears();
  if (RemoteConfigOrDefaults<ABTestingGetBestGearRVConfig>().EnableNewSystem)
    GenerateGears();
  else
    SpawnGears(-1);
}

void PurchaseShopController::CollectNextLevelGears() {
  ++levelOffset;
  GetGears();
}

void PurchaseShopController::TryDiscardSlot(GearStoreSlot& slot) {
  GearController* gear = slot.GearDisplay;
  if (!gear) return;
  gear->SetCurrentGearHolder(nullptr);
  GearGridController* board = GearGridController::Instance();
  // A free offer is the player's already: it goes onto the board, or is
  // sold when no peg takes it, never lost.
  if (gear->CurrentCost > 0 || !board || !board->TryPlaceGearRandomly(gear, true)) {
    if (gear->CurrentCost <= 0)
      if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->IncrementCoins(gear->SellValue());
    gear->Destroyed = true;
    engine::Object::Destroy(&gear->GetGameObject());
  }
}

void PurchaseShopController::Close(bool skipWarning) {
  GearGridController* board = GearGridController::Instance();
  if (skipWarning || (board && board->HasProduction()))
    StartFight();
  else
    OnNoProductionWarning.Invoke();
}

void PurchaseShopController::StartFight() {
  OpenShop = nullptr;
  for (GearStoreSlot* slot : allSlots) TryDiscardSlot(*slot);
  GetGameObject().SetActive(false);
  if (auto callback = std::move(startFightCallback)) callback();
}

std::vector<GearController*> PurchaseShopController::GetCurrentGearsInSlots() const {
  std::vector<GearController*> gears;
  for (const GearStoreSlot* slot : allSlots) gears.push_back(slot->GearDisplay);
  return gears;
}
