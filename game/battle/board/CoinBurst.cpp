/*
 * Pays its coins once in Start, under the undefined item name, and destroys its object even when
 * no battle context exists.
 */
#include "game/battle/board/CoinBurst.h"

#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IBoardBattleContext.h"

void CoinBurst::Start() {
  if (IBoardBattleContext* context = GearGridController::CurrentBattleContext()) {
    const engine::Vector3 at = GetTransform().Position();
    context->CollectCoins({at.x, at.y}, numberCoins, ItemNames::UNDEFINED);
  }
  engine::Object::Destroy(&GetGameObject());
}
