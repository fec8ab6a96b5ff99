#include "game/battle/board/SpellGearKinds.h"

#include "game/battle/board/BoardBalancing.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/scene/FallingEntityController.h"

void GearFallingItemSpawnerController::ObjectSpawned(engine::GameObject* go) {
  GearSpellSpawnerController::ObjectSpawned(go);
  auto* falling = go ? go->GetComponent<FallingEntityController>() : nullptr;
  if (!falling) return;
  falling->SetSpawnObject(groundPrefab);
  if (fallingItemTakesPower) falling->Power = power;
}

void GearSpeedBurstController::Start() {
  GearSpellSpawnerController::Start();
  _speedBurstComponent = BoardBalancing::SpeedBurst(gearName);
}

void GearSpeedBurstController::DoSpawnAction() {
  if (GearGridController* board = GearGridController::Instance())
    board->ActivateSpeedBurst(_speedBurstComponent.Duration, _speedBurstComponent.Multiplier);
}
