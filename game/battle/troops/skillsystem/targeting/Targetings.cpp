/*
 * Answers a skill's question of whom or where to aim, writing the result into the skill's
 * parameters and returning whether something was found. Groups combine child targetings with
 * short-circuit logic. The single-troop searches walk one side's list, filter with Skip, range,
 * facing and Condition, and pass their choice to Store, which also clears an old result on
 * failure. The remaining targetings yield a random troop, the source itself, a screen-edge
 * position or a list of troops. Sides are read relative to the source, so the same data serves
 * both armies.
 */
#include "game/battle/troops/skillsystem/targeting/Targetings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"

engine::SeededRandom& TargetingRandom(ITargetingSource& source) {
  if (auto* module = dynamic_cast<TroopAIModule*>(&source)) return module->Troop().CombatRandom();
  // A unit that is not a troop (a test's stand-in) draws from a stream of its own.
  static engine::SeededRandom standIn(0);
  return standIn;
}

const ITargeting& GroupTargeting::Child(const TargetingPtr& slot) {
  // The loader refuses an empty slot; a group built in code can still hold one.
  if (!slot) throw engine::InvalidOperation("A targeting group holds an empty slot");
  return *slot;
}

// Stops at the first failure: later children do not run, but what earlier ones wrote stays in the
// parameters. An empty group succeeds.
bool AndGroupTargeting::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  for (const TargetingPtr& child : _targetings)
    if (!Child(child).TryFindTarget(source, parameters)) return false;
  return true;
}

// Stops at the first success, so the order of children is their priority. When children share an
// output, a failed one clears it before the next one writes it. An empty group fails.
bool OrGroupTargeting::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  for (const TargetingPtr& child : _targetings)
    if (Child(child).TryFindTarget(source, parameters)) return true;
  return false;
}

// Removing the output on failure keeps later actions from reading a target left by an earlier
// search.
bool SingleTroopTargeting::Store(TroopController* best, ParametersContainer& parameters) const {
  if (best)
    parameters.SetParameter(_targetOutput, TroopRef(best));
  else
    parameters.RemoveParameter(_targetOutput);
  return best != nullptr;
}

// The source is recognised by its AI module, as it is not itself a TroopController. Death is not
// tested here: a dead troop that is not yet destroyed passes.
bool SingleTroopTargeting::Skip(const ITargetingSource& source, const TroopController* candidate) const {
  return !candidate || candidate->IsDestroyed() || candidate->AIModule.get() == &source;
}

namespace {
const TroopHelper::Troops& SideOf(const ITargetingSource& source, bool sourceAlly) {
  return sourceAlly ? TroopHelper::GetAllyTroops(source.IsAlly()) : TroopHelper::GetEnemyTroops(source.IsAlly());
}
}  // namespace

// The strict comparison lets the earlier troop in the list win a tie. With a maximum range of 2
// and gaps of 3, 1.5 and 1.5, the first is out of range and the second is kept over the third.
// Condition comes last, so it is asked only about a troop that would become the new best.
bool ClosestTroop::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  const float maxRange = _maxRange.GetValue(parameters);
  TroopController* best = nullptr;
  float bestGap = std::numeric_limits<float>::max();
  for (TroopController* candidate : SideOf(source, _sourceAlly)) {
    if (Skip(source, candidate)) continue;
    const float gap = TroopHelper::GetDistance(source, *candidate);
    if (gap < bestGap && gap <= maxRange && (_allowBehindTargeting || TroopHelper::IsInFront(source, *candidate)) &&
        Condition(source, parameters, *candidate, gap)) {
      best = candidate;
      bestGap = gap;
    }
  }
  return Store(best, parameters);
}

bool FurthestTroop::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  const float maxRange = _maxRange.GetValue(parameters);
  const float minRange = _minRange.GetValue(parameters);
  TroopController* best = nullptr;
  // lowest() is the most negative float; min() would be a tiny positive one and would reject a gap
  // of 0.
  float bestGap = std::numeric_limits<float>::lowest();
  for (TroopController* candidate : SideOf(source, _sourceAlly)) {
    if (Skip(source, candidate)) continue;
    const float gap = TroopHelper::GetDistance(source, *candidate);
    // Both range ends are inclusive. With a range of 2 to 6 and gaps of 1, 4, 7 and 4, the first 4
    // wins: 1 and 7 fall outside, and the later 4 is not greater.
    if (gap >= minRange && gap > bestGap && gap <= maxRange &&
        (_allowBehindTargeting || TroopHelper::IsInFront(source, *candidate)) &&
        Condition(source, parameters, *candidate, gap)) {
      best = candidate;
      bestGap = gap;
    }
  }
  return Store(best, parameters);
}

// The candidate must be short of the kill position by more than _offset, mirrored for the enemy
// side. For an ally source with the kill position at 10 and an offset of 1, x = 8.5 passes (9.5 <
// 10) and x = 9 does not.
bool FurthestTroopInScreenSpace::Condition(ITargetingSource& source, const ParametersContainer&,
                                           TroopController& candidate, float) const {
  const float kill = source.GetKillPositionX();
  const float x = candidate.Position().x;
  return source.IsAlly() ? x + _offset < kill : x - _offset > kill;
}

