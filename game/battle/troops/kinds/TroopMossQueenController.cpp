/*
 * Puts the queen to sleep, wakes her and runs her summoning clock. GetSkillExecutions builds her
 * three skills, and building the wake-up skill is what makes her dormant: its constructor
 * subscribes to health and battle state and blocks her movement. Every wake trigger ends in
 * WakeUp, which undoes that setup and sets the active flag on the queen. The summoning skill
 * shares nothing with the wake-up skill but that flag, which its Update reads before counting down
 * and spawning.
 */
#include "game/battle/troops/kinds/TroopMossQueenController.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/IBoardPort.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/FallingEntityController.h"
#include "game/battle/skills/BasicMeleeSkill.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/SummonHelper.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/kinds/TroopKinds.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {
using State = GameStateManager::GameState;

void PlayWithChildren(engine::ParticleSystem* system) {
  if (!system) return;
  for (engine::ParticleSystem* s : system->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
    s->Play();
}
}  // namespace

TroopMossQueenController::SkillMossQueenWakeUp::SkillMossQueenWakeUp(TroopMossQueenController& queen)
    : Skill(queen), _queen(queen) {
  SetUp();
}

void TroopMossQueenController::SkillMossQueenWakeUp::SetUp() {
  // A second pass would subscribe and block movement again, while WakeUp lifts the block only
  // once.
  if (_isSetUp) return;
  TroopHealthController* health = _queen.HealthController();
  _startingHealth = health ? health->Health : 0;
  if (health)
    healthChanged_ = health->OnHealthChanged.Subscribe([this](TroopHealthController*, double value) {
      // Strictly below: with a starting health of 500, a change to 500 or 520 leaves her asleep
      // and 499 wakes her.
      if (value < _startingHealth) WakeUp();
    });
  if (auto* movement = _queen.MovementController()) movement->AddMovementBlocker(this);
  // Must come before the combat check below, which may call WakeUp at once: WakeUp returns early
  // on an active queen and would leave the movement block in place.
  _queen.SetActive(false);
  // A queen created in mid-combat gets no later change into Combat to react to, so her countdown
  // starts here.
  if (GameStateManager::InCombat())
    OnCombatStarted();
  else if (auto* state = GameStateManager::Instance())
    stateChanged_ = state->OnStateChanged.Subscribe([this](State s) {
      if (s == State::Combat) OnCombatStarted();
    });
  _isSetUp = true;
}

void TroopMossQueenController::SkillMossQueenWakeUp::OnCombatStarted() {
  // Infinite until now, so the forced wake cannot fire before combat. Combat starting at second 42
  // gives 52, and the skill becomes eligible on the first check after that.
  _forceStartTime = engine::Time::time() + ForcedWakeDelay;
  // No board at all (a bare battle) produces nothing either.
  IBoardPort* board = BoardPort::Get();
  if (!board || !board->HasProduction()) WakeUp();
  // Needed when she stays asleep: a later return to Combat would otherwise push the forced wake
  // back.
  stateChanged_.Reset();
}

TroopMossQueenController::SkillMossQueenWakeUp::SkillExecution
TroopMossQueenController::SkillMossQueenWakeUp::GetSkillExecution() {
  return {[this](TroopController*) { return !_queen.IsActive() && engine::Time::time() > _forceStartTime; }, this};
}

void TroopMossQueenController::SkillMossQueenWakeUp::Execute(TroopController&, std::function<void()> onComplete) {
  WakeUp();
  if (onComplete) onComplete();
}

// Reached from a hit, the timer or the start of combat, whichever is first; the active check turns
// later calls into no-ops, so the burst plays once.
void TroopMossQueenController::SkillMossQueenWakeUp::WakeUp() {
  if (_queen.IsActive()) return;
  healthChanged_.Reset();
  stateChanged_.Reset();
  if (_queen.inactiveRoot) _queen.inactiveRoot->SetActive(false);
  if (_queen.activeRoot) _queen.activeRoot->SetActive(true);
  PlayWithChildren(_queen.groundBurst.Get());
  // The block is keyed by this skill's pointer, the same one SetUp passed in.
  if (auto* movement = _queen.MovementController()) movement->RemoveMovementBlocker(this);
  _queen.SetActive(true);
}

// Both callbacks capture this skill, so they must not stay subscribed once it is cleaned up while
// she still sleeps.
void TroopMossQueenController::SkillMossQueenWakeUp::CleanUp() {
  healthChanged_.Reset();
  stateChanged_.Reset();
}

// The clock starts full, so the first minion comes one whole cooldown after she wakes, not on
// waking.
TroopMossQueenController::SkillMossQueenSpawnTroops::SkillMossQueenSpawnTroops(TroopMossQueenController& queen,
                                                                               float healthMultiplier,
                                                                               float damageMultiplier, float cooldown)
    : Skill(queen),
      _queen(queen),
      _healthMultiplier(healthMultiplier),
      _damageMultiplier(damageMultiplier),
      _cooldown(cooldown),
      _specialAttackCooldown(cooldown) {}

