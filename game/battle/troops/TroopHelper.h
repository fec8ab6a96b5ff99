#pragma once
// The queries through which skills, spells, projectiles and effects find the
// units they act on. Sequences are walked in their order; ties go as each
// query says (creation order of the side lists decides them).
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopSide.h"

class TroopController;
struct ITargetingSource;

// A filter over units.
using CheckCondition = std::function<bool(TroopController*)>;

namespace TroopHelper {

using Troops = std::vector<TroopController*>;

// The side's own live list (not a copy); empty without a battle scene.
const Troops& GetAllyTroops(bool sourceIsAlly);
const Troops& GetAllyTroops(const TroopController& source);
const Troops& GetEnemyTroops(bool sourceIsAlly);
const Troops& GetEnemyTroops(const TroopController& source);

// Visits the list from last to first, so the action may remove the current unit.
// A dead unit gets the action without the condition being asked; an empty
// condition passes every unit. Templates, so that the projectiles' scans of
// every unit each frame call their condition inline.
template <class Action, class Condition = std::nullptr_t>
void ApplyOnTroops(const Troops& troops, Action&& action, Condition&& condition = nullptr);
// The own side (ALLY bit) first, then the other side (ENEMY bit).
template <class Action, class Condition = std::nullptr_t>
void ApplyOnTroops(bool sourceIsAlly, TroopSide targetSide, Action&& action, Condition&& condition = nullptr);

// Every unit whose health fraction equals the smallest, in sequence order.
Troops GetLowestHealthTroops(const Troops& troops);
// Smallest |dx| from the source; the earlier unit wins a tie.
TroopController* GetClosestTroop(const TroopController& source, const Troops& troops,
                                 const CheckCondition& condition = {});
// Largest |dx|; the earlier unit wins a tie.
TroopController* GetFurthestTroop(const TroopController& source, const Troops& troops,
                                  const CheckCondition& condition = {});
TroopController* GetAnyTroop(const Troops& troops, const CheckCondition& condition);
// The `amount` qualifying units the comparison puts first (comparison(a, b) > 0:
// b before a): a better unit takes the place of the worst one chosen so far,
// and on a tie the earlier unit stays.
Troops GetXTroops(const Troops& troops, int amount, const CheckCondition& condition,
                  const std::function<int(TroopController*, TroopController*)>& comparison);
Troops GetXTroops(bool sourceIsAlly, TroopSide targetSide, int amount, const CheckCondition& condition,
                  const std::function<int(TroopController*, TroopController*)>& comparison);

bool IsInRange(const TroopController& source, const TroopController& target, float range, bool frontOnly,
               float& distance);
bool IsOnFront(const TroopController& source, const TroopController& target);
bool IsInFront(const ITargetingSource& source, const TroopController& target);
// The gap along x between the source's body and the target's (0 when they overlap).
float GetDistance(const ITargetingSource& source, const TroopController& target);
float GetDistance(const ITargetingSource& source, engine::Vector3 position);
bool IsBossOrStructure(const TroopController& troop);
// The unit's body touches [left, right], bounds included.
bool CanBeHit(const TroopController& troop, float hitBoxLeftBound, float hitBoxRightBound);

}  // namespace TroopHelper

namespace TroopHelper::detail {
template <class Condition>
bool Passes(const Condition& condition, TroopController* t) {
  if constexpr (std::is_same_v<Condition, std::nullptr_t>)
    return true;
  else if constexpr (std::is_same_v<Condition, CheckCondition>)
    return !condition || condition(t);
  else
    return static_cast<bool>(condition(t));
}
}  // namespace TroopHelper::detail

template <class Action, class Condition>
void TroopHelper::ApplyOnTroops(const Troops& troops, Action&& action, Condition&& condition) {
  for (size_t i = troops.size(); i-- > 0;) {
    if (i >= troops.size()) continue;  // the action removed more than the current unit
    TroopController* t = troops[i];
    if (!t || t->IsDestroyed()) continue;
    if (!t->IsDead() && !detail::Passes<std::decay_t<Condition>>(condition, t)) continue;
    action(t);
  }
}

template <class Action, class Condition>
void TroopHelper::ApplyOnTroops(bool sourceIsAlly, TroopSide targetSide, Action&& action, Condition&& condition) {
  if (HasSide(targetSide, TroopSide::ALLY)) ApplyOnTroops(GetAllyTroops(sourceIsAlly), action, condition);
  if (HasSide(targetSide, TroopSide::ENEMY)) ApplyOnTroops(GetEnemyTroops(sourceIsAlly), action, condition);
}
