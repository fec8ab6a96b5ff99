#include "game/battle/troops/ProjectileController.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"

void ProjectileController::SetDamage(double d, float crit) {
  critMultiplier = crit;
  damage = -std::abs(d);
}

void ProjectileController::AddHitListener(std::function<void(TroopController*)> listener) {
  listeners_.push_back(OnProjectileHit.Subscribe(std::move(listener)));
}

void ProjectileController::Attack(TroopController* target, bool targetsAllySide, float randomWiggleX,
                                  float knockBackOverride, engine::SeededRandom* random) {
  targetsAllySide_ = targetsAllySide;
  if (knockBackOverride != -1) {
    knockBack = knockBackOverride;
    doKnockback = knockBackOverride > 0;
  }
  Fly(target, AimAt(target, randomWiggleX, random), [this] { Arrive(); });
}

engine::Vector3 ProjectileController::AimAt(TroopController* target, float randomWiggleX,
                                            engine::SeededRandom* random) const {
  engine::Vector3 aim = target ? target->Position() : GetTransform().Position();
  engine::Vector3 destination{aim.x, aim.y + additionalYOffsetFromEnemy, 0};
  // The enemy side's band bounds the flight, whichever side shoots.
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(false);
    destination.y = std::clamp(destination.y, band.x, std::max(band.x, band.y));
  }
  if (random && randomWiggleX != 0) destination.x += random->Range(-randomWiggleX / 2, randomWiggleX / 2);
  return destination;
}

void ProjectileController::Fly(TroopController* target, engine::Vector3 destination, std::function<void()> arrive) {
  target_ = target;
  engine::Vector3 start = GetTransform().Position();
  engine::Vector3 aim = target ? target->Position() : start;
  float height = thisMovementType == MovementType::Jump ? std::max(jumpHeight, jumpHeight + (start.y - destination.y)) : 0;
  float duration = tweenMotionTime;
  if (speedBasedMotion && tweenMotionTime > 0) duration = (destination - start).Magnitude() / tweenMotionTime;
  engine::Ref<TroopController> homing(target);
  engine::Vector3 launchPoint = aim;
  engine::Vector3 offset;
  flight_ = engine::Tweens::Custom(
                duration, [this] { isMoving = true; },
                [this, start, destination, height, homing, launchPoint, offset](float t, int32_t) mutable {
                  // The flight homes on its target: the target's displacement since
                  // launch rides on top of the tweened path, and stays once it is gone.
                  if (homing) {
                    engine::Vector3 now = homing->Position();
                    offset = {now.x - launchPoint.x, now.y - launchPoint.y, 0};
                  }
                  engine::Vector3 p = engine::Vector3::LerpUnclamped(start, destination, t);
                  p.y += height * 4 * t * (1 - t);
                  GetTransform().SetPosition(p + offset);
                })
                .SetEase(engine::Ease::Linear)
                .SetLink(&GetGameObject())
                .OnComplete(std::move(arrive));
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

std::vector<TroopController*> ProjectileController::AreaTroops() const {
  float x = GetTransform().Position().x;
  std::vector<TroopController*> inRange;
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
    engine::Object::Destroy(&GetGameObject());
  }
  OnProjectileHit.Invoke(target);
  float push = doKnockback ? knockBack : 0;
  engine::Vector2 at = GetTransform().Position();
  if (isAOE) {
    std::vector<TroopController*> area = AreaTroops();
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
