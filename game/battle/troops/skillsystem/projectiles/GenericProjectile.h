#pragma once
// The path-driven projectile: over its lifetime an easing curve turns elapsed
// time into progress from 0 to 1, a trajectory turns progress and two end
// points into a position, and position providers give the end points afresh
// every frame (so an end point can follow a moving troop). It hits troops of
// a side within a radius up to a total, can clear its hit list at a chosen
// progress (a returning path hits again) and can hit only on arrival. No
// action launches one yet; an action would configure and launch it.
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "game/battle/troops/skillsystem/actions/ActionFramework.h"
#include "game/battle/troops/skillsystem/projectiles/Projectiles.h"

struct IPathEvaluator {
  virtual ~IPathEvaluator() = default;
  virtual engine::Vector3 Evaluate(engine::Vector3 start, engine::Vector3 end, float t) const = 0;
};
using PathEvaluatorPtr = std::shared_ptr<const IPathEvaluator>;

struct LerpTrajectory final : IPathEvaluator {
  engine::Vector3 Evaluate(engine::Vector3 start, engine::Vector3 end, float t) const override;
};
// Peaks `_jumpForce` above the straight line at half progress.
struct JumpTrajectory final : IPathEvaluator {
  explicit JumpTrajectory(float force) : _jumpForce(force) {}
  float _jumpForce;
  engine::Vector3 Evaluate(engine::Vector3 start, engine::Vector3 end, float t) const override;
};
struct ZigZagTrajectory final : IPathEvaluator {
  ZigZagTrajectory(float force, engine::AnimationCurve curve) : _force(force), _yDisplacementCurve(std::move(curve)) {}
  float _force;
  engine::AnimationCurve _yDisplacementCurve;
  engine::Vector3 Evaluate(engine::Vector3 start, engine::Vector3 end, float t) const override;
};
// Reaches the end at half progress and is back at the start at 1.
struct BoomrangTrajectory final : IPathEvaluator {
  engine::Vector3 Evaluate(engine::Vector3 start, engine::Vector3 end, float t) const override;
};

// The serialised trajectories: each makes a new evaluator.
struct IPathEvaluatorData {
  virtual ~IPathEvaluatorData() = default;
  virtual PathEvaluatorPtr Create(engine::SeededRandom& random) const = 0;
};
using PathEvaluatorDataPtr = std::shared_ptr<const IPathEvaluatorData>;
struct LerpTrajectoryData final : IPathEvaluatorData {
  PathEvaluatorPtr Create(engine::SeededRandom&) const override { return std::make_shared<LerpTrajectory>(); }
};
struct JumpTrajectoryData final : IPathEvaluatorData {
  float _force = 0;
  PathEvaluatorPtr Create(engine::SeededRandom&) const override { return std::make_shared<JumpTrajectory>(_force); }
};
struct ZigZagTrajectoryData final : IPathEvaluatorData {
  float _force = 0;
  engine::AnimationCurve _yDisplacementCurve;
  PathEvaluatorPtr Create(engine::SeededRandom&) const override {
    return std::make_shared<ZigZagTrajectory>(_force, _yDisplacementCurve);
  }
};
struct BoomrangTrajectoryData final : IPathEvaluatorData {
  PathEvaluatorPtr Create(engine::SeededRandom&) const override { return std::make_shared<BoomrangTrajectory>(); }
};
// Picks one of its trajectories uniformly when the evaluator is made; the
// loader refuses an empty list.
struct RandomPathData final : IPathEvaluatorData {
  std::vector<PathEvaluatorDataPtr> _pathEvaluators;
  PathEvaluatorPtr Create(engine::SeededRandom& random) const override;
};

class GenericProjectile final : public AProjectile, public IUpdate {
 public:
  enum class State : int32_t { NONE = 0, LAUNCHED = 1, DISPOSED = 2 };
  using GetPosition = std::function<engine::Vector3()>;

  using AProjectile::AProjectile;

  GenericProjectile& SetPathEvaluator(PathEvaluatorPtr evaluator);
  GenericProjectile& SetEase(engine::AnimationCurve ease);
  GenericProjectile& SetLifetime(float seconds);
  GenericProjectile& SetDestroyDelay(float seconds);
  GenericProjectile& SetHitOnComplete(bool onComplete);
  GenericProjectile& SetHitAmount(int32_t total);
  GenericProjectile& SetHitRadius(float radius);
  GenericProjectile& SetClearHitListAt(float progress);
  GenericProjectile& SetFaceDirection(FaceForwardDirection direction);
  GenericProjectile& SetHitLayer(TroopSide layer);
  void Launch(TroopSide hitLayer, GetPosition start, GetPosition end);

  void Update(float deltaTime) override;
  void OnHit(TroopController* troop) override;
  State CurrentState() const { return _state; }

 private:
  // Instance ids, never walked: a troop made later may take a hit one's address.
  std::set<int32_t> _hits;
  PathEvaluatorPtr _pathEvaluator = std::make_shared<LerpTrajectory>();
  engine::AnimationCurve _ease = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float _lifeTime = 1;
  float _destroyDelay = 0;
  bool _hitOnComplete = false;
  int32_t _totalHitAmount = 0;
  float _hitRadius = 1;
  float _clearHitListAt = 0;
  FaceForwardDirection _faceDirection = FaceForwardDirection::RIGHT;
  TroopSide _hitLayer = TroopSide::NONE;
  int32_t _hitAmount = 0;
  float _time = 0;
  State _state = State::NONE;
  float _delta = 0;
  GetPosition _getStartPosition, _getEndPosition;
};

// A designer's bundle of a generic projectile's settings: each field is one of
// its configuration operations, the optional ones read from the launching
// unit's parameters.
struct ProjectilePresetSO {
  PathEvaluatorDataPtr PathEvaluatorData = std::make_shared<LerpTrajectoryData>();
  engine::AnimationCurve Ease = engine::AnimationCurve::Linear(0, 0, 1, 1);
  OptionalFloatParameter LifeTime{1};
  float DestroyDelay = 0;
  bool HitOnComplete = true;
  OptionalIntParameter HitAmount{1};
  OptionalFloatParameter HitRadius{1};
  float ClearHitListAt = 0;
  FaceForwardDirection FaceDirection = FaceForwardDirection::NONE;

  void Configure(GenericProjectile& projectile, const ParametersContainer& parameters,
                 engine::SeededRandom& random) const;
};

// End points: the troop's target point (kept once the troop is gone) plus an
// offset; the projectile's spawn position; or that position plus a distance
// along a direction.
struct IPositionData {
  virtual ~IPositionData() = default;
  virtual GenericProjectile::GetPosition CreatePositionGetter(const GenericProjectile& projectile,
                                                              const ActionReferences& references,
                                                              const ParametersContainer& parameters) const = 0;
};
struct TargetPositionData final : IPositionData {
  const TroopParameter* Troop = nullptr;
  engine::Vector3 Offset;
  GenericProjectile::GetPosition CreatePositionGetter(const GenericProjectile& projectile,
                                                      const ActionReferences& references,
                                                      const ParametersContainer& parameters) const override;
};
struct SpawnPositionData final : IPositionData {
  GenericProjectile::GetPosition CreatePositionGetter(const GenericProjectile& projectile, const ActionReferences&,
                                                      const ParametersContainer&) const override;
};
struct DistancePositionData final : IPositionData {
  OptionalVector3Parameter Direction;
  OptionalFloatParameter Distance;
  GenericProjectile::GetPosition CreatePositionGetter(const GenericProjectile& projectile, const ActionReferences&,
                                                      const ParametersContainer& parameters) const override;
};
