#pragma once
// Tells the player that the tree was rebuilt and that the steps below their
// progress were granted; OK lets the screen replay those bundles' flights.
#include "engine/ui/Button.h"
#include "game/ui/screens/Popup.h"

class SkillTreeUpdatePopup final : public Popup {
 public:
  engine::Ref<engine::Button> _okButton;  // set by the template

  engine::Event<>& ButtonOkClicked() { return _buttonOkClicked; }

 protected:
  void Awake() override;

 private:
  engine::Event<> _buttonOkClicked;
  engine::Subscription _ok;
};
