#pragma once
// What every spell object shares: its balancing figures by item id, its
// damage at a power, critical hits drawn from the battle's spell stream, the
// horizontal areas it hits, the enemies it picks, the one way it hits a
// troop, and how it leaves when the battle state changes.
//
// Areas are widths along x whatever the y: an explosion takes both edges,
// a strip [x - half, x + half) only its left one.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/event/Event.h"
#include "engine/random/KnuthRandom.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/records/ItemNames.h"
#include "game/items/balancing/BalancingComponents.h"
#include "game/items/balancing/EntityDataProvider.h"

class TroopController;

// The crit test of every spell that crits.
struct ISpellAttackDataProvider {
  // `critMultiplier` when a draw from [0, 1] (both ends included) is at most
  // `critChance`, else 1: a chance of 0 still crits on a draw of exactly 0.
  static float EvaluateAndReturnCritMultiplier(float critChance, float critMultiplier);
  static float EvaluateAndReturnCritMultiplier(float critChance, float critMultiplier, float draw) {
    return draw <= critChance ? critMultiplier : 1.0f;
  }
};

namespace SpellRules {

// The battle's spell stream: every draw a spell makes comes from it.
engine::KnuthRandom& Draws();
// A float from [min, max] of the spell stream.
float Range(float min, float max);
// An integer from [min, max) of the spell stream.
int32_t Range(int32_t min, int32_t max);

// The spell's figures of type T for its item; a missing one is logged once
// per item and type and reads as T's defaults.
template <class T>
T Figures(ItemNames id);
const EntityDataProvider& Source();
void ReportMissing(ItemNames id, const std::string& type);
// The gear's damage at `power` plus the skill tree's damage skill; `combat`
// receives the item's combat figures. A missing combat row is logged and deals 0.
double Damage(ItemNames id, double power, CombatComponent& combat);
double Damage(const EntityDataProvider& figures, ItemNames id, double power, CombatComponent& combat);
inline double Damage(ItemNames id, double power) {
  CombatComponent unused;
  return Damage(id, power, unused);
}
// damage x the item's damage-over-time multiplier, to the nearest integer with ties to even.
double DamagePerSecond(double damage, const DOTComponent& dot);

// The sides' live lists (empty without a battle).
const std::vector<TroopController*>& Enemies();
const std::vector<TroopController*>& Allies();
// The alive enemy with the smallest x; the first in list order on equal x.
TroopController* FrontMostEnemy();
// The enemy at a drawn index, alive or not; null when there is none.
TroopController* RandomEnemy();

inline bool InExplosion(float troopX, float spellX, float halfWidth) {
  return troopX - spellX <= halfWidth && spellX - troopX <= halfWidth;
}
inline bool InStrip(float troopX, float spellX, float halfWidth) {
  return spellX - halfWidth <= troopX && troopX < spellX + halfWidth;
}
// The enemies inside the explosion test around x, from the last in the list to the first.
std::vector<TroopController*> EnemiesInExplosion(float x, float halfWidth);
// The troops of a side inside the strip around x, from the last to the first.
std::vector<TroopController*> TroopsInStrip(bool enemySide, float x, float halfWidth);

// One direct hit: no cleave, no attacker, no hit position.
void Hit(TroopController* target, double damage, float critMultiplier, float knockback);


// The object's up axis (its local y turned by its z angle) and a turn that
// points it along `direction` (none for a zero direction).
engine::Vector3 UpAxis(const engine::Transform& transform);
void PointUpAxis(engine::Transform& transform, engine::Vector3 direction);
// Turns the up axis toward `direction` by the fraction `t` of the angle
// between them (the short way round).
void TurnUpAxis(engine::Transform& transform, engine::Vector3 direction, float t);

// How a spell follows the battle state: it leaves when the state is anything
// but Combat, or on any change at all.
enum class Leave { OutsideCombat, OnAnyChange };

// A spell's watch of the battle state: the owner's object is destroyed when
// the watch says so; the subscription goes with the watch.
class StateWatch {
 public:
  // With `testNow`, a state other than Combat destroys the owner at once:
  // false then.
  bool Watch(engine::Component& owner, Leave leave, bool testNow = false);
  void Stop() { subscription_.Reset(); }

 private:
  engine::Subscription subscription_;
};

template <class T>
T Figures(ItemNames id) {
  T figures;
  if (!Source().TryGet(id, figures)) ReportMissing(id, engine::TypeName<T>());
  return figures;
}

}  // namespace SpellRules

// The producing gear's power, which the board writes before the first frame.
// -1 until then: a spell still unpowered when it starts logs and leaves.
class SpellPower : public IGear {
 public:
  double Power() const override { return power_; }
  void SetPower(double power) override { power_ = power; }

 protected:
  // False (logged, the owner's object destroyed) when no power was given.
  bool HasPowerOrLeave(engine::Component& owner) const;

  double power_ = -1;
};
