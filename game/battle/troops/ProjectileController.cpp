/*
 * Carries a shot from its spawn to its impact and back to the pool. Attack and Launch both choose
 * a destination and hand it to Fly, whose tween drives MoveAlong. On arrival an Attack shot
 * settles its target and applies damage, effects and freezing itself, while a Launch shot leaves
 * the outcome to the caller's listener. Trails, impact sound and other parts are detached at the
 * hit, recorded in leftBehind_ and put back for the next flight. ResetFlight clears damage and
 * listeners, so a shot is set up after it and before it is fired.
 */
#include "game/battle/troops/ProjectileController.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/SummonHelper.h"
#include "game/core/pools/PoolSystem.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/core/utilities/AudioSourceVariable.h"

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
  // The two ways do not back each other up: when the pool system exists but yields no pool, the
  // result is null and nothing is instantiated.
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

// May be called again on a shot that has already ended: the flight is stopped, but the Ended test
// keeps the object from being despawned twice.
void ProjectileController::Release() {
  isMoving = false;
  flight_.Kill();
  // The pool made the template's root, which may hold the projectile below it.
  if (!Ended()) ObjectPooling::PoolSystem::Despawn(GetTransform().Root()->GetGameObject());
}

bool ProjectileController::Ended() const { return IsDestroyed() || !GetGameObject().ActiveInHierarchy(); }

void ProjectileController::Awake() {
  // Saved before any flight can change them: Attack may override the knockback and a survived hit
  // turns faceForwardOnPath off. ResetFlight restores these values on a reused shot.
  authored_ = {knockBack, doKnockback, aoeRange, faceForwardOnPath};
  for (engine::ParticleSystem* trail : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    if (&trail->GetGameObject() != &GetGameObject() && !trail->CompareTag(DestroyWithProjectileTag))
      trails_.emplace_back(trail);
}

void ProjectileController::ResetFlight() {
  knockBack = authored_.knockBack;
  doKnockback = authored_.doKnockback;
  aoeRange = authored_.aoeRange;
  faceForwardOnPath = authored_.faceForwardOnPath;
  isMoving = false;
  damage = 0;
  critMultiplier = 1;
  targetsAllySide_ = false;
  target_.Reset();
  flight_.Kill();
  flight_ = {};
  path_ = {};
  shooterListener_ = nullptr;
  launchHit_ = nullptr;
  launched_ = false;
  for (LeftPart& left : leftBehind_) {
    // The pending timed return is stopped first, since the part is put back here and its entry is
    // about to be cleared. Only trails that were playing when they were left start again.
    left.back.Kill();
    TakeBack(left);
    if (engine::GameObject* part = left.object.Get())
      if (auto* trail = part->GetComponent<engine::ParticleSystem>(); trail && left.replay) trail->Play();
  }
  leftBehind_.clear();
}

void ProjectileController::SetDamage(double d, float crit) {
  critMultiplier = crit;
  // Damage is kept negative whatever sign comes in: 30 and -30 both store -30. The hit code relies
  // on this, as it tests for damage below zero.
  damage = -std::abs(d);
}

void ProjectileController::Attack(TroopController* target, bool targetsAllySide, float randomWiggleX,
                                  float knockBackOverride, engine::SeededRandom* random) {
  targetsAllySide_ = targetsAllySide;
  // -1 means keep the template's knockback. Zero switches the push off, and a positive value
  // replaces the strength and switches it on.
  if (knockBackOverride != -1) {
    knockBack = knockBackOverride;
    doKnockback = knockBackOverride > 0;
  }
  if (launchSource) launchSource->Play();
  Fly(target, AimAt(target, randomWiggleX, random));
}

void ProjectileController::Launch(TroopController* target, float randomWiggleX, HitListener onHit,
                                  engine::SeededRandom* random) {
  // Makes Arrive call the listener instead of looking for a target and applying damage.
  launched_ = true;
  launchHit_ = std::move(onHit);
  if (launchSource) launchSource->Play();
  Fly(target, AimAt(target, randomWiggleX, random));
}

engine::Vector3 ProjectileController::AimAt(TroopController* target, float randomWiggleX,
                                            engine::SeededRandom* random) const {
  engine::Vector3 aim = target ? TargetPoint(*target) : GetTransform().Position();
  engine::Vector3 destination{aim.x, aim.y + additionalYOffsetFromEnemy, 0};
  // The enemy side's band bounds the flight, whichever side shoots.
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(false);
    // std::clamp needs its low bound not above its high one, so a band given as (3, 1) is treated
    // as (3, 3).
    destination.y = std::clamp(destination.y, band.x, std::max(band.x, band.y));
  }
  // The wiggle is the full width of the spread: 2 shifts the aim by -1 to 1. Without a generator
  // the aim is not shifted.
  if (random && randomWiggleX != 0) destination.x += random->Range(-randomWiggleX / 2, randomWiggleX / 2);
  return destination;
}

