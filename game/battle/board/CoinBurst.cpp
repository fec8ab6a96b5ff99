#include "game/battle/board/CoinBurst.h"

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IBoardBattleContext.h"

void CoinBurst::Start() {
  GearGridController* board = GearGridController::Instance();
  if (IBoardBattleContext* context = board ? board->BattleContext() : nullptr) {
    const engine::Vector3 at = GetTransform().Position();
    context->CollectCoins({at.x, at.y}, numberCoins, ItemNames::UNDEFINED);
  }
  engine::Object::Destroy(&GetGameObject());
}
