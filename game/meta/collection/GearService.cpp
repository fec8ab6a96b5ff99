/*
 * Turns saved records and claimed items into gears, and keeps GearData, the inventory and the deck
 * entries aligned while gears come and go. Initialisation indexes the definitions, reads the
 * tables and then loads; each later load rebuilds the gears from the records with the same
 * definitions and tables. _savedIndexes ties the lists together: it runs parallel to the inventory
 * and gives each gear's place in GearData.Gears, in ascending order. Additions and removals must
 * therefore change the records, this table and the inventory together, and a removal must also
 * reach the deck builder.
 */
#include "game/meta/collection/GearService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/RewardOptions.h"
#include "game/items/rewards/RewardSO.h"
#include "game/kernel/ContextLookup.h"

namespace {

// The shift by one gives id -1 slot 0 and id 41 slot 42. A lower id wraps to a huge size_t, which
// the bounds check in TryGetValue turns into a null result.
size_t DictionarySlot(ItemNames id) { return static_cast<size_t>(static_cast<int32_t>(id) + 1); }

}  // namespace

GearService::GearService(GearSystemSO settings) : _settings(std::move(settings)) {}

GearService::~GearService() = default;

// _initialized is set only at the very end, so a run that threw halfway can be repeated; the two
// lists are cleared first for that case. Once it is set, further calls return at once.
engine::Task<> GearService::InitializeAsync(IInitializeData*) {
  if (_initialized) co_return;
  _gearSettings.clear();
  _gearDictionnary.clear();
  if (auto* catalogue = ContextLookup::Find<ItemService>()) _gearSettings = catalogue->GetAll<ScriptableGear>();
  for (ScriptableGear* definition : _gearSettings) {
    const size_t slot = DictionarySlot(definition->Id);
    // The table grows to the highest slot seen and fills the gaps with null, so ids may be sparse
    // and the definitions may come in any order.
    if (slot >= _gearDictionnary.size()) _gearDictionnary.resize(slot + 1, nullptr);
    if (_gearDictionnary[slot]) {
      // The second definition cannot be found by id, but it stays listed in _gearSettings.
      engine::Log::Error("GearService: two gear definitions have the id " + definition->ID + "; the first stays.");
      continue;
    }
    _gearDictionnary[slot] = definition;
  }
  // The tables come before the gears, because LoadGears builds the upgrade rules from _infos and
  // _dummiesExpValue.
  LoadConfigs();
  LoadGears();
  // The deck's power exists only after LoadGears has built the deck builder; before that
  // GetTotalPower answers 0.
  if (SharedData* shared = CairnManager::Find<SharedData>()) shared->TrySetMaxGearPower(GetTotalPower());
  _initialized = true;
}

// The settings' table is put in place first and replaced as a whole only when the remote text
// parses, so an empty or broken remote value leaves a complete table rather than a mixture.
void GearService::LoadConfigs() {
  _infos = _settings.Infos;
  const std::string& upgrade = RemoteConfigOrDefaults<DeckbuildingConfig>().Upgrade;
  if (!upgrade.empty()) {
    std::string error;
    if (auto remote = DeckbuildingInfos::Parse(upgrade, error))
      _infos = std::move(*remote);
    else
      engine::Log::Error("GearService: the remote upgrade table is unusable (" + error +
                         "); the gear settings' table is used.");
  }
  _dummiesExpValue = DummiesExpValue::ToDummiesExpValue(RemoteConfigOrDefaults<DummySacrificeExpConfig>());
  WriteGxpCardRanges();
}

// Const for the service, yet it changes the catalogue's own drop tables, so whoever draws from
// these cards afterwards gets the new ranges. Without an item service nothing is written.
void GearService::WriteGxpCardRanges() const {
  auto* catalogue = ContextLookup::Find<ItemService>();
  if (!catalogue) return;
  const GearGxpUpgradeSystem& gxp = RemoteConfigOrDefaults<GearGxpUpgradeSystem>();
  const std::pair<ItemNames, DropRange> ranges[] = {
      {ItemNames::GxpCardCommon, {double(gxp.GxpCardCommonMin), double(gxp.GxpCardCommonMax)}},
      {ItemNames::GxpCardUncommon, {double(gxp.GxpCardUncommonMin), double(gxp.GxpCardUncommonMax)}},
      {ItemNames::GxpCardRare, {double(gxp.GxpCardRareMin), double(gxp.GxpCardRareMax)}},
      {ItemNames::GxpCardEpic, {double(gxp.GxpCardEpicMin), double(gxp.GxpCardEpicMax)}},
      {ItemNames::GxpCardLegendary, {double(gxp.GxpCardLegendaryMin), double(gxp.GxpCardLegendaryMax)}},
  };
  for (const auto& [id, range] : ranges) {
    // Contains is asked before Get, and the casts turn an item of another type into null, so one
    // unsuitable card is logged and skipped while the others are still written.
    auto* card = catalogue->Contains(id) ? dynamic_cast<RewardSO*>(&catalogue->Get(id)) : nullptr;
    auto* first = card && !card->Drops.empty() ? dynamic_cast<AdvancedDrop*>(card->Drops.front().get()) : nullptr;
    if (!first) {
      engine::Log::Error("GearService: the GXP card " + std::string(engine::json::EnumToString(id)) +
                         " is no table whose first drop is a ranged drop; its range is left as it is.");
      continue;
    }
    first->Amount = range;
  }
}

