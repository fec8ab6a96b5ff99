/*
 * Moves projectiles with tweens and deals their damage on arrival. The grenade, missile and axe
 * each pick an enemy in Start, fix a point to fly to, and chain the next step through OnComplete,
 * so the enemy's later movement does not bend the flight. Grenade and missile end in ExplodeAt,
 * while the axe leaves ground impacts and makes a second flight. Their callbacks capture `this`,
 * so each OnDestroy kills the tweens still running on the transform. The bullet only sets its
 * direction and damage here, on top of BulletController.
 */
#include "game/battle/spells/SpellFlightStrikes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/core/utilities/AudioSourceVariable.h"

namespace {

// An empty curve leaves the tween's default ease in place.
engine::Tween Eased(engine::Tween tween, const engine::AnimationCurve& curve) {
  if (!curve.Empty()) tween.SetEase(curve);
  return tween;
}

// One crit draw and a hit of every enemy within `halfWidth` of x, no knockback.
void ExplodeAt(float x, float halfWidth, ItemNames item, double power) {
  CombatComponent combat;
  // Fills `combat`, so it has to come before the crit draw that reads it.
  const double damage = SpellRules::Damage(item, power, combat);
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier);
  for (TroopController* enemy : SpellRules::EnemiesInExplosion(x, halfWidth)) SpellRules::Hit(enemy, damage, crit, 0);
}

}  // namespace

void SpellGrenadeController::Start() {
  TroopController* target = HasPowerOrLeave(*this) ? SpellRules::FrontMostEnemy() : nullptr;
  // Covers both a refused power and a field without enemies.
  if (!target) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  // Copied and captured by value, so the callback does not need the target to be alive still.
  const engine::Vector3 point = target->Position();
  const float own = GetTransform().Position().y;
  // Adds the drop to the jump height when the grenade starts above the target: height 2 from y 3
  // to y 1 gives max(2, 4) = 4. Thrown upward from 1 to 3 it gives max(2, 0) = 2, so the height
  // never falls below the authored one.
  Eased(engine::DOJump(GetTransform(), point, std::max(firstJumpHeight, firstJumpHeight + own - point.y), 1, firstTime),
        firstCurve)
      .OnComplete([this, point] {
        // Read on landing, because the bounce starts from there. It aims at the same point, so the
        // drop is normally 0 and secondJumpHeight applies as it stands.
        const float landed = GetTransform().Position().y;
        Eased(engine::DOJump(GetTransform(), point, std::max(secondJumpHeight, secondJumpHeight + landed - point.y), 1,
                             secondTime),
              secondCurve)
            .OnComplete([this] { Explode(); });
        if (groundImpactSource) groundImpactSource->Play();
      });
}

void SpellGrenadeController::Explode() {
  if (explosionObject) engine::Instantiate(*explosionObject, GetTransform().Position());
  // ImpactAOE is a full width, and ExplodeAt wants the reach to one side.
  areaOfEffect = SpellRules::Figures<GrenadeComponent>(ItemNames::GearGrenade).ImpactAOE * 0.5f;
  ExplodeAt(GetTransform().Position().x, areaOfEffect, ItemNames::GearGrenade, power_);
  engine::Object::Destroy(&GetGameObject());
}

// A jump cut short would otherwise go on to call back into a destroyed grenade.
void SpellGrenadeController::OnDestroy() { engine::Tweens::Kill(&GetTransform()); }

void SpellMissileController::Start() {
  TroopController* target = HasPowerOrLeave(*this) ? SpellRules::FrontMostEnemy() : nullptr;
  if (!target) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  // movementSpeed is used below as the duration of the flight, which starts only after TurnTime,
  // so the lead has to cover both. A target without a movement controller is aimed at where it
  // stands.
  const engine::Vector3 aim = target->MovementController()
                                  ? target->MovementController()->GetTargetLead(movementSpeed + TurnTime)
                                  : target->Position();
  // The nose turns toward the aim point; on the aim point already it keeps its turn.
  engine::Vector3 toward = aim - GetTransform().Position();
  // Depth must not count as a direction; the turn is about z alone.
  toward.z = 0;
  if (toward.Normalized().SqrMagnitude() > 0) {
    // The angle is measured from +y: an aim straight up gives 0, one to the right -90 and one to
    // the left 90. rotationZ is then added as an offset.
    const float degrees = std::atan2(-toward.x, toward.y) * engine::Mathf::Rad2Deg + rotationZ;
    Eased(engine::DORotate(GetTransform(), {0, 0, degrees}, TurnTime), rotationCurve);
  }
  // Grows during the turn, relative to the current scale: a scalerAdder of 0.5 ends at one and a
  // half times the size.
  engine::DOScale(GetTransform(), GetTransform().LocalScale() * (1 + scalerAdder), TurnTime);
  // The delay holds the move back until the turn is done.
  Eased(engine::DOMove(GetTransform(), aim, movementSpeed), motionCurve).SetDelay(TurnTime).OnComplete([this] {
    Explode();
  });
}

