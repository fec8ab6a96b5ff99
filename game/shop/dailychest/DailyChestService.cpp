/*
 * Runs the daily-chest feature: slots that receive chests, a limited number of upgrade attempts
 * per chest, opening for rewards, and a periodic reset. The save record is the lasting state;
 * _chests mirrors it by slot index with built Chest objects and is rebuilt by LoadSave. Won chests
 * first go to the pending rewards, Claim moves them into free slots, and upgrading and opening
 * then work on the slot. Changes are saved before listeners and analytics hear of them. The item
 * service must be available before the first call of Settings, and InitializeAsync must load the
 * drop tables before chests are built.
 */
#include "game/shop/dailychest/DailyChestService.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/core/modes/IGameProgressManager.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/views/IFeatureViews.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/dailychest/IChestAnalytics.h"

namespace {

// The index a draw lands on, walking the chances in order in single precision.
// A draw takes an entry when it is at most its chance, else passes it less
// that chance (a chance of 0 never takes one, not even a draw of 0); chances
// summing below 1 leave the draw to the last entry with a chance at all, and
// none when there is none.
std::optional<size_t> DrawIndex(const std::vector<float>& rates, float v) {
  // Example: chances 0.5, 0.3, 0.2 and a draw of 0.6. The draw passes the first entry with about
  // 0.1 left, which is within 0.3, so index 1 is returned. Remembering the last positive entry
  // also catches a draw that rounding carries past the end.
  std::optional<size_t> lastPositive;
  for (size_t i = 0; i < rates.size(); ++i) {
    const float rate = rates[i];
    // Written as a negated comparison so that a NaN chance is skipped as well.
    if (!(rate > 0)) continue;
    if (v <= rate) return i;
    v -= rate;
    lastPositive = i;
  }
  return lastPositive;
}

}  // namespace

// The order of this list is the tier order. The upgrade to the next entry, the number of stars and
// the position in the drop-rate tables all depend on it. The settings keep pointers into the
// catalogue, which must outlive them.
DailyChestSO DailyChestSO::FromCatalogue(const ItemService& items) {
  DailyChestSO settings;
  for (ItemNames id : {ItemNames::ChestWood, ItemNames::ChestSteel, ItemNames::ChestBronze, ItemNames::ChestSilver,
                       ItemNames::ChestGold})
    settings.Chests.push_back(&items.Get<ChestSO>(id));
  settings.UpgradeCurrency = &items.Get<CurrencySO>(ItemNames::BossGem);
  return settings;
}

// Fills each source the caller left empty with a lookup of the live service. The lookups run at
// call time, so services may be registered after this object is built, and a lookup may give null.
DailyChestService::DailyChestService(Sources sources) : _sources(std::move(sources)) {
  if (!_sources.data) _sources.data = &CairnManager::LiveData;
  if (!_sources.config)
    _sources.config = []() -> const DailyChestConfig* {
      auto* remote = ContextLookup::Find<RemoteConfigService>();
      return remote ? &remote->GetRemoteConfiguration<DailyChestConfig>() : nullptr;
    };
  if (!_sources.items) _sources.items = [] { return ContextLookup::Find<ItemService>(); };
  if (!_sources.currencies) _sources.currencies = [] { return ContextLookup::Find<Items::CurrencyService>(); };
  if (!_sources.locks) _sources.locks = []() -> const IFeatureLocks* { return ContextLookup::Find<IFeatureLocks>(); };
  if (!_sources.timers) _sources.timers = [] { return ContextLookup::Find<TimerManager>(); };
  if (!_sources.now) _sources.now = Realtime::UtcNow;
  // The default draw captures this object, so it must stay at its address while the source is in
  // use. Without an item service the draw is 0.
  if (!_sources.draw)
    _sources.draw = [this] {
      ItemService* items = _sources.items();
      return items ? items->Reward().Random().Value() : 0.0f;
    };
  if (!_sources.hasEliteFight)
    _sources.hasEliteFight = [] {
      const IGameProgressManager* progress = IGameProgressManager::Find();
      return progress && progress->EliteFightHeadSprite().has_value();
    };
  if (!_sources.coinScales)
    _sources.coinScales = [] {
      return ContextLookup::Find<RemoteConfigService>() ? ChestCoinScales::FromRemoteConfig() : ChestCoinScales{};
    };
}

DailyChestService::~DailyChestService() = default;

// --- sources ---

DailyChestSave* DailyChestService::Record() const {
  // The result is null without a data manager, so callers check it before touching slots.
  DataManager* data = _sources.data();
  return data ? data->GetData<DailyChestSave>() : nullptr;
}

