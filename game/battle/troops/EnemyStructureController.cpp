#include "game/battle/troops/EnemyStructureController.h"

#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"

namespace {
using State = GameStateManager::GameState;

int32_t LivingUnits(const std::vector<TroopController*>& side) {
  int32_t n = 0;
  for (TroopController* t : side)
    if (t && !t->IsDestroyed() && !t->IsDead()) ++n;
  return n;
}
}  // namespace

engine::Vector3 EnemyStructureController::SpawnPosition() const {
  return spawnTransform ? spawnTransform->Position() : GetTransform().Position();
}

void EnemyStructureController::Start() {
  healthController = GetComponent<TroopHealthController>();
  troop = GetComponent<TroopController>();
  if (healthController)
    killed_ = healthController->OnKilled.Subscribe([this](TroopHealthController* h) { OnKilled(h); });
  if (troop) troop->CanPushMovementControllers = false;
}

void EnemyStructureController::Heal() {
  if (healthController) healthController->SetHealth(healthController->MaxHealth);
}

void EnemyStructureController::ApplyDamageOverTime() {
  auto* state = GameStateManager::Instance();
  if (!DamageWhenNoAllies || !state || state->CurrentGameState() != State::Combat || !healthController) return;
  ITroopBattle* battle = TroopBattle::Get();
  if (!battle) return;
  bool enemiesLeft = battle->PendingEnemySpawns() > 0 || LivingUnits(battle->AllCharacters(false)) > 1;
  switch (_decayStrategy) {
    case DecayStrategy::DecayWhenNoAllies:
      if (enemiesLeft || !battle->AllCharacters(true).empty()) return;
      break;
    case DecayStrategy::DecayWhenNoEnemiesRemaining:
      if (enemiesLeft) return;
      break;
    default: throw engine::ArgumentOutOfRange("_decayStrategy");
  }
  healthController->DamageThis(-(healthController->MaxHealth * DecayPerSecond * engine::Time::deltaTime()), 1,
                               nullptr);
}

void EnemyStructureController::OnKilled(TroopHealthController* /*killed*/) {
  if (DropChest) OnChestDropped.Invoke(this);
}

namespace {
struct MiniBossFlags {
  bool thisWave = true;
  bool defeatedThisWave = false;
};
MiniBossFlags& Flags() {
  static MiniBossFlags flags;
  static const bool hooked = [] {
    engine::AddResetHook([] { flags = MiniBossFlags{}; });
    return true;
  }();
  (void)hooked;
  return flags;
}
}  // namespace

bool& EnemyMiniBossController::MiniBossThisWave() { return Flags().thisWave; }
bool& EnemyMiniBossController::MiniBossDefeatedThisWave() { return Flags().defeatedThisWave; }

void EnemyMiniBossController::Awake() {
  _type = Type::MiniBoss;
  MiniBossDefeatedThisWave() = false;
  if (auto* state = GameStateManager::Instance())
    stateChanged_ = state->OnStateChanged.Subscribe([this](State s) {
      if (s != State::Store) return;
      stateChanged_.Reset();
      MiniBossThisWave() = true;
    });
}

void EnemyMiniBossController::Start() {
  EnemyStructureController::Start();
  StartCoroutine(Entrance());
}

engine::Task<> EnemyMiniBossController::Entrance() {
  co_await engine::WaitForSeconds(startingDelay + entranceDuration);
  visible_ = true;
  if (auto* animation = GetComponent<TroopAnimationController>()) animation->Hit();
}


