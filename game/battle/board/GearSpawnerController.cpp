#include "game/battle/board/GearSpawnerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearGridControllerHelpers.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/core/utilities/AudioSourceVariable.h"

namespace {
// Below this requirement a counter never refills: each emptying spawns the cap.
constexpr float TinyRequirement = 0.1f;
// Burst waits end within this many seconds of their length (float steps add up unevenly).
constexpr float WaitTolerance = 1e-5f;
}  // namespace

IBoardBattleContext* GearSpawnerController::Context() const { return GearGridController::CurrentBattleContext(); }

GearController::GameState GearSpawnerController::CurrentState() const {
  GameStateManager* states = GameStateManager::Instance();
  return states ? states->CurrentGameState() : GameState::Pregame;
}

void GearSpawnerController::Awake() {
  GearController::Awake();
  SpawnerData = BoardBalancing::Spawner(gearName);
  requiredNumber = GearData.ProductionRequirement;
  cooldown = GearData.Cooldown;
  valueDisplayShown = false;
  targetFillValue = 0;
  StateChanged(CurrentState());
}

void GearSpawnerController::Start() {
  GearController::Start();
  currentNumber = requiredNumber;
}

void GearSpawnerController::StateChanged(GameState state) {
  GearController::StateChanged(state);
  ResetForState(state);
}

void GearSpawnerController::ResetForState(GameState state) {
  if (ResetProgressBetweenFights) currentNumber = requiredNumber;
  lockNum = 0;
  isLocked = false;
  currentCooldown = 0;
  if (state == GameState::Store) {
    if (ResetProgressBetweenFights) targetFillValue = 1;
  } else if (ResetProgressBetweenFights || !hasInitializedDisplayValue) {
    targetFillValue = 0;
    hasInitializedDisplayValue = true;
  }
  RefreshValueDisplay(state);
}

void GearSpawnerController::RefreshValueDisplay(GameState state) {
  valueDisplayShown = state == GameState::Store && !IsFrozen() && CurrentPeg();
}

std::string GearSpawnerController::GetProductionDisplayText(float output) const {
  return engine::Strings::Format("{0:0.00}<size=80%>/s", output);
}

void GearSpawnerController::AddExternalProductionModifier(const void* owner, float additionalMultiplier) {
  for (const auto& entry : allExternalProductionMultipliers)
    if (entry.first == owner) return;
  allExternalProductionMultipliers.emplace_back(owner, additionalMultiplier);
  RecalculateExternalProductionMultiplier();
}

void GearSpawnerController::RemoveExternalProductionMultiplier(const void* owner) {
  auto it = std::find_if(allExternalProductionMultipliers.begin(), allExternalProductionMultipliers.end(),
                         [&](const auto& entry) { return entry.first == owner; });
  if (it == allExternalProductionMultipliers.end()) return;
  allExternalProductionMultipliers.erase(it);
  RecalculateExternalProductionMultiplier();
}

void GearSpawnerController::RecalculateExternalProductionMultiplier() {
  float sum = 1;
  for (const auto& entry : allExternalProductionMultipliers) sum += entry.second;
  externalProductionMultiplier = std::max(sum, 1.0f);
  pendingValueUpdate = true;
}

void GearSpawnerController::UpdateChainValue() {
  GearGridController* board = GearGridController::Instance();
  GearPeg* peg = CurrentPeg();
  GearGridControllerHelpers::ChainDrive drive;
  if (board && peg && !IsFrozen()) {
    const std::vector<GearPeg*> chain = board->FindChain(peg);
    std::vector<GearController*> scored;
    for (GearPeg* link : chain)
      if (GearController* gear = link->GearDisplay; gear && !gear->IsFrozen() && gear->CanRotate())
        scored.push_back(gear);
    drive = GearGridControllerHelpers::SpinnerDrive(*board, chain, GearGridControllerHelpers::FoldChainScore(scored),
                                                    Context() ? &Context()->ProductionGearDisplay() : nullptr);
  }
  lastDisplayValue = std::max(drive.perSecond, 0.0f);
  valuePerPush = std::max(drive.PerPush(), 0.0f);

  const float speed = Context() ? Context()->SpeedBoostMultiplier() : 1.0f;
  // A requirement of 0 or less would divide by nothing: any production then
  // counts as an unbounded rate, none as no rate.
  float rate;
  if (requiredNumber > 0)
    rate = lastDisplayValue / requiredNumber * externalProductionMultiplier * speed;
  else
    rate = lastDisplayValue > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  float output = rate;
  if (Context() && Context()->ProductionGearDisplay().IncludeCooldown && rate > 0) output = 1 / (1 / rate + cooldown);
  productionMultiplier = rate > MaxProduction() ? MaxProduction() / rate : 1.0f;
  valueDisplayText = GetProductionDisplayText(output);
  actualProductionOutput = productionMultiplier * lastDisplayValue;
  // Only the display follows a value update: cooldowns, locks and counters
  // change with real state changes alone, however often the board changes.
  RefreshValueDisplay(CurrentState());
  pendingValueUpdate = false;
}

void GearSpawnerController::Rotate(float rotation, GearPeg* startingPeg, GearPeg* previousPeg) {
  GearController::Rotate(rotation, startingPeg, previousPeg);
  if (CurrentState() == GameState::Combat && CurrentPeg() && startingPeg && startingPeg->GearDisplay)
    DelaySpin(valuePerPush);
}