const DailyChestConfig& DailyChestService::Config() const {
  // The fallback is static because the method returns a reference, which must stay valid after the
  // call.
  static const DailyChestConfig defaults;
  const DailyChestConfig* config = _sources.config();
  return config ? *config : defaults;
}

const DailyChestSO& DailyChestService::Settings() const {
  // Built on the first call and then reused. This dereferences the item service, so one must exist
  // by then.
  if (!_settings) _settings = DailyChestSO::FromCatalogue(*_sources.items());
  return *_settings;
}

// The source's time is marked as UTC without being converted, so a source must already deliver
// UTC.
engine::DateTime DailyChestService::Now() const {
  return engine::DateTime::SpecifyKind(_sources.now(), engine::DateTimeKind::Utc);
}

engine::TimeSpan DailyChestService::Period() const {
  // A period under an hour would reset for ever: the default day instead.
  const int32_t hours = Config().SlotsRefreshTimerHours;
  return engine::TimeSpan::FromHours(hours >= 1 ? hours : 24);
}

// The upgrade-rate table has two uses: its length is the number of attempts each chest gets, and
// its entries are the chances by tier. Adding an entry therefore also adds an attempt.
int32_t DailyChestService::UpgradeAmount() const { return static_cast<int32_t>(Config().ChestsUpgradeRate.size()); }

// Asks for an immediate write after gems are spent or a chest is opened. A failure is logged and
// not returned, so callers carry on as if the change stands.
void DailyChestService::Commit() const {
  DataManager* data = _sources.data();
  if (data && !data->CommitNow())
    engine::Log::Error("A daily-chest change could not be committed; the regular save writes it.");
}

// --- life ---

engine::Task<> DailyChestService::InitializeAsync(IInitializeData*) {
  if (_initialized) co_return;
  const DailyChestConfig& config = Config();
  // A negative slot count from the configuration is treated as 0 before the cast, which would
  // otherwise turn it into a huge size.
  _chests.assign(static_cast<size_t>(std::max(config.SlotsMax, 0)), nullptr);
  // The drop tables must be loaded before LoadSave, because building a saved chest reads its
  // contents from them.
  _serializedDrops = CSVChestProvider::Load(config.ChestDropCSV.value_or(""));
  if (_sources.items()) {
    const DailyChestSO& settings = Settings();
    // The flags are written into the shared catalogue entries, so whoever uses the same gem or
    // chest definitions sees them too.
    const_cast<CurrencySO*>(settings.UpgradeCurrency)->Multiplayable = config.RewardGemRvDouble;
    for (const ChestSO* chest : settings.Chests) const_cast<ChestSO*>(chest)->Multiplayable = config.RewardChestRvDouble;
  }
  // With the feature still locked the save is left alone; Refresh loads it once the feature is
  // enabled.
  if (IsFeatureEnabled()) LoadSave();
  _initialized = true;
}

engine::Task<> DailyChestService::OnSceneUnloadedAsync(std::string) { co_return; }

// Drops the built chests but keeps the number of places; the save is untouched, and LoadSave
// builds the chests again. The forced values are cleared as well, with -1 for the rate because 0
// is a valid forced chance.
engine::Task<> DailyChestService::OnBeforeSceneLoadAsync(std::string) {
  std::fill(_chests.begin(), _chests.end(), nullptr);
  _forcedChest = ItemNames::UNDEFINED;
  _forcedGemAmount = 0;
  _forcedUpgradeRate = -1;
  co_return;
}

// --- feature state ---

bool DailyChestService::IsFeatureEnabled() const {
  // The configuration's switch overrules everything. After that an open feature lock is enough,
  // and without one the player's progress decides.
  const DailyChestConfig& config = Config();
  if (!config.Enable) return false;
  const IFeatureLocks* locks = _sources.locks();
  if (locks && locks->IsUnlocked(FEATURE_LOCK_ID)) return true;
  DataManager* data = _sources.data();
  const GameParams* params = data ? data->GetData<GameParams>() : nullptr;
  const GameVariables* variables = data ? data->GetData<GameVariables>() : nullptr;
  if (!params || !variables) return false;
  // Saved chapter and level count from 0, the configuration from 1. With an unlock at chapter 2,
  // level 3, saved values 1 and 2 just reach it, and any level of chapter 3 passes too.
  const int32_t chapter = params->SceneOn + 1, level = variables->Level + 1;
  return chapter > config.UnlockChapter || (chapter == config.UnlockChapter && level >= config.UnlockLevel);
}

