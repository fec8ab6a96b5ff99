/*
 * Runs a spell as a chain of tries: Start picks an enemy and rolls the crit, a delayed call fires
 * the projectile, and a failed try schedules Start again. Start is virtual, so a derived kind's
 * additions run again on each retry and must bear repetition. The kinds call the base Start first
 * and then adjust the projectile or their own motion.
 */
#include "game/battle/spells/RandomEnemyAttackerPowerup.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/effects/ThrownWeapons.h"

void RandomEnemyAttackerPowerup::Start() {
  // This check also ends the retry chain, since each retry comes back through Start.
  if (!GameStateManager::InCombat()) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  if (!HasPowerOrLeave(*this)) return;
  Damage = SpellRules::Damage(ItemId, power_, CombatData);
  targetEnemy = TryGetCharacter();
  if (!targetEnemy) {
    Retry();
    return;
  }
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(CombatData.CritChance, CombatData.CritMultiplier);
  TryDoAttack(targetEnemy.Get(), Damage, crit);
}

void RandomEnemyAttackerPowerup::TryDoAttack(TroopController* target, double damageValue, float critMultiplier) {
  // Held as a Ref, not a raw pointer, because the troop may be gone by the time the delay is over.
  engine::Ref<TroopController> aimed = target;
  pending_ = engine::Tweens::DelayedCall(delay, [this, aimed, damageValue, critMultiplier] {
    // The target and crit belong to this try; Retry goes back to Start, which chooses both anew.
    if (!aimed || !associatedProjectile) {
      Retry();
      return;
    }
    associatedProjectile->SetDamage(damageValue, critMultiplier);
    associatedProjectile->Attack(aimed.Get(), false, 0, -1, nullptr);
  });
  // The callback captures `this`, so the tween is tied to this object's lifetime.
  pending_.SetLink(&GetGameObject());
}

void RandomEnemyAttackerPowerup::Retry() {
  pending_ = engine::Tweens::DelayedCall(RetryDelay, [this] { Start(); });
  pending_.SetLink(&GetGameObject());
}

void SpellBoneController::Start() {
  RandomEnemyAttackerPowerup::Start();
  // The value is set, not added, so repeating it on a retry does not widen the area.
  if (associatedProjectile) associatedProjectile->SetAOE(SpellRules::Figures<BoneComponent>(ItemId).ImpactAOE);
}

void SpellBoomerangController::Start() {
  RandomEnemyAttackerPowerup::Start();
  // A projectile that is missing or of another kind makes the cast null and is left as it is.
  if (auto* thrown = dynamic_cast<LaunchingAttacker*>(associatedProjectile.Get()))
    thrown->SetDamageMultiplierPerHit(SpellRules::Figures<BoomerangComponent>(ItemId).DamageMultiplierPerHit);
}

void SpellBurningProjectileController::Start() {
  RandomEnemyAttackerPowerup::Start();
  // The flag keeps retries from subscribing again. It is raised only once a projectile exists, so
  // a try without one leaves the hook to a later try.
  if (!associatedProjectile || listening_) return;
  listening_ = true;
  _dot = SpellRules::Figures<DOTComponent>(dotItem == ItemNames::UNDEFINED ? ItemId : dotItem);
  // Damage is read when the burn spawns, so it is the figure from the latest try.
  dotSpawned_ = associatedProjectile->OnDOTSpawned.Subscribe([this](SimpleDOTController* burn) {
    burn->Initialize(_dot.DamagePerSecondMultiplier, _dot.DamageOverTimeDuration, _dot.DamageOverTimeTick, Damage,
                     dotId, false);
  });
}

void SpellKunaiController::Start() {
  RandomEnemyAttackerPowerup::Start();
  // The base Start may have just destroyed this object. The flag is raised even when no enemy was
  // found, so a retry does not make the opening move.
  if (didStart || IsDestroyed()) return;
  didStart = true;
  // The move never outlasts the delay: 0.1 s of delay gives a 0.1 s move, 0.5 s gives 0.2 s.
  if (targetEnemy)
    engine::DOMove(GetTransform(), GetTransform().Position() + startingDirection, std::min(delay, 0.2f))
        .SetLink(&GetGameObject());
}

void SpellKunaiController::LateUpdate() {
  // Without a target the kunai turns to point straight down.
  engine::Vector3 direction{0, -1, 0};
  if (targetEnemy) {
    direction = targetEnemy->Position() - GetTransform().Position();
    direction.z = 0;
  }
  direction = direction.Normalized();
  const engine::Vector3 up = SpellRules::UpAxis(GetTransform());
  // The share of the turn made this frame: about 0.13 at 60 frames per second. The clamp stops
  // frames longer than 0.125 s from overshooting.
  const float t = std::clamp(engine::Time::deltaTime() * 8, 0.0f, 1.0f);
  SpellRules::PointUpAxis(GetTransform(), up + (direction - up) * t);
}

void SpellVolcanoController::Start() {
  RandomEnemyAttackerPowerup::Start();
  // Without this the first LateUpdate would measure its motion from the default lastPos.
  lastPos = GetTransform().Position();
}

void SpellVolcanoController::LateUpdate() {
  const engine::Vector3 position = GetTransform().Position();
  const engine::Vector3 moved = position - lastPos;
  // Smaller steps keep the previous direction, so a resting object does not lose its heading. The
  // threshold applies to the distance since the last call.
  if (moved.Magnitude() >= minSpeedForUpdate) lastNonZeroDir = moved.Normalized();
  engine::Transform& oriented = orientationTarget ? *orientationTarget : GetTransform();
  if (lookDamping <= 0)
    SpellRules::PointUpAxis(oriented, lastNonZeroDir);
  else
    SpellRules::TurnUpAxis(oriented, lastNonZeroDir, engine::Time::deltaTime() * lookDamping);
  // Updated even after a step too small to count, so slow drift does not add up to a turn.
  lastPos = position;
}
