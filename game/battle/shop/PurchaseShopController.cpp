/*
 * Runs the in-battle shop from its opening to the start of the fight. `Open` wires the buttons,
 * `GetGears` draws the offers into `deckList`, and `GenerateGears` may turn them into a rewarded
 * or collect-all deal before `SpawnGears` puts them into the slots. A reroll discards the slots
 * and repeats the draw; `StartFight` discards them, hides the shop and runs the callback given to
 * `Open`. `deckList` and `allSlots` are linked only by position, so changes to `deckList` must
 * come before `SpawnGears`.
 */
#include "game/battle/shop/PurchaseShopController.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "game/kernel/BaseGameContext.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/utilities/UsefulExtensions.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/core/ads/IAdPlacements.h"
#include "game/core/ads/FullScreenInterstitialRules.h"

// Set by `Open` and cleared when the fight starts or the shop is destroyed, so null means no shop
// is open.
PurchaseShopController* PurchaseShopController::OpenShop = nullptr;
// -1 means nothing is forced. Another value is used for one draw by `GetIndexForGetBestGear`,
// which then puts -1 back.
int32_t PurchaseShopController::ForcedPremiumIndex = -1;
std::vector<const ScriptableGear*> PurchaseShopController::ForcedRVGears;

namespace {

// An engine reset destroys the shop without its destroy hook, and starts the
// tutorials' requests afresh.
const bool resetHooked = [] {
  engine::AddResetHook([] {
    PurchaseShopController::OpenShop = nullptr;
    PurchaseShopController::OnLoad();
    PurchaseShopController::ForcedRVGears.clear();
  });
  return true;
}();

int32_t Coins() {
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  return stats ? stats->Coins() : 0;
}

double MaximumGearPower() {
  GameProgressManager* progress = GameProgressManager::Instance();
  return progress ? progress->MaximumGearPower() : 0;
}

bool DiamondSinks() { return RemoteConfigOrDefaults<ABTesting_DiamondSinksAlternative>().Enable; }

// Returns a pointer into the list, or null when it is empty, so the list must outlive the result
// and stay unchanged while it is used. The index relies on `Range` leaving out its upper bound.
template <class T>
const T* RandomElement(const std::vector<T>& list) {
  return list.empty() ? nullptr : &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
}

}  // namespace

// An unknown id, an empty path and a missing prefab all end in the same logged error and a null
// result, which leaves the caller without a gear for that offer.
GearController* PurchaseShopController::InstantiateOffer(const Gear& gear) {
  const std::string id = gear.GearSettings ? gear.GearSettings->ID : std::string();
  const std::string path = BoardTemplates::TemplateOf(id);
  const engine::Prefab* prefab = path.empty() ? nullptr : engine::Templates::Find(path);
  GearController* made = prefab ? engine::Instantiate<GearController>(*prefab) : nullptr;
  if (!made) {
    engine::Log::Error("The shop cannot offer gear " + id + ": it has no board template");
    return nullptr;
  }
  made->RarityOrder = gear.RarityOrder();
  return made;
}

void PurchaseShopController::Wire() {
  // `Open` calls this each time; without the guard a second opening would subscribe again and a
  // single click would reroll twice.
  if (wired) return;
  wired = true;
  HideCollectAll();
  for (GearStoreSlot* slot : allSlots)
    slotSubscriptions.push_back(slot->OnGearChanged.Subscribe([this](GearStoreSlot*) { GearChanged(); }));
  if (Fight) fightClicked = Fight->onClick.Subscribe([this] { Close(false); });
  if (Reroll) rerollClicked = Reroll->onClick.Subscribe([this] { TryReroll(); });
  Initialize();
  if (!isPremiumShop)
    if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance())
      coinsSubscription = stats->OnCoinsChanged.Subscribe([this](float coins) { CoinsChanged(coins); });
  interactable = false;
  // The delayed call can outlast the shop, so it holds a reference it can test instead of using
  // `this` directly.
  engine::Ref<PurchaseShopController> self = this;
  engine::Tweens::DelayedCall(uninteractableDuration, [self] {
    if (self) self->EnableShop();
  }, false).SetLink(&GetGameObject());
}

