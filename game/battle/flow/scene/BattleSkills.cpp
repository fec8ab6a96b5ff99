/*
 * Carries skill values into the battle by two routes. Four skills are pushed: follow applies the
 * current value, then subscribes the same function to later changes. Damage, health and dodge are
 * pulled: the gear figures get callbacks that ask the registry at the moment they are called.
 */
#include "game/battle/flow/scene/BattleSkills.h"

#include <functional>

#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/items/balancing/EntityDataProvider.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"

void BattleSkills::Bind(const SingleLoad::CurrencyService& registry, GameWorldStatsManager& stats,
                        EnemyManager& enemies, const std::vector<PurchaseShopController*>& shops,
                        GearDataProvider& gears) {
  using Id = ScriptableSkill::SkillID;
  follows_.clear();
  stats.allSkillsToTrack.clear();
  for (const auto& skill : registry.AllSkills) stats.allSkillsToTrack.push_back(skill.get());
  auto follow = [&](Id id, std::function<void(double)> apply) {
    ScriptableSkill* skill = registry.Get(id);
    if (!skill) return;  // no definition: the battle keeps 0
    // The value is applied before std::move gives the function away; afterwards the local apply
    // can no longer be relied on.
    apply(skill->Value());
    follows_.push_back(skill->ValueChanged.Subscribe(std::move(apply)));
  };
  follow(Id::PlayerHealth, [&stats](double value) { stats.SetHealthSkillValue(value); });
  follow(Id::Income, [&enemies](double value) { enemies.incomeSkillValue = value; });
  // The shop list is copied into the function, because the reference it came by may be gone when a
  // change arrives.
  follow(Id::Luck, [shops](double value) {
    for (PurchaseShopController* shop : shops)
      for (GearStoreSlot* slot : shop->allSlots) slot->luckSkillValue = static_cast<float>(value);
  });
  follow(Id::FreeReroll, [shops](double value) {
    for (PurchaseShopController* shop : shops) shop->freeRerollSkillValue = static_cast<int32_t>(value);
  });
  const SingleLoad::CurrencyService* skills = &registry;
  gears.DamageSkillValue = [skills] { return skills->ValueOf(Id::Damage); };
  gears.HealthSkillValue = [skills] { return skills->ValueOf(Id::CharacterHealth); };
  gears.DodgeSkillValue = [skills] { return skills->ValueOf(Id::Dodge); };
}
