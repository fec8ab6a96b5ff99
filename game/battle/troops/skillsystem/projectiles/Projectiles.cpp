#include "game/battle/troops/skillsystem/projectiles/Projectiles.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/skillsystem/projectiles/ProjectileService.h"

void AProjectile::Dispose() { onDestroy.Invoke(this); }

void AProjectile::DisposeAsync(float delay) {
  if (delay > 0)
    disposal_ = DelayedDispose(delay);
  else
    Dispose();
}

engine::Task<> AProjectile::DelayedDispose(float delay) {
  // Real time, as the pooled objects expect: they come back even while the game is paused.
  co_await engine::Delay(static_cast<int32_t>(delay * 1000));
  Dispose();
}

void AProjectile::Face(FaceForwardDirection axis, engine::Vector3 displacement) {
  engine::GameObject* object = gameObject.Get();
  if (!object || axis == FaceForwardDirection::NONE) return;
  const float length = std::sqrt(displacement.x * displacement.x + displacement.y * displacement.y);
  if (length <= 0.00001f) return;
  float degrees = std::atan2(displacement.y, displacement.x) * 57.29578f;
  if (axis == FaceForwardDirection::UP) degrees -= 90;
  object->GetTransform().SetEulerAngles({0, 0, degrees});
}

void SimpleProjectile::Launch(TroopSide hitLayer, engine::Vector3 direction, int32_t hitAmount) {
  _hitLayer = hitLayer;
  _direction = direction;
  _hitAmount = hitAmount;
  _endLifetime = engine::Time::time() + _data.LifeTime;
  _state = State::LAUNCHED;
}

void SimpleProjectile::Update(float deltaTime) {
  engine::GameObject* object = gameObject.Get();
  if (_state != State::LAUNCHED || !object) return;
  engine::Transform& transform = object->GetTransform();
  const engine::Vector3 step = _direction * (_data.Speed * deltaTime);  // unnormalised: its length scales the speed
  transform.SetPosition(transform.Position() + step);
  if (_data.ShouldFaceDirection) Face(_data.FaceDirection, step);
  if (_hitAmount > 0) Scan(transform.Position().x);
  if (engine::Time::time() >= _endLifetime || _hitAmount <= 0) {
    _state = State::DISPOSED;
    service->DropScan();
    DisposeAsync(_data.DestroyDelay);  // the last thing: disposing may hand this to the service's retired list
  }
}

namespace {
constexpr size_t kNone = static_cast<size_t>(-1);

// The last unit below `end` that a projectile at `at` touches (a dead unit
// wherever it is), or kNone. Nothing in the loop calls out, so it stays tight.
size_t LastTouched(const std::vector<ProjectileService::ScannedTroop>& units, size_t end, float at, float radius) {
  while (end-- > 0) {
    const ProjectileService::ScannedTroop& unit = units[end];
    if (!unit.troop) continue;
    // Beyond the right end the gap is (at - x) - width, not at - right: the two round apart.
    const float gap = at < unit.left ? unit.left - at : at > unit.right ? at - unit.x - unit.width : 0.0f;
    if (unit.dead || gap <= radius) return end;
  }
  return kNone;
}
}  // namespace

// Each side from its last unit to its first, the ally side first. A hit may
// change any unit, so the copy is made again for the units after it.
void SimpleProjectile::Scan(float at) {
  service->BeginScan();
  for (TroopSide side : {TroopSide::ALLY, TroopSide::ENEMY}) {
    if (!HasSide(_hitLayer, side)) continue;
    const std::vector<ProjectileService::ScannedTroop>* units = &service->ScannedSide(side);
    for (size_t end = units->size();;) {
      // A hit may have removed units: the walk goes on below the smaller size.
      const size_t i = LastTouched(*units, std::min(end, units->size()), at, _data.HitRadius);
      if (i == kNone) break;
      end = i;
      const int32_t before = _hitAmount;
      OnHit((*units)[i].troop);
      if (_hitAmount == before) continue;
      service->DropScan();
      units = &service->ScannedSide(side);
    }
  }
}

void SimpleProjectile::OnHit(TroopController* troop) {
  if (_hitAmount <= 0 || !_hits.insert(troop->GetInstanceID()).second) return;
  --_hitAmount;
  AProjectile::OnHit(troop);
}

void TargetedProjectile::Launch(TroopController* target, engine::SeededRandom& random) {
  engine::GameObject* object = gameObject.Get();
  _isDisposed = false;
  _target = target;
  if (!object || !target) {
    Dispose();  // nothing to fly at: no hit
    return;
  }
  _lastPosition = _start = object->GetTransform().Position();
  TroopReferenceContainer* references = target->ReferenceContainer();
  engine::Transform* aim = references && references->targetPointProjectile ? references->targetPointProjectile.Get() : nullptr;
  _aim = aim ? aim : &target->GetTransform();
  _launchAim = _lastAim = _aim->Position();
  _launchAim.z = _lastAim.z = 0;
  _end = _launchAim + engine::Vector3{0, _settings.AdditionalYOffsetFromEnemy, 0};
  if (ITroopBattle* battle = TroopBattle::Get()) {
    // The target's own side's band (the two are equal in the shipped scenes).
    const engine::Vector2 band = battle->YSpawnRange(target->IsAlly);
    _end.y = std::clamp(_end.y, std::min(band.x, band.y), std::max(band.x, band.y));
  }
  if (_settings.RandomWiggleX != 0)
    _end.x += random.Range(-0.5f * _settings.RandomWiggleX, 0.5f * _settings.RandomWiggleX);
  _end.z = 0;
  const float distance = std::sqrt((_end.x - _start.x) * (_end.x - _start.x) + (_end.y - _start.y) * (_end.y - _start.y));
  _duration = _settings.IsSpeedBase && _settings.TweenMotionDuration > 0 ? distance / _settings.TweenMotionDuration
                                                                          : _settings.TweenMotionDuration;
  _jumpPower = _settings.Movemement == TargetedProjectileSO::MovementType::JUMP
                   ? std::max(_settings.JumpHeight, _start.y - _end.y + _settings.JumpHeight)
                   : 0.0f;
  _elapsed = 0;
  _isMoving = true;
}

void TargetedProjectile::LateUpdate(float deltaTime) {
  engine::GameObject* object = gameObject.Get();
  if (!_isMoving || _isDisposed || !object) return;
  _elapsed += deltaTime;
  const float t = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
  engine::Vector3 at = _start + (_end - _start) * t;
  at.y += _jumpPower * 4 * t * (1 - t);
  // Follows the target while it exists; the last offset stays once it is gone.
  if (engine::Transform* aim = _aim.Get()) {
    engine::Vector3 now = aim->Position();
    now.z = 0;
    _lastPosition = _lastPosition + (now - _lastAim);
    _lastAim = now;
    _offset = now - _launchAim;
  }
  at = at + _offset;
  object->GetTransform().SetPosition(at);
  if (_faceForwardOnPath) Face(_settings.FaceDirection, at - _lastPosition);
  _lastPosition = at;
  if (t < 1) return;
  _isMoving = false;
  OnHit(_target.Get());
  Dispose();
}

void TargetedProjectile::Dispose() {
  if (_isDisposed) return;
  _isDisposed = true;
  if (engine::GameObject* object = gameObject.Get()) object->SetActive(false);
  AProjectile::Dispose();
}
