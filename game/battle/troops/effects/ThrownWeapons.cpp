/*
 * Moves thrown weapons and bullets and turns their paths into hits. For a thrown weapon, Attack
 * fixes the side and destination and starts the flight, LateUpdate tests the stretch since
 * `lastPosition_` against that side, and FlightEnded switches to the return, which ends in
 * Release. `hitHealthControllers` is both the guard against double hits and the list of troops to
 * drag. A bullet has no target: it advances along its direction, tests its new position, and
 * destroys itself at `killY`.
 */
#include "game/battle/troops/effects/ThrownWeapons.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"

void LaunchingAttacker::SetDamage(double d, float crit) {
  ProjectileController::SetDamage(d, crit);
  // Reads `damage` after the base call, so the floor follows the new value.
  minimumDamage = damage * minimumDamagePerHitMultiplierOfBase;
}

void LaunchingAttacker::Awake() {
  ProjectileController::Awake();
  // ResetFlight puts these back, so one throw's changes do not carry into the next.
  authoredDamageMultiplierPerHit_ = damageMultiplierPerHit;
  authoredReturnSpeed_ = returnSpeed;
}

void LaunchingAttacker::Start() { lastPosition_ = MovingTransform().Position(); }

void LaunchingAttacker::ResetFlight() {
  ProjectileController::ResetFlight();
  SendingTransform.Reset();
  damageMultiplierPerHit = authoredDamageMultiplierPerHit_;
  returnSpeed = authoredReturnSpeed_;
  hasSide_ = false;
  isReturning = false;
  // The floor is cleared here, so SetDamage has to follow a reset, not precede it.
  minimumDamage = 0;
  returnPosition = {};
  // Otherwise the first sweep of a reused weapon would run from where its last flight ended.
  lastPosition_ = MovingTransform().Position();
  throwTarget_.Reset();
  hitHealthControllers.clear();
}

void LaunchingAttacker::Attack(TroopController* target, bool targetsAllySide, float /*randomWiggleX*/,
                               float knockBackOverride, engine::SeededRandom* /*random*/) {
  targetsAllySide_ = targetsAllySide;
  hasSide_ = true;
  throwTarget_ = target;
  // -1 keeps the weapon's own knockback; 0 turns it off.
  if (knockBackOverride != -1) {
    knockBack = knockBackOverride;
    doKnockback = knockBackOverride > 0;
  }
  // The side is already set, so a throw without a target still hits what it touches.
  if (!target) return;
  engine::Transform& moving = MovingTransform();
  engine::Vector3 here = moving.Position();
  if (faceTargetOnLaunch) {
    // Its right axis along x toward the target: turned about the vertical when that is -x.
    float toward = target->Position().x - here.x;
    if (std::abs(toward) > 1e-5f) moving.SetEulerAngles({0, toward < 0 ? 180.0f : 0.0f, 0});
  }
  if (!doUseMotionCurve) return;
  engine::Vector3 destination;
  if (doLimitDistance) {
    engine::Vector3 from = SendingTransform ? SendingTransform->Position() : here;
    engine::Vector3 toward = target->Position() - from;
    if (zeroOutY) toward.y = 0;
    toward.z = 0;
    // The direction is taken from the thrower but the distance from the weapon: thrower at x 0,
    // weapon at 1, target at 10 and distance 4 end at 5. A target on top of the thrower gives no
    // direction and leaves the destination here.
    destination = here + (toward.Magnitude() > 1e-5f ? toward.Normalized() : engine::Vector3{}) * distanceAttack;
    lastPosition_ = here;
  } else {
    engine::Vector3 toward = target->Position() - here;
    toward.z = 0;
    // From x 0 to a target at 6 with an overshoot of 2, the flight ends at 8.
    destination = target->Position() + toward.Normalized() * overshootDistance;
  }
  destination.z = here.z;
  if (tweenMotionTime <= 0) return;
  Fly(nullptr, destination);
}

void LaunchingAttacker::FlightEnded() {
  if (!returnToSender) return;
  isReturning = true;
  TroopController* target = throwTarget_.Get();
  // The intended target is hit at the turn even if no sweep reached it, without a distance test.
  if (target && std::find(hitHealthControllers.begin(), hitHealthControllers.end(), target) == hitHealthControllers.end())
    DoDamage(target);
  hitHealthControllers.clear();  // the way back may hit them again
}

