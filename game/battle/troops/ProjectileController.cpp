#include "game/battle/troops/ProjectileController.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/pools/PoolSystem.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"

namespace {
// Where a flight aims on a troop: the aim point its reference container names
// when the troop shows a body, else the troop's own position.
engine::Vector3 TargetPoint(TroopController& target) {
  TroopReferenceContainer* references = target.ReferenceContainer();
  if (references && references->displaySprite && references->targetPointProjectile)
    return references->targetPointProjectile->Position();
  return target.Position();
}
}  // namespace

ProjectileController* ProjectileController::Spawn(const engine::Prefab& prefab, engine::Vector3 position) {
  engine::GameObject* shot = nullptr;
  if (ObjectPooling::PoolSystem::Exists()) {
    if (ObjectPooling::Pool* pool = ObjectPooling::PoolSystem::GetPool(prefab, true))
      shot = pool->Spawn(position, std::nullopt, nullptr);
  } else {
    shot = engine::Instantiate(prefab, position);
  }
  if (!shot) return nullptr;
  auto* projectile = shot->GetComponent<ProjectileController>();
  if (!projectile) projectile = shot->GetComponentInChildren<ProjectileController>();
  if (!projectile) {
    // A template without a projectile would leave its object on the field for good.
    engine::Log::Error("The template " + prefab.name + " holds no projectile");
    ObjectPooling::PoolSystem::Despawn(*shot);
  }
  return projectile;
}

void ProjectileController::Release() {
  isMoving = false;
  flight_.Kill();
  // The pool made the template's root, which may hold the projectile below it.
  if (!Ended()) ObjectPooling::PoolSystem::Despawn(GetTransform().Root()->GetGameObject());
}

bool ProjectileController::Ended() const { return IsDestroyed() || !GetGameObject().ActiveInHierarchy(); }

void ProjectileController::Awake() { authored_ = {knockBack, doKnockback, aoeRange}; }

void ProjectileController::ResetFlight() {
  knockBack = authored_.knockBack;
  doKnockback = authored_.doKnockback;
  aoeRange = authored_.aoeRange;
  isMoving = false;
  damage = 0;
  critMultiplier = 1;
  targetsAllySide_ = false;
  target_.Reset();
  flight_.Kill();
  flight_ = {};
  path_ = {};
  shooterListener_ = nullptr;
}

void ProjectileController::SetDamage(double d, float crit) {
  critMultiplier = crit;
  damage = -std::abs(d);
}

void ProjectileController::Attack(TroopController* target, bool targetsAllySide, float randomWiggleX,
                                  float knockBackOverride, engine::SeededRandom* random) {
  targetsAllySide_ = targetsAllySide;
  if (knockBackOverride != -1) {
    knockBack = knockBackOverride;
    doKnockback = knockBackOverride > 0;
  }
  Fly(target, AimAt(target, randomWiggleX, random));
}

engine::Vector3 ProjectileController::AimAt(TroopController* target, float randomWiggleX,
                                            engine::SeededRandom* random) const {
  engine::Vector3 aim = target ? TargetPoint(*target) : GetTransform().Position();
  engine::Vector3 destination{aim.x, aim.y + additionalYOffsetFromEnemy, 0};
  // The enemy side's band bounds the flight, whichever side shoots.
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(false);
    destination.y = std::clamp(destination.y, band.x, std::max(band.x, band.y));
  }
  if (random && randomWiggleX != 0) destination.x += random->Range(-randomWiggleX / 2, randomWiggleX / 2);
  return destination;
}

void ProjectileController::Fly(TroopController* target, engine::Vector3 destination) {
  target_ = target;
  engine::Vector3 start = GetTransform().Position();
  float height = thisMovementType == MovementType::Jump ? std::max(jumpHeight, jumpHeight + (start.y - destination.y)) : 0;
  float duration = tweenMotionTime;
  if (speedBasedMotion && tweenMotionTime > 0) duration = (destination - start).Magnitude() / tweenMotionTime;
  path_ = {start, destination, height, target, target ? TargetPoint(*target) : start, {}};
  flight_ = engine::Tweens::Custom(
                duration, [this] { isMoving = true; }, [this](float t, int32_t) { MoveAlong(t); })
                .SetEase(engine::Ease::Linear)
                .SetLink(&GetGameObject())
                .OnComplete([this] { FlightEnded(); });
}

