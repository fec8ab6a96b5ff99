/*
 * Flies a projectile along a configurable path and hits troops near it on the x axis. Setters or a
 * preset configure it, Launch supplies the side and the two end point getters, and each Update
 * then goes from time to eased progress, position, facing, hits and finally disposal. The ids
 * already hit and the hit count are separate state: clearing the first allows repeat hits, while
 * the second keeps counting towards the total. The position data classes build the getters, fixing
 * at creation what they follow or return.
 */
#include "game/battle/troops/skillsystem/projectiles/GenericProjectile.h"

#include <algorithm>

#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"

namespace {
engine::Vector3 Lerp(engine::Vector3 s, engine::Vector3 e, float t) {
  const float c = std::clamp(t, 0.0f, 1.0f);
  return s + (e - s) * c;
}
}  // namespace

engine::Vector3 LerpTrajectory::Evaluate(engine::Vector3 s, engine::Vector3 e, float t) const { return Lerp(s, e, t); }

engine::Vector3 JumpTrajectory::Evaluate(engine::Vector3 s, engine::Vector3 e, float t) const {
  engine::Vector3 at = Lerp(s, e, t);
  // With force f, t = 0.5 adds 0.5 * (f * 4 * 0.5) = f. An ease that overshoots to t = 1.2 adds
  // -0.96 f, a dip below the end point.
  at.y += (1 - t) * (_jumpForce * 4 * t);  // the arc takes t unclamped
  return at;
}

engine::Vector3 ZigZagTrajectory::Evaluate(engine::Vector3 s, engine::Vector3 e, float t) const {
  engine::Vector3 at = Lerp(s, e, t);
  at.y += _force * _yDisplacementCurve.Evaluate(t);
  return at;
}

engine::Vector3 BoomrangTrajectory::Evaluate(engine::Vector3 s, engine::Vector3 e, float t) const {
  // The parabola maps t = 0.25 to 0.75, 0.5 to 1 and 1 back to 0. Past 1 it turns negative, and
  // the clamp holds the projectile at the start.
  return Lerp(s, e, std::clamp(4 * t * (1 - t), 0.0f, 1.0f));
}

PathEvaluatorPtr RandomPathData::Create(engine::SeededRandom& random) const {
  if (_pathEvaluators.empty()) return std::make_shared<LerpTrajectory>();
  // The same random is passed on to the chosen entry, so a nested random path draws from it again.
  const int32_t pick = random.Range(0, static_cast<int32_t>(_pathEvaluators.size()));
  return _pathEvaluators[static_cast<size_t>(pick)]->Create(random);
}

GenericProjectile& GenericProjectile::SetPathEvaluator(PathEvaluatorPtr evaluator) {
  // Null keeps the current evaluator, because Update calls it without a check.
  if (evaluator) _pathEvaluator = std::move(evaluator);
  return *this;
}
GenericProjectile& GenericProjectile::SetEase(engine::AnimationCurve ease) {
  _ease = std::move(ease);
  return *this;
}
GenericProjectile& GenericProjectile::SetLifetime(float seconds) {
  _lifeTime = seconds;
  return *this;
}
GenericProjectile& GenericProjectile::SetDestroyDelay(float seconds) {
  _destroyDelay = seconds;
  return *this;
}
GenericProjectile& GenericProjectile::SetHitOnComplete(bool onComplete) {
  _hitOnComplete = onComplete;
  return *this;
}
GenericProjectile& GenericProjectile::SetHitAmount(int32_t total) {
  // The default total is 0, which Update counts as already used up: without a positive total the
  // projectile is disposed on its first update.
  _totalHitAmount = total;
  return *this;
}
GenericProjectile& GenericProjectile::SetHitRadius(float radius) {
  _hitRadius = radius;
  return *this;
}
GenericProjectile& GenericProjectile::SetClearHitListAt(float progress) {
  _clearHitListAt = progress;
  return *this;
}
GenericProjectile& GenericProjectile::SetFaceDirection(FaceForwardDirection direction) {
  _faceDirection = direction;
  return *this;
}
GenericProjectile& GenericProjectile::SetHitLayer(TroopSide layer) {
  _hitLayer = layer;
  return *this;
}

// Nothing moves until the next Update. Both getters must be callable, since Update calls them
// every frame, and the side given here replaces one set by SetHitLayer.
void GenericProjectile::Launch(TroopSide hitLayer, GetPosition start, GetPosition end) {
  _hitLayer = hitLayer;
  _getStartPosition = std::move(start);
  _getEndPosition = std::move(end);
  _state = State::LAUNCHED;
}

