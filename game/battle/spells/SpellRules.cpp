/*
 * Gives the spells their shared figures, random draws, target lists, hits and turns. Figures come
 * through Source from the board's balancing, and a missing row is logged and read as defaults or
 * zero damage. Draws come from one battle stream, so the order in which spells draw decides their
 * results. The area queries return their own lists, which stay unchanged if a hit alters the
 * sides' live ones.
 */
#include "game/battle/spells/SpellRules.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"

float ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(float critChance, float critMultiplier) {
  // One number is drawn even at a chance of 0, so the figures don't shift later draws.
  return EvaluateAndReturnCritMultiplier(critChance, critMultiplier, SpellRules::Range(0.0f, 1.0f));
}

namespace SpellRules {
namespace {

// Each missing figure is said once per process: a spell cast every second
// would otherwise fill the log.
std::set<std::pair<ItemNames, std::string>>& Reported() {
  static std::set<std::pair<ItemNames, std::string>> reported;
  // Registers the clearing once, on first use; after an engine reset a missing figure is logged
  // again.
  static const bool hooked = (engine::AddResetHook([] { reported.clear(); }), true);
  (void)hooked;
  return reported;
}

}  // namespace

const EntityDataProvider& Source() { return BoardBalancing::Source(); }

void ReportMissing(ItemNames id, const std::string& type) {
  if (Reported().emplace(id, type).second)
    engine::Log::Error("No " + type + " balancing for the spell " + std::string(engine::json::EnumToString(id)));
}

engine::KnuthRandom& Draws() { return BattleStreams::Get(BattleStreams::Stream::Spells); }

float Range(float min, float max) { return BattleStreams::Range(BattleStreams::Stream::Spells, min, max); }

// An empty range gives min without touching the stream; Range(0, 3) gives 0, 1 or 2.
int32_t Range(int32_t min, int32_t max) { return max <= min ? min : Draws().Next(min, max); }

double Damage(ItemNames id, double power, CombatComponent& combat) { return Damage(Source(), id, power, combat); }

double Damage(const EntityDataProvider& figures, ItemNames id, double power, CombatComponent& combat) {
  CombatComponent found;
  if (!figures.TryGet(id, found)) {
    // Cleared so that a caller that goes on to read the crit figures gets defaults, not what it
    // passed in.
    combat = {};
    ReportMissing(id, "CombatComponent");
    return 0;
  }
  const auto* gears = dynamic_cast<const GearDataProvider*>(&figures);
  return gears ? gears->GetTotalDamage(id, power, combat) : figures.GetDamage(id, power, combat);
}

double DamagePerSecond(double damage, const DOTComponent& dot) {
  // A product of 2.5 becomes 2 and 3.5 becomes 4.
  return engine::Mathf::RoundHalfEven(damage * dot.DamagePerSecondMultiplier);
}

const std::vector<TroopController*>& Enemies() { return TroopHelper::GetEnemyTroops(true); }
const std::vector<TroopController*>& Allies() { return TroopHelper::GetAllyTroops(true); }

TroopController* FrontMostEnemy() {
  TroopController* best = nullptr;
  for (TroopController* enemy : Enemies())
    if (!enemy->IsDead() && (!best || enemy->Position().x < best->Position().x)) best = enemy;
  return best;
}

TroopController* RandomEnemy() {
  const std::vector<TroopController*>& enemies = Enemies();
  // Needed because Range(0, 0) returns 0, which would index past the end of an empty list.
  if (enemies.empty()) return nullptr;
  return enemies[static_cast<size_t>(Range(0, static_cast<int32_t>(enemies.size())))];
}

std::vector<TroopController*> EnemiesInExplosion(float x, float halfWidth) {
  std::vector<TroopController*> hit;
  const std::vector<TroopController*>& enemies = Enemies();
  // Testing before decrementing lets the unsigned index run from size - 1 down to 0 without
  // wrapping, and an empty list is skipped.
  for (size_t i = enemies.size(); i-- > 0;)
    if (InExplosion(enemies[i]->Position().x, x, halfWidth)) hit.push_back(enemies[i]);
  return hit;
}

std::vector<TroopController*> TroopsInStrip(bool enemySide, float x, float halfWidth) {
  std::vector<TroopController*> hit;
  const std::vector<TroopController*>& side = enemySide ? Enemies() : Allies();
  // With a half width of 1, strips at 0 and 2 share no troop: one at x = 1 falls in the second.
  for (size_t i = side.size(); i-- > 0;)
    if (InStrip(side[i]->Position().x, x, halfWidth)) hit.push_back(side[i]);
  return hit;
}

void Hit(TroopController* target, double damage, float critMultiplier, float knockback) {
  TroopCombatController::ApplyAttack(target, damage, false, 0, 0, critMultiplier, knockback, nullptr, false,
                                     std::nullopt, nullptr);
}

engine::Vector3 UpAxis(const engine::Transform& transform) {
  const float radians = transform.EulerAngles().z * engine::Mathf::Deg2Rad;
  return {-std::sin(radians), std::cos(radians), 0};
}

void PointUpAxis(engine::Transform& transform, engine::Vector3 direction) {
  // Without a direction atan2 would give 0 and set the object upright.
  if (direction.x == 0 && direction.y == 0) return;
  // The inverse of UpAxis: (1, 0) gives -90 degrees, whose up axis is (1, 0) again.
  transform.SetEulerAngles({0, 0, std::atan2(-direction.x, direction.y) * engine::Mathf::Rad2Deg});
}

void TurnUpAxis(engine::Transform& transform, engine::Vector3 direction, float t) {
  if (direction.x == 0 && direction.y == 0) return;
  const float from = transform.EulerAngles().z;
  const float to = std::atan2(-direction.x, direction.y) * engine::Mathf::Rad2Deg;
  // Brings the difference into -180 to 180: from 350 to 10 it turns by +20, not -340. With t = 0.5
  // the angle becomes 360.
  const float turn = std::remainder(to - from, 360.0f);
  transform.SetEulerAngles({0, 0, from + turn * std::clamp(t, 0.0f, 1.0f)});
}

bool StateWatch::Watch(engine::Component& owner, Leave leave, bool testNow) {
  GameStateManager* states = GameStateManager::Instance();
  if (!states) return true;
  if (testNow && !GameStateManager::InCombat()) {
    engine::Object::Destroy(&owner.GetGameObject());
    return false;
  }
  engine::GameObject* object = &owner.GetGameObject();
  // The callback holds a raw pointer to the object, so the subscription must not outlive it; a
  // watch kept as a member of the spell sees to that.
  subscription_ = states->OnStateChanged.Subscribe([object, leave](GameStateManager::GameState state) {
    if (leave == Leave::OnAnyChange || state != GameStateManager::GameState::Combat) engine::Object::Destroy(object);
  });
  return true;
}

}  // namespace SpellRules

bool SpellPower::HasPowerOrLeave(engine::Component& owner) const {
  if (power_ >= 0) return true;
  engine::Log::Error(owner.GetGameObject().GetName() + " was cast without a power and leaves");
  engine::Object::Destroy(&owner.GetGameObject());
  return false;
}
