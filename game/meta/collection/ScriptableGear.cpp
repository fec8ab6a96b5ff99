#include "game/meta/collection/ScriptableGear.h"


#include "game/battle/board/BoardBalancing.h"
#include "game/data/CairnManager.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearCurves.h"
#include "game/meta/collection/GearSystem.h"

bool ScriptableGear::IsDummy() const { return ItemNamesHelper::IsDummy(Id); }

int32_t ScriptableGear::InGameCost() const { return BoardBalancing::Gear(Id).Cost; }

void ScriptableGear::TriggerHasBeenShown(const std::string& id) {
  if (GearData* record = CairnManager::Find<GearData>()) record->SetGearBool(id + "_Shown", true);
}

Gear ScriptableGear::AsGear(int32_t level, int32_t rank) const {
  auto record = std::make_shared<GearSerializer>();
  record->Level = static_cast<int16_t>(level);
  record->Rank = static_cast<int16_t>(rank);
  Gear gear(*this, std::move(record));
  gear.ELevel = 1;
  gear.Power = GearCurves(GearSystem::CurrentInfos()).GetPower(gear.Rarity(), 1);
  return gear;
}
