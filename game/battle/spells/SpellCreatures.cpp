/*
 * Brings creatures into the battle and drives those that fight as spells. The egg and the spinner
 * wait out an animation as a delayed call, then spawn an ally through SummonHelper and destroy
 * themselves. The snake and the zombie arm come in pairs: a short-lived spawner places the
 * creature and passes on its power through IGear, and the creature reads that power in its own
 * Start. The live snake is shared through one static handle, which decides whether a snake spell
 * spawns a new one or triggers the old.
 */
#include "game/battle/spells/SpellCreatures.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/SummonHelper.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/core/utilities/MiscUtility.h"

namespace {

// Runs the event after `seconds` of game time. The link ties the delay to the owner's object,
// which matters because the events passed in capture the owner.
void AfterAnimation(engine::Component& owner, float seconds, std::function<void()> event) {
  engine::Tweens::DelayedCall(seconds, std::move(event), false).SetLink(&owner.GetGameObject());
}

}  // namespace

void SpellEggController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  watch_.Watch(*this, SpellRules::Leave::OutsideCombat);
  AfterAnimation(*this, animationLength, [this] { Open(); });
}

void SpellEggController::Open() {
  std::vector<Tallowmere::Utility::WeightedEntry<const ScriptableTroop*>> weights;
  // Entries without a troop are dropped before the draw, so their weight does not count toward the
  // total.
  for (const CharacterWeight& entry : characterProbabilities)
    if (entry.ScriptableCharacter) weights.push_back({entry.Weight, entry.ScriptableCharacter});
  if (weights.empty()) {
    engine::Log::Error(GetGameObject().GetName() + " has no troop to hatch");
  } else {
    const ScriptableTroop* hatched =
        Tallowmere::Utility::MiscUtility::GetWeightedRandomResult(weights, &SpellRules::Draws()).item;
    SummonHelper::Spawn(*hatched, true, power_, GetTransform().Position(), nullptr);
  }
  engine::Object::Destroy(&GetGameObject());
}

// Must run before the spin ends: percentChance starts at 0, and with 0 nothing rises.
void SpellRaiseUndeadSpinnerController::Initialize(float percent, engine::Vector2 enemyPosition) {
  GetTransform().SetPosition(engine::Vector3(enemyPosition) + engine::Vector3{0, offset, 0});
  // The random turn goes on the helper, so it shifts the world angle at which the rotator inside
  // it stops.
  if (rotationHelper) rotationHelper->Rotate({0, 0, SpellRules::Range(0.0f, 360.0f)});
  percentChance = percent;
}

void SpellRaiseUndeadSpinnerController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  AfterAnimation(*this, animationLength, [this] { OnRotationFinished(); });
}

void SpellRaiseUndeadSpinnerController::OnRotationFinished() {
  // Brings the angle into 0 to 360, so -90 reads as 270. Without a rotator it is 0, which never
  // passes the test below.
  const float angle = actualRotator ? std::fmod(actualRotator->EulerAngles().z + 360.0f, 360.0f) : 0.0f;
  // The chance is the last part of the turn: 0.25 needs an angle above 270. A chance of 0 would
  // need more than 360, which cannot occur.
  if (summonCharacter && angle > (1 - percentChance) * 360) {
    // Takes off the offset added in Initialize, so the ally stands where the enemy was.
    const engine::Vector3 at = GetTransform().Position() - engine::Vector3{0, offset, 0};
    SummonHelper::Spawn(*summonCharacter, true, power_, at, nullptr);
    if (groundBurst) engine::Instantiate(*groundBurst, at);
  }
  engine::Object::Destroy(&GetGameObject());
}

namespace {

// A handle: a snake destroyed with its scene is no snake of the next battle.
engine::Ref<SpellSnakeController>& LiveSnake() {
  static engine::Ref<SpellSnakeController> snake;
  return snake;
}

}  // namespace

SpellSnakeController* SpellSnakeController::Instance() { return LiveSnake().Get(); }