void PurchaseShopController::Initialize() {
  // Reached from both `Wire` and `GetGears`, because offers can be drawn before the shop is
  // opened. The flag keeps later draws from giving back free rerolls already spent.
  if (hasInitialized) return;
  hasInitialized = true;
  if (!isPremiumShop) freeRerolls = freeRerollSkillValue;
}

// Values whose manager or record is absent keep the defaults of `BattleSnapshot`.
ShopOfferRules::BattleSnapshot PurchaseShopController::Snapshot() const {
  ShopOfferRules::BattleSnapshot battle;
  if (const GameParams* params = CairnManager::Find<GameParams>()) battle.level = params->AnalyticsTracking;
  if (GameProgressManager* progress = GameProgressManager::Instance()) battle.fightIndex = progress->FightIndex;
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) {
    battle.damageLastTurn = static_cast<float>(stats->DamageLastTurn());
    battle.health = static_cast<float>(stats->CurrentHealth());
    battle.maxHealth = static_cast<float>(stats->MaxHealth());
  }
  return battle;
}

// Counts the offers in `deckList`, not the gears in the slots, so the result is meaningful only
// after `GetGears`. Empty entries are not counted.
int32_t PurchaseShopController::AffordableOffers() const {
  const int32_t coins = Coins();
  return static_cast<int32_t>(
      std::count_if(deckList.begin(), deckList.end(), [&](const auto& gear) { return gear && coins >= gear->Cost(); }));
}

const ILoadoutGearSource* PurchaseShopController::Source() const {
  // A service set on the shop takes precedence over the one in the context.
  const PlayerLoadoutService* service = loadout ? loadout : PlayerLoadoutServiceExtensions::GetPlayerLoadoutService();
  return service ? service->GearSource() : nullptr;
}

std::optional<Gear> PurchaseShopController::AsGear(const ScriptableGear* definition) const {
  const ILoadoutGearSource* source = Source();
  if (!definition || !source) return std::nullopt;
  return source->GearOfItem(static_cast<int32_t>(definition->Id));
}

std::optional<Gear> PurchaseShopController::RandomGearOf(const std::vector<const ScriptableGear*>& definitions) const {
  // The list holds pointers, so this is a pointer to a pointer; null here means the list is empty.
  const ScriptableGear* const* picked = RandomElement(definitions);
  return picked ? AsGear(*picked) : std::nullopt;
}

void PurchaseShopController::Open(std::function<void()> startFight) {
  OpenShop = this;
  startFightCallback = std::move(startFight);
  GetGameObject().SetActive(true);
  // Wiring comes before the slots are filled so that their change events are already heard. The
  // coin gear check comes after both draws because it counts the affordable offers in `deckList`.
  Wire();
  GetGears();
  GenerateGears(true);
  CheckForSpecialCoinGear();
  // Once the slots are filled; a failing request is logged and the shop stays usable.
  engine::Forget(AdPlacements::ShowInterstitialAsync(FullScreenInterstitialConstants::TRIGGER_PRE_STORE, nullptr, true));
}

