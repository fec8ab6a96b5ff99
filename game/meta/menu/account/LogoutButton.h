#pragma once
// The log-out button's own confirmation panel: shown over its siblings,
// confirmed or dismissed. Confirming raises `onConfirmed` (bound to the log-out).
#include "engine/core/Object.h"
#include "engine/event/Event.h"

class LogoutButton final : public engine::Behaviour {
 public:
  engine::Event<> onConfirmed;
  engine::Ref<engine::GameObject> popupContainer;

  void ShowPopup();
  void HidePopup();
  void OnConfirmClicked();

 protected:
  void OnEnable() override { HidePopup(); }
};