void ProjectileController::Fly(TroopController* target, engine::Vector3 destination) {
  target_ = target;
  engine::Vector3 start = MovingTransform().Position();
  // A jump that ends lower than it starts rises by the drop as well: with jumpHeight 2, from y 5
  // to y 1 gives max(2, 2 + 4) = 6. Going up from y 1 to y 4 gives max(2, -1) = 2, so the arc
  // never falls below jumpHeight.
  float height = thisMovementType == MovementType::Jump ? std::max(jumpHeight, jumpHeight + (start.y - destination.y)) : 0;
  float duration = tweenMotionTime;
  // For speed-based motion tweenMotionTime is read as a speed: a distance of 12 at 4 takes 3. The
  // test for a positive value avoids dividing by zero.
  if (speedBasedMotion && tweenMotionTime > 0) duration = (destination - start).Magnitude() / tweenMotionTime;
  path_ = {start, destination, height, target, target ? TargetPoint(*target) : start, {}, start};
  flight_ = engine::Tweens::Custom(
                duration, [this] { isMoving = true; }, [this](float t, int32_t) { MoveAlong(t); })
                .SetLink(&GetGameObject())
                .OnComplete([this] { FlightEnded(); });
  // An empty curve is not copied into the tween: a flight allocates nothing.
  if (motionCurve.Empty())
    flight_.SetEase(engine::Ease::Linear);
  else
    flight_.SetEase(motionCurve);
}

void ProjectileController::MoveAlong(float t) {
  // The flight homes on its target: the displacement of the target's aim
  // point since launch rides on top of the tweened path, and stays once the
  // target is gone.
  if (TroopController* homing = path_.homing.Get()) {
    engine::Vector3 now = TargetPoint(*homing);
    engine::Vector3 offset{now.x - path_.launchPoint.x, now.y - path_.launchPoint.y, 0};
    // Moving the last position along with the offset keeps the target's own motion out of the
    // heading. If the offset grows from 1 to 1.5, the last position shifts by 0.5 too, and
    // TurnAlongPath sees only the step along the path.
    path_.lastPosition += offset - path_.offset;
    path_.offset = offset;
  }
  engine::Vector3 p = engine::Vector3::LerpUnclamped(path_.start, path_.destination, t);
  // The arc is zero at both ends and peaks at half way: with height 2 it adds 1.5 at t = 0.25 and
  // 2 at t = 0.5.
  p.y += path_.height * 4 * t * (1 - t);
  MovingTransform().SetPosition(p + path_.offset);
  TurnAlongPath();
}

void ProjectileController::TurnAlongPath() {
  engine::Vector3 here = GetTransform().Position();
  if (faceForwardOnPath && isMoving) {
    engine::Vector2 along{here.x - path_.lastPosition.x, here.y - path_.lastPosition.y};
    // A step too short to show a way gives no axis: the projectile stands unturned.
    float degrees = 0;
    if (along.Magnitude() > 1e-5f) {
      degrees = std::atan2(along.y, along.x) * engine::Mathf::Rad2Deg;
      // Art drawn pointing up needs no turn when flying straight up: atan2 gives 90 degrees, less
      // 90 is 0.
      if (faceForwardDirection == FaceForwardDirection::Up) degrees -= 90;
    }
    GetTransform().SetEulerAngles({0, 0, degrees});
  }
  path_.lastPosition = here;
}