void PurchaseShopController::GetGears() {
  Initialize();
  // The price has to be set before `CoinsChanged` below compares the coins with it.
  if (!isPremiumShop) rerollPrice = ShopOfferRules::PriceOfReroll(freeRerolls, rerollCost, freeText);
  GameProgressManager* progress = GameProgressManager::Instance();
  const int32_t fightIndex = progress ? progress->FightIndex : 0;
  // `levelOffset` moves the shop ahead of the fight: at fight index 5 an offset of 0 gives s = 5
  // and tier 1, while an offset of 1 gives s = 6 and tier 2.
  const int32_t s = fightIndex + levelOffset;
  int32_t tier = s / 3;
  if (isPremiumShop) {
    tier = 0;
    if (progress) {
      // The premium tier is the number of fights before the current one that have a structure. At
      // fight index 4 entries 0 to 3 are looked at; the clamps keep a negative index or one past
      // the list within bounds.
      const auto seen = std::min<size_t>(static_cast<size_t>(std::max(fightIndex, 0)), progress->AllFights.size());
      for (size_t i = 0; i < seen; ++i) tier += progress->AllFights[i] && progress->AllFights[i]->HasStructure();
    }
  }
  CoinsChanged(static_cast<float>(Coins()));
  // Cleared before any return below, so a missing service leaves no offers rather than those of
  // the previous draw.
  deckList.clear();
  if (std::optional<std::vector<Gear>> collection = GetStoreCollection(s)) {
    deckList.assign(collection->begin(), collection->end());
    UsefulExtensions::Shuffle(deckList);
    return;
  }
  PlayerLoadoutService* service = loadout ? loadout : PlayerLoadoutServiceExtensions::GetPlayerLoadoutService();
  if (!service) return;
  // Board gears are translated into catalogue gears because the loadout weighs production gears by
  // comparing definitions. A gear the source does not know is left out of the weighing.
  std::vector<Gear> boardGears;
  if (GearGridController* board = GearGridController::Instance()) {
    std::vector<GearController*> onBoard;
    board->GetAllGearsOnBoard(onBoard);
    const ILoadoutGearSource* source = service->GearSource();
    for (const GearController* gear : onBoard)
      if (std::optional<Gear> known = source ? source->GearOfItem(static_cast<int32_t>(gear->gearName)) : std::nullopt)
        boardGears.push_back(std::move(*known));
  }
  // Empty entries are dropped here, so `deckList` can be shorter than the three places of the
  // offer.
  for (auto& entry : service->ABGachaGenerateGears(s, tier, isPremiumShop, boardGears))
    if (entry) deckList.push_back(std::move(entry));
  UsefulExtensions::Shuffle(deckList);
}

// An empty optional means the level prescribes nothing and the loadout draws instead. A present
// but empty list is different: it is used as it is and the shop offers nothing.
std::optional<std::vector<Gear>> PurchaseShopController::GetStoreCollection(int32_t s) const {
  GameProgressManager* progress = GameProgressManager::Instance();
  const ScriptableLevel* level = progress ? progress->LevelOn : nullptr;
  const ILoadoutGearSource* source = Source();
  if (!level || !source || !level->DoUseCustomGears || s < 0 ||
      s >= static_cast<int32_t>(level->allGearStoreCollections.size()))
    return std::nullopt;
  if (level->addOnlyIfGearsAvailableInDeck && !level->gearsToCheckInDeck.empty()) {
    // Past the end of the checks the last one is reused: with two checks, s = 5 reads index 1. One
    // id missing from the deck is enough to turn the whole collection down.
    const auto& check = level->gearsToCheckInDeck[std::min<size_t>(s, level->gearsToCheckInDeck.size() - 1)];
    const std::vector<Gear> deck = source->DeckGears();
    for (ItemNames id : check.AllItems)
      if (std::none_of(deck.begin(), deck.end(), [&](const Gear& gear) { return gear.GearSettings && gear.GearSettings->Id == id; }))
        return std::nullopt;
  }
  std::vector<Gear> gears;
  for (ItemNames id : level->allGearStoreCollections[static_cast<size_t>(s)].AllItems)
    if (std::optional<Gear> gear = source->GearOfItem(static_cast<int32_t>(id))) gears.push_back(std::move(*gear));
  return gears;
}

