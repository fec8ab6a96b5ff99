#pragma once
// The spawn family's other members: the Big Cheese's lure (rats that keep
// coming at it from the far edge of its opponents' side), the Necro's shots
// that land as troops, and the lifetime limit that removes its troop.
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/skills/BasicRangedSkill.h"
#include "game/battle/skills/Skill.h"
#include "game/items/balancing/SkillComponents.h"

class ScriptableTroop;

// One rat every DelayPerRat seconds of game time (the first once game time
// reaches the delay). The rats fight for the side opposing the Cheese, enter
// 1.5 past that side's camera edge and always target the Cheese.
class SpawnRatSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  SpawnRatSkill(TroopController& source, double power, const ScriptableTroop* rat, float delayPerRat);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;
  size_t LiveRats() const { return _spawnedRats.size(); }

 private:
  std::vector<engine::Ref<TroopController>> _spawnedRats;
  const ScriptableTroop* _ratSpawn;
  double _power;
  double _lastSpawnTime = 0;  // game seconds
  float _delayPerRat;
};

// A ranged attack whose troop-spawning projectiles raise a troop of the
// shooter's side where they land, at the shooter's power.
class SummonSpawnRangedSkill : public BasicRangedSkill {
 public:
  SummonSpawnRangedSkill(TroopController& troop, double power, RangedSkillData data);

 private:
  double _power;
  engine::Subscription _created;
};

// Kills its troop at the first skill start at or after Cooldown seconds from
// the setup of its skills; it never completes (the troop dies). Listed first,
// it pre-empts every other skill of the troop, but lets a running one finish.
class AutoDeathSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  AutoDeathSkill(TroopController& source, const AutoDeathComponent& data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;

 private:
  double _startingTime;  // game seconds
  float _cooldown;
};
