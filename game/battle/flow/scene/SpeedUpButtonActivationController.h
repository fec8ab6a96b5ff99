#pragma once
// The battle screen's double-speed button: lit while a fight runs, showing
// whether double speed is on; a press switches it through the world
// settings, whose status event then updates the looks.
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/battle/flow/GameStateManager.h"

class SpeedUpButtonActivationController final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::GameObject> activeRoot;
  engine::Ref<engine::GameObject> inactiveRoot;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Button> _button;

  void OnPressed();
  bool IsLit() const { return anim && anim->GetBool(ActiveHash()); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static int32_t ActiveHash();
  void OnStateChanged(GameStateManager::GameState state);
  void OnDoubleSpeedChanged(bool active);

  bool _isInit = false;
  engine::Subscription _doubleSpeed, _state, _click;
};
