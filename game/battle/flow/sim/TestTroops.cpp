/*
 * Supplies simple troops for battles, built from one table of kinds. TestTroopBook turns each row
 * into a ScriptableTroop whose prefab carries a TestTroopBrain, and hands them out by id. Once a
 * unit exists, the brain's Start scales its health and damage to its power, and FixedUpdate then
 * picks a target, hits or walks. Health, damage and edge handling go through the battle's own
 * controllers and managers.
 */
#include "game/battle/flow/sim/TestTroops.h"

#include <cmath>

#include "engine/time/Time.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"

namespace {

// One row of the table. Health and damage are the values at power 100, while reach and speed do
// not change with power.
struct Kind {
  const char* id;
  ScriptableTroop::TroopCategory category;
  double health;  // at power 100; scales with power
  double damage;
  float reach, speed;
  bool stationary;
};

constexpr Kind kKinds[] = {
    {"TestGrunt", ScriptableTroop::TroopCategory::Grunt, 30, 5, 0.8f, 1.5f, false},
    {"TestRanger", ScriptableTroop::TroopCategory::Ranger, 20, 4, 3.0f, 1.3f, false},
    {"TestBrute", ScriptableTroop::TroopCategory::Brute, 60, 7, 0.9f, 1.0f, false},
    {"TestStructure", ScriptableTroop::TroopCategory::Structure, 150, 0, 0, 0, true},
    {"TestBoss", ScriptableTroop::TroopCategory::Boss, 300, 9, 1.2f, 0, true},
    {"TestMiniBoss", ScriptableTroop::TroopCategory::Structure, 200, 6, 1.0f, 0, true},
    {"TestAlly", ScriptableTroop::TroopCategory::Grunt, 40, 6, 0.8f, 1.6f, false},
};

// The lambda keeps its own copy of the row, so the prefab does not depend on the reference passed
// in. The damage set here is the unscaled one, which Start replaces.
engine::Prefab Template(const Kind& kind) {
  return {kind.id, [kind](engine::GameObject& root) {
            root.AddComponent<TroopHealthController>();
            // Units that hold their place stand in their wave like structures do.
            if (kind.stationary) root.AddComponent<EnemyStructureController>()->DamageWhenNoAllies = false;
            root.AddComponent<TroopController>();
            TestTroopBrain* brain = root.AddComponent<TestTroopBrain>();
            brain->damage = kind.damage;
            brain->reach = kind.reach;
            brain->speed = kind.speed;
            brain->stationary = kind.stationary;
          }};
}

// Power below 1 counts as 1, so health never falls to zero. A TestGrunt has 75 health at power 250
// and 0.3 at power 0.
double HealthAt(const Kind& kind, double power) { return kind.health * std::max(power, 1.0) / 100.0; }

// Null both for a null troop and for an id outside the table.
const Kind* KindOf(const ScriptableTroop* troop) {
  for (const Kind& kind : kKinds)
    if (troop && troop->ID == kind.id) return &kind;
  return nullptr;
}

}  // namespace

TestTroopBook::TestTroopBook() {
  for (const Kind& kind : kKinds) {
    auto troop = std::make_unique<ScriptableTroop>();
    troop->ID = kind.id;
    troop->Category = kind.category;
    troop->troopController = Template(kind);
    troops_.push_back(std::move(troop));
  }
}

// Each troop is held by its own unique_ptr, so the pointer returned stays valid for as long as the
// book lives.
const ScriptableTroop* TestTroopBook::Find(const std::string& id) const {
  for (const auto& troop : troops_)
    if (troop->ID == id) return troop.get();
  return nullptr;
}

// The resolver keeps a pointer to this book, so the book must outlive it and stay at the same
// address.
TroopResolver TestTroopBook::Resolver() const {
  return [this](const std::string& id) { return Find(id); };
}

// Power is read here, so it has to be set before Start runs. A troop outside the table keeps the
// health and damage it already has.
void TestTroopBrain::Start() {
  troop_ = GetComponent<TroopController>();
  TroopController* troop = troop_;
  if (!troop || !troop->HealthController()) return;
  if (const Kind* kind = KindOf(troop->Troop)) {
    troop->HealthController()->SetHealth(HealthAt(*kind, troop->Power));
    damage = kind->damage * std::max(troop->Power, 1.0) / 100.0;
  }
}

TroopController* TestTroopBrain::Target() {
  TroopController* target = target_.Get();
  if (!target || !target->IsTargetable || target->IsDead()) return nullptr;
  return target;
}

// Each step does one thing: a unit with a target in reach stands and fights, and otherwise walks
// unless it is stationary. Outside combat the early return also stops both timers, so a cooldown
// resumes where it was in the next fight.
void TestTroopBrain::FixedUpdate() {
  // The battle's state first: between fights no unit is touched at all.
  GameStateManager* states = GameStateManager::Instance();
  if (!states || states->CurrentGameState() != GameStateManager::GameState::Combat) return;
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  TroopController* troop = troop_;
  if (!sides || !troop || troop->IsDead()) return;
  const float dt = engine::Time::fixedDeltaTime();
  sinceHit_ += dt;
  sinceTargeted_ += dt;
  engine::Transform& transform = GetTransform();
  engine::Vector3 at = transform.Position();
  TroopController* target = Target();
  if (!target || sinceTargeted_ >= kRetargetSeconds) {
    CharacterManager* opponents = sides->OpponentsOf(*troop);
    target = opponents ? opponents->GetNearest({at.x, at.y}, false, nullptr) : nullptr;
    // Stored even when the search found nothing, which drops the old target.
    target_ = target;
    if (target) sinceTargeted_ = 0;  // a failed search repeats next step
  }
  // Only the distance along x counts, so units at different heights can still hit each other.
  if (target && std::fabs(target->Position().x - at.x) <= reach) {
    if (sinceHit_ >= cooldown && target->HealthController()) {
      sinceHit_ = 0;
      target->HealthController()->DamageThis(damage, 1, troop);
    }
    // Also reached while the hit is cooling down: the unit holds its ground rather than walking
    // past its target.
    return;
  }
  if (stationary) return;
  const bool ally = troop->IsAlly;
  // Allies walk right and enemies left. At speed 1.5 a step of 0.02 s moves a unit 0.03 world
  // units.
  at.x += (ally ? 1.0f : -1.0f) * speed * dt;
  transform.SetPosition(at);
  CameraManager2D* camera = CameraManager2D::Instance();
  // Without a camera there are no edges to test, and the unit simply walks on.
  if (!camera) return;
  // Past the opposing edge the unit leaves the field; an enemy hurts the base.
  if (ally ? at.x > camera->GetRightBound() + 0.5f : at.x < camera->GetLeftBound() - 0.5f) {
    if (!ally)
      if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->TakeDamage(1);
    // Cleared before DoKill so that leaving the field is not a kill with a value.
    troop->KillValue = 0;
    troop->DoKill();
  }
}
