/*
 * Moves the ground spells toward +x frame by frame and turns contact into hits, while the launched
 * balls travel on a jump tween instead. The runners' Start leaves early without power, and
 * otherwise reads the right bound and figures that their Update relies on. The TNT family shares
 * one run and one explosion, with virtual methods supplying the item, the figures and the width.
 * The rock strikes on a timer and remembers whom it has hit, and a ball hands its power to the
 * gear it spawns.
 */
#include "game/battle/spells/SpellGroundRunners.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/TroopController.h"
#include "game/core/utilities/AudioSourceVariable.h"

namespace {

// Without a camera the bound is 0, so a rock then leaves as soon as its x is above 0.
float RightBound() {
  CameraManager2D* camera = CameraManager2D::Instance();
  return camera ? camera->GetRightBound(false) : 0.0f;
}

}  // namespace

void SpellTNTController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  _rightBoundTarget = RightBound();
  TakeFigures();
  FindTarget();
}

void SpellTNTController::FindTarget() { _targetEnemy = SpellRules::FrontMostEnemy(); }

void SpellTNTController::TakeFigures() {
  watch_.Watch(*this, SpellRules::Leave::OutsideCombat);
  const TNTComponent tnt = SpellRules::Figures<TNTComponent>(ItemNames::GearTNT);
  movementSpeed = tnt.Speed;
  // The template gives the full width and the hits need half of it: an ImpactAOE of 5 reaches 2.5
  // to each side.
  areaOfEffect = tnt.ImpactAOE * 0.5f;
}

void SpellTNTController::Update() {
  if (_hasExploded) return;
  GetTransform().Translate({movementSpeed * engine::Time::deltaTime(), 0, 0});
  const float x = GetTransform().Position().x;
  if (_targetEnemy && !_targetEnemy->IsDead()) {
    if (x >= _targetEnemy->Position().x) Explode();
    return;
  }
  // The new target is compared from the next frame on.
  FindTarget();
  // Reached only when the frame began without a living target; at the bound it explodes even if
  // FindTarget has just found a new one.
  if (x >= _rightBoundTarget) Explode();
}

float SpellExplosiveBarrelController::ExplosionHalfWidth() const {
  return SpellRules::Figures<ExplosiveBarrelComponent>(ItemNames::GearExplosiveBarrel).ImpactAOE * 0.5f;
}

void SpellTNTController::Explode() {
  _hasExploded = true;
  if (explosionObject) engine::Instantiate(*explosionObject, GetTransform().Position());
  CombatComponent combat;
  const double damage = SpellRules::Damage(Item(), power_, combat);
  // One draw serves the whole blast, so its enemies all share the same multiplier.
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier);
  for (TroopController* enemy : SpellRules::EnemiesInExplosion(GetTransform().Position().x, ExplosionHalfWidth()))
    SpellRules::Hit(enemy, damage, crit, 0);
  engine::Object::Destroy(&GetGameObject());
}

void SpellRollingRockController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  _rightBoundTarget = RightBound();
  _data = SpellRules::Figures<RollingRockComponent>(ItemNames::GearRollingRock);
  _damage = SpellRules::Damage(ItemNames::GearRollingRock, power_, _combat);
  movementSpeed = _data.Speed;
}

void SpellRollingRockController::Update() {
  const float dt = engine::Time::deltaTime();
  tickTimer += dt;
  GetTransform().Translate({movementSpeed * dt, 0, 0});
  if (GetTransform().Position().x > _rightBoundTarget) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  if (tickTimer < timeBetweenTicks) return;
  // Subtracting keeps the remainder: at 0.52 with 0.5 between ticks, 0.02 counts toward the next
  // strike.
  tickTimer -= timeBetweenTicks;
  ApplyBaseDamage();
}

void SpellRollingRockController::ApplyBaseDamage() {
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(_combat.CritChance, _combat.CritMultiplier);
  const float x = GetTransform().Position().x;
  bool first = true;
  for (TroopController* enemy : SpellRules::TroopsInStrip(true, x, halfWidth)) {
    if (std::find(enemyControllers.begin(), enemyControllers.end(), enemy) != enemyControllers.end()) continue;
    if (first && hitSound) hitSound->Play();
    first = false;
    enemyControllers.emplace_back(enemy);
    SpellRules::Hit(enemy, _damage, crit, _data.Knockback);
  }
}

void LaunchedBall::Start() {
  engine::Camera* camera = engine::Camera::main();
  const float cameraX = camera ? camera->GetTransform().Position().x : 0.0f;
  const engine::Vector3 landing{LandingX(cameraX), LandingY, 0};
  // A start above the landing adds its height to the jump: from y 2 with jumpHeight 1 the power is
  // 1 + 3.5 = 4.5, while from y -3 it stays 1.
  const float power = std::max(jumpHeight, jumpHeight + (GetTransform().Position().y - LandingY));
  engine::Tween jump = engine::DOJump(GetTransform(), landing, power, 1, tweenMotionTime);
  if (speedBasedMotion) jump.SetSpeedBased();
  if (!motionCurve.Empty()) jump.SetEase(motionCurve);
  jump.OnComplete([this, landing] {
    if (spawnPrefab) {
      engine::GameObject* made = engine::Instantiate(*spawnPrefab, landing + engine::Vector3{0, -0.4f, 0});
      if (IGear* gear = made ? made->GetComponent<IGear>() : nullptr) gear->SetPower(power_);
    }
    engine::Object::Destroy(&GetGameObject());
  });
}

// The jump's callback captures this object, so the tween must not outlive it.
void LaunchedBall::OnDestroy() { engine::Tweens::Kill(&GetTransform()); }