// Null both for an id beyond the table and for a gap inside it.
const ScriptableGear* GearService::TryGetValue(ItemNames id) const {
  const size_t slot = DictionarySlot(id);
  return slot < _gearDictionnary.size() ? _gearDictionnary[slot] : nullptr;
}

// A negative saved rarity means the record has none of its own. With five rarities, 0 to 4 are
// looked up in the catalogue, while 5 is logged and falls back to the definition's rarity, as does
// any value when there is no catalogue.
const RaritySO* GearService::RarityOfRecord(const GearSerializer& record, const ScriptableGear& definition) const {
  if (record.Rarity < 0) return definition.Rarity;
  const auto* catalogue = ContextLookup::Find<ItemService>();
  if (catalogue && static_cast<size_t>(record.Rarity) < catalogue->Settings().Rarities.size())
    return catalogue->GetRarity(record.Rarity);
  engine::Log::Error("GearService: saved gear " + definition.ID + " has no rarity " + std::to_string(record.Rarity) +
                     "; it keeps its definition's.");
  return definition.Rarity;
}

// Needs the definitions and tables from InitializeAsync. It replaces the objects behind
// Inventory(), Deckbuilding() and UpgradeSystem(), so references obtained earlier dangle
// afterwards; the raised counter tells holders to fetch them again.
void GearService::LoadGears() {
  ++_loads;
  IgnoreDeckUpgradeRestrictions = false;
  // The old rules and decks follow the old inventory: retire them first.
  _upgradeSystem.reset();
  _deckbuilding.reset();
  _inventory = std::make_unique<::Inventory<Gear>>();
  _savedIndexes.clear();
  GearData* record = CairnManager::Find<GearData>();
  if (!record) {
    // Static because the deck builder keeps a reference to the record after this method returns.
    static GearData none;  // a context without saved records: an empty collection
    record = &none;
  }
  for (size_t i = 0; i < record->Gears.size(); ++i) {
    const std::shared_ptr<GearSerializer>& saved = record->Gears[i].Shared();
    const ScriptableGear* definition = TryGetValue(static_cast<ItemNames>(saved->Id));
    if (!definition) continue;  // kept in the record for a build that knows it
    _inventory->Add(std::make_shared<Gear>(*definition, RarityOfRecord(*saved, *definition), saved));
    // Pushed only for gears that enter the inventory: with records 0, 1 and 2, where 1 has no
    // definition, the table becomes {0, 2}. Walking the records in order keeps it ascending, which
    // the binary search in InventoryIndexOfSaved relies on.
    _savedIndexes.push_back(static_cast<int32_t>(i));
  }
  // Built after the inventory and _savedIndexes are filled, since the deck builder works over
  // both. The slot count is a callback, so it follows the level counter without a new load; a
  // missing GameParams counts as level 0.
  _deckbuilding = std::make_unique<GearDeckbuilding>(*this, *record, _settings.EquipableAmount, [] {
    const GameParams* params = CairnManager::Find<GameParams>();
    return RemoteConfigOrDefaults<SlotsUnlockConfig>().GetNumberOfSlotsForLevel(params ? params->AnalyticsTracking : 0);
  });
  _deckbuilding->Initialize();
  _upgradeSystem = std::make_unique<GearUpgradeSystem>(*this, _infos, _dummiesExpValue);
  // Stats are computed in a separate pass because the upgrade rules exist only now. A record
  // outside the table is reported here, but its gear stays in the inventory.
  for (const GearPtr& gear : *_inventory) {
    const int32_t maxRank = _upgradeSystem->GetMaxRank(*gear);
    if (gear->Rank() < 1 || gear->Rank() > maxRank || gear->Level() < 1 || gear->Level() > _upgradeSystem->GetMaxLevel(*gear))
      engine::Log::Warning("GearService: saved gear " + gear->GearSettings->ID + " at rank " + std::to_string(gear->Rank()) +
                           ", level " + std::to_string(gear->Level()) + " lies outside the upgrade table; it is read clamped.");
    _upgradeSystem->UpdateGearStats(*gear);
  }
}

