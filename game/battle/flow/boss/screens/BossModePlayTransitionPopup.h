#pragma once
// The short popup between a paid boss Play and the battle: it shows the
// tickets spent and closes itself after half a second. The countdown runs on
// unscaled time, so a paused or slowed game still starts its battle.
#include "engine/ui/Text.h"
#include "game/ui/screens/Popup.h"

class BossModePlayTransitionPopup final : public Popup {
 public:
  static constexpr const char* _suffix = "<size=120%><sprite=0>";
  // Set by the template.
  engine::Ref<engine::Text> _ticketLoseText;
  float _animDurationInSec = 0.5f;

  // Shows "-{cost}" with the ticket icon.
  void Initialize(int32_t ticketCost);

 protected:
  void OnOpen() override { _remaining = _animDurationInSec; }
  void Update() override;

 private:
  float _remaining = 0;
};
