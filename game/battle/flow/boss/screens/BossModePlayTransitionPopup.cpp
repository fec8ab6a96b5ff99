/*
 * Writes the ticket cost and counts the remaining time down to the popup's close.
 */
#include "game/battle/flow/boss/screens/BossModePlayTransitionPopup.h"

#include <string>

#include "engine/time/Time.h"

void BossModePlayTransitionPopup::Initialize(int32_t ticketCost) {
  if (_ticketLoseText) _ticketLoseText->SetText("-" + std::to_string(ticketCost) + _suffix);
}

void BossModePlayTransitionPopup::Update() {
  // Nothing left means not opened or already closed, so Close isn't repeated.
  if (_remaining <= 0) return;
  _remaining -= engine::Time::unscaledDeltaTime();
  if (_remaining <= 0) Close();
}
