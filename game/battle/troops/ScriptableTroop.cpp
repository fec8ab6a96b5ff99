#include "game/battle/troops/ScriptableTroop.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/app/context/ContextLookup.h"
#include "game/battle/flow/scene/FallingEntityController.h"
#include "game/battle/troops/TroopController.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/balancing/StaticDataTables.h"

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
  engine::GameObject* holder = engine::GameObject::Create("Template probe");
  holder->SetActive(false);
  read(engine::Instantiate(troopController, &holder->GetTransform()));
  engine::Object::Destroy(holder);
}

ScriptableTroop::TroopCategory ScriptableTroop::GetEnemyCategory() const {
  if (!templateItem_) {
    ItemNames item = ItemNames::UNDEFINED;
    InspectTemplate([&](engine::GameObject* copy) {
      if (const TroopController* troop = copy ? copy->GetComponent<TroopController>() : nullptr) item = troop->ItemID();
    });
    templateItem_ = item;
  }
  const DataProvider* data = ContextLookup::Find<DataProvider>();
  TroopComponent component;
  if (!data || !data->Enemies().TryGet(*templateItem_, component)) {
    engine::Log::Error("No troop component found! (" + Name() + ")");
    return TroopCategory::None;
  }
  return component.TroopCategory;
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
  const engine::Prefab* falling = fallingTroop.empty() ? nullptr : engine::Templates::Find(fallingTroop);
  FallingTroopController* body = falling ? engine::Instantiate<FallingTroopController>(*falling) : nullptr;
  if (body) body->Initialize(this, isAlly, power, healthMultiplier, damageMultiplier);
  return body;
}

namespace {
template <class T>
double At(const std::vector<T>* table, int32_t level, const char* name) {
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
  if (value == 5) return 5;
  using namespace Tallowmere::Utility;
  return MiscUtility::RoundToNearest(value, value < 15 ? 2 : 5, MiscUtility::RoundingType::Round);
}