void PurchaseShopController::GenerateGears(bool allowCollectAll) {
  // Runs first because it may replace an entry of `deckList`, and because a rewarded slot rules
  // out the collect-all deal.
  const int32_t rewarded = GetIndexForGetBestGear();
  HideCollectAll();
  GearGridController* board = GearGridController::Instance();
  // `GetIsCollectAllGears` rolls and records, so it must stay behind the first two tests: a reroll
  // or a shop with a rewarded slot must not use up a roll. The deal also needs three free places
  // on the board.
  if (allowCollectAll && rewarded == -1 && GetIsCollectAllGears() && board && board->GetFreeSpaceCount() >= 3) {
    SetupGearToSpawnWithCollectAll();
    SpawnGears(-1);
    // The flags are set after `SpawnGears`, so `GearChanged` ignores the changes made while the
    // slots are being filled. The reroll button stays hidden until the deal is taken or every slot
    // is empty.
    if (DiamondSinks())
      collectAllDiamondsShown = true;
    else
      collectAllRewardedShown = true;
    rerollShown = false;
    return;
  }
  SpawnGears(rewarded);
  rerollShown = hasRerollButton;
}

int32_t PurchaseShopController::GetIndexForGetBestGear() {
  // A forced index skips the roll and its record, and the slot keeps the offer it already has.
  if (ForcedPremiumIndex != -1) {
    const int32_t forced = ForcedPremiumIndex;
    ForcedPremiumIndex = -1;
    return forced;
  }
  const ShopOfferRules::BattleSnapshot battle = Snapshot();
  // Held by reference and not const, because the fight index of the last showing is written back
  // into the configuration object.
  ABTestingGetBestGearRVConfig& config = RemoteConfigOrDefaults<ABTestingGetBestGearRVConfig>();
  if (!ShopOfferRules::ShouldSpawnPremiumGear(config, battle, engine::Random::Range(0.0f, 100.0f), isPremiumShop,
                                              AffordableOffers()))
    return -1;
  config.UpdateLastShownPremiumGear(battle.fightIndex);
  // Serves as the empty list when no gear lists are set, and is static so that the reference
  // passed on stays valid.
  static const std::vector<const ScriptableGear*> none;
  const int32_t index = ShopOfferRules::RewardedIndex(deckList, gearSystem ? gearSystem->CoreGear : none,
                                                      [](int32_t count) { return engine::Random::Range(0, count); });
  if (index < 0) return index;
  std::optional<Gear> best =
      config.EnableNewSystem ? ABRVGetGearForRv() : RandomGearOf(gearSystem ? gearSystem->RvCoreGear : none);
  // With nothing to offer as the best gear the slot keeps its offer, rewarded.
  if (best) {
    // `SpawnGears` later passes this power on to both the gear and its slot.
    best->Power = MaximumGearPower();
    deckList[static_cast<size_t>(index)] = std::move(best);
  }
  return index;
}

std::optional<Gear> PurchaseShopController::ABRVGetGearForRv() const {
  if (!gearSystem) return std::nullopt;
  const ABTestingGetBestGearRVConfig& config = RemoteConfigOrDefaults<ABTestingGetBestGearRVConfig>();
  // One roll decides between a core gear and the rarity draw below. That draw considers only gears
  // the player does not have in the deck, and if none has the drawn rarity the result is empty and
  // the caller keeps the slot's offer.
  if (engine::ChanceHolds(engine::Random::Value(), config.CoreGearRate)) return RandomGearOf(gearSystem->RvCoreGear);
  const int32_t rarity = ShopOfferRules::RarityForDraw(config.RatesByGearRarity, engine::Random::Value());
  const ILoadoutGearSource* source = Source();
  const std::vector<Gear> deck = source ? source->DeckGears() : std::vector<Gear>{};
  std::vector<Gear> candidates;
  for (const ScriptableGear* definition : gearSystem->GearSettings) {
    if (!definition || !definition->HasGearTemplate) continue;
    const bool inDeck = std::any_of(deck.begin(), deck.end(), [&](const Gear& gear) {
      return gear.GearSettings && gear.GearSettings->Id == definition->Id;
    });
    std::optional<Gear> gear = inDeck ? std::nullopt : AsGear(definition);
    if (gear && gear->RarityOrder() == rarity) candidates.push_back(std::move(*gear));
  }
  const Gear* picked = RandomElement(candidates);
  // `picked` points into the local list, so the gear is copied out before the list goes away.
  return picked ? std::optional<Gear>(*picked) : std::nullopt;
}

