#pragma once
// A troop's stats: DAMAGE (balancing damage at its power, with the skill
// tree's damage bonus for allies), SPEED, CRIT_CHANCE and CRIT_MULTIPLIER.
// Reading any other stat throws KeyNotFound.
#include "game/battle/troops/skillsystem/SkillInterfaces.h"

class TroopController;

class TroopStatsModule final : public IStatHolder {
 public:
  // The troop's figures must be loaded already.
  explicit TroopStatsModule(TroopController& troop);

  double Health() const override;
  double MaxHealth() const override;
  StatsContainer& Stats() { return _stats; }
  Stat& GetStat(StatNames name) { return _stats[name]; }
  double GetStatValue(StatNames name) override { return _stats[name].Value(); }

 private:
  TroopController& Troop;
  StatsContainer _stats;
};