TroopMossQueenController::SkillMossQueenSpawnTroops::SkillExecution
TroopMossQueenController::SkillMossQueenSpawnTroops::GetSkillExecution() {
  // Never from the list: the queen summons on her own clock.
  return {[](TroopController*) { return false; }, this};
}

void TroopMossQueenController::SkillMossQueenSpawnTroops::Execute(TroopController&, std::function<void()> onComplete) {
  SpawnMinion();
  if (onComplete) onComplete();
}

void TroopMossQueenController::SkillMossQueenSpawnTroops::Update() {
  // Outside combat or while she sleeps the clock stands still and keeps its remaining time.
  if (!GameStateManager::InCombat() || !_queen.IsActive()) return;
  // The overshoot counts towards the next summon (as the Count's cycle does).
  _specialAttackCooldown -= engine::Time::deltaTime();
  if (_specialAttackCooldown > 0) return;
  // Added, not assigned: with a cooldown of 8, a clock at 0.01 and a frame of 0.03 leave -0.02,
  // and the next wait is 7.98. One call summons at most once, however long the frame.
  _specialAttackCooldown += _cooldown;
  SpawnMinion();
}

void TroopMossQueenController::SkillMossQueenSpawnTroops::SpawnMinion() {
  const auto& enemies = _queen.enemies;
  if (enemies.empty()) {
    TroopKinds::WarnOnce("MossQueenNoMinions", "TroopMossQueenController has no minions to summon.");
    return;
  }
  // The draws come in a fixed order: minion, height, sideways offset. Reordering them changes what
  // a given seed produces.
  engine::SeededRandom& random = _queen.CombatRandom();
  const ScriptableTroop* minion = enemies[static_cast<size_t>(random.Range(0, static_cast<int32_t>(enemies.size())))];
  // An empty slot in the list yields no minion, yet the cooldown is already spent.
  if (!minion) return;
  engine::Vector3 at{0, 0, 0};
  // With the later offset of up to 0.5, a right bound of 9 places the minion between 9.5 and 10.
  // Without a camera x starts from 0.
  if (auto* camera = CameraManager2D::Instance()) at.x = camera->GetRightBound() + 0.5f;
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(false);
    // The max keeps the range from running backwards: a band of 3 to 1 becomes 3 to 3.
    at.y = random.Range(band.x, std::max(band.x, band.y));
  }
  at.x += random.Range(0.0f, 0.5f);

  // Based on her maximum health, so damage she has taken does not weaken her minions. With a
  // multiplier of 0.25, 2000 gives 500, while 2 gives 0.5 and is raised to 1, as is a queen
  // without a health controller.
  const double health = std::max(_queen.HealthController() ? _queen.HealthController()->MaxHealth *
                                                                 static_cast<double>(_healthMultiplier)
                                                           : 0.0,
                                 1.0);
  // Health is captured by value, so a minion landing later gets the figure from the moment of
  // summoning and the callback needs nothing from the queen.
  auto landed = [health](TroopController* troop) {
    troop->KillValue = 0;
    if (auto* h = troop->HealthController()) h->SetHealth(health);
  };
  // Without this the list would grow by an entry for every falling minion of the fight.
  std::erase_if(landings_, [](const engine::Subscription& s) { return !s.Active(); });
  // A minion that yields no falling body is spawned directly, and the landing adjustments are then
  // applied at once.
  if (FallingTroopController* body =
          minion->InstantiateAndInitializeFallingTroop(false, _queen.Power, _healthMultiplier, _damageMultiplier)) {
    body->GetTransform().SetPosition(at);
    landings_.push_back(body->OnSpawned.Subscribe(landed));
  } else if (TroopController* troop =
                 SummonHelper::Spawn(*minion, false, _queen.Power, at, &_queen, _healthMultiplier, _damageMultiplier)) {
    landed(troop);
  }
}

std::vector<TroopController::SkillExecution> TroopMossQueenController::GetSkillExecutions() {
  MossQueenComponent component;
  if (Provider) component = Provider->Get<MossQueenComponent>(ItemID());
  auto& melee = MakeSkill<BasicMeleeSkill>(*this, Power);
  // SetUp runs inside this call and records her health as it stands now, so her health must
  // already be at its starting value; lowering it afterwards counts as a hit.
  auto& wakeUp = MakeSkill<SkillMossQueenWakeUp>(*this);
  auto& summon = MakeSkill<SkillMossQueenSpawnTroops>(*this, component.TroopSpawnHealthMultiplier,
                                                      component.TroopSpawnDamageMultiplier,
                                                      component.TroopSpawnCooldown);
  return {melee.GetSkillExecution(), wakeUp.GetSkillExecution(), summon.GetSkillExecution()};
}
