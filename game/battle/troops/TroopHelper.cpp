/*
 * Finds and measures units for code that acts on them. It hands out the side lists of the current
 * battle, picks units from a list by distance, health or a caller's comparison, and answers
 * questions of range, facing and overlap. All geometry here runs along x. The list queries pass
 * over null and destroyed units before looking at anything else. The side lists are live
 * references, while the queries that return several units build new vectors of plain pointers that
 * own nothing.
 */
#include "game/battle/troops/TroopHelper.h"

#include <cmath>
#include <limits>

#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"

namespace TroopHelper {
namespace {

// Static, so the reference returned without a battle stays valid after the call.
const Troops& Empty() {
  static const Troops none;
  return none;
}

// The order of the tests matters: a condition is never handed a null or destroyed unit.
bool Passes(TroopController* t, const CheckCondition& condition) {
  return t && !t->IsDestroyed() && (!condition || condition(t));
}

// The start value must lose to any real distance: infinity for the closest, -1 for the furthest,
// so a unit at distance 0 can still win. The source itself is not excluded; if it is in the list,
// the condition has to refuse it.
template <class Better>
TroopController* Pick(const TroopController& source, const Troops& troops, const CheckCondition& condition,
                      Better better, float start) {
  TroopController* best = nullptr;
  float bestDistance = start;
  float x = source.Position().x;
  for (TroopController* t : troops) {
    if (!Passes(t, condition)) continue;
    float d = std::abs(t->Position().x - x);
    if (better(d, bestDistance)) {
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

const Troops& GetAllyTroops(bool sourceIsAlly) {
  ITroopBattle* battle = TroopBattle::Get();
  return battle ? battle->AllCharacters(sourceIsAlly) : Empty();
}
const Troops& GetAllyTroops(const TroopController& source) { return GetAllyTroops(source.IsAlly); }
const Troops& GetEnemyTroops(bool sourceIsAlly) { return GetAllyTroops(!sourceIsAlly); }
const Troops& GetEnemyTroops(const TroopController& source) { return GetEnemyTroops(source.IsAlly); }

Troops GetLowestHealthTroops(const Troops& troops) {
  Troops lowest;
  double best = std::numeric_limits<double>::infinity();
  for (TroopController* t : troops) {
    if (!t || t->IsDestroyed() || !t->HealthController()) continue;
    double fraction = t->HealthController()->GetHealthPercentage();
    if (fraction < best) {
      best = fraction;
      lowest.clear();
    }
    // With fractions 0.5, 0.3, 0.3 the first unit is dropped when 0.3 arrives, and both later ones
    // are kept. Exact equality works because best is a copy of one of the compared values.
    if (fraction == best) lowest.push_back(t);
  }
  return lowest;
}

TroopController* GetClosestTroop(const TroopController& source, const Troops& troops,
                                 const CheckCondition& condition) {
  return Pick(source, troops, condition, [](float d, float best) { return d < best; },
              std::numeric_limits<float>::infinity());
}

TroopController* GetFurthestTroop(const TroopController& source, const Troops& troops,
                                  const CheckCondition& condition) {
  return Pick(source, troops, condition, [](float d, float best) { return d > best; }, -1.0f);
}

TroopController* GetAnyTroop(const Troops& troops, const CheckCondition& condition) {
  for (TroopController* t : troops)
    if (Passes(t, condition)) return t;
  return nullptr;
}

// The result is not sorted. For amount 2, keys 5, 3, 4 and smaller first, 5 and 3 fill the places,
// then 4 takes the place of 5, giving 4, 3.
Troops GetXTroops(const Troops& troops, int amount, const CheckCondition& condition,
                  const std::function<int(TroopController*, TroopController*)>& comparison) {
  Troops chosen;
  if (amount <= 0) return chosen;
  // The chosen unit the comparison puts last: the one a better unit displaces.
  auto worst = [&] {
    // Needs at least one chosen unit, which holds because it is called once a positive amount has
    // been filled.
    auto last = chosen.begin();
    for (auto it = chosen.begin() + 1; it != chosen.end(); ++it)
      if (comparison(*it, *last) > 0) last = it;
    return last;
  };
  for (TroopController* t : troops) {
    if (!Passes(t, condition)) continue;
    if (static_cast<int>(chosen.size()) < amount) {
      chosen.push_back(t);
      continue;
    }
    auto displaced = worst();
    if (comparison(*displaced, t) > 0) *displaced = t;
  }
  return chosen;
}

// Searches one side: the ALLY bit decides, even if ENEMY is set as well.
Troops GetXTroops(bool sourceIsAlly, TroopSide targetSide, int amount, const CheckCondition& condition,
                  const std::function<int(TroopController*, TroopController*)>& comparison) {
  const Troops& side =
      HasSide(targetSide, TroopSide::ALLY) ? GetAllyTroops(sourceIsAlly) : GetEnemyTroops(sourceIsAlly);
  return GetXTroops(side, amount, condition, comparison);
}

bool IsInRange(const TroopController& source, const TroopController& target, float range, bool frontOnly,
               float& distance) {
  float sx = source.Position().x, tx = target.Position().x;
  // Allies face towards larger x. A target behind reports distance 0 together with false, so check
  // the result before using the distance.
  if (frontOnly && (source.IsAlly ? tx < sx : tx > sx)) {
    distance = 0;
    return false;
  }
  distance = std::abs(tx - sx);
  return distance <= range;
}

bool IsOnFront(const TroopController& source, const TroopController& target) {
  return source.IsAlly ? target.Position().x >= source.Position().x : target.Position().x <= source.Position().x;
}

bool IsInFront(const ITargetingSource& source, const TroopController& target) {
  return source.IsAlly() ? target.Position().x >= source.Position().x : target.Position().x <= source.Position().x;
}

namespace {
// Widths are half widths. A source at 0 with width 0.5 spans -0.5 to 0.5, so a target from 2 to 3
// is 1.5 away.
float Gap(float sourceX, float sourceWidth, float targetLeft, float targetRight) {
  float left = sourceX - sourceWidth, right = sourceX + sourceWidth;
  if (right < targetLeft) return targetLeft - right;
  if (left > targetRight) return left - targetRight;
  return 0;
}
}  // namespace

float GetDistance(const ITargetingSource& source, const TroopController& target) {
  float w = target.AIModule ? target.AIModule->Width() : target.TroopWidth();
  float x = target.Position().x;
  return Gap(source.Position().x, source.Width(), x - w, x + w);
}

float GetDistance(const ITargetingSource& source, engine::Vector3 position) {
  return Gap(source.Position().x, source.Width(), position.x, position.x);
}

bool IsBossOrStructure(const TroopController& troop) {
  auto c = troop.Category();
  return c == ScriptableTroop::TroopCategory::Boss || c == ScriptableTroop::TroopCategory::Structure;
}

bool CanBeHit(const TroopController& troop, float hitBoxLeftBound, float hitBoxRightBound) {
  float x = troop.Position().x, w = troop.TroopWidth();
  return hitBoxRightBound >= x - w && hitBoxLeftBound <= x + w;
}

}  // namespace TroopHelper
