#pragma once
// Whom or where a skill acts on. A targeting record is used as it is (one
// record serves every troop whose asset holds it), keeps no state and writes
// what it found into the container under its output key; a single-troop
// search that finds nothing removes its output, so nobody reads a stale one.
// Distances are along x only; side lists are walked in joining order, and
// among equal gaps the earlier joiner wins.
#include <memory>
#include <vector>

#include "engine/random/Random.h"
#include "game/battle/troops/TroopSide.h"
#include "game/battle/troops/skillsystem/actions/ActionFramework.h"

struct ITargeting {
  virtual ~ITargeting() = default;
  virtual bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const = 0;
};
using TargetingPtr = std::shared_ptr<const ITargeting>;

// The random draws of targeting come from the acting unit's combat stream.
engine::SeededRandom& TargetingRandom(ITargetingSource& source);

struct GroupTargeting : ITargeting {
  std::vector<TargetingPtr> _targetings;

 protected:
  // The slot's targeting; an empty slot throws InvalidOperation when it is reached.
  static const ITargeting& Child(const TargetingPtr& slot);
};
struct AndGroupTargeting final : GroupTargeting {
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};
struct OrGroupTargeting final : GroupTargeting {
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};

// The closest (or, for the furthest kinds, the furthest) troop of one side.
struct SingleTroopTargeting : ITargeting {
  bool _sourceAlly = false;
  bool _allowBehindTargeting = false;
  OptionalFloatParameter _maxRange;
  const TroopParameter* _targetOutput = nullptr;
  // Asked only of candidates that would become the best one.
  virtual bool Condition(ITargetingSource&, const ParametersContainer&, TroopController&, float) const { return true; }

 protected:
  bool Store(TroopController* best, ParametersContainer& parameters) const;
  bool Skip(const ITargetingSource& source, const TroopController* candidate) const;
};

struct ClosestTroop final : SingleTroopTargeting {
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};
struct FirstInRange final : SingleTroopTargeting {
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};
struct FurthestTroop : SingleTroopTargeting {
  OptionalFloatParameter _minRange;
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};
// Keeps only candidates clear of the source's kill line by `_offset`.
struct FurthestTroopInScreenSpace final : FurthestTroop {
  float _offset = 0;
  bool Condition(ITargetingSource& source, const ParametersContainer&, TroopController& candidate,
                 float) const override;
};

struct RandomTarget final : ITargeting {
  bool _sourceAlly = false;
  const TroopParameter* _targetOutput = nullptr;
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};

struct Self final : ITargeting {
  const TroopParameter* _self = nullptr;
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};

struct NoTarget final : ITargeting {
  bool TryFindTarget(ITargetingSource&, ParametersContainer&) const override { return true; }
};

// A point at a camera edge: the source's own edge for ALLY, else the opposite one.
struct BoundTargeting final : ITargeting {
  TroopSide _side = TroopSide::NONE;
  engine::Vector3 _allyOffset;
  engine::Vector3 _enemyOffset;
  const Vector3Parameter* _positionOutput = nullptr;
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};

struct AllTroopWithinRange final : ITargeting {
  TroopSide _targetsSide = TroopSide::NONE;
  TargetParameter _targetInput;
  std::optional<TargetParameter> _toIgnore;
  OptionalFloatParameter _rangeInput;
  const IntParameter* _targetAmountInput = nullptr;
  const TroopListParameter* _targetsOutput = nullptr;
  bool TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const override;
};
