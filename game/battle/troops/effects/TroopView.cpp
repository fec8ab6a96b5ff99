/*
 * Keeps a troop's view turned to match its side, with a yaw of 0 degrees for an ally and 180
 * otherwise. Init binds the troop and subscribes to its side changes; from then on a change turns
 * the view and recolours the health bar, if there is one.
 */
#include "game/battle/troops/effects/TroopView.h"

#include "game/battle/flow/scene/HealthBarController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/effects/StatusDisplayers.h"

void TroopView::Init(TroopController& troop) {
  _troop = &troop;
  sideChanged_ = troop.OnSideChanged.Subscribe([this](bool side) { OnSideChanged(side); });
  if (TroopHealthController* health = troop.HealthController())
    _topObjectsOffset = {health->topObjectsOffset.x, health->topObjectsOffset.y};
  if (_statusEffectDisplayer) _statusEffectDisplayer->Init(troop, *this, _topObjectsOffset);
  RefreshDirection();
}

void TroopView::RefreshDirection(std::optional<bool> direction) {
  const bool right = direction.value_or(_troop && _troop->IsAlly);
  GetTransform().SetEulerAngles({0, right ? 0.0f : 180.0f, 0});
}

// Front is relative to the side: for an enemy, true gives a yaw of 180 and false gives 0.
void TroopView::ForceDirection(bool front) {
  const bool ally = _troop && _troop->IsAlly;
  RefreshDirection(front ? ally : !ally);
}

void TroopView::OnSideChanged(bool newSide) {
  RefreshDirection();
  TroopHealthController* health = _troop ? _troop->HealthController() : nullptr;
  if (HealthBarController* bar = health ? health->HealthBar() : nullptr) bar->RefreshHealthImageColor(newSide);
}