// Answers -1 for an index outside the inventory.
int32_t GearService::SavedIndexOf(int32_t inventoryIndex) const {
  return inventoryIndex >= 0 && static_cast<size_t>(inventoryIndex) < _savedIndexes.size()
             ? _savedIndexes[static_cast<size_t>(inventoryIndex)]
             : -1;
}

// The inverse of SavedIndexOf. With {0, 2}, saved index 2 gives 1; saved index 1 makes the search
// stop at 2, which differs, so the answer is -1: that record has no gear in the inventory.
int32_t GearService::InventoryIndexOfSaved(int32_t savedIndex) const {
  if (savedIndex < 0) return -1;
  auto found = std::lower_bound(_savedIndexes.begin(), _savedIndexes.end(), savedIndex);
  return found != _savedIndexes.end() && *found == savedIndex ? static_cast<int32_t>(found - _savedIndexes.begin()) : -1;
}

double GearService::GetTotalPower() const { return _deckbuilding ? _deckbuilding->GetTotalPower() : 0; }

// A missing GameParams counts as level 0, which is below either threshold, so the answer is then
// true.
bool GearService::IgnoreDeckSlotRestrictions() const {
  if (_ignoreDeckSlotRestrictionsOverride) return true;
  const GameParams* params = CairnManager::Find<GameParams>();
  const int32_t level = params ? params->AnalyticsTracking : 0;
  return level < (RemoteConfigOrDefaults<ABTestingFTUE>().Activate ? 3 : 2);
}

std::vector<GearService::GearPtr> GearService::Unequipped() const {
  std::vector<GearPtr> gears;
  for (const GearPtr& gear : *_inventory)
    if (!gear->IsEquipped()) gears.push_back(gear);
  return gears;
}

bool GearService::Holds(ItemNames id) const {
  return std::any_of(_inventory->begin(), _inventory->end(), [id](const GearPtr& gear) { return gear->Id() == id; });
}

void GearService::Claim(const ItemSO& item, double amount, const RewardOptionList& options,
                        const RegisterRewardData& registerReward) {
  const ScriptableGear* definition = TryGetValue(item.Id);
  if (!definition) throw engine::ArgumentException("Item " + item.Name() + " has no gear definition.");
  // Non-finite values are tested explicitly because every ordered comparison with NaN is false and
  // would let it through. Zero passes: no gear is made, but the badge notice is still raised.
  if (!std::isfinite(amount) || amount < 0 || amount > kMaxClaimAmount) {
    engine::Log::Error("GearService: a claim of " + std::to_string(amount) + " " + definition->ID + " is refused.");
    return;
  }
  // The first option naming a rarity or a rank is the one granted (and shown).
  RarityOption granted;
  const RaritySO* rarity =
      RewardOptionsExtension::TryGetOption(options, granted) && granted.Rarity ? granted.Rarity : definition->Rarity;
  RankOption rankOption;
  const int32_t rank = RewardOptionsExtension::TryGetOption(options, rankOption) ? rankOption.Rank : 1;
  // The counter is compared with the unrounded amount, so 2.5 runs for 0, 1 and 2 and makes three
  // gears, where ClaimWithoutAdd makes two.
  for (int32_t made = 0; made < amount; ++made) {
    auto gear = std::make_shared<Gear>(*definition, rarity);
    // Set before Add, which computes the stats and saves the record.
    gear->Data->Rank = static_cast<int16_t>(rank);
    Add(gear);
    if (registerReward) registerReward(RewardData{gear, 1, options});
    UpdateNotif(*gear);
  }
  onNotifUpdate.Invoke();
}

// Unlike Claim, it throws on a bad amount instead of logging it. The gears reach neither GearData
// nor the inventory, but UpdateNotif still records their ids as claimed.
std::vector<RewardData> GearService::ClaimWithoutAdd(const ItemSO& item, double amount, const RaritySO* rarity) {
  const ScriptableGear* definition = TryGetValue(item.Id);
  if (!definition) throw engine::ArgumentException("Item " + item.Name() + " has no gear definition.");
  if (!std::isfinite(amount) || amount < 0 || amount > kMaxClaimAmount)
    throw engine::ArgumentException("Invalid gear amount " + std::to_string(amount) + ".");
  std::vector<RewardData> rewards;
  for (int32_t made = 0; made < static_cast<int32_t>(amount); ++made) {
    auto gear = std::make_shared<Gear>(*definition, rarity);
    if (_upgradeSystem) _upgradeSystem->UpdateGearStats(*gear);
    UpdateNotif(*gear);
    rewards.push_back(RewardData{gear, 1, {}});
  }
  onNotifUpdate.Invoke();
  return rewards;
}

