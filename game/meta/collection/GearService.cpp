#include "game/meta/collection/GearService.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/Guid.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"

namespace {

GearSerializer ToRecord(const Gear& gear) {
  GearSerializer record;
  record.Guid = gear.UniqueId;
  record.Id = static_cast<int32_t>(gear.Definition->Id);
  record.Rarity = gear.RarityOrder;
  record.Level = static_cast<int16_t>(gear.Level);
  record.Rank = static_cast<int16_t>(gear.Rank);
  return record;
}

}  // namespace

::Deckbuilding GearService::MakeDeckbuilding() {
  const auto slots = static_cast<int32_t>(SlotsUnlockConfig{}.SlotsUnlockLevels.size());
  return ::Deckbuilding(slots, [] {
    const GameParams* params = CairnManager::Find<GameParams>();
    return RemoteConfigOrDefaults<SlotsUnlockConfig>().GetNumberOfSlotsForLevel(params ? params->AnalyticsTracking : 0);
  });
}

engine::Task<> GearService::InitializeAsync(IInitializeData*) {
  if (!_initialized) {
    LoadGears();
    _deckbuilding.RefreshLockedSlots();
    _initialized = true;
  }
  co_return;
}

void GearService::LoadGears() {
  _inventory.clear();
  auto* catalogue = ContextLookup::Find<ItemService>();
  GearData* record = CairnManager::Find<GearData>();
  if (!catalogue || !record) return;
  for (GearSerializer& saved : record->Gears) {
    auto id = static_cast<ItemNames>(saved.Id);
    auto* definition = catalogue->Contains(id) ? dynamic_cast<const ScriptableGear*>(&catalogue->Get(id)) : nullptr;
    if (!definition) continue;  // kept in the record for a build that knows it
    // A gear's identity holds for one load only: every load draws new ones.
    saved.Guid = engine::Guid::NewGuid().ToString();
    _inventory.push_back(Gear{.Definition = definition,
                              .Level = saved.Level,
                              .Rank = saved.Rank,
                              .RarityOrder = saved.Rarity,
                              .UniqueId = saved.Guid});
  }
}

void GearService::Claim(const ItemSO& item, double amount, const RewardOptionList& options,
                        const RegisterRewardData& registerReward) {
  auto* definition = dynamic_cast<const ScriptableGear*>(&item);
  if (!definition) throw engine::ArgumentException("Item " + item.Name() + " is no gear.");
  RarityOption granted;
  int32_t rarity = RewardOptionsExtension::TryGetOption(options, granted) ? granted.Rarity->Order() : -1;
  RankOption rankOption;
  int32_t rank = RewardOptionsExtension::TryGetOption(options, rankOption) ? rankOption.Rank : 1;
  for (double made = 0; made < amount; ++made) {
    Gear gear{.Definition = definition, .Level = 1, .Rank = rank, .RarityOrder = rarity,
              .UniqueId = engine::Guid::NewGuid().ToString()};
    Add(gear);
    if (SummonSave* summons = CairnManager::Find<SummonSave>()) {
      summons->ClaimItem(static_cast<int32_t>(definition->Id));
      summons->Save();
    }
    if (registerReward) registerReward(RewardData{std::make_shared<GearItem>(gear), 1, options});
  }
}

void GearService::Add(const Gear& gear) {
  if (GearData* record = CairnManager::Find<GearData>()) {
    record->Add(ToRecord(gear));
    record->Save();
  }
  _inventory.push_back(gear);
}

void GearService::Remove(const Gear& gear) {
  if (GearData* record = CairnManager::Find<GearData>()) {
    record->Remove(ToRecord(gear));
    record->Save();
  }
  std::erase(_inventory, gear);
}

bool GearService::Holds(ItemNames id) const {
  return std::any_of(_inventory.begin(), _inventory.end(),
                     [id](const Gear& gear) { return gear.Definition && gear.Definition->Id == id; });
}
