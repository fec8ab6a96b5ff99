/*
 * Shows the double-speed status on a button and passes presses on to the world settings. Start
 * subscribes to the speed status, the game state and the click, then runs both handlers by hand so
 * the looks are right before an event arrives.
 */
#include "game/battle/flow/scene/SpeedUpButtonActivationController.h"

#include "game/battle/flow/WorldSettingsManager.h"

int32_t SpeedUpButtonActivationController::ActiveHash() {
  static const int32_t hash = engine::Animator::StringToHash("Active");
  return hash;
}

void SpeedUpButtonActivationController::Start() {
  _doubleSpeed = WorldSettingsManager::OnDoubleSpeedActiveStatusChanged().Subscribe(
      [this](bool active) { OnDoubleSpeedChanged(active); });
  GameStateManager* states = GameStateManager::Instance();
  if (states) _state = states->OnStateChanged.Subscribe([this](GameStateManager::GameState s) { OnStateChanged(s); });
  if (_button) _click = _button->onClick.Subscribe([this] { OnPressed(); });
  OnDoubleSpeedChanged(WorldSettingsManager::DoubleSpeedActive);
  if (anim) anim->keepAnimatorStateOnDisable = true;
  // Set before the state is evaluated below: OnStateChanged combines this flag with the Combat
  // test, so with it still false a button created in mid-fight would stay unlit.
  _isInit = true;
  // Evaluated once ready: a button created during a fight is lit at once,
  // not only from the next fight on.
  if (states) OnStateChanged(states->CurrentGameState());
}

void SpeedUpButtonActivationController::OnDestroy() {
  // Both callbacks capture this, so they must not outlive the component.
  _doubleSpeed.Reset();
  _state.Reset();
}

void SpeedUpButtonActivationController::OnStateChanged(GameStateManager::GameState state) {
  if (anim) anim->SetBool(ActiveHash(), _isInit && state == GameStateManager::GameState::Combat);
}

void SpeedUpButtonActivationController::OnDoubleSpeedChanged(bool active) {
  if (activeRoot) activeRoot->SetActive(active);
  if (inactiveRoot) inactiveRoot->SetActive(!active);
}

void SpeedUpButtonActivationController::OnPressed() {
  if (WorldSettingsManager* settings = WorldSettingsManager::Instance()) settings->TriggerDoubleTimescale();
}
