/*
 * Turns the chain's output into a chance and, on each enemy kill in combat, spawns an object that
 * is handed that chance. The two halves meet in the stored percentage: building the display text
 * writes it and the kill handler reads it, so no kill has an effect before the text was built with
 * a positive output.
 */
#include "game/battle/board/GearRaiseUndeadController.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "engine/core/Object.h"

void GearRaiseUndeadController::Start() {
  GearSpawnerController::Start();
  if (IBoardBattleContext* context = Context())
    killedSubscription = context->SubscribeEnemyKilled([this](engine::Vector2 at) { OnEnemyKilled(at); });
}

void GearRaiseUndeadController::OnDestroy() {
  // The callback captures this gear, so it is detached before the base class tears down.
  killedSubscription.Reset();
  GearSpawnerController::OnDestroy();
}

std::string GearRaiseUndeadController::GetProductionDisplayText(float output) const {
  // Without a requirement any production is a certainty.
  const float chance = requiredNumber > 0 ? output / requiredNumber : (output > 0 ? 1.0f : 0.0f);
  // An output of 3 against a requirement of 15 stores 0.2 and shows 20; an output of 20 is capped
  // at 1.
  lastCheckedPercent = std::clamp(chance, 0.0f, 1.0f);
  return engine::Strings::Format("{0:0}<size=80%>%", lastCheckedPercent * 100);
}

void GearRaiseUndeadController::OnEnemyKilled(engine::Vector2 position) {
  IBoardBattleContext* context = Context();
  if (!context || CurrentState() != GameState::Combat || lastCheckedPercent <= 0)
    return;
  BoardSpawnRequest request = MakeSpawnRequest(false);
  request.position = position;
  engine::GameObject* made = context->Spawn(request);
  if (!made) return;
  // The spinner summons at this gear's power.
  for (IGear* gear : made->GetComponentsInChildren<IGear>(true)) gear->SetPower(power);
  if (auto* spinner = made->GetComponent<IRaiseUndeadSpinner>()) spinner->Initialize(lastCheckedPercent, position);
}