void ProjectileController::Arrive() {
  TroopController* target = target_.Get();
  if (launched_) {
    // Taken out of the member first, because OnHit may release the shot, and a reused shot has its
    // listener cleared by ResetFlight.
    HitListener onHit = std::move(launchHit_);
    OnHit();
    if (onHit) onHit(target);
    return;
  }
  engine::Vector3 here = GetTransform().Position();
  ITroopBattle* battle = TroopBattle::Get();
  if (!target && battle)
    target = battle->GetFurthestForward(targetsAllySide_, here, TroopMobility::All, false, nullptr, true);
  // Only the horizontal distance decides a miss. The hit still runs with a null target, so impact,
  // listeners and area damage take place all the same.
  if (target && std::abs(target->Position().x - here.x) > MissDistance) target = nullptr;
  LeaveTrails();
  ExecuteAttack(target);
}

void ProjectileController::OnHit() {
  LeaveTrails();
  PlayImpact();
  EndOrSurviveHit();
  ShowAreaEffect();
  if (destroyOnEnemyHit) Release();
}

void ProjectileController::LeaveTrails() {
  for (const auto& trail : trails_) {
    engine::ParticleSystem* system = trail.Get();
    // A trail already detached by an earlier hit is skipped; recording it again would store the
    // wrong parent and pose.
    if (!system || !system->GetTransform().IsChildOf(&GetTransform())) continue;
    // Read before Stop, since it decides whether the trail plays again on the next flight.
    bool playing = system->IsPlaying();
    system->Stop();
    // Its last particles are gone within a particle's lifetime.
    LeaveBehind(system->GetGameObject(), system->startLifetime, playing);
  }
}

void ProjectileController::PlayImpact() {
  if (!impactSource || !impactSource->GetTransform().IsChildOf(&GetTransform())) return;
  // Detached before it plays, so that releasing the shot does not silence it.
  LeaveBehind(impactSource->GetGameObject(), ImpactSoundLife);
  impactSource->Play();
}

void ProjectileController::EndOrSurviveHit() {
  if (destroyOnEnemyHit) {
    for (const auto& part : deparentOnEnemyHit)
      if (part && part->GetTransform().IsChildOf(&GetTransform())) {
        part->SetActive(true);
        // A negative lifetime sets no timer: the part stays out until ResetFlight takes it back.
        LeaveBehind(*part, -1);
      }
    isMoving = false;
    flight_.Kill();
  } else {
    faceForwardOnPath = false;
    for (const auto& part : objectsToEnableOnHit)
      if (part) part->SetActive(true);
  }
}

void ProjectileController::ShowAreaEffect() {
  if (aoePrefab)
    if (engine::GameObject* shown = engine::Instantiate(*aoePrefab, GetTransform().Position())) shown->SetActive(true);
}

void ProjectileController::LeaveBehind(engine::GameObject& part, float lifetime, bool replay) {
  engine::Transform& t = part.GetTransform();
  // Parent and local pose must be recorded before the detach below, which changes both.
  leftBehind_.push_back({&part, t.Parent(), t.LocalPosition(), t.LocalEulerAngles(), replay});
  t.SetParent(nullptr, true);
  if (lifetime < 0) return;
  engine::Ref<ProjectileController> self(this);
  engine::Ref<engine::GameObject> left(&part);
  leftBehind_.back().back = engine::Tweens::DelayedCall(lifetime, [self, left] {
    if (!left) return;
    // The part goes back to its projectile if that still exists. Otherwise no one is left to
    // reclaim it, and it is destroyed.
    if (ProjectileController* projectile = self.Get())
      projectile->TakeBack(*left);
    else
      engine::Object::Destroy(left.Get());
  }).SetLink(&part);
}

void ProjectileController::TakeBack(const engine::GameObject& part) {
  for (LeftPart& left : leftBehind_)
    if (left.object.Get() == &part) TakeBack(left);
}

