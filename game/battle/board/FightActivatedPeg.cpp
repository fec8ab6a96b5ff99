/*
 * Feeds the battle state into a subclass's StateChanged by two routes: the subscription taken in
 * Start and a direct call once the fight index is read, so a peg configured mid-phase need not
 * wait for the next change.
 */
#include "game/battle/board/FightActivatedPeg.h"

void FightActivatedPeg::Start() {
  GearPeg::Start();
  if (GameStateManager* states = GameStateManager::Instance())
    stateSubscription =
        states->OnStateChanged.Subscribe([this](GameStateManager::GameState state) { StateChanged(state); });
}

void FightActivatedPeg::InformationReceived(const std::vector<std::string>& information, GearPeg* /*peg*/) {
  if (!GearInformation::TryReadFightIndex(*this, information, WaveToActivate)) return;
  if (GameStateManager* states = GameStateManager::Instance()) StateChanged(states->CurrentGameState());
}

void FightActivatedPeg::OnDestroy() {
  stateSubscription.Reset();
  GearPeg::OnDestroy();
}