bool DailyChestService::IsFeatureEnabledNextLevel() const {
  const DailyChestConfig& config = Config();
  if (!config.Enable) return false;
  if (IsFeatureEnabled()) return true;
  DataManager* data = _sources.data();
  const GameParams* params = data ? data->GetData<GameParams>() : nullptr;
  const GameVariables* variables = data ? data->GetData<GameVariables>() : nullptr;
  if (!params || !variables) return false;
  const int32_t chapter = params->SceneOn + 1, level = variables->Level + 1;
  // True one level ahead of the unlock: with the unlock at level 3, a player on level 2 passes.
  // RegisterChestInPendingReward uses this so a chest can already be won on the level that leads
  // to the unlock.
  return chapter == config.UnlockChapter && level + 1 >= config.UnlockLevel;
}

// Holds just on the exact unlock chapter and level, and turns false again afterwards, unlike
// IsFeatureEnabled.
bool DailyChestService::IsFeatureEnableAndIsUnlockLevel() const {
  const DailyChestConfig& config = Config();
  DataManager* data = _sources.data();
  const GameParams* params = data ? data->GetData<GameParams>() : nullptr;
  const GameVariables* variables = data ? data->GetData<GameVariables>() : nullptr;
  return config.Enable && params && variables && params->SceneOn + 1 == config.UnlockChapter &&
         variables->Level + 1 == config.UnlockLevel;
}

bool DailyChestService::IsUiEnabled() const {
  const IFeatureLocks* locks = _sources.locks();
  // Progress alone is not enough here: the feature lock itself must be open, and without a lock
  // service the UI stays off.
  return IsFeatureEnabled() && locks && locks->IsUnlocked(FEATURE_LOCK_ID);
}

void DailyChestService::Refresh() {
  if (IsFeatureEnabled()) LoadSave();
}

// --- the save ---

void DailyChestService::InitializeSave(DailyChestSave& save) {
  const DailyChestConfig& config = Config();
  const auto slotsMax = static_cast<size_t>(std::max(config.SlotsMax, 0));
  // The first reset is scheduled just when the save has no slots yet. A save that gains slots
  // later keeps its running period.
  if (save.Slots.empty()) save.NextReset = (Now() + Period()).ToBinary();
  if (save.Slots.size() >= slotsMax) {
    if (save.Slots.size() > slotsMax) {
      // A lowered maximum cuts slots from the end, together with the chests they hold.
      save.Slots.resize(slotsMax);
      save.Save();
    }
    return;
  }
  // Adds the missing slots and leaves existing ones as they are. With a maximum of 4 and a default
  // of 2, an empty save gets slots 0 and 1 unlocked and slots 2 and 3 locked, each with one unused
  // attempt per upgrade rate.
  for (size_t k = save.Slots.size(); k < slotsMax; ++k)
    save.Slots.push_back({static_cast<int32_t>(k) < config.SlotsDefault ? SlotStatus::Unlocked : SlotStatus::Locked,
                          0, -1, std::vector<ChestUpgradeStatus>(UpgradeAmount(), ChestUpgradeStatus::None)});
  save.Save();
}

// Brings the slots in line with the configuration, then either runs an overdue reset or rebuilds
// the chests. _chests is sized first so that it matches the slots on both paths.
void DailyChestService::LoadSave() {
  DailyChestSave* save = Record();
  if (!save) return;
  InitializeSave(*save);
  _chests.assign(save->Slots.size(), nullptr);
  _nextReset = engine::DateTime::FromBinary(save->NextReset);
  if (_nextReset <= Now()) {
    // The reset empties the slots and starts the timer itself, so nothing is left to rebuild.
    OnReset();
    return;
  }
  StartResetTimer();
  for (size_t i = 0; i < save->Slots.size(); ++i) {
    const auto id = static_cast<ItemNames>(save->Slots[i].ChestItemId);
    // An empty slot's id is no daily chest and leaves its place null. An opened slot still has its
    // id, so its chest is rebuilt for display, while its Consumed status keeps it from paying
    // again.
    if (ItemNamesHelper::IsDailyChest(id))
      _chests[i] = NewChest(_sources.items()->Get<ChestSO>(id), save->Slots[i].ChestLevel);
  }
}