void GearService::UpdateNotif(Gear& gear) {
  SummonSave* summons = CairnManager::Find<SummonSave>();
  if (!summons) return;
  const auto id = static_cast<int32_t>(gear.Id());
  // Asked before ClaimItem below records the id; the other way round, no gear would count as a
  // first claim. The claim is saved for every gear, repeated or not.
  if (summons->IsFirstClaim(id)) {
    gear.NotifTag = GearNotifTag::New;
    if (auto* notifications = NotificationEventExtensions::GetNotificationService()) {
      NotificationEventData payload;
      payload.SetValue("gearId", id);
      notifications->Notify(NotificationMeta::NewGearUnlocked, std::move(payload));
    }
  }
  summons->ClaimItem(id);
  summons->Save();
}

void GearService::SaveGearData() const {
  if (GearData* record = CairnManager::Find<GearData>()) record->Save();
}

// The new index is the record list's last position, so it stays right only while GearData appends.
// It is stored before the inventory announces the gear, so listeners can already look it up.
void GearService::Add(const GearPtr& gear) {
  if (_upgradeSystem) _upgradeSystem->UpdateGearStats(*gear);
  if (GearData* record = CairnManager::Find<GearData>()) {
    record->Add(gear->Data);
    _savedIndexes.push_back(static_cast<int32_t>(record->Gears.size()) - 1);
    record->Save();
  } else {
    // Without a record the numbering just continues, {0, 2} being followed by 3, which keeps the
    // table ascending and as long as the inventory.
    _savedIndexes.push_back(_savedIndexes.empty() ? 0 : _savedIndexes.back() + 1);
  }
  _inventory->Add(gear);
}

// Each index is taken right after its own record is appended; the save and the inventory's
// addition then happen once for the whole batch.
void GearService::Add(const std::vector<GearPtr>& gears) {
  GearData* record = CairnManager::Find<GearData>();
  for (const GearPtr& gear : gears) {
    if (_upgradeSystem) _upgradeSystem->UpdateGearStats(*gear);
    if (record) record->Add(gear->Data);
    _savedIndexes.push_back(record ? static_cast<int32_t>(record->Gears.size()) - 1
                                   : (_savedIndexes.empty() ? 0 : _savedIndexes.back() + 1));
  }
  if (record) record->Save();
  _inventory->Add(gears);
}

// The record leaves GearData, the gear the inventory, and the decks follow
// the record's index. Not saved here.
void GearService::RemoveFromInventory(const GearPtr& gear) {
  // A gear the inventory does not hold changes nothing.
  const int32_t index = _inventory->IndexOf(gear);
  if (index < 0) return;
  // Read before the erasures below, since the record, the other entries and the decks all need the
  // old position.
  const int32_t saved = _savedIndexes[static_cast<size_t>(index)];
  if (GearData* record = CairnManager::Find<GearData>()) {
    // The index is known; the Guid is the fallback should the two lists ever disagree.
    if (static_cast<size_t>(saved) < record->Gears.size() && record->Gears[static_cast<size_t>(saved)].Shared() == gear->Data)
      record->Gears.erase(record->Gears.begin() + saved);
    else
      record->Remove(*gear->Data);
  }
  // With {0, 2, 3}, removing the gear at inventory index 1 takes out 2 and lowers 3 to 2, leaving
  // {0, 2}.
  _savedIndexes.erase(_savedIndexes.begin() + index);
  for (int32_t& entry : _savedIndexes)
    if (entry > saved) --entry;
  // The table is already shifted when the inventory reports the removal. The deck builder does not
  // follow inventory removals, so the call after this one is what moves its entries, and it must
  // come exactly once per record.
  _inventory->Remove(gear);
  _deckbuilding->OnSavedGearRemoved(saved);
}

// Holds is asked after the removal, so it sees only the remaining copies. A gear that was not in
// the inventory still reaches the save and the claim check.
void GearService::Remove(const GearPtr& gear) {
  RemoveFromInventory(gear);
  SaveGearData();
  if (Holds(gear->Id())) return;
  // The next claim of this gear counts as a first claim again.
  if (SummonSave* summons = CairnManager::Find<SummonSave>(); summons && summons->RemoveClaimedItem(static_cast<int32_t>(gear->Id())))
    summons->Save();
}

void GearService::Remove(const std::vector<GearPtr>& gears) {
  // Highest inventory index first, as a batch removal of the inventory reports them.
  std::vector<std::pair<int32_t, GearPtr>> ordered;
  for (const GearPtr& gear : gears)
    if (int32_t index = _inventory->IndexOf(gear); index >= 0) ordered.emplace_back(index, gear);
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // A gear passed twice has the same index twice, adjacent after the sort, so it is dropped here.
  // Gears the inventory lacks were left out above.
  ordered.erase(std::unique(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                ordered.end());
  for (const auto& [index, gear] : ordered) RemoveFromInventory(gear);
  SaveGearData();
}
