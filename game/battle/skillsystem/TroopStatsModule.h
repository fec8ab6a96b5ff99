#pragma once
// A troop's stats: DAMAGE (balancing damage at its power, with the skill
// tree's damage bonus for allies), SPEED, CRIT_CHANCE and CRIT_MULTIPLIER.
// Reading any other stat throws KeyNotFound.
#include "game/battle/skillsystem/Stat.h"

class TroopController;

class TroopStatsModule {
 public:
  // The troop's figures must be loaded already.
  explicit TroopStatsModule(TroopController& troop);

  double Health() const;
  double MaxHealth() const;
  StatsContainer& Stats() { return _stats; }
  Stat& GetStat(StatNames name) { return _stats[name]; }
  double GetStatValue(StatNames name) { return _stats[name].Value(); }

 private:
  TroopController& Troop;
  StatsContainer _stats;
};