// The handle is claimed in Awake, so Start and later snake spells can already rely on it. A
// duplicate destroys itself without touching the handle.
void SpellSnakeController::Awake() {
  if (SpellSnakeController* existing = Instance(); existing && existing != this) {
    engine::Log::Error("Instance of this singleton already exists! New: " + GetGameObject().GetName() +
                       " | Existing: " + existing->GetGameObject().GetName());
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  LiveSnake() = this;
}

void SpellSnakeController::Start() {
  // Keeps a rejected duplicate from subscribing or setting up areas.
  if (Instance() != this || !HasPowerOrLeave(*this)) return;
  if (GameStateManager* states = GameStateManager::Instance()) {
    auto leave = [this](GameStateManager::GameState state) {
      if (state == GameStateManager::GameState::Combat) return;
      // Dropping the subscription first means later state changes do not schedule the departure
      // again.
      leaving_.Reset();
      engine::Object::Destroy(&GetGameObject(), LeaveAfter);
    };
    leaving_ = states->OnStateChanged.Subscribe(leave);
    // Run once by hand for a snake that arrives outside Combat, since no change would announce
    // that. It must follow the subscription, or there would be nothing yet for Reset to drop.
    leave(states->CurrentGameState());
  }
  const SnakeComponent snake = SpellRules::Figures<SnakeComponent>(ItemNames::GearSnake);
  // Worked out once; Trigger strikes with whatever damage the areas were given here.
  const double damage = SpellRules::Damage(ItemNames::GearSnake, power_);
  for (GroundAOEEffect* area : GetComponentsInChildren<GroundAOEEffect>(true)) {
    area->SetAOESize(snake.ImpactAOE);
    area->SetDamageInformation(damage, snake.Knockback, 1);
  }
}

void SpellSnakeController::Trigger() {
  ++movesTaken;
  for (GroundAOEEffect* area : GetComponentsInChildren<GroundAOEEffect>(true)) area->ApplyBaseDamage();
}

void SpellSnakeController::OnDestroy() {
  // A duplicate also passes through here, and must not clear the handle of the snake that stays.
  if (LiveSnake() == this) LiveSnake() = nullptr;
}

// Keeps the power for a snake yet to be spawned and passes it to one already alive.
void SnakeMonsterSpawner::SetPower(double power) {
  power_ = power;
  if (SpellSnakeController* snake = SpellSnakeController::Instance()) snake->SetPower(power);
}

void SnakeMonsterSpawner::Start() {
  // The spell that brings the snake does not trigger it; the first Trigger comes with the next
  // spell.
  if (SpellSnakeController* snake = SpellSnakeController::Instance()) {
    snake->Trigger();
  } else if (spawnPrefab) {
    CameraManager2D* camera = CameraManager2D::Instance();
    engine::Vector3 at = GetTransform().Position();
    // Only x follows the camera; the spawner's own y and z are kept.
    if (camera && camera->cam) at.x = camera->cam->GetTransform().Position().x;
    engine::GameObject* made = engine::Instantiate(*spawnPrefab, at);
    // The new snake needs its power before its Start runs, as that is where the damage is worked
    // out.
    for (IGear* gear : made->GetComponentsInChildren<IGear>(true)) gear->SetPower(power_);
  }
  engine::Object::Destroy(&GetGameObject());
}

void ZombieArmSpawnerController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  CameraManager2D* camera = CameraManager2D::Instance();
  const float cameraX = camera && camera->cam ? camera->cam->GetTransform().Position().x : 0.0f;
  const ITroopBattle* battle = TroopBattle::Get();
  const engine::Vector2 band = battle ? battle->YSpawnRange(true) : engine::Vector2{};
  // With the camera at 10 the arm rises between 7.5 and 12.5. Without a camera x is centred on 0,
  // and without a battle the band is empty and y is 0.
  const engine::Vector3 at{cameraX + SpellRules::Range(-Spread, Spread), SpellRules::Range(band.x, band.y), 0};
  if (engine::GameObject* arm = armPrefab ? engine::Instantiate(*armPrefab, at) : nullptr)
    for (IGear* gear : arm->GetComponentsInChildren<IGear>(true)) gear->SetPower(power_);
  engine::Object::Destroy(&GetGameObject());
}

void SpellZombieArmAttackController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  _data = SpellRules::Figures<ZombieArmAttackComponent>(ItemNames::GearZombieHand);
  if (!watch_.Watch(*this, SpellRules::Leave::OutsideCombat, true)) return;
  timeBetweenTicks = _data.Tick;
}

// Runs two clocks: tickTimer decides how often to look for troops, and strikeTimer_ times the
// attack animation while any were found. Once the arm is leaving, neither advances.
void SpellZombieArmAttackController::Update() {
  if (isLeaving) return;
  const float dt = engine::Time::deltaTime();
  tickTimer += dt;
  aliveTimer += dt;
  // Checked before the strike, so the frame that ends the duration deals no damage.
  if (aliveTimer >= _data.Duration) {
    isLeaving = true;
    AfterAnimation(*this, leaveLength, [this] { OnAnimationCompleted(); });
    return;
  }
  // A Tick of 0 turns the look off, and `attacking` then keeps its value. The remainder is carried
  // over rather than dropped.
  if (timeBetweenTicks > 0 && tickTimer >= timeBetweenTicks) {
    tickTimer -= timeBetweenTicks;
    enemyControllers.clear();
    for (TroopController* troop : SpellRules::TroopsInStrip(true, GetTransform().Position().x, halfWidth))
      enemyControllers.emplace_back(troop);
    attacking = !enemyControllers.empty();
  }
  if (!attacking) {
    // Starting again from 0 gives the next troop a full wind-up before it is struck.
    strikeTimer_ = 0;
    return;
  }
  strikeTimer_ += dt;
  if (strikeTimer_ < attackLength) return;
  // Keeps the overshoot so the rhythm holds: with attackLength 0.5 and frames of 0.2 s, the strike
  // falls at 0.6 and 0.1 carries over.
  strikeTimer_ -= attackLength;
  ApplyBaseDamage();
}

void SpellZombieArmAttackController::ApplyBaseDamage() {
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearZombieHand, power_, combat);
  // From the first strike on, this width also governs the look for troops in Update.
  halfWidth = _data.ImpactAOE * 0.5f;
  const float crit =
      ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier);
  for (TroopController* troop : SpellRules::TroopsInStrip(hitEnemies, GetTransform().Position().x, halfWidth))
    SpellRules::Hit(troop, damage, crit, 0);
}