// More than a question: a successful roll is recorded under the current fight index, and another
// call rolls again.
bool PurchaseShopController::GetIsCollectAllGears() {
  ABTestingGetAllGearsRVConfig& config = RemoteConfigOrDefaults<ABTestingGetAllGearsRVConfig>();
  const ShopOfferRules::BattleSnapshot battle = Snapshot();
  if (!ShopOfferRules::RollRewardedOffer(config, battle, engine::Random::Range(0.0f, 100.0f))) return false;
  config.UpdateLastCollectAll(battle.fightIndex);
  return true;
}

void PurchaseShopController::SetupGearToSpawnWithCollectAll() {
  // Only replaces entries of `deckList` and never adds any, so an empty list stays empty.
  if (!gearSystem || deckList.empty()) return;
  const ABTestingGetAllGearsRVConfig& config = RemoteConfigOrDefaults<ABTestingGetAllGearsRVConfig>();
  // A pick from an empty list leaves the offer at that position as it was.
  auto put = [&](size_t index, std::optional<Gear> gear) {
    if (gear && index < deckList.size()) deckList[index] = std::move(gear);
  };
  auto production = [&] {
    return RandomGearOf(engine::ChanceHolds(engine::Random::Value(), config.NormalToMultiplierGearPercentage)
                            ? gearSystem->CollectAllNormalProductionGear
                            : gearSystem->CollectAllMultiplierProductionGear);
  };
  const float p = engine::Random::Value();
  put(0, production());
  size_t next = 1;
  // The second place becomes a production gear only if this roll holds; otherwise `next` stays at
  // 1 and the loop below fills that place too.
  if (engine::ChanceHolds(p, config.ProductionToNonProductionGearPercentage)) put(next++, production());
  const ILoadoutGearSource* source = Source();
  std::vector<Gear> priciest = source ? source->DeckGears() : std::vector<Gear>{};
  std::stable_sort(priciest.begin(), priciest.end(), [](const Gear& a, const Gear& b) { return a.Cost() > b.Cost(); });
  // Leaves the four most expensive deck gears. With costs 9, 7, 7, 5 and 3, the gear of cost 3
  // cannot be drawn.
  if (priciest.size() > 4) priciest.erase(priciest.begin() + 4, priciest.end());
  for (; next < deckList.size(); ++next) {
    if (engine::ChanceHolds(engine::Random::Value(), config.CoreToDeckGearPercentage)) {
      std::optional<Gear> core = RandomGearOf(gearSystem->CollectAllCoreGear);
      // Core gears are raised to the maximum gear power, while the deck gears below keep their
      // own.
      if (core) core->Power = MaximumGearPower();
      put(next, std::move(core));
    } else if (const Gear* deckGear = RandomElement(priciest)) {
      put(next, *deckGear);
    }
  }
}

void PurchaseShopController::SpawnGears(int32_t rewardedIndex) {
  const ILoadoutGearSource* source = Source();
  const std::vector<Gear> owned = source ? source->DeckGears() : std::vector<Gear>{};
  IGameplayImplementation* mode = GameplayModes::Current();
  const int32_t extraDiscountChance = mode ? mode->ComputeExtraDiscountChance() : 0;
  for (size_t i = 0; i < allSlots.size(); ++i) {
    GearStoreSlot& slot = *allSlots[i];
    slot.extraDiscountChance = extraDiscountChance;
    // A pointer rather than a copy, so that the comparison below can leave out this very entry by
    // its address. Slots beyond the end of `deckList` get none.
    const std::optional<Gear>* offer = i < deckList.size() && deckList[i] ? &deckList[i] : nullptr;
    // The power is shown only to tell apart two offers of one of the player's own gears.
    const bool showPower = offer && (*offer)->Power > 0 &&
                           std::find(owned.begin(), owned.end(), **offer) != owned.end() &&
                           std::any_of(deckList.begin(), deckList.end(), [&](const std::optional<Gear>& other) {
                             return &other != offer && other && other->GearSettings == (*offer)->GearSettings;
                           });
    // Ends up true only for slots that this call fills.
    slot.HadGear = false;
    slot.SetPowerActive(showPower);
    // An occupied slot keeps its gear, so old offers must be discarded before a new set is
    // spawned.
    if (!offer || slot.GearDisplay) {
      slot.SetPowerActive(false);
      continue;
    }
    GearController* gear = instantiateGear(**offer);
    if (!gear) continue;
    slot.HadGear = true;
    gear->SetPower((*offer)->Power);
    slot.SetPower((*offer)->Power);
    gear->SetCurrentGearHolder(&slot);
    gear->JumpToPosition();
    // A `rewardedIndex` of -1 matches no slot, so every offer spawned is a normal one.
    slot.SetRVStatus(static_cast<int32_t>(i) == rewardedIndex);
  }
}