// Keeps the time of day of the schedule instead of counting from now. With a reset due on day 1 at
// 10:00, a 24-hour period and now day 3 at 12:00, 50 hours hold 2 whole periods; adding 1 gives
// day 4 at 10:00. When `next` equals `now` the result is one full period later, so it lies after
// `now`. The period must not be zero.
engine::DateTime DailyChestService::NextResetAfter(engine::DateTime next, engine::TimeSpan period,
                                                   engine::DateTime now) {
  if (next > now) return next;
  // Whole periods at once: a reset years in the past costs no more than one a day old.
  const int64_t periods = (now - next).Ticks() / period.Ticks() + 1;
  return next + engine::TimeSpan(periods * period.Ticks());
}

void DailyChestService::StartResetTimer() {
  TimerManager* timers = _sources.timers();
  if (!timers) return;  // without a timer service the next load runs the reset
  // The previous timer is removed first; otherwise repeated loads would leave several timers that
  // each run the reset.
  if (ResetTimer) timers->RemoveTimer(*ResetTimer);
  ResetTimer = timers->New(_nextReset - Now());
  ResetTimer->OnComplete([this](Timer&) { OnReset(); });
}

void DailyChestService::OnReset() {
  DailyChestSave* save = Record();
  if (!save) return;
  // The next time is set before the timer starts, because StartResetTimer measures its delay from
  // _nextReset.
  _nextReset = NextResetAfter(_nextReset, Period(), Now());
  save->NextReset = _nextReset.ToBinary();
  StartResetTimer();
  for (size_t i = 0; i < save->Slots.size(); ++i) {
    // _chests can be shorter than the save's slots, so the index is checked; the saved slot is
    // reset either way.
    if (i < _chests.size()) _chests[i].reset();
    SlotSave& slot = save->Slots[i];
    // Opened slots become usable again, while locked ones stay locked.
    slot.Status = slot.Status == SlotStatus::Locked ? SlotStatus::Locked : SlotStatus::Unlocked;
    slot.ChestItemId = 0;
    slot.ChestLevel = 0;
    // Assigning anew also adapts the number of attempts to the current configuration.
    slot.UpgradeStatuses.assign(UpgradeAmount(), ChestUpgradeStatus::None);
  }
  save->Save();
}

// --- slot queries ---

int32_t DailyChestService::SlotCount() const {
  const DailyChestSave* save = Record();
  return save ? static_cast<int32_t>(save->Slots.size()) : 0;
}

// Returns a copy of the slot and a borrowed chest. The copy doesn't follow later changes, and the
// pointer is good only until an upgrade, reset or reload replaces the chest. A bad index or a
// missing save gives a default slot and null, so callers test the chest.
std::pair<SlotSave, const Chest*> DailyChestService::GetSlotData(int32_t slot) const {
  const DailyChestSave* save = Record();
  if (!save || slot < 0 || static_cast<size_t>(slot) >= save->Slots.size()) return {SlotSave{}, nullptr};
  const Chest* chest = static_cast<size_t>(slot) < _chests.size() ? _chests[slot].get() : nullptr;
  return {save->Slots[slot], chest};
}

int32_t DailyChestService::GetSlotIndex(const Chest* chest) const {
  for (size_t i = 0; i < _chests.size(); ++i)
    if (chest && _chests[i].get() == chest) return static_cast<int32_t>(i);
  return -1;
}

// Opened chests count too, since they stay in _chests until the next reset or reload.
int32_t DailyChestService::GetFirstChest() const {
  for (size_t i = 0; i < _chests.size(); ++i)
    if (_chests[i]) return static_cast<int32_t>(i);
  return -1;
}

// Goes by the saved id and not by _chests, so it also works while the chests are not built.
int32_t DailyChestService::GetEmptySlot() const {
  const DailyChestSave* save = Record();
  if (!save) return -1;
  for (size_t i = 0; i < save->Slots.size(); ++i)
    if (save->Slots[i].Status == SlotStatus::Unlocked &&
        !ItemNamesHelper::IsDailyChest(static_cast<ItemNames>(save->Slots[i].ChestItemId)))
      return static_cast<int32_t>(i);
  return -1;
}

bool DailyChestService::HasAvailableSlot() const {
  const DailyChestSave* save = Record();
  DataManager* data = _sources.data();
  const RewardsSave* rewards = data ? data->GetData<RewardsSave>() : nullptr;
  if (!save) return false;
  // Free slots are counted one by one: a chest or a locked slot after the
  // first free one has no room for a pending chest.
  int32_t free = 0;
  for (const SlotSave& slot : save->Slots)
    if (slot.Status == SlotStatus::Unlocked && !ItemNamesHelper::IsDailyChest(static_cast<ItemNames>(slot.ChestItemId)))
      ++free;
  int32_t pending = 0;
  if (rewards)
    for (const PendingReward& reward : rewards->PendingReward)
      if (ItemNamesHelper::IsDailyChest(static_cast<ItemNames>(reward.Id))) ++pending;
  // Chests already waiting have a claim on the free slots. With 2 free slots, 1 pending chest
  // leaves room for another, and 2 pending chests leave none.
  return pending < free;
}