void ProjectileController::TakeBack(LeftPart& left) {
  engine::GameObject* part = left.object.Get();
  engine::Transform* parent = left.parent.Get();
  // A part already back under its parent is left alone, so the timer and ResetFlight can both ask
  // for the same one. A part or parent that is gone ends it here too.
  if (!part || !parent || part->GetTransform().Parent() == parent) return;
  engine::Transform& t = part->GetTransform();
  t.SetParent(parent, false);
  t.SetLocalPosition(left.localPosition);
  t.SetLocalEulerAngles(left.localEulerAngles);
  // A trail comes back empty; it plays again when its projectile flies again.
  if (auto* trail = part->GetComponent<engine::ParticleSystem>()) trail->Clear();
}

const std::vector<TroopController*>& ProjectileController::AreaTroops() {
  float x = GetTransform().Position().x;
  // The result lives in a member reused by each call, so it holds only until the next one.
  std::vector<TroopController*>& inRange = area_;
  inRange.clear();
  // Range is measured along x alone, and a troop exactly at aoeRange is included.
  for (TroopController* t : TroopHelper::GetAllyTroops(targetsAllySide_))
    if (t && !t->IsDestroyed() && std::abs(t->Position().x - x) <= aoeRange) inRange.push_back(t);
  if (maxTargetsInAOE > 0 && static_cast<int32_t>(inRange.size()) > maxTargetsInAOE) {
    // Keeps the nearest troops when there are too many; equal distances keep their list order.
    // With a limit of 2, distances 3, 1 and 1 leave the two at 1. A limit of zero or less means no
    // limit.
    std::stable_sort(inRange.begin(), inRange.end(), [x](TroopController* a, TroopController* b) {
      return std::abs(a->Position().x - x) < std::abs(b->Position().x - x);
    });
    inRange.resize(static_cast<size_t>(maxTargetsInAOE));
  }
  return inRange;
}

void ProjectileController::ExecuteAttack(TroopController* target) {
  PlayImpact();
  EndOrSurviveHit();
  // Listeners hear of the hit before it is applied, and get null on a miss.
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
    ShowAreaEffect();
    double each = damage;
    size_t n = area.size();
    // The multiplier counts only when the damage is really shared: -90 with a multiplier of 1.5
    // over three troops is -135 / 3 = -45 each, while a single troop takes the full -90.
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
  // Effects and freezing do not depend on damage, so a shot with zero damage still applies them.
  TrySpawnOnHitEffects(target);
  if (damage < 0)
    TroopCombatController::ApplyAttack(target, damage, false, 999, 0, critMultiplier, push, nullptr, false,
                                       std::nullopt, nullptr);
  if (_freezeDuration > 0) target->FreezeThis(_freezeDuration);
}

void ProjectileController::TrySpawnOnHitEffects(TroopController* troop) {
  if (!troop) return;
  for (const engine::Prefab* effect : objectsToSpawnAndTryApplyToHitEnemy) {
    engine::GameObject* made = effect ? engine::Instantiate(*effect, troop->Position(), &troop->GetTransform()) : nullptr;
    auto* dot = made ? made->GetComponent<SimpleDOTController>() : nullptr;
    // An effect without this controller stays on the troop as a plain child object.
    if (!dot) continue;
    // The copy holds its template's values; taking them as another
    // controller's turns stacking on, as every on-hit copy stacks. The
    // shooter hears of the copy after that, so settings it gives its copies
    // (a spell's own rate, kind and stacking) are the ones that hold.
    dot->Initialize(*dot);
    OnDOTSpawned.Invoke(dot);
    dot->Attach(*troop);
  }
}

void TroopSpawnProjectileController::Initialize(const TroopController& source, double power) {
  // Side and power are copied at launch, so the landing does not need the shooter to be alive
  // still.
  _power = power;
  _isAlly = source.IsAlly;
}

void TroopSpawnProjectileController::ExecuteAttack(TroopController* /*targetEnemy*/) {
  // It lands as a troop of the shooter's side instead of a hit.
  if (troopSpawn) SummonHelper::Spawn(*troopSpawn, _isAlly, _power, GetTransform().Position(), nullptr);
  // Released whatever destroyOnEnemyHit says, as the shot has become the troop.
  Release();
}

void ProjectileController::OnDestroy() { engine::Tweens::Kill(&GetTransform()); }