void SpellMissileController::Explode() {
  if (explosionObject) engine::Instantiate(*explosionObject, GetTransform().Position());
  areaOfEffectRange = SpellRules::Figures<MissileComponent>(ItemNames::GearMissile).ImpactAOE * 0.5f;
  ExplodeAt(GetTransform().Position().x, areaOfEffectRange, ItemNames::GearMissile, power_);
  engine::Object::Destroy(&GetGameObject());
}

void SpellMissileController::OnDestroy() { engine::Tweens::Kill(&GetTransform()); }

// Prefers an enemy other than tryExclude but falls back on it when it is the last one left, so
// null comes back only when there are no enemies. A null tryExclude rules out nobody.
TroopController* SpellFlyingAxeAttackController::FindRandomEnemy(const TroopController* tryExclude) {
  const std::vector<TroopController*>& enemies = SpellRules::Enemies();
  if (enemies.empty()) return nullptr;
  std::vector<TroopController*> others;
  for (TroopController* enemy : enemies)
    if (enemy != tryExclude) others.push_back(enemy);
  const std::vector<TroopController*>& from = others.empty() ? enemies : others;
  // Relies on Range leaving out its upper bound, since the size is one past the last index.
  return from[static_cast<size_t>(SpellRules::Range(0, static_cast<int32_t>(from.size())))];
}

void SpellFlyingAxeAttackController::Start() {
  if (!HasPowerOrLeave(*this) || !watch_.Watch(*this, SpellRules::Leave::OnAnyChange)) return;
  TroopController* target = FindRandomEnemy(nullptr);
  if (!target) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  const engine::Vector3 point = target->Position();
  // A handle rather than a pointer, as the enemy may be gone by the time the axe lands; the second
  // draw then excludes nobody.
  engine::Ref<TroopController> struck = target;
  motionTween =
      Eased(engine::DOMove(GetTransform(), point, firstMotionTime), firstMotionCurve).OnComplete([this, point, struck] {
        GroundImpact(point);
        SecondFlight(struck.Get());
      });
}

// Picks its target on landing, from the enemies present then, and ends the axe if none is left.
void SpellFlyingAxeAttackController::SecondFlight(const TroopController* struck) {
  TroopController* target = FindRandomEnemy(struck);
  if (!target) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  const engine::Vector3 point = target->Position();
  // The first tween is released before its handle is overwritten, so motionTween refers to the
  // current flight.
  motionTween.Kill();
  motionTween = Eased(engine::DOJump(GetTransform(), point, secondMotionHeight, 1, secondMotionTime), secondMotionCurve)
                    .OnComplete([this, point] {
                      GroundImpact(point);
                      engine::Object::Destroy(&GetGameObject());
                    });
}

// Each landing works out its own damage and crit. A prefab without a GroundAOEEffect is still
// placed, but deals nothing.
void SpellFlyingAxeAttackController::GroundImpact(engine::Vector3 point) {
  engine::GameObject* impact = groundImpactPrefab ? engine::Instantiate(*groundImpactPrefab, point) : nullptr;
  GroundAOEEffect* ground = impact ? impact->GetComponent<GroundAOEEffect>() : nullptr;
  if (!ground) return;
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearFlyingAxe, power_, combat);
  ground->SetDamageInformation(
      damage, 0, ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier));
  // Strikes at once, so the damage must have been set first.
  ground->ApplyBaseDamage();
}

void SpellFlyingAxeAttackController::OnDestroy() {
  motionTween.Kill();
  engine::Tweens::Kill(&GetTransform());
}

void SpellGunBulletController::Start() {
  // The base class sets itself up first; the direction and damage below are applied after it.
  BulletController::Start();
  if (!HasPowerOrLeave(*this)) return;
  const float radians = GetTransform().EulerAngles().z * engine::Mathf::Deg2Rad;
  // Flies along the object's own +x: a z rotation of 0 goes right and 90 goes straight up.
  Direction = {std::cos(radians), std::sin(radians), 0};
  CombatComponent combat;
  const double damage = SpellRules::Damage(item, power_, combat);
  SetAttackInformation(
      damage, ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier));
}