bool DailyChestService::HasPendingRewards() const {
  if (!IsFeatureEnabled()) return false;
  DataManager* data = _sources.data();
  const RewardsSave* rewards = data ? data->GetData<RewardsSave>() : nullptr;
  if (!rewards) return false;
  const auto gem = static_cast<int32_t>(Settings().UpgradeCurrency->Id);
  return std::any_of(rewards->PendingReward.begin(), rewards->PendingReward.end(), [&](const PendingReward& r) {
    return r.Id == gem || ItemNamesHelper::IsDailyChest(static_cast<ItemNames>(r.Id));
  });
}

// Compares addresses, so the pointer must be the catalogue's own definition; a copy with the same
// id gives -1.
int32_t DailyChestService::GetChestIndex(const ChestSO* chest) const {
  const auto& chests = Settings().Chests;
  auto it = std::find(chests.begin(), chests.end(), chest);
  return it == chests.end() ? -1 : static_cast<int32_t>(it - chests.begin());
}

// Counts the tiers above the chest: with five tiers, index 1 has 5 - 1 - 1 = 3 left and the top
// one 0. An id outside the list, such as the 0 of an empty slot, returns the full number of tiers.
int32_t DailyChestService::GetMaxUpgrade(int32_t chestItemId) const {
  const auto& chests = Settings().Chests;
  for (size_t i = 0; i < chests.size(); ++i)
    if (static_cast<int32_t>(chests[i]->Id) == chestItemId) return static_cast<int32_t>(chests.size() - 1 - i);
  return static_cast<int32_t>(chests.size());
}

// Limited by both the unused attempts and the tiers above. Two attempts left on a chest one tier
// below the top allow 1 upgrade. Locked and opened slots allow none.
int32_t DailyChestService::UpgradeLeft(const SlotSave& slot) const {
  const auto attemptsLeft = static_cast<int32_t>(
      std::count(slot.UpgradeStatuses.begin(), slot.UpgradeStatuses.end(), ChestUpgradeStatus::None));
  return std::min(attemptsLeft, slot.Status == SlotStatus::Unlocked ? GetMaxUpgrade(slot.ChestItemId) : 0);
}

bool DailyChestService::CanUpgradeChestAtSlot(int32_t slot, int32_t& upgradeIndex) const {
  const auto [save, chest] = GetSlotData(slot);
  if (!chest) {
    upgradeIndex = -1;
    return false;
  }
  // The index is filled in even when the answer is false, for example for a top-tier chest. It is
  // -1 when the slot has no chest.
  upgradeIndex = SlotSaveExtension::GetNextChestUpgradeSlot(save);
  return UpgradeLeft(save) > 0;
}

// Empty unlocked slots count as well: their id is outside the tier list, so they add their unused
// attempts up to the number of tiers.
int32_t DailyChestService::GetPossibleUpgradeLeft() const {
  const DailyChestSave* save = Record();
  int32_t left = 0;
  if (save)
    for (const SlotSave& slot : save->Slots) left += UpgradeLeft(slot);
  return left;
}

bool DailyChestService::CanDropUpgradeGems() const {
  const DailyChestSave* save = Record();
  Items::CurrencyService* currencies = _sources.currencies();
  if (!save || save->Slots.empty() || !IsFeatureEnabled() || !currencies) return false;
  // Gems drop while fewer are held than could be used: with 3 possible upgrades, a balance of 2
  // allows a drop and a balance of 3 does not.
  return currencies->GetAmount(Settings().UpgradeCurrency->Id) < GetPossibleUpgradeLeft();
}

// --- drops ---

void DailyChestService::RegisterChestInPendingReward(TransactionLocation location) {
  if (!IsFeatureEnabledNextLevel() || !HasAvailableSlot()) return;
  // The draw is made before the forced chest is looked at, so forcing a chest does not shift later
  // draws of the same random source.
  const std::optional<size_t> tier = DrawIndex(Config().ChestsDropRateByRarity, _sources.draw());
  const auto& chests = Settings().Chests;
  ItemNames id = _forcedChest;
  if (id == ItemNames::UNDEFINED) {
    if (!tier || *tier >= chests.size()) return;  // no tier has a chance: no chest
    id = chests[*tier]->Id;
  }
  if (ItemService* items = _sources.items()) items->Reward().AddPending(id, 1, location);
}

