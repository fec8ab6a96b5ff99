/*
 * Moves a seed through a chain of delayed tweens beside a search made in Update. After a random
 * wait the seed moves out along a shared angle; then awaitingTarget_ lets Update schedule the shot
 * as soon as there is a target. The search runs from the first frame, so a target may be found
 * before the seed arrives. The delays are linked to the object and end with it.
 */
#include "game/battle/spells/SpellSunflowerSeedController.h"

#include <cmath>

#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopController.h"

namespace {

float& Fan() {
  static float radianCurrent = 0;
  static const bool hooked = (engine::AddResetHook([] { radianCurrent = 0; }), true);
  (void)hooked;
  return radianCurrent;
}

}  // namespace

float SpellSunflowerSeedController::RadianCurrent() { return Fan(); }

void SpellSunflowerSeedController::ResetFan() { Fan() = 0; }

void SpellSunflowerSeedController::Start() {
  if (!HasPowerOrLeave(*this) || !watch_.Watch(*this, SpellRules::Leave::OnAnyChange)) return;
  if (associatedProjectile) associatedProjectile->SetEnabled(false);
  engine::Tweens::DelayedCall(
      SpellRules::Range(delayRandomRangeStart.x, delayRandomRangeStart.y), [this] { FanOut(); }, false)
      .SetLink(&GetGameObject());
}

void SpellSunflowerSeedController::FanOut() {
  // The angle is taken when the start delay ends, so seeds fan out in the order their delays end.
  // At radius 1.5 the first goes to (1.5, 0), and the second, at 0.314, to about (1.43, 0.46).
  const float angle = Fan();
  Fan() += radianAdditionPerSeed;
  const engine::Vector3 to =
      GetTransform().Position() + engine::Vector3{std::cos(angle), std::sin(angle), 0} * offsetRadius;
  engine::Tween move = engine::DOMove(GetTransform(), to, motionTime);
  if (!startingMotionCurve.Empty()) move.SetEase(startingMotionCurve);
  move.OnComplete([this] {
    engine::Tweens::DelayedCall(
        0.25f, [this] { awaitingTarget_ = true; }, false)
        .SetLink(&GetGameObject());
  });
}

void SpellSunflowerSeedController::Update() {
  const float dt = engine::Time::deltaTime();
  if (!hasShot && !targetEnemy) {
    delayDestroy += dt;
    delayRecheck -= dt;
    if (delayRecheck <= 0) {
      targetEnemy = SpellRules::RandomEnemy();
      delayRecheck = RecheckEvery;
      // Tested only after a search, so the seed leaves on the first failed search once its time
      // without a target adds up to 5 s.
      if (!targetEnemy && delayDestroy >= GiveUpAfter) {
        engine::Object::Destroy(&GetGameObject());
        return;
      }
    }
  }
  if (targetEnemy) {
    engine::Vector3 toward = targetEnemy->Position() - GetTransform().Position();
    toward.z = 0;
    SpellRules::TurnUpAxis(GetTransform(), toward, dt * 8);
  }
  if (awaitingTarget_ && targetEnemy) {
    // Cleared so that one shot is scheduled.
    awaitingTarget_ = false;
    engine::Tweens::DelayedCall(
        SpellRules::Range(delayRandomRange.x, delayRandomRange.y), [this] { Shoot(); }, false)
        .SetLink(&GetGameObject());
  }
}

void SpellSunflowerSeedController::Shoot() {
  if (!associatedProjectile) return;
  associatedProjectile->SetEnabled(true);
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearSunflower, power_, combat);
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier);
  // The target can vanish during the shot delay before Update finds another.
  if (!targetEnemy) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  associatedProjectile->SetDamage(damage, crit);
  associatedProjectile->Attack(targetEnemy.Get(), false, 0, -1, nullptr);
  hasShot = true;
}