void GenericProjectile::Update(float deltaTime) {
  engine::GameObject* object = gameObject.Get();
  if (_state != State::LAUNCHED || !object) return;
  _time += deltaTime;
  // A lifetime of 0 or less has arrived at once (never 0 / 0).
  const float fraction = _lifeTime > 0 ? std::clamp(_time / _lifeTime, 0.0f, 1.0f) : 1.0f;
  float p = _ease.Evaluate(fraction);
  // An ease that never reaches 1 would fly for ever: the lifetime ends it.
  if (fraction >= 1) p = std::max(p, 1.0f);
  engine::Transform& transform = object->GetTransform();
  // Taken before the move, so that the facing follows the distance really travelled this frame,
  // including any shift of the end points.
  const engine::Vector3 before = transform.Position();
  transform.SetPosition(_pathEvaluator->Evaluate(_getStartPosition(), _getEndPosition(), p));
  Face(_faceDirection, transform.Position() - before);
  // Clears in the frame that crosses the threshold: at 0.5, a step from 0.45 to 0.52 clears and
  // the next one does not. It has to come before _delta takes the new progress. _hitAmount stays,
  // so both legs of a returning path share one total.
  if (_delta < _clearHitListAt && p >= _clearHitListAt) _hits.clear();
  _delta = p;
  if (_hitAmount < _totalHitAmount && (!_hitOnComplete || _delta >= 1)) {
    const engine::Vector3 at = transform.Position();
    TroopHelper::ApplyOnTroops(
        true, _hitLayer, [this](TroopController* troop) { OnHit(troop); },
        [this, at](TroopController* troop) {
          // The count can reach the total while the troops are being walked, so it is tested again
          // for each one.
          if (_hitAmount >= _totalHitAmount) return false;
          const float w = troop->AIModule ? troop->AIModule->Width() : troop->TroopWidth();
          const float x = troop->Position().x;
          // Distance to the troop's nearest edge along x alone; height and depth do not count. For
          // x = 10, w = 1 and at.x = 8.5 the gap is 0.5, and anywhere from 9 to 11 it is 0.
          const float gap = at.x < x - w ? x - w - at.x : at.x > x + w ? at.x - x - w : 0.0f;
          return gap <= _hitRadius;
        });
  }
  if ((_delta >= 1 || _hitAmount >= _totalHitAmount) && _state != State::DISPOSED) {
    // Set before disposing, so that during the destroy delay Update returns at its first check and
    // the projectile neither moves nor hits.
    _state = State::DISPOSED;
    DisposeAsync(_destroyDelay);  // the last thing: disposing may hand this to the service's retired list
  }
}

void GenericProjectile::OnHit(TroopController* troop) {
  // The total is tested first, so a troop refused for that reason is not recorded as hit. The
  // insert fails for an id already in the set, which limits a troop to one hit until the set is
  // cleared.
  if (_hitAmount >= _totalHitAmount || !_hits.insert(troop->GetInstanceID()).second) return;
  ++_hitAmount;
  AProjectile::OnHit(troop);
}

void ProjectilePresetSO::Configure(GenericProjectile& projectile, const ParametersContainer& parameters,
                                   engine::SeededRandom& random) const {
  // Parameter-driven settings are read once here; changing a key later does not affect this
  // projectile. The side to hit is not part of the preset and comes from Launch.
  projectile.SetPathEvaluator(PathEvaluatorData->Create(random))
      .SetEase(Ease)
      .SetLifetime(LifeTime.GetValue(parameters))
      .SetDestroyDelay(DestroyDelay)
      .SetHitOnComplete(HitOnComplete)
      .SetHitAmount(HitAmount.GetValue(parameters))
      .SetHitRadius(HitRadius.GetValue(parameters))
      .SetClearHitListAt(ClearHitListAt)
      .SetFaceDirection(FaceDirection);
}

GenericProjectile::GetPosition TargetPositionData::CreatePositionGetter(const GenericProjectile&,
                                                                        const ActionReferences&,
                                                                        const ParametersContainer& parameters) const {
  // The troop is looked up once, so giving the key another troop later does not redirect the
  // getter.
  TroopController* troop = parameters.GetParameter(Troop).Get();
  engine::Ref<engine::Transform> aim;
  if (troop) {
    TroopReferenceContainer* references = troop->ReferenceContainer();
    engine::Transform* point = references ? references->targetPointProjectile.Get() : nullptr;
    aim = point ? point : &troop->GetTransform();
  }
  // Held by shared pointer so that copies of the getter update the same last position. Without a
  // troop it stays at the zero vector, and the getter returns just the offset.
  auto last = std::make_shared<engine::Vector3>(aim ? aim->Position() : engine::Vector3{});
  const engine::Vector3 offset = Offset;
  return [aim, last, offset] {
    if (engine::Transform* t = aim.Get()) *last = t->Position();
    return *last + offset;
  };
}

GenericProjectile::GetPosition SpawnPositionData::CreatePositionGetter(const GenericProjectile& projectile,
                                                                       const ActionReferences&,
                                                                       const ParametersContainer&) const {
  // Read when the getter is made, so create it before the projectile starts to move; the point
  // then stays fixed.
  const engine::Vector3 at = projectile.gameObject ? projectile.gameObject->GetTransform().Position() : engine::Vector3{};
  return [at] { return at; };
}

GenericProjectile::GetPosition DistancePositionData::CreatePositionGetter(const GenericProjectile& projectile,
                                                                          const ActionReferences&,
                                                                          const ParametersContainer& parameters) const {
  const engine::Vector3 from =
      projectile.gameObject ? projectile.gameObject->GetTransform().Position() : engine::Vector3{};
  // The direction is not normalised, so its length scales the distance: (2, 0, 0) with distance 3
  // ends 6 units away.
  const engine::Vector3 at = from + Direction.GetValue(parameters) * Distance.GetValue(parameters);
  return [at] { return at; };
}