void PurchaseShopController::CheckForSpecialCoinGear() {
  const ABTestingGemGears& config = RemoteConfigOrDefaults<ABTestingGemGears>();
  const ShopOfferRules::BattleSnapshot battle = Snapshot();
  GearData* data = CairnManager::Find<GearData>();
  if (!config.useGemGears || battle.level < config.gemGearStartingLevel || !data) return;
  // Counts down every opening and keeps falling below 0 until a drop resets it.
  const int32_t cooldown = data->FightCooldownForPremiumIncomeGear--;
  GearGridController* board = GearGridController::Instance();
  if (cooldown > 0 || !board || board->NumberOfCustomGearsSpawned() != 0) return;
  // The drop is meant for a player short of coins: having more than the threshold, or being able
  // to afford more offers than the limit further down, ends the check.
  if (Coins() > config.thresholdForPremiumIncomeGear) return;
  if (!engine::ChanceHolds(engine::Random::Range(0.0f, 1.0f), config.chanceOfPremiumGear)) return;
  if (AffordableOffers() > config.numberOfGearsThatWeCanAffordThreshold) return;
  data->FightCooldownForPremiumIncomeGear = config.fightsBetweenShowingPremiumIncomeGear;
  board->TrySpawnCustomGear(premiumIncomeGear);
}

void PurchaseShopController::CoinsChanged(float coins) {
  // Compares with the price from the last `GetGears`, so it has to run again whenever the coins or
  // that price change.
  if (!isPremiumShop) rerollAffordable = coins >= static_cast<float>(rerollPrice.cost);
}

void PurchaseShopController::HideCollectAll() {
  collectAllRewardedShown = false;
  collectAllDiamondsShown = false;
}

void PurchaseShopController::GearChanged() {
  // Slot changes matter only while a collect-all deal is showing. Once the last slot has been
  // emptied by hand there is nothing left to collect, and the reroll button comes back.
  if (!collectAllRewardedShown && !collectAllDiamondsShown) return;
  if (std::any_of(allSlots.begin(), allSlots.end(), [](const GearStoreSlot* slot) { return slot->GearDisplay; }))
    return;
  HideCollectAll();
  rerollShown = hasRerollButton;
}

void PurchaseShopController::OnCollectAllFinished(bool success) {
  // A failed payment or ad leaves the deal and its slots as they were.
  if (!success) return;
  // Hidden before the slots are emptied, so the `GearChanged` calls this causes return at once.
  HideCollectAll();
  rerollShown = hasRerollButton;
  GearGridController* board = GearGridController::Instance();
  for (GearStoreSlot* slot : allSlots) {
    GearController* gear = slot->GearDisplay;
    if (!gear) continue;
    slot->SetStatusToNull();
    // Made free before placement, so that a gear left in its slot takes the branch of
    // `TryDiscardSlot` that places or sells it instead of destroying it.
    gear->SetCost(0);
    gear->DisableAutoMotion = false;
    gear->DelayMotion = engine::Random::Range(0.0f, 0.25f);
    // A gear that finds no peg stays in its slot, free: the fight's start places or sells it.
    if (board) (void)board->TryPlaceGearRandomly(gear, true);
  }
}

