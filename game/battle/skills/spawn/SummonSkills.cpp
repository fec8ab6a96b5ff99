/*
 * Each skill here pairs a readiness test with an Execute that the skill system runs once the test
 * passes; the ranged one instead hooks the projectile event of its base class. Timers compare
 * stored game times with the current one, so nothing counts down per frame. Spawned rats are held
 * by weak-style references that Update prunes before use.
 */
#include "game/battle/skills/spawn/SummonSkills.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/SummonHelper.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"

SpawnRatSkill::SpawnRatSkill(TroopController& source, double power, const ScriptableTroop* rat, float delayPerRat)
    : Skill(source), _ratSpawn(rat), _power(power), _delayPerRat(delayPerRat) {}

SpawnRatSkill::SkillExecution SpawnRatSkill::GetSkillExecution() {
  // A null template keeps the skill from ever becoming ready, which is what lets Execute
  // dereference _ratSpawn unchecked.
  return {[this](TroopController*) { return _ratSpawn && engine::Time::time() - _lastSpawnTime >= _delayPerRat; },
          this};
}

void SpawnRatSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  // Stamped before the spawn, so a spawn that returns null still uses up the delay.
  _lastSpawnTime = engine::Time::time();
  const bool ratSide = !source.IsAlly;
  float x = 0;
  if (auto* camera = CameraManager2D::Instance()) x = ratSide ? camera->GetLeftBound() - 1.5f : camera->GetRightBound() + 1.5f;
  float y = 0;
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(ratSide);
    // The max guards against an inverted band: (3, 1) becomes Range(3, 3).
    y = source.CombatRandom().Range(band.x, std::max(band.x, band.y));
  }
  if (TroopController* rat = SummonHelper::Spawn(*_ratSpawn, ratSide, _power, {x, y, 0}, &source)) {
    rat->SetTarget(&source);
    _spawnedRats.emplace_back(rat);
  }
  if (onComplete) onComplete();
}

void SpawnRatSkill::Update() {
  // Must run before the loop below, which dereferences every entry.
  std::erase_if(_spawnedRats, [](const engine::Ref<TroopController>& rat) { return !rat; });
  for (auto& rat : _spawnedRats) rat->SetTarget(&_source);
}

SummonSpawnRangedSkill::SummonSpawnRangedSkill(TroopController& troop, double power, RangedSkillData data)
    : BasicRangedSkill(troop, power, std::move(data)), _power(power) {
  _created = OnProjectileCreated.Subscribe([this](ProjectileController* projectile) {
    if (auto* spawner = dynamic_cast<TroopSpawnProjectileController*>(projectile))
      spawner->Initialize(_troopController, _power);
  });
}

AutoDeathSkill::AutoDeathSkill(TroopController& source, const AutoDeathComponent& data)
    : Skill(source), _startingTime(engine::Time::time()), _cooldown(data.Cooldown) {}

AutoDeathSkill::SkillExecution AutoDeathSkill::GetSkillExecution() {
  // Set up at 12 with a Cooldown of 30, it is ready from 42 on.
  return {[this](TroopController*) { return engine::Time::time() >= _startingTime + _cooldown; }, this};
}

void AutoDeathSkill::Execute(TroopController& source, std::function<void()> /*onComplete*/) {
  if (TroopHealthController* health = source.HealthController()) health->KillThis();
}
