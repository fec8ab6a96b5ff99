/*
 * Implements the lookups behind a gear definition. Faction and class pointers are filled from
 * authored ids, while texts, cost and the skill list are worked out at the time of the call. It
 * can also build a display Gear over a fresh record.
 */
#include "game/meta/collection/ScriptableGear.h"


#include <algorithm>

#include "game/items/balancing/BoardBalancing.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/items/ItemService.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearCurves.h"
#include "game/meta/collection/GearSystem.h"

void ScriptableGear::ResolveIds(const ItemServiceSO& catalogue) {
  // Both pointers stay null until this runs, even when the authored ids are set.
  Faction = Resolved(catalogue.FindFaction(FactionId), FactionId, "faction");
  Class = Resolved(catalogue.FindClass(ClassId), ClassId, "class");
}

bool ScriptableGear::IsDummy() const { return ItemNamesHelper::IsDummy(Id); }

std::string ScriptableGear::Lore() const {
  return Orvane::Distribution::Localization::GetTranslation(_loreLocalizationKey);
}

const std::vector<SkillDescription>& ScriptableGear::GetSkillDescriptions() const {
  if (Id != ItemNames::GearViking) return SkillDescriptions;
  const std::vector<std::string>& newTroops = RemoteConfigOrDefaults<TroopBehavioursABTest>().NewTroops;
  const bool vurur = std::find(newTroops.begin(), newTroops.end(), TroopBehavioursABTest::VURUR) != newTroops.end();
  return vurur ? NewSkillDescriptions : SkillDescriptions;
}

int32_t ScriptableGear::InGameCost() const { return BoardBalancing::Gear(Id).Cost; }

void ScriptableGear::TriggerHasBeenShown(const std::string& id) {
  // Without a GearData record nothing happens, and the flag is not kept for later.
  if (GearData* record = CairnManager::Find<GearData>()) record->SetGearBool(id + "_Shown", true);
}

Gear ScriptableGear::AsGear(int32_t level, int32_t rank) const {
  auto record = std::make_shared<GearSerializer>();
  // Level and rank reach only the record, and must fit 16 bits. AsGear(5, 2) still has effective
  // level 1 and the power for 1.
  record->Level = static_cast<int16_t>(level);
  record->Rank = static_cast<int16_t>(rank);
  Gear gear(*this, std::move(record));
  gear.ELevel = 1;
  gear.Power = GearCurves(GearSystem::CurrentInfos()).GetPower(gear.Rarity(), 1);
  return gear;
}
