/*
 * Both triggers, the first thaw and every state change, pass through CanPayout before Payout, so
 * hasUnfrozen and the shop phase together gate the coins.
 */
#include "game/battle/board/GearSpecialIncomeControlller.h"

#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/board/CoinGears.h"

void GearSpecialIncomeControlller::Start() {
  GearController::Start();
  _payout = BoardBalancing::Coin(gearName).CoinPayout;
  frozenSubscription = OnFrozenStatusChanged.Subscribe([this](bool frozen) { FrozenStatusChanged(frozen); });
}

void GearSpecialIncomeControlller::OnDestroy() {
  frozenSubscription.Reset();
  GearController::OnDestroy();
}

void GearSpecialIncomeControlller::FrozenStatusChanged(bool frozen) {
  // Later thaws stop here, so refreezing cannot earn a second payout. The flag must be set before
  // CanPayout reads it, or a gear freed in the shop would not pay at once.
  if (frozen || hasUnfrozen) return;
  descriptionShown = true;
  hasUnfrozen = true;
  if (CanPayout()) Payout();
}

void GearSpecialIncomeControlller::StateChanged(GameState state) {
  GearController::StateChanged(state);
  if (CanPayout()) Payout();
}

void GearSpecialIncomeControlller::CheckVariableStates() {
  GearController::CheckVariableStates();
  // Set after the base call, so whatever grey the base chose is overridden.
  targetGrayscale = 0;
}

bool GearSpecialIncomeControlller::CanPayout() const {
  const GameStateManager* states = GameStateManager::Instance();
  return hasUnfrozen && states && states->CurrentGameState() == GameState::Store;
}

// The payout animation is not modelled: its closing event pays at once.
void GearSpecialIncomeControlller::Payout() { OnPayout(); }

void GearSpecialIncomeControlller::OnPayout() { CoinPayment::Pay(*this, _payout); }
