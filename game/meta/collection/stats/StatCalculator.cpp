/*
 * Builds the stat list by probing the balancing data for one component after another; a component
 * the gear lacks adds nothing. Damage, healing and health follow the power, the other stats are
 * read as authored or derived from the production requirement.
 */
#include "game/meta/collection/stats/StatCalculator.h"

#include "engine/core/Math.h"
#include "game/items/balancing/BoardBalancing.h"

namespace Gameplay::Stats::StatCalculator {

StatsContainer GetStats(const GearSerializer& record, double power) {
  const EntityDataProvider& data = BoardBalancing::Source();
  const auto id = static_cast<ItemNames>(record.Id);
  StatsContainer stats;
  if (GearComponent gear; data.TryGet(id, gear)) {
    // A requirement of 4 gives a spawn rate of 0.25.
    if (gear.ProductionRequirement != 0) stats.Add(StatNames::SPAWN_RATE, Stat(1.0 / gear.ProductionRequirement));
    stats.Add(StatNames::COOLDOWN, Stat(gear.Cooldown));
  }
  // The base for damage over time when the gear has no combat component.
  double damage = 1;
  if (CombatComponent combat; data.TryGet(id, combat)) {
    damage = data.GetDamage(id, power, combat);
    stats.Add(StatNames::DAMAGE, Stat(damage));
    stats.Add(StatNames::CRIT_CHANCE, Stat(combat.CritChance));
    stats.Add(StatNames::CRIT_MULTIPLIER, Stat(combat.CritMultiplier));
  }
  if (HealingComponent healing; data.TryGet(id, healing))
    stats.Add(StatNames::HEALING, Stat(data.GetHealing(id, power, healing)));
  // Has to come after the combat block, whose damage it scales: 7 with a multiplier of 1.5 gives
  // 10.5, rounded half to even to 10.
  if (DOTComponent dot; data.TryGet(id, dot))
    stats.Add(StatNames::DAMAGE, Stat(engine::Mathf::RoundHalfEven(damage * dot.DamagePerSecondMultiplier)));
  if (TroopComponent troop; data.TryGet(id, troop)) stats.Add(StatNames::HEALTH, Stat(data.GetHealth(id, power)));
  return stats;
}

}  // namespace Gameplay::Stats::StatCalculator
