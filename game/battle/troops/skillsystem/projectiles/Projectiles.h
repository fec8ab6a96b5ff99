#pragma once
// The projectiles that data-driven skills fire. A runtime projectile drives
// one scene object: the simple projectile flies straight and hits every troop
// of a side within a radius, up to a number of troops; the targeted projectile
// arcs or moves toward one troop, following it while it moves, and reports
// one hit on arrival. The projectile service owns them and gives them their
// per-frame calls.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/random/Random.h"
#include "game/battle/troops/TroopSide.h"
#include "game/kernel/Interfaces.h"

class ProjectileService;
class TroopController;

enum class FaceForwardDirection : int32_t { NONE = -1, RIGHT = 0, UP = 1 };

class AProjectile {
 public:
  explicit AProjectile(engine::GameObject& object) : gameObject(&object) {}
  virtual ~AProjectile() = default;
  AProjectile(const AProjectile&) = delete;
  AProjectile& operator=(const AProjectile&) = delete;

  // The troop hit (possibly gone by then); the projectile going.
  engine::Event<TroopController*> onHit;
  engine::Event<AProjectile*> onDestroy;
  engine::Ref<engine::GameObject> gameObject;
  ProjectileService* service = nullptr;  // the one that spawned it
  // Handlers that live exactly as long as the projectile (its launcher's hit sequence).
  std::vector<engine::Subscription> attachments;

  // Raises onDestroy, which despawns the projectile through the service.
  virtual void Dispose();
  // Disposes after `delay` real seconds (at once when it is 0 or less).
  void DisposeAsync(float delay);
  virtual void OnHit(TroopController* troop) { onHit.Invoke(troop); }

 protected:
  // Turns the object's right or up axis along a displacement in the X-Y plane.
  void Face(FaceForwardDirection axis, engine::Vector3 displacement);

 private:
  engine::Task<> DelayedDispose(float delay);
  engine::Task<> disposal_;
};

struct SimpleProjectileSO {
  bool ShouldFaceDirection = false;
  FaceForwardDirection FaceDirection = FaceForwardDirection::RIGHT;
  float HitRadius = 0.3f;  // world units along x
  float Speed = 8;         // units per second
  float LifeTime = 2;      // seconds
  float DestroyDelay = 0;  // real seconds
};

class SimpleProjectile final : public AProjectile, public IUpdate {
 public:
  enum class State : int32_t { NONE = 0, LAUNCHED = 1, DISPOSED = 2 };
  SimpleProjectile(const SimpleProjectileSO& data, engine::GameObject& object) : AProjectile(object), _data(data) {}

  // `hitLayer` names absolute sides (ALLY: the ally troops), not the shooter's.
  void Launch(TroopSide hitLayer, engine::Vector3 direction, int32_t hitAmount);
  void Update(float deltaTime) override;
  void OnHit(TroopController* troop) override;
  State CurrentState() const { return _state; }

 private:
  void Scan(float at);

  const SimpleProjectileSO& _data;
  // Instance ids, never walked: a troop made later may take a hit one's address.
  std::set<int32_t> _hits;
  TroopSide _hitLayer = TroopSide::NONE;
  int32_t _hitAmount = 0;
  engine::Vector3 _direction;
  State _state = State::NONE;
  double _endLifetime = 0;
};

struct TargetedProjectileSO {
  enum class MovementType : int32_t { JUMP = 0, MOVE = 1 };
  MovementType Movemement = MovementType::JUMP;
  float JumpHeight = 1;
  bool IsSpeedBase = false;  // TweenMotionDuration is then a speed in units per second
  float TweenMotionDuration = 0.5f;
  bool ShouldFaceDirection = false;
  FaceForwardDirection FaceDirection = FaceForwardDirection::RIGHT;
  float RandomWiggleX = 0;
  float AdditionalYOffsetFromEnemy = 0.5f;
};

class TargetedProjectile final : public AProjectile, public ILateUpdate {
 public:
  TargetedProjectile(const TargetedProjectileSO& settings, engine::GameObject& object)
      : AProjectile(object), _settings(settings), _faceForwardOnPath(settings.ShouldFaceDirection) {}

  // Flies at `target`, its wiggle drawn from the shooter's stream; an empty
  // target is disposed at once without a hit.
  void Launch(TroopController* target, engine::SeededRandom& random);
  void LateUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  const TargetedProjectileSO& _settings;
  bool _faceForwardOnPath;
  bool _isMoving = false;
  bool _isDisposed = false;
  engine::Ref<TroopController> _target;
  engine::Ref<engine::Transform> _aim;
  engine::Vector3 _start, _end, _launchAim, _lastAim, _offset, _lastPosition;
  float _duration = 0.5f, _elapsed = 0, _jumpPower = 0;
};