// List order decides, not distance: with a maximum range of 5, a troop at 4 listed before one at 1
// is taken.
bool FirstInRange::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  const float maxRange = _maxRange.GetValue(parameters);
  for (TroopController* candidate : SideOf(source, _sourceAlly)) {
    if (Skip(source, candidate)) continue;
    const float gap = TroopHelper::GetDistance(source, *candidate);
    if (gap <= maxRange && (_allowBehindTargeting || TroopHelper::IsInFront(source, *candidate)) &&
        Condition(source, parameters, *candidate, gap))
      return Store(candidate, parameters);
  }
  return Store(nullptr, parameters);
}

bool RandomTarget::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  const TroopHelper::Troops& side = SideOf(source, _sourceAlly);
  // Leaving before the draw means an empty side does not advance the random stream.
  if (side.empty()) {
    parameters.RemoveParameter(_targetOutput);
    return false;
  }
  const int32_t pick = TargetingRandom(source).Range(0, static_cast<int32_t>(side.size()));
  parameters.SetParameter(_targetOutput, TroopRef(side[static_cast<size_t>(pick)]));
  return true;
}

// Only a source that is a troop's AI module has a troop to store; for others the output is
// cleared.
bool Self::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  if (auto* module = dynamic_cast<TroopAIModule*>(&source)) {
    parameters.SetParameter(_self, TroopRef(&module->Troop()));
    return true;
  }
  parameters.RemoveParameter(_self);
  return false;
}

bool BoundTargeting::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  CameraManager2D* camera = CameraManager2D::Instance();
  const bool ownEdge = _side == TroopSide::ALLY;
  // The ally side starts on the left.
  const bool left = ownEdge == source.IsAlly();
  // Without a camera the edge counts as 0, so a position is still written and the targeting
  // succeeds. With a left bound of -9 and an x offset of 1, the result is x = -8.
  const float edge = !camera ? 0.0f : left ? camera->GetLeftBound() : camera->GetRightBound();
  const engine::Vector3 offset = ownEdge ? _allyOffset : _enemyOffset;
  parameters.SetParameter(_positionOutput, engine::Vector3{edge + offset.x, offset.y, offset.z});
  return true;
}

bool AllTroopWithinRange::TryFindTarget(ITargetingSource& source, ParametersContainer& parameters) const {
  const engine::Vector3 p = _targetInput.GetTargetPosition(parameters);
  const float range = _rangeInput.GetValue(parameters);
  std::vector<TroopController*> ignore;
  if (_toIgnore && _toIgnore->IsNotNull()) ignore = Snapshot(*_toIgnore->GetTargets(parameters));
  auto passes = [&](TroopController* t) {
    // Distance runs from p to the troop's centre along x alone, limit included; body width and
    // height play no part. The source is not excluded here unless _toIgnore lists it.
    return std::fabs(t->Position().x - p.x) <= range && std::find(ignore.begin(), ignore.end(), t) == ignore.end();
  };
  // A new list per call leaves a list handed out by an earlier call unchanged.
  auto result = std::make_shared<TroopList>();
  int32_t amount = 0;
  // A configured amount whose parameter is not set falls through to the unlimited branch, whereas
  // a set amount of 0 yields an empty list.
  if (_targetAmountInput && parameters.TryGetParameter(_targetAmountInput, amount)) {
    // The amount closest to p: a closer newcomer displaces the furthest one held.
    const TroopHelper::Troops& side = HasSide(_targetsSide, TroopSide::ALLY) ? TroopHelper::GetAllyTroops(source.IsAlly())
                                                                           : TroopHelper::GetEnemyTroops(source.IsAlly());
    std::vector<TroopController*> held;
    auto distance = [&](TroopController* t) { return std::fabs(t->Position().x - p.x); };
    for (TroopController* t : side) {
      if (amount <= 0) break;
      if (!t || t->IsDestroyed() || !passes(t)) continue;
      if (static_cast<int32_t>(held.size()) < amount) {
        held.push_back(t);
        continue;
      }
      auto furthest = held.begin();
      for (auto it = held.begin(); it != held.end(); ++it)
        if (distance(*it) > distance(*furthest)) furthest = it;
      // For an amount of 2 and distances of 5, 3 and 4, held goes from 5, 3 to 3, 4. An equal
      // distance displaces nothing, and the result follows order of entry, not distance.
      if (distance(t) < distance(*furthest)) {
        held.erase(furthest);
        held.push_back(t);
      }
    }
    for (TroopController* t : held) result->push_back(t);
  } else {
    TroopHelper::ApplyOnTroops(source.IsAlly(), _targetsSide, [&](TroopController* t) { result->push_back(t); },
                               passes);
  }
  // The output is written even when nothing matched, so readers find an empty list instead of an
  // old one.
  parameters.SetParameter(_targetsOutput, result);
  return !result->empty();
}