void ProjectileController::MoveAlong(float t) {
  // The flight homes on its target: the displacement of the target's aim
  // point since launch rides on top of the tweened path, and stays once the
  // target is gone.
  if (TroopController* homing = path_.homing.Get()) {
    engine::Vector3 now = TargetPoint(*homing);
    path_.offset = {now.x - path_.launchPoint.x, now.y - path_.launchPoint.y, 0};
  }
  engine::Vector3 p = engine::Vector3::LerpUnclamped(path_.start, path_.destination, t);
  p.y += path_.height * 4 * t * (1 - t);
  GetTransform().SetPosition(p + path_.offset);
}

void ProjectileController::Arrive() {
  TroopController* target = target_.Get();
  engine::Vector3 here = GetTransform().Position();
  ITroopBattle* battle = TroopBattle::Get();
  if (!target && battle)
    target = battle->GetFurthestForward(targetsAllySide_, here, TroopMobility::All, false, nullptr, true);
  if (target && std::abs(target->Position().x - here.x) > MissDistance) target = nullptr;
  ExecuteAttack(target);
}

const std::vector<TroopController*>& ProjectileController::AreaTroops() {
  float x = GetTransform().Position().x;
  std::vector<TroopController*>& inRange = area_;
  inRange.clear();
  for (TroopController* t : TroopHelper::GetAllyTroops(targetsAllySide_))
    if (t && !t->IsDestroyed() && std::abs(t->Position().x - x) <= aoeRange) inRange.push_back(t);
  if (maxTargetsInAOE > 0 && static_cast<int32_t>(inRange.size()) > maxTargetsInAOE) {
    std::stable_sort(inRange.begin(), inRange.end(), [x](TroopController* a, TroopController* b) {
      return std::abs(a->Position().x - x) < std::abs(b->Position().x - x);
    });
    inRange.resize(static_cast<size_t>(maxTargetsInAOE));
  }
  return inRange;
}

void ProjectileController::ExecuteAttack(TroopController* target) {
  if (destroyOnEnemyHit) {
    isMoving = false;
    flight_.Kill();
  }
  OnProjectileHit.Invoke(target);
  if (shooterListener_) shooterListener_(target);
  ApplyHit(target);
  // Released last: a hit may set off a shot from this projectile's pool,
  // which must not take this projectile while its hit is still applied.
  if (destroyOnEnemyHit) Release();
}

void ProjectileController::ApplyHit(TroopController* target) {
  float push = doKnockback ? knockBack : 0;
  engine::Vector2 at = GetTransform().Position();
  if (isAOE) {
    const std::vector<TroopController*>& area = AreaTroops();
    double each = damage;
    size_t n = area.size();
    if (each < 0 && splitDamage && n >= 1) {
      if (n >= 2) each *= totalDamageMultiplierIfSplit;
      each /= static_cast<double>(n);
    }
    for (TroopController* t : area) {
      if (damage < 0)
        TroopCombatController::ApplyAttack(t, each, false, 999, 0, critMultiplier, push, nullptr, true, at, nullptr);
      TrySpawnOnHitEffects(t);
      if (_freezeDuration > 0) t->FreezeThis(_freezeDuration);
    }
    return;
  }
  if (!target) return;
  TrySpawnOnHitEffects(target);
  if (damage < 0)
    TroopCombatController::ApplyAttack(target, damage, false, 999, 0, critMultiplier, push, nullptr, false,
                                       std::nullopt, nullptr);
  if (_freezeDuration > 0) target->FreezeThis(_freezeDuration);
}

void ProjectileController::TrySpawnOnHitEffects(TroopController* troop) {
  if (!troop) return;
  for (const engine::Prefab* effect : objectsToSpawnAndTryApplyToHitEnemy)
    if (effect) engine::Instantiate(*effect, troop->Position(), &troop->GetTransform());
}

void ProjectileController::OnDestroy() { engine::Tweens::Kill(&GetTransform()); }
