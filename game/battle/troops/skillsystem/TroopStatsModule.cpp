/*
 * Fixes a troop's base combat stats once, at construction, while health is read live from the
 * health controller and counts as 0 when there is none.
 */
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/items/balancing/EntityDataProvider.h"

TroopStatsModule::TroopStatsModule(TroopController& troop) : Troop(troop) {
  CombatComponent combat;
  // Only an ally with a gear provider gets the gear total; an enemy, or an ally without one, takes
  // the provider's damage for the same item and power.
  double damage = troop.IsAlly && troop.GearProvider()
                      ? troop.GearProvider()->GetTotalDamage(troop.ItemID(), troop.Power, combat)
                      : troop.Provider->GetDamage(troop.ItemID(), troop.Power, combat);
  _stats.Add(StatNames::DAMAGE, Stat(damage));
  _stats.Add(StatNames::SPEED, Stat(troop.Data.MovementSpeedMultiplier));
  _stats.Add(StatNames::CRIT_CHANCE, Stat(troop.CombatData.CritChance));
  _stats.Add(StatNames::CRIT_MULTIPLIER, Stat(troop.CombatData.CritMultiplier));
}

double TroopStatsModule::Health() const { return Troop.HealthController() ? Troop.HealthController()->Health : 0; }
double TroopStatsModule::MaxHealth() const {
  return Troop.HealthController() ? Troop.HealthController()->MaxHealth : 0;
}
