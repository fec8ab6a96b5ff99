#include "game/battle/board/GearRaiseUndeadController.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/battle/board/GearGridControllerHelpers.h"

void GearRaiseUndeadController::Start() {
  GearSpawnerController::Start();
  if (IBoardBattleContext* context = Context())
    killedSubscription = context->SubscribeEnemyKilled([this](engine::Vector2 at) { OnEnemyKilled(at); });
}

void GearRaiseUndeadController::OnDestroy() {
  killedSubscription.Reset();
  GearSpawnerController::OnDestroy();
}

std::string GearRaiseUndeadController::GetProductionDisplayText(float output) const {
  // Without a requirement any production is a certainty.
  const float chance = requiredNumber > 0 ? output / requiredNumber : (output > 0 ? 1.0f : 0.0f);
  lastCheckedPercent = std::clamp(chance, 0.0f, 1.0f);
  return engine::Strings::Format("{0:0}<size=80%>%", lastCheckedPercent * 100);
}

void GearRaiseUndeadController::OnEnemyKilled(engine::Vector2 position) {
  IBoardBattleContext* context = Context();
  if (!context || CurrentState() != GameState::Combat || lastCheckedPercent <= 0)
    return;
  if (!GearGridControllerHelpers::Roll(lastCheckedPercent)) return;
  BoardSpawnRequest request = MakeSpawnRequest(false);
  request.kind = BoardSpawnRequest::Kind::StandingTroop;
  request.what = troop;
  request.position = position;
  context->Spawn(request);
}