void PurchaseShopController::TryReroll() {
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  // Without a stats manager there is nothing to pay from, so only a reroll priced 0 goes through.
  if (stats ? stats->TrySpendCoins(rerollPrice.cost) : rerollPrice.cost == 0) ForceReroll();
  CoinsChanged(static_cast<float>(Coins()));
}

void PurchaseShopController::ForceReroll() {
  if (auto* notifications = NotificationEventExtensions::GetNotificationService())
    notifications->Notify(NotificationGameplay::ShopReRolled, NotificationEventData{});
  // Must come before the new gears are spawned, since `SpawnGears` passes over occupied slots.
  for (GearStoreSlot* slot : allSlots) TryDiscardSlot(*slot);
  // Counted down before `GetGears`, which works out the price of the next reroll from what is
  // left.
  if (freeRerolls > 0) --freeRerolls;
  // A one-time request: it is cleared here, raises the level offset for this and later draws, and
  // leads to plain offers without a rewarded slot.
  if (MergeIncrement) {
    MergeIncrement = false;
    ++levelOffset;
    GetGears();
    SpawnGears(-1);
    return;
  }
  GetGears();
  // Rerolls never bring a collect-all deal, and only the new system lets them roll for a rewarded
  // best gear.
  if (RemoteConfigOrDefaults<ABTestingGetBestGearRVConfig>().EnableNewSystem)
    GenerateGears(false);
  else
    SpawnGears(-1);
}

void PurchaseShopController::CollectNextLevelGears() {
  ++levelOffset;
  // Only `deckList` is redrawn; gears already in the slots stay there.
  GetGears();
}

void PurchaseShopController::TryDiscardSlot(GearStoreSlot& slot) {
  GearController* gear = slot.GearDisplay;
  if (!gear) return;
  gear->DisableAutoMotion = false;
  gear->DelayMotion = engine::Random::Range(0.0f, 0.25f);
  GearGridController* board = GearGridController::Instance();
  // An offer that still has a price was not bought, so it is taken out of its holder and
  // destroyed.
  if (gear->CurrentCost > 0) {
    gear->SetCurrentGearHolder(nullptr);
    gear->Destroyed = true;
    engine::Object::Destroy(&gear->GetGameObject());
  } else if (!board || !board->TryPlaceGearRandomly(gear, true)) {
    // A free offer is the player's already: sold when no peg takes it, never lost.
    gear->SellThis();
  }
}

void PurchaseShopController::Close(bool skipWarning) {
  GearGridController* board = GearGridController::Instance();
  // Without production on the board, or without a board, the shop stays open and only the warning
  // is raised; `Close(true)` goes past it.
  if (skipWarning || (board && board->HasProduction()))
    StartFight();
  else
    OnNoProductionWarning.Invoke();
}

void PurchaseShopController::OnDestroy() {
  // Another shop may have opened in the meantime, and its entry must not be cleared.
  if (OpenShop == this) OpenShop = nullptr;
}

void PurchaseShopController::StartFight() {
  engine::Forget(AdPlacements::ShowInterstitialAsync(FullScreenInterstitialConstants::TRIGGER_POST_STORE, nullptr, true));
  OpenShop = nullptr;
  // Comes before the callback, so free gears have been placed or sold by the time the fight
  // begins.
  for (GearStoreSlot* slot : allSlots) TryDiscardSlot(*slot);
  GetGameObject().SetActive(false);
  // Moved into a local first, so an `Open` made from within the callback can store a new one
  // without overwriting the function that is running.
  if (auto callback = std::move(startFightCallback)) callback();
}

std::vector<GearController*> PurchaseShopController::GetCurrentGearsInSlots() const {
  std::vector<GearController*> gears;
  // Empty slots give null entries, which keeps each index in line with `allSlots`.
  for (const GearStoreSlot* slot : allSlots) gears.push_back(slot->GearDisplay);
  return gears;
}
