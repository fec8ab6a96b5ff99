/*
 * Builds live troops from an authored definition and works out its levels, prices and enemy
 * category. Creation has two steps, instantiating the template and then initialising its
 * controller, and a null from the first passes through the second. Levels and prices start from
 * the entry the base class reads out of the saved record, which then indexes static tables shared
 * by all definitions. Services are looked up again at each use, while the template's item is kept
 * after its first probe.
 */
#include "game/battle/troops/ScriptableTroop.h"

#include <algorithm>
#include <climits>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/kernel/ContextLookup.h"
#include "game/battle/flow/scene/FallingEntityController.h"
#include "game/battle/troops/TroopController.h"
#include "game/core/localization/Localization.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/ItemService.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/balancing/StaticDataTables.h"
#include "game/meta/collection/ScriptableGear.h"

TroopController* ScriptableTroop::InstantiateTroop() const {
  if (!troopController) {
    engine::Log::Error("No troop controller set on " + Name() + "!");
    return nullptr;
  }
  return engine::Instantiate<TroopController>(troopController);
}

void ScriptableTroop::InspectTemplate(const std::function<void(engine::GameObject*)>& read) const {
  if (!troopController) {
    read(nullptr);
    return;
  }
  // The holder is inactive before the copy is built under it, so the copy is never active in the
  // scene and its components do not wake. The copy goes with its holder, so `read` must take out
  // what it needs and keep no pointer.
  engine::GameObject* holder = engine::GameObject::Create("Template probe");
  holder->SetActive(false);
  read(engine::Instantiate(troopController, &holder->GetTransform()));
  engine::Object::Destroy(holder);
}

TroopController* ScriptableTroop::InitializeTroop(TroopController* troop, bool isAlly, double power,
                                                  float healthMultiplier, float damageMultiplier) const {
  if (!troop) return nullptr;
  troop->Initialize(isAlly, this, power, healthMultiplier, damageMultiplier);
  return troop;
}

TroopController* ScriptableTroop::InstantiateAndInitializeTroop(bool isAlly, double power, float healthMultiplier,
                                                                float damageMultiplier) const {
  return InitializeTroop(InstantiateTroop(), isAlly, power, healthMultiplier, damageMultiplier);
}

FallingTroopController* ScriptableTroop::InstantiateAndInitializeFallingTroop(bool isAlly, double power,
                                                                              float healthMultiplier,
                                                                              float damageMultiplier) const {
  // The body gets the definition and the figures, not a finished troop. An empty path skips the
  // template search, and both an empty and an unknown path end in null.
  const engine::Prefab* falling = fallingTroop.empty() ? nullptr : engine::Templates::Find(fallingTroop);
  FallingTroopController* body = falling ? engine::Instantiate<FallingTroopController>(*falling) : nullptr;
  if (body) body->Initialize(this, isAlly, power, healthMultiplier, damageMultiplier);
  return body;
}

const ::ScriptableGear* ScriptableTroop::ScriptableGear() const {
  const ItemService* items = ContextLookup::Find<ItemService>();
  // Contains is asked before Get, so Get is only called for an item the catalogue holds. The cast
  // then turns an item of another kind into null.
  if (scriptableGear == ItemNames::UNDEFINED || !items || !items->Contains(scriptableGear)) return nullptr;
  return dynamic_cast<const ::ScriptableGear*>(&items->Get(scriptableGear));
}

ScriptableTroop::TroopCategory ScriptableTroop::GetEnemyCategory() const {
  // The probe instantiates a whole template, so its answer is cached. A template without a
  // controller caches UNDEFINED as well, and is not probed again.
  if (!templateItem_) {
    ItemNames item = ItemNames::UNDEFINED;
    InspectTemplate([&](engine::GameObject* copy) {
      if (const TroopController* troop = copy ? copy->GetComponent<TroopController>() : nullptr) item = troop->ItemID();
    });
    templateItem_ = item;
  }
  TroopComponent troop;
  const DataProvider* data = ContextLookup::Find<DataProvider>();
  if (!data || !data->Enemies().TryGet(*templateItem_, troop)) {
    engine::Log::Error("No troop component found! (" + Name() + ")");
    return TroopCategory::None;
  }
  return troop.TroopCategory;
}

std::string ScriptableTroop::GetLocalizedName() const {
  return Orvane::Distribution::Localization::GetTranslation(_nameLocKey);
}