// Takes back the gems and chests won but not yet claimed. Chests already in slots are untouched.
void DailyChestService::OnLevelLost() {
  if (!IsFeatureEnabled()) return;
  DataManager* data = _sources.data();
  RewardsSave* rewards = data ? data->GetData<RewardsSave>() : nullptr;
  if (!rewards) return;
  rewards->ClearRewards(static_cast<int32_t>(Settings().UpgradeCurrency->Id));
  for (const ChestSO* chest : Settings().Chests) rewards->ClearRewards(static_cast<int32_t>(chest->Id));
  rewards->Save();
}

std::vector<std::unique_ptr<ItemDrop>> DailyChestService::GetLevelDrops(int32_t) const {
  std::vector<std::unique_ptr<ItemDrop>> drops;
  if (!IsFeatureEnabled()) return drops;
  auto fixed = [&](const ItemSO* item) {
    auto drop = std::make_unique<SimpleDrop>();
    drop->Item = item;
    drop->ItemId = item->Id;
    drop->Amount = 1;
    drop->Percentage = 100;
    drops.push_back(std::move(drop));
  };
  if (HasAvailableSlot()) fixed(Settings().Chests.front());
  if (_sources.hasEliteFight()) fixed(Settings().UpgradeCurrency);
  return drops;
}

RewardAmountPair DailyChestService::GetUpgradeCurrencyReward() const {
  if (!IsFeatureEnabled()) return {Settings().UpgradeCurrency, 0};
  const float v = std::max(1e-7f, _sources.draw());
  const std::optional<size_t> index = DrawIndex(Config().DroprateMinibossgem, v);
  // The table's index plus one is the number of gems. With chances 0.5 and 0.3, a draw of 0.7
  // leaves about 0.2 after the first entry, lands on index 1 and gives 2 gems. No positive chance
  // gives 0.
  const int32_t count = index ? static_cast<int32_t>(*index) + 1 : 0;
  return {Settings().UpgradeCurrency, _forcedGemAmount >= 1 ? _forcedGemAmount : count};
}

// --- chest actions ---

void DailyChestService::Claim(const ItemSO& item, double amount, const RewardOptionList& options,
                              const RegisterRewardData& registerReward) {
  // Puts the claimed chests into free unlocked slots from the lowest index up. An item that is not
  // a chest, or a missing save, changes nothing.
  DailyChestSave* save = Record();
  const auto* chestSO = dynamic_cast<const ChestSO*>(&item);
  if (!save || !chestSO) return;
  if (_chests.size() < save->Slots.size()) _chests.resize(save->Slots.size());
  int32_t level = 0;
  if (DataManager* data = _sources.data())
    if (const GameParams* params = data->GetData<GameParams>()) level = params->AnalyticsTracking;
  // Fractions are dropped, so an amount of 2.7 fills at most 2 slots.
  auto n = static_cast<int64_t>(std::trunc(amount));
  for (size_t i = 0; i < save->Slots.size() && n > 0; ++i) {
    SlotSave& slot = save->Slots[i];
    if (slot.Status != SlotStatus::Unlocked || _chests[i]) continue;
    slot.ChestItemId = static_cast<int32_t>(item.Id);
    // The level is stored with the slot so that a later rebuild or upgrade gives contents for the
    // level the chest was won at, not the current one.
    slot.ChestLevel = level;
    slot.UpgradeStatuses.assign(UpgradeAmount(), ChestUpgradeStatus::None);
    _chests[i] = NewChest(*chestSO, level);
    // Saved inside the loop and before the event, so a listener finds the slot already stored.
    save->Save();
    onChestGain.Invoke(*_chests[i]);
    if (registerReward) registerReward(RewardData{_chests[i], 1, options});
    --n;
  }
  // Chests with no free slot stay pending until a slot is free again.
  if (n > 0)
    if (ItemService* items = _sources.items()) items->Reward().KeepPending(item, static_cast<double>(n));
}