bool LaunchingAttacker::Sweeps(const TroopController& troop, engine::Vector2 from, engine::Vector2 to) const {
  engine::Vector2 at = troop.Position();
  if (auto* structure = troop.GetComponent<EnemyStructureController>()) at.x -= structure->originOffsetForDamage;
  engine::Vector2 path = to - from;
  float length = path.Magnitude();
  int32_t samples = std::max(1, static_cast<int32_t>(std::ceil(length / SampleStep)));
  for (int32_t i = 1; i <= samples; ++i) {
    // A path of 0.25 is tested at 0.1, 0.2 and its end. A weapon at rest has one sample, the end
    // itself, which avoids dividing by a zero length.
    engine::Vector2 p = i == samples ? to : from + path * (SampleStep * static_cast<float>(i) / length);
    if (std::abs(p.x - at.x) <= hitDistance && (zeroOutY || std::abs(p.y - at.y) <= hitDistance)) return true;
  }
  return false;
}

void LaunchingAttacker::DoDamage(TroopController* troop) {
  // Attacks before shrinking: from -10 with a factor of 0.5 and a floor of -3, the hits carry -10,
  // -5, then -3, since -2.5 would pass the floor.
  ExecuteAttack(troop);
  // Both negative: the magnitude shrinks per hit, never below the floor.
  damage = std::min(damage * damageMultiplierPerHit, minimumDamage);
  hitHealthControllers.emplace_back(troop);
}

void LaunchingAttacker::LateUpdate() {
  // Follows a moving thrower; once the thrower is gone, the last point found stays the goal.
  if (SendingTransform) returnPosition = SendingTransform->Position() + engine::Vector3(0, 0.5f, 0);
  engine::Transform& moving = MovingTransform();
  engine::Vector2 now = moving.Position();
  if (hasSide_) {
    // A copy: a hit may end the weapon, or a unit, while the side is walked.
    const std::vector<TroopController*>& live = TroopHelper::GetAllyTroops(targetsAllySide_);
    side_.assign(live.begin(), live.end());
    for (TroopController* t : side_) {
      if (Ended()) return;
      if (!t || t->IsDestroyed()) continue;
      if (std::find(hitHealthControllers.begin(), hitHealthControllers.end(), t) != hitHealthControllers.end()) continue;
      if (Sweeps(*t, lastPosition_, now)) DoDamage(t);
    }
  }
  if (pinEnemy) {
    engine::Vector2 moved = now - lastPosition_;
    for (const engine::Ref<TroopController>& t : hitHealthControllers)
      if (t) t->GetTransform().Translate(engine::Vector3(moved));
  }
  if (isReturning) {
    float dt = engine::Time::deltaTime();
    moving.SetPosition(engine::Vector3::MoveTowards(moving.Position(), returnPosition, returnSpeed * dt));
    // Raised after the move: at speed 4, acceleration 4 and a frame of 0.5, this frame covers 2
    // and the next starts at speed 6.
    returnSpeed += returnAcceleration * dt;
    engine::Vector3 p = moving.Position();
    if (std::abs(p.x - returnPosition.x) < 0.1f && std::abs(p.y - returnPosition.y) < 0.1f) {
      Release();
      return;
    }
  }
  lastPosition_ = moving.Position();
}

void BulletController::Start() {
  ITroopBattle* battle = TroopBattle::Get();
  // The lower bound of the spawn range, or 0 when there is no battle.
  killY = battle ? battle->YSpawnRange(true).x : 0;
}

void BulletController::LateUpdate() {
  engine::Vector3 p = GetTransform().Position() + Direction * (movementSpeed * engine::Time::deltaTime());
  GetTransform().SetPosition(p);
  // A copy: a hit may end a unit while the side is walked.
  const std::vector<TroopController*>& live = TroopHelper::GetAllyTroops(false);
  enemies_.assign(live.begin(), live.end());
  for (TroopController* t : enemies_) {
    if (!t || t->IsDestroyed() || ignoreCharacters.contains(t->GetInstanceID())) continue;
    if (engine::Vector2::Distance(t->Position(), p) >= deltaForImpact) continue;
    TroopCombatController::ApplyAttack(t, damage, false, 0, 0, critMultiplier, 0, nullptr, false, std::nullopt,
                                       nullptr);
    ignoreCharacters.insert(t->GetInstanceID());
  }
  if (p.y > killY) return;
  engine::Vector3 back = Direction.Normalized() * 0.1f;
  // Steps back along the path until it is no longer below the edge: falling straight down to -0.25
  // with the edge at 0 takes three steps, to 0.05. The cap bounds the loop, and a level direction
  // skips it.
  for (int i = 0; i < 1000 && p.y < killY && back.y != 0; ++i) p -= back;
  GetTransform().SetPosition(p);
  // Detached before the destruction below, which would take children along; `true` keeps their
  // place in the world.
  for (const auto& part : {trailRenderer, impactObject})
    if (part) part->GetTransform().SetParent(nullptr, true);
  if (impactObject) impactObject->SetActive(true);
  engine::Object::Destroy(&GetGameObject());
}
