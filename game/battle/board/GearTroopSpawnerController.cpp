/*
 * Turns a producing gear's spawn request into a request for a troop. Both overrides start from the
 * GearSpawnerController request and replace its kind and what it spawns. The falling version may
 * add a health share and a landing callback, while the tower version picks a place beside the
 * camera.
 */
#include "game/battle/board/GearTroopSpawnerController.h"

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IBoardBattleContext.h"

BoardSpawnRequest GearTroopSpawnerController::MakeSpawnRequest(bool setPosition) {
  BoardSpawnRequest request = GearSpawnerController::MakeSpawnRequest(setPosition);
  request.kind = BoardSpawnRequest::Kind::FallingTroop;
  request.what = troop;
  IBoardBattleContext* context = Context();
  if (context && context->BalancingProcess().SendDelayedHealthOnSpawn) {
    // An uncapped spawner doubles its troops' health; one capped to half its rate triples it.
    request.landedMaxHealthShare = productionMultiplier > 0 ? 1.0 / productionMultiplier : 0;
    // Landing can come after the gear is gone, so the callback holds a Ref it can test instead of
    // a bare this.
    engine::Ref<GearTroopSpawnerController> self(this);
    request.onLanded = [self](engine::GameObject& landed) {
      if (self) self->CharacterSpawned.Invoke(&landed);
    };
  }
  return request;
}

// Calls past its direct parent's override, so the health share and landing callback set there are
// not applied.
BoardSpawnRequest GearTowerOfSkullsController::MakeSpawnRequest(bool /*setPosition*/) {
  // The troop stands where the tower puts it, never at the gear's spawn point.
  BoardSpawnRequest request = GearSpawnerController::MakeSpawnRequest(false);
  request.kind = BoardSpawnRequest::Kind::StandingTroop;
  request.what = troop;
  engine::Vector2 camera;
  IBoardBattleContext* context = Context();
  if (context) context->TryGetCameraPosition(camera);
  GearGridController* board = GearGridController::Instance();
  engine::SeededRandom fallback;
  engine::SeededRandom& random = board ? board->Random() : fallback;
  const float x = random.Range(_randomXOffsetRange.x, _randomXOffsetRange.y);
  const float y = random.Range(_randomXOffsetRange.x, _randomXOffsetRange.y);
  // Only the horizontal place follows the camera: with camera.x at 10 and offsets of 0.2 and -0.3
  // the troop stands at (6.7, -2.8).
  request.position = {camera.x - 3.5f + x, y - 2.5f};
  return request;
}
