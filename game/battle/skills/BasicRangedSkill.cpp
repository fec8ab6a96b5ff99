/*
 * Turns an attack's hit event into a volley of projectiles, or into a melee strike once the ranged
 * attacks are spent. Execute picks which of the two it will be, OnRangedHit fixes the damage share
 * and the crit for the whole volley, and DelayShoot spawns one projectile, looking up the target
 * afresh. Delayed shots and projectile listeners can outlast the skill, so both test a shared flag
 * before touching it.
 */
#include "game/battle/skills/BasicRangedSkill.h"

#include "engine/tween/Tweens.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"

BasicRangedSkill::BasicRangedSkill(TroopController& troop, double power, RangedSkillData data)
    : BasicSkill(troop, power),
      _skillData(std::move(data)),
      _attackAudioProvider(dynamic_cast<IAttackAudioProvider*>(&troop)) {}

void BasicRangedSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  std::function<void()> hit;
  if (_isRanged) {
    // The count drops when an attack starts, not when it hits, and the attack that uses up the
    // last one is still ranged: from 20, attacks 1 to 20 shoot and the 21st is melee. Raising the
    // count after that does not bring shooting back.
    if (--_numberRangedAttacks <= 0) _isRanged = false;
    hit = [this] { OnRangedHit(); };
  } else {
    hit = [this] { MeleeHit(); };
  }
  HandleAnimationEvents(std::move(hit), std::move(onComplete));
}

void BasicRangedSkill::OnRangedHit() {
  if (_troopController.IsDestroyed()) return;
  bool crit = _troopController.CombatRandom().Value() < _troopController.CombatData.CritChance;
  // At least one shot, so the division below cannot be by zero. The share is negated: 30 damage
  // over 3 shots gives -10 each, fired at 0, 0.1 and 0.2 s.
  int32_t shots = std::max(_skillData.NumberShotsPer, 1);
  double shotDamage = -(GetDamagePerHit() / shots);
  DelayShoot(shotDamage, crit);
  // The rest of the volley runs on game time, so pausing or double speed
  // keeps the volley's shape and the results do not depend on the frame rate.
  for (int32_t i = 1; i < shots; ++i) {
    engine::Tweens::DelayedCall(
        ShotSpacing * static_cast<float>(i),
        [this, shotDamage, crit, alive = _alive] {
          if (*alive) DelayShoot(shotDamage, crit);
        },
        /*ignoreTimeScale=*/false);
  }
}

void BasicRangedSkill::MeleeHit() {
  if (_troopController.IsDestroyed()) return;
  TroopController* target = _troopController.TargetEnemy.Get();
  if (!target || !IsInAttackRange(true)) return;
  bool crit = _troopController.CombatRandom().Value() < _troopController.CombatData.CritChance;
  TroopCombatController::ApplyAttack(target, GetDamagePerHit(), _cleaveRange > 0, _cleaveNumber, _cleaveRange,
                                     crit ? 2.0f : 1.0f, _knockbackValue, &_troopController, false, std::nullopt,
                                     nullptr);
}

void BasicRangedSkill::DelayShoot(double damage, bool isCrit) {
  TroopController* target = _troopController.TargetEnemy.Get();
  if (_troopController.IsDestroyed() || !target || _skillData.ProjectilePrefabs.empty()) return;
  // Cycles through the prefabs across volleys: two prefabs give 0, 1, 0, 1. The empty check above
  // also keeps the modulo from dividing by zero.
  size_t index = _projectileIndex % _skillData.ProjectilePrefabs.size();
  _projectileIndex = index + 1;
  const auto& list = _skillData.SplitProjectiles && !_troopController.IsAlly ? _skillData.ProjectilePrefabsEnemy
                                                                             : _skillData.ProjectilePrefabs;
  if (_skillData.RandomProjectile)
    index = static_cast<size_t>(_troopController.CombatRandom().Range(0, static_cast<int32_t>(list.size())));
  // The index was wrapped to the size of ProjectilePrefabs, so it can overrun a shorter enemy
  // list; such a shot is dropped.
  if (index >= list.size() || !list[index]) return;
  engine::Vector3 from = _skillData.ProjectileSpawnTransform ? _skillData.ProjectileSpawnTransform->Position()
                                                             : _troopController.Position();
  ProjectileController* projectile = ProjectileController::Spawn(*list[index], from);
  if (!projectile) return;
  if (_skillData.RandomTarget) {
    const auto& troops = TroopHelper::GetEnemyTroops(_troopController);
    // With no enemies listed, the shot keeps the troop's current target.
    if (!troops.empty())
      target = troops[static_cast<size_t>(_troopController.CombatRandom().Range(0, static_cast<int32_t>(troops.size())))];
  }
  projectile->Attack(target, !_troopController.IsAlly, _skillData.RandomWiggleX, _knockbackValue, &_troopController.CombatRandom());
  projectile->SetDamage(damage, isCrit ? 2.0f : 1.0f);
  projectile->SetShooterListener([this, damage, isCrit, alive = _alive](TroopController* hit) {
    if (!*alive || !hit) return;
    TriggerCharacterAttacked(hit, damage);
    if (isCrit && _attackAudioProvider) IAttackAudioProvider::Play(_attackAudioProvider->CriticalHitAttackSource());
  });
  if (_attackAudioProvider) IAttackAudioProvider::Play(_attackAudioProvider->BasicHitAttackSource());
  OnProjectileCreated.Invoke(projectile);
}