void GearSpawnerController::DelaySpin(float number) {
  if (currentCooldown > 0 || ProductionLocked || IsFrozen()) return;
  currentNumber -= number * productionMultiplier * externalProductionMultiplier;
  targetFillValue = requiredNumber > 0 ? 1 - currentNumber / requiredNumber : 1;
  ++pendingSettles;
}

void GearSpawnerController::SettleCounter() {
  if (currentNumber <= 0) {
    int32_t spawns = 0;
    if (requiredNumber > TinyRequirement) {
      while (currentNumber <= 0 && spawns < MaxSpawnsPerStep) {
        currentNumber += requiredNumber;
        ++spawns;
      }
      // A step worth more than the cap refills the rest at once, spawning no more.
      if (currentNumber <= 0) {
        currentNumber += std::floor(-currentNumber / requiredNumber) * requiredNumber;
        while (currentNumber <= 0) currentNumber += requiredNumber;
      }
    } else {
      spawns = MaxSpawnsPerStep;
    }
    if (!pendingLaunch) DoSpawn(cooldown > 0 && spawns >= 1 ? 1 : spawns);
  }
  targetFillValue = requiredNumber > 0 ? 1 - currentNumber / requiredNumber : 1;
  TriggerBoop(0);
}

void GearSpawnerController::DoSpawn(int32_t spawnNumber) {
  currentCooldown = cooldown;
  ++lockNum;
  bursts.push_back({spawnNumber, 0, false});
  // The burst's first spawn happens at once, inside the step that emptied the counter.
  const size_t index = bursts.size() - 1;
  if (ServeBurst(index, 0)) bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(index));
}

bool GearSpawnerController::TroopsPresent() const {
  IBoardBattleContext* context = Context();
  const bool enemies = context && context->EnemyCount() > 0;
  const bool allies = context && context->AllyCount() > 0;
  if (SpawnerData.OnlySpawnWhenEnemiesExist && SpawnerData.OnlySpawnWhenAlliesExist) return enemies && allies;
  if (SpawnerData.OnlySpawnWhenEnemiesExist) return enemies;
  if (SpawnerData.OnlySpawnWhenAlliesExist) return allies;
  return true;
}

bool GearSpawnerController::ServeBurst(size_t index, float dt) {
  // By index: a spawn's listeners may start another burst and move the list.
  bursts[index].wait -= dt;
  while (bursts[index].wait <= WaitTolerance) {
    Burst& burst = bursts[index];
    if (burst.remaining <= 0 || CurrentState() != GameState::Combat || isLocked) return true;
    const bool conditional = SpawnerData.OnlySpawnWhenEnemiesExist || SpawnerData.OnlySpawnWhenAlliesExist;
    if (conditional && !burst.waitingForTroops && !burst.troopsSeen) {
      pendingLaunch = true;
      burst.waitingForTroops = true;
      return false;
    }
    if (burst.waitingForTroops) {
      // Once the awaited side is there, the spawn follows one step later.
      if (dt == 0 || !TroopsPresent()) return false;
      burst.waitingForTroops = false;
      burst.troopsSeen = true;
      burst.wait = dt;  // served again in the next (fixed, equally long) step
      pendingLaunch = false;
      return false;
    }
    if (SpawnerData.LimitLock != -1 && lockNum >= SpawnerData.LimitLock) isLocked = true;
    burst.troopsSeen = false;
    --burst.remaining;
    DoSpawnAction();
    if (SpawnSource) SpawnSource->Play();
    currentCooldown = cooldown;
    bursts[index].wait += BurstSpacing;
  }
  return false;
}

void GearSpawnerController::ServeBursts(float dt) {
  for (size_t i = 0; i < bursts.size();) {
    if (ServeBurst(i, dt))
      bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

BoardSpawnRequest GearSpawnerController::MakeSpawnRequest(bool setPosition) {
  BoardSpawnRequest request;
  request.kind = BoardSpawnRequest::Kind::SpellObject;
  request.what = SpawnObject;
  request.power = power;
  request.goalEntityType = GoalEntityType;
  // From the gear's resting place, not its eased drawing: the same steps give the same spawns.
  if (setPosition) request.position = SpawnPoint();
  return request;
}

engine::GameObject* GearSpawnerController::SpawnObjectNow(bool setPosition) {
  IBoardBattleContext* context = Context();
  if (!context) return nullptr;
  return context->Spawn(MakeSpawnRequest(setPosition));
}

void GearSpawnerController::DoSpawnAction() {
  engine::GameObject* go = SpawnObjectNow(true);
  ObjectSpawned(go);
  OnObjectSpawned.Invoke(this, go);
}

void GearSpawnerController::SimulationStep(float dt) {
  // The running bursts, then what the previous step's pushes left to settle
  // (a burst started there spawns its first at once and waits from then on);
  // both come before the late work, as resumed routines do in a frame.
  ServeBursts(dt);
  for (int32_t settles = std::exchange(pendingSettles, 0); settles > 0; --settles) SettleCounter();
  GearController::SimulationStep(dt);
  if (currentCooldown != 0 && cooldown != 0) {
    currentCooldown = std::max(currentCooldown - dt, 0.0f);
    targetFillValue = currentCooldown / cooldown;
  }
  if (pendingValueUpdate) UpdateChainValue();
}