// Makes one attempt without taking payment; PayAndUpgradeChestAtSlot does that. Fail is also
// returned when no attempt is possible, and then nothing is recorded.
ChestUpgradeStatus DailyChestService::UpgradeChestAtSlot(int32_t slot) {
  int32_t attempt = -1;
  if (!CanUpgradeChestAtSlot(slot, attempt)) return ChestUpgradeStatus::Fail;
  // The record can be dereferenced unchecked, because CanUpgradeChestAtSlot returned true and so
  // found the slot in it.
  DailyChestSave& save = *Record();
  SlotSave& record = save.Slots[slot];
  const int32_t tier = GetChestIndex(&_chests[slot]->ChestSO());
  const auto& rates = Config().ChestsUpgradeRate;
  // A rate the remote table lacks is no chance at all.
  const float chance = _forcedUpgradeRate >= 0 ? _forcedUpgradeRate
                       : tier >= 0 && static_cast<size_t>(tier) < rates.size() ? rates[tier]
                                                                                : 0.0f;
  const float v = _sources.draw();
  // The strict comparison means a chance of 0 loses even to a draw of 0, and the first test means
  // a chance of 1 wins even with a draw of 1.
  const bool success = chance >= 1 || v < chance;
  if (success) {
    // For a chest of the tier list a next entry exists here, since UpgradeLeft is 0 at the top
    // tier. The chest object is replaced, so chest pointers obtained earlier from GetSlotData must
    // not be used afterwards.
    _chests[slot] = NewChest(*Settings().Chests[tier + 1], record.ChestLevel);
    record.ChestItemId = static_cast<int32_t>(_chests[slot]->ChestSO().Id);
  }
  // A failed attempt uses up its position as well; the chest itself keeps its tier.
  record.UpgradeStatuses[attempt] = success ? ChestUpgradeStatus::Succeed : ChestUpgradeStatus::Fail;
  save.Save();
  if (success) onChestUpgradeAtSlot.Invoke(slot);
  if (IChestAnalytics* analytics = IChestAnalytics::Find()) analytics->TrackChest(ResetTimer.get(), slot, record);
  return record.UpgradeStatuses[attempt];
}

// An empty result means no attempt was made, while Fail means the gem was spent and the attempt
// lost. Callers must keep the two apart.
std::optional<ChestUpgradeStatus> DailyChestService::PayAndUpgradeChestAtSlot(int32_t slot,
                                                                              TransactionLocation location) {
  int32_t attempt = -1;
  Items::CurrencyService* currencies = _sources.currencies();
  // The gem is taken only for an attempt that can be made.
  if (!CanUpgradeChestAtSlot(slot, attempt) || !currencies ||
      !currencies->Consume(Settings().UpgradeCurrency->Id, 1, location))
    return std::nullopt;
  const ChestUpgradeStatus result = UpgradeChestAtSlot(slot);
  // Committed after the attempt is recorded, so the write holds the spent gem together with its
  // result.
  Commit();
  return result;
}

// Pays a chest's contents once and returns what was granted. An empty list comes back for a bad
// index, an empty slot or one that is not unlocked.
std::vector<RewardData> DailyChestService::OpenChest(int32_t slot, TransactionLocation location) {
  DailyChestSave* save = Record();
  if (!save || slot < 0 || static_cast<size_t>(slot) >= save->Slots.size() ||
      static_cast<size_t>(slot) >= _chests.size())
    return {};
  SlotSave& record = save->Slots[slot];
  // An opened slot keeps its chest for the picture: only an unopened chest pays.
  if (!_chests[slot] || record.Status != SlotStatus::Unlocked) return {};
  // Analytics hear of the chest as it was opened: its id and level, consumed.
  SlotSave opened = record;
  opened.Status = SlotStatus::Consumed;
  // The slot is marked and saved before the rewards are granted, so a second call made while they
  // are being granted finds it consumed and pays nothing.
  record.Status = SlotStatus::Consumed;
  record.ChestLevel = -1;
  save->Save();
  ItemService* items = _sources.items();
  std::vector<RewardData> granted;
  if (items && _chests[slot]->Content()) granted = items->Reward().Claim(*_chests[slot]->Content(), 1, location);
  Commit();
  // Listeners run after the rewards are granted and committed, so they see the final state.
  onChestOpenAtSlot.Invoke(slot);
  if (IChestAnalytics* analytics = IChestAnalytics::Find()) analytics->TrackChest(ResetTimer.get(), slot, opened);
  return granted;
}