bool ScriptableTroop::TryEvolveFree() const {
  // The base saves the evolution and raises OnEvolved before the counter below changes, so
  // listeners still see the old purchase count.
  if (!ScriptableUnlockableUpgradable::TryEvolveFree()) return false;
  const ::ScriptableGear* gear = ScriptableGear();
  if (!gear) {
    engine::Log::Error("MISSING GEAR PREFAB REFERENCE ON " + Name() + "!");
    // The evolution is already saved here, so the result stays true although no counter can be
    // halved.
    return true;
  }
  if (GearData* gears = CairnManager::Find<GearData>()) {
    const std::string key = gear->ID + "_Purchased";
    // Integer halving: 7 purchases become 3, and 1 becomes 0.
    gears->SetGearInt(key, gears->GetGearInt(key) / 2);
    gears->Save();
  }
  return true;
}

int32_t ScriptableTroop::GetLevel(bool onlyIfUnlocked) const {
  if (onlyIfUnlocked && !IsUnlocked()) return 0;
  return GetAdjustedLevel();
}

int32_t ScriptableTroop::GetAdjustedLevel() const {
  Saved saved = ReadSaved();
  // Both are at least 0, so only the top can overflow.
  return static_cast<int32_t>(std::min<int64_t>(int64_t{saved.Level} + saved.StartingLevel, INT32_MAX));
}

double ScriptableTroop::GetUnlockCost() const {
  if (UnlockedByDefault) return 0;
  if (overrideUnlockCost) return unlockCostOverride;
  // The price follows the saved starting level, not the levels gained since, so upgrading does not
  // move it. An override above is returned unrounded.
  return BeautifyValue(GetStaticCostForLevel(ReadSaved().StartingLevel));
}

double ScriptableTroop::GetInvestment(bool includeUnlockCost) const {
  if (!IsUnlocked()) return 0;
  Saved saved = ReadSaved();
  const auto* costs = StaticTroopDataProvider::CostValues();
  const int64_t length = costs ? static_cast<int64_t>(costs->size()) : 0;
  // Levels past the table all cost its last entry, so the sum is closed from
  // there on: a saved level in the millions costs no time.
  const int64_t from = saved.StartingLevel, to = from + saved.Level;
  double sum = 0;
  // With 4 costs, starting level 2 and saved level 5, the range is 2 up to but excluding 7. The
  // loop adds entries 2 and 3, and the step below adds 3 times the last entry. A starting level
  // already past the table skips the loop.
  for (int64_t level = from; level < std::min(to, length); ++level) sum += (*costs)[static_cast<size_t>(level)];
  if (to > std::max(from, length))
    sum += static_cast<double>(to - std::max(from, length)) * GetStaticCostForLevel(static_cast<int32_t>(length));
  return sum + (includeUnlockCost ? GetUnlockCost() : 0);
}

namespace {
template <class T>
double At(const std::vector<T>* table, int32_t level, const char* name) {
  // An empty table must leave here, because the clamp below would otherwise get an upper bound of
  // -1. In a table of 10, level 12 reads index 9 and level -3 reads index 0.
  if (!table || table->empty()) {
    engine::Log::Error(std::string("The static troop table ") + name + " is empty");
    return 0;
  }
  size_t i = static_cast<size_t>(std::clamp<int32_t>(level, 0, static_cast<int32_t>(table->size()) - 1));
  return static_cast<double>((*table)[i]);
}
}  // namespace

double ScriptableTroop::GetStaticDamageForLevel(int32_t level) {
  return At(StaticTroopDataProvider::DamageValues(), level, "damageValues");
}
double ScriptableTroop::GetStaticHealthForLevel(int32_t level) {
  return At(StaticTroopDataProvider::HealthValues(), level, "healthValues");
}
double ScriptableTroop::GetStaticCostForLevel(int32_t level) {
  return At(StaticTroopDataProvider::CostValues(), level, "costValues");
}

double ScriptableTroop::BeautifyValue(double value) {
  // Without this case 5 would become 4, since 2.5 steps of 2 tie to the even 2. Likewise 13 gives
  // 12, while 17 uses steps of 5 and gives 15.
  if (value == 5) return 5;
  using namespace Tallowmere::Utility;
  return MiscUtility::RoundToNearest(value, value < 15 ? 2 : 5, MiscUtility::RoundingType::Round);
}