// Grants a chest directly, without using a slot or the save record. The built chest is handed back
// through `chest`, which is left unchanged when there is no item service.
std::vector<RewardData> DailyChestService::ClaimChest(ItemNames chestId, std::shared_ptr<Chest>& chest) {
  ItemService* items = _sources.items();
  if (!items) return {};
  int32_t level = 0;
  if (DataManager* data = _sources.data())
    if (const GameParams* params = data->GetData<GameParams>()) level = params->AnalyticsTracking;
  chest = NewChest(items->Get<ChestSO>(chestId), level);
  return items->Reward().Claim(*chest->Content(), 1, TransactionLocation::DailyChestOpen);
}

// The contents are fixed when the chest is built. Later changes to the tables or coin scales reach
// chests built afterwards.
std::shared_ptr<Chest> DailyChestService::NewChest(const ChestSO& definition, int32_t level) const {
  return std::make_shared<Chest>(definition, DropsToReward(definition.Id, level));
}

// Turns the table rows of one chest into weighted drops for a level. A chest without rows, or a
// missing item service, gives an empty list.
std::vector<std::unique_ptr<ItemDrop>> DailyChestService::DropsToReward(ItemNames chestId, int32_t level) const {
  std::vector<std::unique_ptr<ItemDrop>> drops;
  auto rows = _serializedDrops.find(chestId);
  ItemService* items = _sources.items();
  if (rows == _serializedDrops.end() || !items) return drops;
  const ChestCoinScales scales = _sources.coinScales();
  for (const CSVItemDrop& row : rows->second.Rewards) {
    // A row joins from its start level on: one starting at 10 is skipped at level 9 and used at
    // level 10.
    if (row.StartLevelShowUp > level) continue;
    const ItemSO* item = &items->Get(row.ItemId);
    // For dummy gear the rarity selects a whole reward table, which takes the item's place. A
    // negative rarity means the row names none, and the item is used as it is.
    if (row.ItemId == ItemNames::GearDummy && row.Rarity >= 0) {
      const auto* dummies = ContextLookup::Find<IDummyDrops>();
      const RewardSO* table = dummies ? dummies->GetDummyDropByRarity(items->GetRarity(row.Rarity)) : nullptr;
      if (!table) continue;  // no dummy table of that rarity: the row cannot drop
      item = table;
    }
    auto drop = std::make_unique<AdvancedDrop>();
    drop->Item = item;
    drop->ItemId = item->Id;
    drop->Weight = row.DropRate;
    drop->Amount = ChestDropScaling::ScaleDrop({row.MinAmount, row.MaxAmount}, row.ItemId, row.ScalingMethod, level,
                                               scales);
    // Other items carry their rarity as an option on the drop. Dummy gear is left out because its
    // rarity was already used to choose the table.
    if (row.ItemId != ItemNames::GearDummy && row.Rarity >= 0)
      drop->Options.push_back(RewardOptions::Rarity(items->GetRarity(row.Rarity)));
    drops.push_back(std::move(drop));
  }
  return drops;
}

// UNDEFINED turns the forced chest off, and an amount below 1 turns the forced gems off. Both last
// until the next scene load at the latest.
void DailyChestService::SetOverrideChestAndGemDrops(ItemNames chest, int32_t gems) {
  _forcedChest = chest;
  _forcedGemAmount = gems;
}

void DailyChestService::EnsureHasChest() {
  // Any built chest is enough, an opened one included, so repeated calls do not fill further
  // slots.
  if (GetFirstChest() >= 0) return;
  ItemService* items = _sources.items();
  const DailyChestSO& settings = Settings();
  if (!items || settings.Chests.empty()) return;
  if (GetEmptySlot() < 0) {
    engine::Log::Warning("The daily chest has no free slot for the tutorial's chest.");
    return;
  }
  const ChestSO& chest =
      ItemNamesHelper::IsDailyChest(_forcedChest) ? items->Get<ChestSO>(_forcedChest) : *settings.Chests.front();
  // Goes through Claim so the slot is saved and onChestGain fires as for a won chest; there is no
  // reward callback to inform.
  Claim(chest, 1, {}, {});
}

void DailyChestService::EnsureHasBossGems(int32_t upgrades) {
  Items::CurrencyService* currencies = _sources.currencies();
  const CurrencySO* gem = Settings().UpgradeCurrency;
  if (!currencies || !gem) return;
  const double held = currencies->GetAmount(gem->Id);
  // Tops the balance up instead of adding the full number: holding 1 when 3 are needed adds 2, and
  // holding 3 or more adds nothing.
  if (held < upgrades) currencies->Add(gem->Id, upgrades - held, TransactionLocation::None);
}

IChestAnalytics* IChestAnalytics::Find() { return ContextLookup::Find<IChestAnalytics>(); }
